// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/command_line.h"

#include <cstdlib>

// A value is taken as it stands, even when it begins with a dash.
std::string CommandLine::ValueOf(std::string_view option) {
    if (Done()) throw UsageError(std::string(option) + " needs a value");
    return m_argv[m_next++];
}

int StreamIndexFrom(std::string_view option, const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Empty text needs its own test, because strtol then stops at the terminator just as it does
    // after a full number. "12x" fails on the leftover 'x', and a number too large for long comes
    // back as LONG_MAX or LONG_MIN, which the range test rejects.
    if (text.empty() || *end != '\0' || value < 0 || value > 1'000'000)
        throw UsageError(std::string(option) + " takes a stream number, not '" + text + "'");
    return static_cast<int>(value);
}

double SecondsFrom(std::string_view option, const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Written as a negation so that "nan", which strtod accepts, is refused too: each comparison
    // with NaN is false.
    if (text.empty() || *end != '\0' || !(value >= 0))
        throw UsageError(std::string(option) + " takes seconds (0 or more), not '" + text + "'");
    return value;
}
