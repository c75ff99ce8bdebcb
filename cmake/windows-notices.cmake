# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# What the Windows downloads owe besides our code: NOTICES.txt, made by
# platform/windows/installer/make-notices from the link maps of the binaries
# they ship and the table of parts beside it (third-party.txt).

# qel_windows_shipped(TARGET): a binary the downloads ship. Its link writes a
# map beside it (NAME.map), which says what it pulled in.
function(qel_windows_shipped target)
  target_link_options(${target} PRIVATE "-Wl,-Map=$<TARGET_FILE:${target}>.map")
  set_property(GLOBAL APPEND PROPERTY QEL_WINDOWS_SHIPPED ${target})
endfunction()

# qel_windows_notices(NOTICES_TXT): the notices of every binary declared
# shipped so far, rebuilt when one of them or the table changes.
function(qel_windows_notices notices)
  get_property(shipped GLOBAL PROPERTY QEL_WINDOWS_SHIPPED)
  set(maps)
  foreach(target IN LISTS shipped)
    list(APPEND maps $<TARGET_FILE:${target}>.map)
  endforeach()
  set(installer ${PROJECT_SOURCE_DIR}/platform/windows/installer)
  add_custom_command(OUTPUT ${notices}
    COMMAND ${installer}/make-notices ${notices} ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} ${maps}
    DEPENDS ${shipped} ${installer}/make-notices ${installer}/third-party.txt
    COMMENT "Writing the notices of the Windows binaries")
  add_custom_target(qel_windows_notices ALL DEPENDS ${notices})
endfunction()
