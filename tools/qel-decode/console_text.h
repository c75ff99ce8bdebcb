// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What this program prints for its user, in UTF-8, on standard output or
// standard error. A Windows console shows bytes in its own code page, where
// a file name or message outside that page is lost: there, a stream that is
// a console gets the text as UTF-16 through WriteConsoleW. A redirected
// stream, and every stream on other systems, gets the bytes as they are.
#pragma once

#include <cstdio>
#include <string_view>

void WriteText(std::FILE* stream, std::string_view text);
// printf's formatting, then WriteText.
[[gnu::format(printf, 2, 3)]] void PrintText(std::FILE* stream, const char* format, ...);
