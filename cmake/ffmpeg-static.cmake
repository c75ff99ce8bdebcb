# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# qel_static_ffmpeg(DIR NAME COMMAND...): FFmpeg's static libraries built into
# DIR/install at configure time by COMMAND (a script over
# tools/debian-source/build-ffmpeg, whose stamp keeps them until the source
# version or the options change), as the imported targets FFmpeg::avcodec,
# FFmpeg::avformat, FFmpeg::avutil, FFmpeg::swscale and FFmpeg::swresample.
# NAME says which build in messages.
include(${CMAKE_CURRENT_LIST_DIR}/configure-time-build.cmake)
function(qel_static_ffmpeg dir name)
  qel_configure_time_build(${dir} "FFmpeg ${name}" ${ARGN})

  # One imported static library per .pc file; its Requires name our other
  # targets, its -l flags the system libraries it needs.
  set(prefix ${dir}/install)
  foreach(library avutil swresample swscale avcodec avformat)
    file(STRINGS ${prefix}/lib/pkgconfig/lib${library}.pc requires REGEX "^Requires:")
    file(STRINGS ${prefix}/lib/pkgconfig/lib${library}.pc libs REGEX "^Libs:")
    string(REGEX MATCHALL "lib[a-z]+ " required "${requires} ")
    list(TRANSFORM required REPLACE "^lib([a-z]+) $" "FFmpeg::\\1")
    string(REGEX MATCHALL " -l[a-z0-9_]+" system "${libs}")
    list(TRANSFORM system REPLACE "^ -l" "")
    list(REMOVE_ITEM system ${library})

    add_library(FFmpeg::${library} STATIC IMPORTED GLOBAL)
    set_target_properties(FFmpeg::${library} PROPERTIES
      IMPORTED_LOCATION ${prefix}/lib/lib${library}.a
      INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include
      INTERFACE_LINK_LIBRARIES "${required};${system}")
  endforeach()
endfunction()
