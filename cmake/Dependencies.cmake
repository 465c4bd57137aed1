# The static MinGW dependencies of this architecture that scripts/build-deps
# puts in the cache, and the ones Debian ships for MinGW directly.
set(DEPS_DIR "$ENV{HOME}/.cache/mirrorsetup-deps" CACHE PATH "Dependency cache made by scripts/build-deps")
set(DEPS_PREFIX ${DEPS_DIR}/${CMAKE_SYSTEM_PROCESSOR})
set(LZMA_SDK_DIR ${DEPS_DIR}/lzma-sdk/C CACHE PATH "The LZMA SDK's C sources")

if(NOT EXISTS ${DEPS_PREFIX}/lib/libcrypto.a)
  message(FATAL_ERROR "No ${CMAKE_SYSTEM_PROCESSOR} dependencies in ${DEPS_DIR}: run scripts/bootstrap ${CMAKE_SYSTEM_PROCESSOR} first")
endif()

function(import_static_library target library)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${DEPS_PREFIX}/lib/${library}
    INTERFACE_INCLUDE_DIRECTORIES ${DEPS_PREFIX}/include)
endfunction()

import_static_library(deps::crypto libcrypto.a)
set_property(TARGET deps::crypto PROPERTY INTERFACE_LINK_LIBRARIES ws2_32 crypt32 user32 advapi32)
import_static_library(deps::jsoncpp libjsoncpp.a)
import_static_library(deps::pugixml libpugixml.a)
import_static_library(deps::gtest libgtest.a)
import_static_library(deps::gmock libgmock.a)
set_property(TARGET deps::gmock PROPERTY INTERFACE_LINK_LIBRARIES deps::gtest)

find_library(MINGW_ZLIB NAMES libz.a z REQUIRED)
add_library(deps::zlib STATIC IMPORTED GLOBAL)
set_target_properties(deps::zlib PROPERTIES IMPORTED_LOCATION ${MINGW_ZLIB}
  INTERFACE_INCLUDE_DIRECTORIES /usr/${MINGW_PREFIX}/include)

# stb_image is header only; its folder alone, never the host's /usr/include.
add_library(deps::stb INTERFACE IMPORTED GLOBAL)
set_target_properties(deps::stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES /usr/include/stb)
