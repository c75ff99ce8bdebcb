// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Keys below HKEY_CLASSES_ROOT as text, read in-process: each key with its
// values (its path, the name, type and bytes) and then the keys below it, in
// name order, one line each. Two snapshots are equal when the keys are. Needs windows.h,
// so it stays apart from the COM declarations.
#pragma once

#include <string>
#include <vector>

// A key that is not there is a line saying so.
std::string RegistrySnapshot(const std::vector<std::wstring>& keys);

// The lines that only one of two snapshots has, each marked with its side;
// empty when they are equal.
std::string RegistryDifference(const std::string& expected, const std::string& actual);
