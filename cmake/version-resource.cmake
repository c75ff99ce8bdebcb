# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Windows: a VERSIONINFO resource in each binary we ship, from the project's
# one version (cmake/version.rc.in, compiled by windres).
function(qel_version_resource target type description)
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  if(type STREQUAL "DLL")
    set(QEL_FILE_TYPE 2)
    set(QEL_FILE_NAME ${name}.dll)
  else()
    set(QEL_FILE_TYPE 1)
    set(QEL_FILE_NAME ${name}.exe)
  endif()
  set(QEL_INTERNAL_NAME ${name})
  set(QEL_FILE_DESCRIPTION ${description})
  set(rc ${PROJECT_BINARY_DIR}/version-resources/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

qel_version_resource(qelWMSDK DLL "qelWMSDK decoder plug-in for host media players")
qel_version_resource(qelDecoders DLL "qelWMSDK decoder objects (Windows Media, MPEG-4 and screen codecs)")
if(TARGET qel-decode)
  qel_version_resource(qel-decode EXE "qelWMSDK host program: decodes a file through the plug-in")
endif()
