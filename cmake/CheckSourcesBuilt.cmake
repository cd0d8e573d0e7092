# Run as a test: cmake -DCOMPILE_COMMANDS=compile_commands.json -DFOLDERS=a|b -DROOT=source
#                      -DCHECK_FOLDERS=ON|OFF -DFUZZ=ON|OFF -P CheckSourcesBuilt.cmake
# Fails when a .cpp file in one of the build's folders is compiled by no target, or (with
# CHECK_FOLDERS) when a folder under ROOT has a CMakeLists.txt that the build does not read.
cmake_minimum_required(VERSION 3.25)
file(READ ${COMPILE_COMMANDS} commands)
string(REGEX MATCHALL "\"file\": \"[^\"]+\"" entries "${commands}")
set(compiled "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^\"file\": \"(.+)\"$" "\\1" file "${entry}")
  file(REAL_PATH "${file}" file)
  list(APPEND compiled "${file}")
endforeach()

string(REPLACE "|" ";" folders "${FOLDERS}")
set(unbuilt "")
foreach(folder IN LISTS folders)
  file(GLOB sources "${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(REAL_PATH "${source}" source)
    if(NOT source IN_LIST compiled)
      list(APPEND unbuilt "${source}")
    endif()
  endforeach()
endforeach()

if(CHECK_FOLDERS)
  file(GLOB_RECURSE lists "${ROOT}/*/CMakeLists.txt")
  foreach(list_file IN LISTS lists)
    get_filename_component(folder "${list_file}" DIRECTORY)
    if(NOT folder IN_LIST folders AND NOT (folder STREQUAL "${ROOT}/fuzz" AND NOT FUZZ))
      list(APPEND unbuilt "${list_file}")
    endif()
  endforeach()
endif()

if(unbuilt)
  list(JOIN unbuilt "\n  " report)
  message(FATAL_ERROR "Not built (a source file belongs in its folder's source list, a folder in the "
                      "add_subdirectory list of the folder above):\n  ${report}")
endif()
