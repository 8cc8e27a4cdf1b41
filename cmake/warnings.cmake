# The compiler warnings every build of the project's code uses: the game's, the sanitizer and the
# fuzz builds all include this file, so a warning that one build shows the others show too.
add_compile_options(-Wall -Wextra)
