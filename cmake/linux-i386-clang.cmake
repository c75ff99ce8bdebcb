# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The same 32-bit x86 Linux target as linux-i386.cmake, built with clang:
# libFuzzer comes with clang (the amd64 clang runtime package carries its i386
# libraries).
set(CMAKE_C_COMPILER clang CACHE STRING "")
set(CMAKE_CXX_COMPILER clang++ CACHE STRING "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-i386.cmake)
