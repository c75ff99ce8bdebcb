# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# find_package(qelwmsdk) gives qelwmsdk::host_records, the header a host
# includes (target_link_libraries(host PRIVATE qelwmsdk::host_records)), and
# qelwmsdk_PLUGIN, the plug-in the host loads at run time.
include(${CMAKE_CURRENT_LIST_DIR}/qelwmsdkTargets.cmake)
get_filename_component(qelwmsdk_PLUGIN ${CMAKE_CURRENT_LIST_DIR}/../../qelwmsdk/libqelWMSDK.so ABSOLUTE)
