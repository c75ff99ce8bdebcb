# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Cross-build for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686).
# The posix thread variant (GoogleTest needs std::mutex); everything is linked
# statically against the compiler's runtime, winpthread included, so what we
# build imports nothing but system DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(QEL_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${QEL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QEL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QEL_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QEL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No link time in the PE header: the same sources give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
