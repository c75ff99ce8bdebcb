# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Windows: FFmpeg's static libraries, cross-built from Debian's source package
# into the build tree when this is configured (a stamp keeps them until the
# source version or the build's options change). The toolchain links
# statically, so their -lz and -latomic resolve to archives.
include(${CMAKE_CURRENT_LIST_DIR}/ffmpeg-static.cmake)
set(QEL_FFMPEG_MINGW_DIR ${CMAKE_BINARY_DIR}/ffmpeg)
set(QEL_FFMPEG_MINGW_BUILD ${PROJECT_SOURCE_DIR}/tools/ffmpeg-mingw/build)

# The options follow the containers' table and the decoder objects' routes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QEL_FFMPEG_MINGW_BUILD}
             ${PROJECT_SOURCE_DIR}/tools/ffmpeg-mingw/containers.txt
             ${PROJECT_SOURCE_DIR}/platform/decoders/ffmpeg-decoders
             ${PROJECT_SOURCE_DIR}/platform/decoders/decoder_classes.cpp)
qel_static_ffmpeg(${QEL_FFMPEG_MINGW_DIR} "for mingw"
                  ${QEL_FFMPEG_MINGW_BUILD} ${QEL_FFMPEG_MINGW_DIR} ${CMAKE_C_COMPILER} ${QEL_DEPENDENCY_JOBS})
