// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/utf8_arguments.h"

#include "tools/qel-decode/wide_text.h"

// Stores each wide argument as UTF-8, then collects the pointers in a second pass, because growing
// m_arguments can move its strings.
Utf8Arguments::Utf8Arguments(int argc, wchar_t** argv) {
    for (int i = 0; i < argc; ++i) m_arguments.push_back(Utf8FromWide(argv[i]));
    for (std::string& argument : m_arguments) m_pointers.push_back(argument.data());
    m_pointers.push_back(nullptr);
}
