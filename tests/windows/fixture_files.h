// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The streams and reference decodes that run_under_wine.sh generates with the
// ffmpeg CLI, in the folder QEL_WINDOWS_FIXTURES names (a Windows path).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Empty when QEL_WINDOWS_FIXTURES is not set.
std::string FixturePath(const char* file);
// The file's bytes; empty when it cannot be read.
std::vector<std::uint8_t> ReadFile(const std::string& path);
