#!/usr/bin/env bash
# Writes a C file with a weak stub for every OpenGL and GLU function the given libraries call:
# it does nothing and returns 0. The stubs of gl_stubs.cpp, which behave like a driver where a
# loader relies on it, override these; the rest of the game's drawing links without a driver.
# Usage: fuzz/generate_gl_stubs.sh <output .c file> <static library> ...
set -euo pipefail
out=$1
shift
{
  echo "/* Written by fuzz/generate_gl_stubs.sh: no-op OpenGL and GLU functions for the fuzz targets. */"
  nm -u --format=just-symbols "$@" | grep -E '^glu?[A-Z]' | sort -u | while read -r name; do
    echo "__attribute__((weak)) long $name(void) { return 0; }"
  done
} >"$out.tmp"
mv "$out.tmp" "$out"
