// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What a host program's --version prints, written once for every front end.
#pragma once

// The program's name, version and licence, then the versions of the libav
// libraries of the host side as loaded, which may be newer than those built
// against. Each program adds lines for what else it links.
void PrintProgramVersion(const char* program, const char* version, const char* licence);

// One "NAME MAJOR.MINOR.MICRO" line for a libav library's run-time version.
void PrintLibraryVersion(const char* name, unsigned version);
