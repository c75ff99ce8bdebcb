// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// HKEY_CLASSES_ROOT through advapi32, in plain types of our own: windows.h
// stays inside registry.cpp, since its COM declarations would clash with
// ours. Keys are paths below HKEY_CLASSES_ROOT; an empty value name is the
// key's default value. Results are Win32 error codes, 0 for success.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace registry {

inline constexpr std::uint32_t kString = 1;  // REG_SZ
inline constexpr std::uint32_t kExpandableString = 2;  // REG_EXPAND_SZ
inline constexpr std::uint32_t kNumber = 4;  // REG_DWORD

// A value as stored: its type and its bytes, copied back unchanged.
struct Value {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};

Value StringValue(const std::wstring& text);
Value NumberValue(std::uint32_t number);
// The text of a string value without its terminating zeros; empty for other
// types.
std::wstring TextOf(const Value& value);
// Null unless it is a REG_DWORD.
std::optional<std::uint32_t> NumberOf(const Value& value);

bool KeyExists(const std::wstring& key);
// Null when the key or the value is not there.
std::optional<Value> Read(const std::wstring& key, const std::wstring& name);
// Creates the key and the keys above it where needed.
long Write(const std::wstring& key, const std::wstring& name, const Value& value);
// A value that is not there counts as deleted.
long Delete(const std::wstring& key, const std::wstring& name);
// Deletes the key only when it holds no value and no key; true when it did.
bool DeleteIfEmpty(const std::wstring& key);

}  // namespace registry
