// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/program_version.h"

#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

// Prints a program's identity on standard output, then one line for each of three libav libraries.
// Each library is asked for its version through a call, and the packed number it returns is split
// into major, minor and micro.
void PrintProgramVersion(const char* program, const char* version, const char* licence) {
    std::printf("%s %s\nlicence: %s\n", program, version, licence);
    PrintLibraryVersion("libavformat", avformat_version());
    PrintLibraryVersion("libavcodec", avcodec_version());
    PrintLibraryVersion("libavutil", avutil_version());
}

void PrintLibraryVersion(const char* name, unsigned version) {
    std::printf("%s %u.%u.%u\n", name, AV_VERSION_MAJOR(version), AV_VERSION_MINOR(version), AV_VERSION_MICRO(version));
}
