// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The file operations the host program's outputs need, one implementation
// per platform. Paths are UTF-8 everywhere (on Windows the program's
// arguments are converted to it). Failures leave errno set.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Characters that end a path's folder part.
#ifdef _WIN32
inline constexpr const char* kFolderSeparators = "/\\:";
#else
inline constexpr const char* kFolderSeparators = "/";
#endif

// fopen for a UTF-8 path (on Windows through the wide-character call, so that
// a name outside the code page opens too).
std::FILE* OpenFile(const std::string& path, const char* mode);
// Creates a file that did not exist, named `prefix` and a few characters that
// make the name unique, open for writing bytes as they are; `path` gets its
// name. Null when it cannot.
std::FILE* CreateUniqueFile(const std::string& prefix, std::string& path);
// Writes what the system holds of the file through to the disk.
bool SyncToDisk(std::FILE* file);
// Gives the file `from` the name `to` in one step, replacing a file of that
// name.
bool RenameOver(const std::string& from, const std::string& to);
void RemoveFile(const std::string& path);
// Positions past 2 GiB included; -1 or false when it cannot.
std::int64_t FilePosition(std::FILE* file);
bool SetFilePosition(std::FILE* file, std::int64_t offset);
// Whether `stream` is a terminal that takes the progress bar's escape codes.
bool IsTerminal(std::FILE* stream);
