// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A Windows program's command line in UTF-8. Windows hands a program its
// arguments in UTF-16 (wmain); the char* ones of main are in the ANSI code
// page, where a name outside it is lost. This program, and FFmpeg's file
// opening on Windows, take UTF-8.
#pragma once

#include <string>
#include <vector>

class Utf8Arguments {
public:
    Utf8Arguments(int argc, wchar_t** argv);
    Utf8Arguments(const Utf8Arguments&) = delete;
    Utf8Arguments& operator=(const Utf8Arguments&) = delete;

    int Count() const { return static_cast<int>(m_arguments.size()); }
    // argv as main has it, null-terminated; valid while this object lives.
    char** Values() { return m_pointers.data(); }

private:
    std::vector<std::string> m_arguments;
    std::vector<char*> m_pointers;
};
