// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The two ways WriteText takes on Windows, apart so that they can be tested
// without a stream of the program's own.
#pragma once

#include <string_view>

// True when the handle is a console's (GetConsoleMode answers for it).
bool IsConsole(void* handle);
// The UTF-8 text as UTF-16 characters on the console; false when the
// console took none of it.
bool WriteToConsole(void* handle, std::string_view text);
