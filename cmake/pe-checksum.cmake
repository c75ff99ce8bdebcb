# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Windows: every program and DLL is linked, then padded to 8 bytes and given
# its PE checksum (tools/signing/pe-checksum), the form osslsigncode's
# remove-signature gives back, so that a signed file without its signature is
# the unsigned build, byte for byte. As the link rule, so that each binary
# gets it, whichever folder defines it.
find_program(QEL_PERL perl REQUIRED)
set(QEL_PE_CHECKSUM ${PROJECT_SOURCE_DIR}/tools/signing/pe-checksum)
foreach(lang C CXX)
  list(APPEND CMAKE_${lang}_LINK_EXECUTABLE "${QEL_PERL} ${QEL_PE_CHECKSUM} <TARGET>")
  list(APPEND CMAKE_${lang}_CREATE_SHARED_LIBRARY "${QEL_PERL} ${QEL_PE_CHECKSUM} <TARGET>")
endforeach()
