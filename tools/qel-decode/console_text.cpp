// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/console_text.h"

#include <cstdarg>
#include <string>

void PrintText(std::FILE* stream, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list measuring;
    // The first vsnprintf only measures and uses up its argument list, so it works on a copy and
    // leaves `arguments` for the second.
    va_copy(measuring, arguments);
    const int size = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (size > 0) {
        // The extra byte takes vsnprintf's terminator and is dropped again before writing.
        std::string text(static_cast<std::size_t>(size) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, arguments);
        text.pop_back();
        WriteText(stream, text);
    }
    va_end(arguments);
}
