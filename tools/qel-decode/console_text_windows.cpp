// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/console_text.h"

#include <io.h>

#include <algorithm>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "tools/qel-decode/console_text_windows.h"
#include "tools/qel-decode/wide_text.h"

bool IsConsole(void* handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

bool WriteToConsole(void* handle, std::string_view text) {
    const std::wstring wide = WideFromUtf8(std::string(text));
    for (std::size_t at = 0; at < wide.size();) {
        // The console takes a bounded amount at a time.
        const DWORD units = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, 8192));
        DWORD written = 0;
        // Only a console that took nothing leaves the text to the stream.
        if (!WriteConsoleW(handle, wide.data() + at, units, &written, nullptr) || written == 0) return at > 0;
        at += written;
    }
    return true;
}

void WriteText(std::FILE* stream, std::string_view text) {
    void* handle = reinterpret_cast<void*>(_get_osfhandle(_fileno(stream)));
    if (IsConsole(handle)) {
        // What the stream holds goes first, so that the order stays.
        std::fflush(stream);
        if (WriteToConsole(handle, text)) return;
    }
    std::fwrite(text.data(), 1, text.size(), stream);
}
