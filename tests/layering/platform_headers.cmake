# Platform headers: fails when a game folder other than platform/ includes SDL2, OpenAL or
# libsndfile. Those headers sit on the system include path, so the build alone cannot keep them out.
# Run as: cmake -DSOURCE_DIR=<root> -DFOLDERS="common;physics;..." -P platform_headers.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT SOURCE_DIR OR NOT FOLDERS)
  message(FATAL_ERROR "platform_headers.cmake needs SOURCE_DIR and FOLDERS")
endif()

set(offenders "")
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes
         REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|SDL2/|AL/|sndfile)")
    if(includes)
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${source}")
      list(GET includes 0 first)
      list(APPEND offenders "  ${rel}: ${first}")
    endif()
  endforeach()
endforeach()

if(offenders)
  string(REPLACE ";" "\n" text "${offenders}")
  message("Only platform/ may include SDL2, OpenAL or libsndfile:\n${text}")
  message(FATAL_ERROR "Platform headers outside platform/.")
endif()
message("No platform header outside platform/ in: ${FOLDERS}")
