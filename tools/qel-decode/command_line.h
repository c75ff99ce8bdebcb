// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Reading a host program's command line: its arguments one by one, option
// values, and the numbers they take. Every failure is a UsageError.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A command line that cannot be followed; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    CommandLine(int argc, char** argv) : m_argc(argc), m_argv(argv) {}
    bool Done() const { return m_next >= m_argc; }
    std::string_view Next() { return m_argv[m_next++]; }
    // The argument after `option`, which must have one.
    std::string ValueOf(std::string_view option);

private:
    int m_argc;
    char** m_argv;
    int m_next = 1;
};

// A stream number (0 to 1,000,000) given to `option`.
int StreamIndexFrom(std::string_view option, const std::string& text);
// Seconds, 0 or more, given to `option`.
double SecondsFrom(std::string_view option, const std::string& text);
