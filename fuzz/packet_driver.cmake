# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The packet targets' driver: stream records read and decoded through the
# plug-in's entry points by the host's calling contract, every output
# checked. Shared by the fuzz targets (fuzz/CMakeLists.txt) and the Windows
# replay of their inputs (tests/windows), which include this file.
add_library(qel_packet_driver STATIC
  ${CMAKE_CURRENT_LIST_DIR}/checked_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packet_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stream_families.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stream_record.cpp
)
target_include_directories(qel_packet_driver PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(qel_packet_driver PUBLIC qel_codec_catalogue qel_com qel_host_loop)
