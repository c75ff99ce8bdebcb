# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# What `cmake --install` gives.
#
# Windows: one folder a user copies, with the plug-in, our decoder objects,
# the host program, the player, README.txt on installing, registering and
# removing, our licence (LICENSE.txt) and the notices of what the binaries
# link in.
if(WIN32)
  install(PROGRAMS $<TARGET_FILE:qelWMSDK> $<TARGET_FILE:qelDecoders> DESTINATION .)
  if(TARGET qel-decode)
    install(PROGRAMS $<TARGET_FILE:qel-decode> DESTINATION .)
  endif()
  if(TARGET qel-play)
    install(PROGRAMS $<TARGET_FILE:qel-play> DESTINATION .)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/windows-folder-readme.txt DESTINATION . RENAME README.txt)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSES/LGPL-2.1-or-later.txt DESTINATION . RENAME LICENSE.txt)
  qel_windows_notices(${PROJECT_BINARY_DIR}/NOTICES.txt)
  install(FILES ${PROJECT_BINARY_DIR}/NOTICES.txt DESTINATION .)
  return()
endif()

# Linux, for host developers (LIBDIR is lib, or lib/i386-linux-gnu under /usr,
# as GNUInstallDirs gives):
#   LIBDIR/qelwmsdk/  the plug-in and the stand-in it loads from beside itself
#   bin/qel-decode    the host program, which finds the plug-in there
#   bin/qel-play      the player, likewise; share/applications/qel-play.desktop
#   include/qelwmsdk/host_records.h
#   LIBDIR/pkgconfig/qelwmsdk.pc and LIBDIR/cmake/qelwmsdk/ (find_package(qelwmsdk))
include(CMakePackageConfigHelpers)

set_target_properties(qelWMSDK PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS qelWMSDK qelcom LIBRARY DESTINATION ${QEL_PLUGIN_INSTALL_DIR})
if(TARGET qel-decode)
  install(TARGETS qel-decode RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The player, and its desktop entry: Open with for the types it reads.
if(TARGET qel-play)
  install(TARGETS qel-play RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/tools/qel-play/qel-play.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/include/qelwmsdk/host_records.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qelwmsdk)
set_target_properties(qel_host_records PROPERTIES EXPORT_NAME host_records)
install(TARGETS qel_host_records EXPORT qelwmsdkTargets)
install(EXPORT qelwmsdkTargets NAMESPACE qelwmsdk:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/qelwmsdk)
# Not architecture-independent: a 64-bit project finds no compatible package.
# A later minor version keeps the host contract, so a host that asks for 1.0
# takes 1.1 (tests/install/cmake_host asks for 1.0).
write_basic_package_version_file(${PROJECT_BINARY_DIR}/qelwmsdkConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/qelwmsdkConfig.cmake ${PROJECT_BINARY_DIR}/qelwmsdkConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/qelwmsdk)

# The .pc file names its tree relative to itself, so that the tree can move.
file(RELATIVE_PATH QEL_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" QEL_PC_TO_PREFIX "${QEL_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/qelwmsdk.pc.in ${PROJECT_BINARY_DIR}/qelwmsdk.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qelwmsdk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
