# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# FFmpeg's libraries as FFmpeg::avcodec, FFmpeg::avformat, FFmpeg::avutil,
# FFmpeg::swscale and FFmpeg::swresample, the same names on every target.
# Linux: Debian's i386 packages through pkg-config; Windows: our cross-build.
if(TARGET FFmpeg::avcodec)
  return()
endif()
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/ffmpeg-mingw.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
foreach(library avcodec avformat avutil swscale swresample)
  pkg_check_modules(QEL_FFMPEG_${library} REQUIRED IMPORTED_TARGET GLOBAL lib${library})
  add_library(FFmpeg::${library} ALIAS PkgConfig::QEL_FFMPEG_${library})
endforeach()
