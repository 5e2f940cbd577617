# Included by ctest before the tests (see formulant_test in CMakeLists.txt): lists the test
# suites of one GoogleTest executable and writes one CTest entry per suite, named after the
# suite, that runs the suite's cases in one process. Inputs: EXE, OUT, LABEL, DATA_DIR, COST, TIMEOUT.
execute_process(COMMAND "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT ${TIMEOUT})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${EXE} failed (${result}):\n${listing}")
endif()
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # A suite line starts in the first column and ends with a dot (before any comment).
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_" OR suite MATCHES "/DISABLED_")
      continue()
    endif()
    string(APPEND script
      "add_test([==[${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES LABELS [==[${LABEL}]==] COST ${COST}"
      " ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;FORMULANT_TEST_DATA=${DATA_DIR}\")\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")
