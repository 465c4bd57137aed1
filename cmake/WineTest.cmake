# Test executables run under Wine: CMake puts the emulator in front of every
# test command, and the wrapper owns the prefix of this build tree.
set(WINE_PREFIX_DIR ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix of this build tree")
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_SOURCE_DIR}/scripts/wine-run;--arch;${CMAKE_SYSTEM_PROCESSOR};--prefix;${WINE_PREFIX_DIR})

set(TEST_OUTPUT_DIR ${CMAKE_BINARY_DIR}/test-output)
file(MAKE_DIRECTORY ${TEST_OUTPUT_DIR})

# Tests run in a Chinese Windows, as the product's users have: the Unix
# locale that Wine is started in gives the ANSI and OEM code pages, and a
# test sees in TEST_OEM_CODE_PAGE which OEM code page its run asked for.
set(WINE_TEST_LOCALE zh_CN.UTF-8)
set(WINE_TEST_OEM_CODE_PAGE 936)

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
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
  set_wine_test_locale(${name} ${WINE_TEST_LOCALE} ${WINE_TEST_OEM_CODE_PAGE})
  if(T_LOCKS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${T_LOCKS}")
  endif()
endfunction()

# add_wine_test_in_locale(name TARGET <test executable> LOCALE <Unix locale>
#                         OEM_CODE_PAGE <n> FILTER <gtest filter>)
# Runs some tests of an executable once more in another locale, such as
# C.UTF-8 for a Western Windows (code pages 1252 and 437).
function(add_wine_test_in_locale name)
  cmake_parse_arguments(T "" "TARGET;LOCALE;OEM_CODE_PAGE;FILTER" "" ${ARGN})
  add_test(NAME ${name} COMMAND ${T_TARGET} --gtest_filter=${T_FILTER})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  set_wine_test_locale(${name} ${T_LOCALE} ${T_OEM_CODE_PAGE})
endfunction()

function(set_wine_test_locale name locale code_page)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "TEST_OUTPUT_DIR=${TEST_OUTPUT_DIR};WINE_LOCALE=${locale};TEST_OEM_CODE_PAGE=${code_page}")
endfunction()
