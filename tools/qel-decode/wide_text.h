// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// UTF-8 and the UTF-16 of Windows' wide-character calls.
#pragma once

#include <string>

// Ill-formed input becomes U+FFFD; neither throws but for memory.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
