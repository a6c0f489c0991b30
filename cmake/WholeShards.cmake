# Run by CTest before the tests (a directory's TEST_INCLUDE_FILES; see
# wm_whole_test): registers the whole run of one test executable as shards
# of one process each, at most `per` tests a shard, so that a growing suite
# gets more shards rather than a longer entry. GoogleTest's own sharding
# puts test k of the listing in shard k mod n. Set by the including file:
# exe, name, env (a list), filter (may be empty), per, dir (where it runs).
set(wm_args "")
if(filter)
  set(wm_args "--gtest_filter=${filter}")
endif()
set(wm_n 1)
if(EXISTS "${exe}")
  execute_process(COMMAND "${exe}" --gtest_list_tests ${wm_args} OUTPUT_VARIABLE wm_out RESULT_VARIABLE wm_rc
                  TIMEOUT 120)
  if(wm_rc EQUAL 0)
    # A test's line starts with two spaces, its suite's with none.
    string(REGEX MATCHALL "\n  [^ \n]" wm_hits "\n${wm_out}")
    list(LENGTH wm_hits wm_count)
    math(EXPR wm_n "(${wm_count} + ${per} - 1) / ${per}")
    if(wm_n LESS 1)
      set(wm_n 1)
    endif()
  endif()
endif()
# Whole runs are the longest entries: started first, they do not end the run
# alone on one core.
if(wm_n EQUAL 1)
  # Unlisted (not built, or the listing failed): the one entry says why.
  add_test("${name}" "${exe}" ${wm_args})
  set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${env}" WORKING_DIRECTORY "${dir}" COST 1000)
else()
  math(EXPR wm_last "${wm_n} - 1")
  foreach(wm_i RANGE ${wm_last})
    math(EXPR wm_k "${wm_i} + 1")
    set(wm_t "${name}.${wm_k}of${wm_n}")
    add_test("${wm_t}" "${exe}" ${wm_args})
    set_tests_properties("${wm_t}" PROPERTIES ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${wm_n};GTEST_SHARD_INDEX=${wm_i}"
                                              WORKING_DIRECTORY "${dir}" COST 1000)
  endforeach()
endif()
