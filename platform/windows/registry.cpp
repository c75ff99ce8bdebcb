// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/windows/registry.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstring>

namespace registry {
namespace {

// A key opened below HKEY_CLASSES_ROOT, closed when it goes out of scope.
class OpenKey {
public:
    // The error code is dropped: a null handle is the only sign of failure, so users test handle()
    // first.
    OpenKey(const std::wstring& key, REGSAM access) {
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, access, &m_handle) != ERROR_SUCCESS) m_handle = nullptr;
    }
    // A copy would close the same handle twice.
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey() {
        if (m_handle != nullptr) RegCloseKey(m_handle);
    }
    HKEY handle() const { return m_handle; }

private:
    HKEY m_handle = nullptr;
};

// The header repeats these numbers because it cannot include windows.h; this stops the build if
// they ever differ.
static_assert(kString == REG_SZ && kExpandableString == REG_EXPAND_SZ && kNumber == REG_DWORD);

}  // namespace

// The stored size counts the terminating zero, as REG_SZ expects: "ab" takes three wide
// characters, 6 bytes on Windows.
Value StringValue(const std::wstring& text) {
    Value value{kString, std::vector<std::uint8_t>((text.size() + 1) * sizeof(wchar_t))};
    std::memcpy(value.data.data(), text.c_str(), value.data.size());
    return value;
}

Value NumberValue(std::uint32_t number) {
    Value value{kNumber, std::vector<std::uint8_t>(sizeof(number))};
    std::memcpy(value.data.data(), &number, sizeof(number));
    return value;
}

std::wstring TextOf(const Value& value) {
    if (value.type != kString && value.type != kExpandableString) return {};
    // Stored bytes need not be well formed: the division drops an odd last byte, so 7 bytes give 3
    // characters, and the terminator may be absent or repeated.
    std::wstring text(value.data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), value.data.data(), text.size() * sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

std::optional<std::uint32_t> NumberOf(const Value& value) {
    std::uint32_t number = 0;
    if (value.type != kNumber || value.data.size() != sizeof(number)) return std::nullopt;
    std::memcpy(&number, value.data.data(), sizeof(number));
    return number;
}

bool KeyExists(const std::wstring& key) { return OpenKey(key, KEY_QUERY_VALUE).handle() != nullptr; }

std::optional<Value> Read(const std::wstring& key, const std::wstring& name) {
    const OpenKey opened(key, KEY_QUERY_VALUE);
    if (opened.handle() == nullptr) return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    // Without a buffer this asks for the size only.
    LONG status = RegQueryValueExW(opened.handle(), name.c_str(), nullptr, &type, nullptr, &size);
    // The value may grow between the two calls: ask again with its new size.
    while (status == ERROR_SUCCESS) {
        Value value{0, std::vector<std::uint8_t>(size)};
        DWORD read = size;
        status = RegQueryValueExW(opened.handle(), name.c_str(), nullptr, &type, value.data.data(), &read);
        if (status == ERROR_MORE_DATA) {
            // On ERROR_MORE_DATA read holds the size now needed; resetting status keeps the loop
            // going.
            size = read;
            status = ERROR_SUCCESS;
            continue;
        }
        if (status != ERROR_SUCCESS) break;
        value.type = type;
        // The value may also have shrunk since its size was asked, so the unused tail is cut off.
        value.data.resize(read);
        return value;
    }
    return std::nullopt;
}

long Write(const std::wstring& key, const std::wstring& name, const Value& value) {
    HKEY handle = nullptr;
    LONG status = RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                  nullptr, &handle, nullptr);
    if (status != ERROR_SUCCESS) return status;
    status = RegSetValueExW(handle, name.c_str(), 0, value.type, value.data.data(),
                            static_cast<DWORD>(value.data.size()));
    RegCloseKey(handle);
    return status;
}

long Delete(const std::wstring& key, const std::wstring& name) {
    const OpenKey opened(key, KEY_SET_VALUE);
    // A key that opens for reading but not for writing is reported as denied; otherwise the value
    // counts as deleted.
    if (opened.handle() == nullptr) return KeyExists(key) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
    const LONG status = RegDeleteValueW(opened.handle(), name.c_str());
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

bool DeleteIfEmpty(const std::wstring& key) {
    DWORD subkeys = 0;
    DWORD values = 0;
    {
        // The inner scope closes this handle before the deletion below, since Windows keeps a
        // deleted key until its last handle is closed.
        const OpenKey opened(key, KEY_QUERY_VALUE);
        if (opened.handle() == nullptr ||
            RegQueryInfoKeyW(opened.handle(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                             nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return false;
    }
    // RegDeleteKeyW itself refuses a key with subkeys, but not one with values, so the count of
    // values is what protects them.
    return subkeys == 0 && values == 0 && RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str()) == ERROR_SUCCESS;
}

}  // namespace registry
