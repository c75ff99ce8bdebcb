# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# libyuv as the conversions' peer with its vector rows: Debian's i386 binary
# is built for a processor without SSE and so runs only its C rows. Debian's
# source of the installed version is unpacked into the build tree (once per
# version) and built here with SSE2 enabled; libyuv picks its SSSE3 and AVX2
# rows at run time as on any x86 processor.
execute_process(
  COMMAND ${PROJECT_SOURCE_DIR}/tools/debian-source/fetch libyuv-dev:i386 ${CMAKE_BINARY_DIR}/debian-source
  OUTPUT_VARIABLE QEL_LIBYUV_SOURCE_DIR
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
  message(FATAL_ERROR "cannot unpack Debian's libyuv source (tools/debian-source/fetch libyuv-dev:i386)")
endif()
file(GLOB QEL_LIBYUV_SOURCES CONFIGURE_DEPENDS ${QEL_LIBYUV_SOURCE_DIR}/source/*.cc)
add_library(qel_libyuv_simd STATIC ${QEL_LIBYUV_SOURCES})
target_include_directories(qel_libyuv_simd SYSTEM PUBLIC ${QEL_LIBYUV_SOURCE_DIR}/include)
# Its own code: built as upstream builds it, without our warnings.
target_compile_options(qel_libyuv_simd PRIVATE -msse2 -O2 -w)
