// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/windows/allocation_failures/registry_snapshot.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>

namespace {

// Writes registry keys as text and compares two such texts line by line. RegistrySnapshot passes
// each key to AppendKey, which appends a heading and the values to one shared string and then
// calls itself for the subkeys. RegistryDifference sees only the text, so whatever a test should
// notice has to be in a line.
std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (const wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

// A REG_DWORD of 1 named Count below CLSID\X gives "CLSID\X: Count type 4: 01 00 00 00". The path
// is repeated in each line because RegistryDifference sorts the lines away from their headings.
std::string ValueLine(const std::wstring& path, const std::wstring& name, DWORD type, const BYTE* data, DWORD size) {
    std::string line = Narrow(path);
    line += ": ";
    line += name.empty() ? std::string("(default)") : Narrow(name);
    line += " type " + std::to_string(type) + ":";
    // Exactly a space, two hex digits and the terminating null.
    char hex[4];
    for (DWORD i = 0; i < size; ++i) {
        std::snprintf(hex, sizeof hex, " %02x", data[i]);
        line += hex;
    }
    return line + "\n";
}

void AppendKey(const std::wstring& path, std::string& text) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        // The missing key still adds a line, so its later appearance shows as a difference.
        text += Narrow(path) + " is not there\n";
        return;
    }
    DWORD subkeys = 0, longestSubkey = 0, values = 0, longestName = 0, largestData = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, &longestSubkey, nullptr, &values, &longestName,
                     &largestData, nullptr, nullptr);
    std::vector<std::string> valueLines;
    // The extra byte keeps the buffer non-empty when the key has no value data.
    std::vector<BYTE> data(largestData + 1);
    for (DWORD i = 0; i < values; ++i) {
        std::wstring name(longestName + 1, L'\0');
        // RegQueryInfoKeyW counts names without the terminating null but RegEnumValueW needs room
        // for it: a longest name of 5 takes 6. Both lengths are overwritten by the call, so they
        // are set afresh for each value.
        DWORD nameLength = longestName + 1, type = 0, size = largestData + 1;
        if (RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) {
            valueLines.push_back(Narrow(path) + ": value " + std::to_string(i) + " cannot be read\n");
            continue;
        }
        name.resize(nameLength);
        valueLines.push_back(ValueLine(path, name, type, data.data(), size));
    }
    std::vector<std::wstring> names;
    for (DWORD i = 0; i < subkeys; ++i) {
        std::wstring name(longestSubkey + 1, L'\0');
        DWORD nameLength = longestSubkey + 1;
        if (RegEnumKeyExW(key, i, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            continue;
        name.resize(nameLength);
        names.push_back(name);
    }
    // Closed before the recursion below, so only one key is open at a time, however deep the tree.
    RegCloseKey(key);
    // The registry promises no order of enumeration; sorting makes equal keys give equal text.
    std::sort(valueLines.begin(), valueLines.end());
    std::sort(names.begin(), names.end());
    text += '[';
    text += Narrow(path);
    // The count is part of the heading, so adding a subkey changes the parent's line as well.
    text += "] " + std::to_string(subkeys) + " keys\n";
    for (const std::string& line : valueLines) text += line;
    for (const std::wstring& name : names) AppendKey(path + L"\\" + name, text);
}

}  // namespace

std::string RegistrySnapshot(const std::vector<std::wstring>& keys) {
    std::string text;
    for (const std::wstring& key : keys) AppendKey(key, text);
    return text;
}

std::string RegistryDifference(const std::string& expected, const std::string& actual) {
    const auto linesOf = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    const std::vector<std::string> want = linesOf(expected), have = linesOf(actual);
    std::vector<std::string> missing, added;
    // set_difference needs both sides sorted, and it counts repeats: a line twice in want and once
    // in have is missing once.
    std::set_difference(want.begin(), want.end(), have.begin(), have.end(), std::back_inserter(missing));
    std::set_difference(have.begin(), have.end(), want.begin(), want.end(), std::back_inserter(added));
    std::string difference;
    for (const std::string& line : missing) difference += "- " + line + "\n";
    for (const std::string& line : added) difference += "+ " + line + "\n";
    return difference;
}
