// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A file that appears under its name only once it is complete: written to a
// temporary name in the same folder and renamed by Commit. A file that is
// never committed (an error, an exception) is removed. "-" writes to
// standard output directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class OutputFile {
public:
    // Throws std::runtime_error when the temporary file cannot be made.
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Each throws std::runtime_error on a write failure.
    void Write(const void* data, std::size_t size);
    void Write(const std::string& text) { Write(text.data(), text.size()); }
    // Overwrites bytes already written (headers whose sizes are known last).
    // Not for standard output.
    void WriteAt(std::int64_t offset, const void* data, std::size_t size);
    void Commit();

    const std::string& Path() const { return m_path; }

private:
    [[noreturn]] void Fail(const char* what) const;

    std::string m_path;
    std::string m_temporaryPath;
    std::FILE* m_file = nullptr;
};
