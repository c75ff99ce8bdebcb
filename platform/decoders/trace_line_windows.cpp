// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

#include "platform/decoders/trace_line.h"

namespace decoders {

void WriteTraceLine(const char* line) {
    // A line of 511 or more characters is cut to 511 and loses its line end; the terminating zero
    // still fits.
    char ended[512];
    std::snprintf(ended, sizeof ended, "%s\n", line);
    OutputDebugStringA(ended);
}

}  // namespace decoders
