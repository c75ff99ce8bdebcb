// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Test-case names for parameterised tests.
#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

// The text with everything but letters and digits turned into '_'.
inline std::string CaseName(const std::string& text) {
    std::string out;
    for (char c : text) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

// For cases that carry their own name.
template <typename Case>
std::string NamedCase(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}
