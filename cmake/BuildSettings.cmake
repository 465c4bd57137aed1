# Settings fixed at build time; each has its one place here.
set(STATISTICS_HOST "stats.kovi.example" CACHE STRING "Host of the statistics service (HTTP, port 80)")
set(REPORT_KEY_STRING "Kv7qR2mX9pL4wZ8nB3tY6hJ1cF5dG0sA" CACHE STRING "Report key: 32 ASCII characters shared with the statistics service")
set(COMPANY_URL "https://www.kovi.example/" CACHE STRING "The maker's web address")
set(PAGES_HOST "www.kovi.example" CACHE STRING "Host of the user-agreement and privacy pages")

string(LENGTH "${REPORT_KEY_STRING}" _key_length)
if(NOT _key_length EQUAL 32)
  message(FATAL_ERROR "REPORT_KEY_STRING must be 32 ASCII characters, not ${_key_length}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
add_library(build_settings INTERFACE)
target_include_directories(build_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
