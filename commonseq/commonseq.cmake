# commonseq's test-only builds that take the long lines' method for every
# pair, so that the tests hold it to the table: one that picks the level at
# run time, and one forced to each level (LEVELS builds them too, for the
# tests of a foreign build such as Windows'). Included by add_filter().
if((BUILD_TESTING AND NOT TEST_PROGRAMS) OR LEVELS)
  level_objects(objects commonseq_long ${src} "${levels}" ${warnings}
    -DFORCE_LONG=1)
  target_link_libraries(commonseq_long-objects INTERFACE util)
  level_executable(commonseq_long levels "${objects}" levelpick)
  foreach(level IN LISTS levels)
    level_executable(commonseq_long_${level} levels "${objects}"
      levelpick_${level})
  endforeach()
  if(BUILD_TESTING AND NOT TEST_PROGRAMS)
    add_dependencies(commonseq_test commonseq_long)
    foreach(level IN LISTS levels)
      add_dependencies(commonseq_test commonseq_long_${level})
    endforeach()
  endif()
endif()
if(BUILD_TESTING AND NOT TEST_PROGRAMS)
  target_compile_definitions(commonseq_test PRIVATE
    LONG_BUILD="$<TARGET_FILE:commonseq_long>")
elseif(BUILD_TESTING AND EXISTS ${CMAKE_BINARY_DIR}/foreign/levels/commonseq_long)
  target_compile_definitions(commonseq_test PRIVATE
    LONG_BUILD="${CMAKE_BINARY_DIR}/foreign/levels/commonseq_long")
elseif(BUILD_TESTING)
  target_compile_definitions(commonseq_test PRIVATE LONG_BUILD="")
endif()
