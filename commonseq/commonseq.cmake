# commonseq's test-only build that takes the long lines' method for every
# pair, so that the tests hold it to the table at every level, in tests/ of
# the build folder. TEST_BUILDS builds it without the tests too, for the
# tests of a foreign build such as Windows'. Included by add_filter().
if((BUILD_TESTING AND NOT TEST_PROGRAMS) OR TEST_BUILDS)
  level_objects(objects commonseq_long ${src} ${warnings} -DFORCE_LONG=1)
  target_link_libraries(commonseq_long-objects INTERFACE util)
  add_executable(commonseq_long ${objects})
  set_target_properties(commonseq_long PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(commonseq_long PRIVATE util)
endif()
if(BUILD_TESTING AND NOT TEST_PROGRAMS)
  add_dependencies(commonseq_test commonseq_long)
  target_compile_definitions(commonseq_test PRIVATE
    LONG_BUILD="$<TARGET_FILE:commonseq_long>")
elseif(BUILD_TESTING AND EXISTS ${CMAKE_BINARY_DIR}/foreign/tests/commonseq_long)
  target_compile_definitions(commonseq_test PRIVATE
    LONG_BUILD="${CMAKE_BINARY_DIR}/foreign/tests/commonseq_long")
elseif(BUILD_TESTING)
  target_compile_definitions(commonseq_test PRIVATE LONG_BUILD="")
endif()
