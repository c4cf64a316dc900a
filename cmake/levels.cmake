# The levels of the vector unit, from lib/levels.def as the compiler's
# preprocessor reads it (cmake/levels.h): `levels`, their names from the
# plain level up, those of the processor that the compiler builds for, and
# each one's instruction sets in level_sets_NAME.
set(levels "")
macro(set_row name macros)
  set(set_macros_${name} "${macros}")
endmacro()
macro(level_row name sets)
  list(APPEND levels ${name})
  set(level_sets_${name} "${sets}")
endmacro()
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -E -P -x c++
    -I${CMAKE_CURRENT_SOURCE_DIR}/lib ${CMAKE_CURRENT_SOURCE_DIR}/cmake/levels.h
  OUTPUT_FILE ${CMAKE_BINARY_DIR}/levels.cmake RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${CMAKE_CXX_COMPILER} cannot read lib/levels.def")
endif()
include(${CMAKE_BINARY_DIR}/levels.cmake)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/lib/levels.def
  ${CMAKE_CURRENT_SOURCE_DIR}/cmake/levels.h)

# Each level's code may use every instruction set that its flags turn on,
# also those that a flag brings along: the compiler's macros for them must
# each be a macro of one of the level's sets, which cpulevel() checks.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -x c++ -dM -E -
  INPUT_FILE /dev/null OUTPUT_VARIABLE plain_macros)
foreach(level IN LISTS levels)
  string(REPLACE "," ";" sets "${level_sets_${level}}")
  set(known "")
  set(options "")
  foreach(set IN LISTS sets)
    if(NOT DEFINED set_macros_${set})
      message(FATAL_ERROR "lib/levels.def: level ${level} uses ${set}, "
        "which no SET_ROW detects")
    endif()
    string(REPLACE " " ";" more "${set_macros_${set}}")
    list(APPEND known ${more})
    list(APPEND options -m${set})
  endforeach()
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -x c++ -dM -E ${options} -
    INPUT_FILE /dev/null OUTPUT_VARIABLE macros RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} takes no ${options}")
  endif()
  string(REGEX MATCHALL "#define [A-Za-z0-9_]+ 1\n" macros "${macros}")
  foreach(line IN LISTS macros)
    string(FIND "${plain_macros}" "${line}" old)
    string(REGEX REPLACE "#define ([A-Za-z0-9_]+) 1\n" "\\1" macro "${line}")
    set(found FALSE)
    foreach(k IN LISTS known)
      string(REGEX REPLACE "[*]$" "" stem "${k}")
      string(FIND "${macro}" "${stem}" at)
      if(macro STREQUAL k OR (k MATCHES "[*]$" AND at EQUAL 0))
        set(found TRUE)
      endif()
    endforeach()
    if(old EQUAL -1 AND NOT found)
      message(FATAL_ERROR "lib/levels.def: level ${level}'s sets define "
        "${macro}, the macro of a set that the level does not list")
    endif()
  endforeach()
endforeach()

# Compiles src for each level, into an object library NAME-LEVEL each, with
# the compile options that follow, and sets `out` to their objects: the plain
# level's holds main and knows the count of levels built (lib/level.hpp).
# No #include may follow a LEVEL_BEGIN in src. NAME-objects is an interface
# library that each of them links, for what they need beyond.
function(level_objects out name src)
  file(READ ${src} text)
  string(FIND "${text}" "\nLEVEL_BEGIN" begin)
  string(FIND "${text}" "\n#include" include REVERSE)
  if(begin GREATER -1 AND include GREATER begin)
    message(FATAL_ERROR "${src}: an #include after LEVEL_BEGIN, whose header "
      "would be built for a level's instruction sets: move it to the top")
  endif()
  list(LENGTH levels count)
  add_library(${name}-objects INTERFACE)
  set(objects "")
  foreach(level IN LISTS levels)
    list(FIND levels ${level} index)
    add_library(${name}-${level} OBJECT ${src})
    target_compile_options(${name}-${level} PRIVATE ${ARGN})
    if(index GREATER 0)
      target_compile_definitions(${name}-${level} PRIVATE LEVEL=${index}
        LEVEL_NS=${level})
      if(level_sets_${level}) # NEON has none to turn on: AArch64 has it all
        target_compile_definitions(${name}-${level} PRIVATE
          LEVEL_FLAGS="${level_sets_${level}}")
      endif()
    else()
      target_compile_definitions(${name}-${level} PRIVATE LEVELS_BUILT=${count})
    endif()
    target_link_libraries(${name}-${level} PRIVATE ${name}-objects)
    list(APPEND objects $<TARGET_OBJECTS:${name}-${level}>)
  endforeach()
  set(${out} ${objects} PARENT_SCOPE)
endfunction()
