// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include <cstdio>

#include "platform/decoders/trace_line.h"

namespace decoders {

void WriteTraceLine(const char* line) { std::fprintf(stderr, "%s\n", line); }

}  // namespace decoders
