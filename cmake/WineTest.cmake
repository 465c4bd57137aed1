# Test executables run under Wine: CMake puts the emulator in front of every
# test command, and the wrapper owns the prefix of this build tree.
set(WINE_PREFIX_DIR ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix of this build tree")
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_SOURCE_DIR}/scripts/wine-run;--prefix;${WINE_PREFIX_DIR})

set(TEST_OUTPUT_DIR ${CMAKE_BINARY_DIR}/test-output)
file(MAKE_DIRECTORY ${TEST_OUTPUT_DIR})

# add_wine_test(name SOURCES ... LIBRARIES ... [LABELS ...] [LOCKS ...] [TIMEOUT s])
# One GoogleTest executable, registered as one ctest test. LOCKS names the
# shared things a test must have to itself while ctest runs tests in
# parallel: "display" (real mouse and keyboard input, window focus),
# "port80" (the local statistics receiver), "product" (the product's
# registry keys, shortcuts and mutexes).
function(add_wine_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBRARIES;LABELS;LOCKS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBRARIES} deps::gmock test_support)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "TEST_OUTPUT_DIR=${TEST_OUTPUT_DIR}" LABELS "${T_LABELS}")
  if(T_LOCKS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${T_LOCKS}")
  endif()
endfunction()
