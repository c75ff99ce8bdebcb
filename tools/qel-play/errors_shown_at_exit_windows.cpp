// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/errors_shown_at_exit.h"

#include <cstdio>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "tools/qel-decode/wide_text.h"

// Standard error goes to a file of its own in the temporary folder, read
// back at the end. When that cannot be made, it stays as it was.
ErrorsShownAtExit::ErrorsShownAtExit() {
    const HANDLE standardError = GetStdHandle(STD_ERROR_HANDLE);
    if (standardError != nullptr && standardError != INVALID_HANDLE_VALUE) return;
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"qpl", 0, name) == 0) return;
    if (_wfreopen(name, L"w+b", stderr) == nullptr) {
        DeleteFileW(name);
        return;
    }
    m_kept = name;
}

ErrorsShownAtExit::~ErrorsShownAtExit() {
    if (m_kept.empty()) return;
    std::string text;
    std::fflush(stderr);
    std::rewind(stderr);
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stderr)) > 0;) text.append(buffer, got);
    // The file is let go before it is deleted; what is written later is lost.
    _wfreopen(L"NUL", L"wb", stderr);
    DeleteFileW(m_kept.c_str());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!text.empty()) MessageBoxW(nullptr, WideFromUtf8(text).c_str(), L"qel-play", MB_OK | MB_ICONERROR);
}
