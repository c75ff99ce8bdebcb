// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/output_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "tools/qel-decode/file_system.h"

namespace {

// Writes an output under a hidden temporary name and moves it to its final name on Commit. The
// state lives in m_file: standard output, an open temporary file, or null once Commit has taken
// the file over. The temporary name stays in the target's folder so that the rename does not cross
// file systems: "out/a.wav" gives the prefix "out/.a.wav.part-".
std::string TemporaryPrefixFor(const std::string& path) {
    const std::size_t separator = path.find_last_of(kFolderSeparators);
    const std::string folder = separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    return folder + "." + name + ".part-";
}

}  // namespace

OutputFile::OutputFile(std::string path) : m_path(std::move(path)) {
    if (m_path == "-") {
        m_file = stdout;
        return;
    }
    m_file = CreateUniqueFile(TemporaryPrefixFor(m_path), m_temporaryPath);
    if (m_file == nullptr) Fail("cannot create");
}

// Does nothing after Commit, which leaves m_file null; otherwise the unfinished file is closed and
// removed.
OutputFile::~OutputFile() {
    if (m_file == nullptr || m_file == stdout) return;
    std::fclose(m_file);
    RemoveFile(m_temporaryPath);
}

void OutputFile::Write(const void* data, std::size_t size) {
    if (size > 0 && std::fwrite(data, 1, size, m_file) != size) Fail("cannot write");
}

// Goes back to the old position afterwards, so later calls to Write continue where they left off.
void OutputFile::WriteAt(std::int64_t offset, const void* data, std::size_t size) {
    const std::int64_t end = FilePosition(m_file);
    if (end < 0 || !SetFilePosition(m_file, offset)) Fail("cannot write");
    Write(data, size);
    if (!SetFilePosition(m_file, end)) Fail("cannot write");
}

void OutputFile::Commit() {
    if (m_file == stdout) {
        if (std::fflush(stdout) != 0) Fail("cannot write");
        return;
    }
    std::FILE* file = m_file;
    // Cleared before anything can throw, so the destructor does not close the file again; from
    // here on Commit removes the temporary file itself.
    m_file = nullptr;
    // The data has to reach the disk before the rename, or a crash could leave an incomplete file
    // under the final name.
    const bool written = std::fflush(file) == 0 && SyncToDisk(file);
    // Kept because fclose and RemoveFile may change errno, which Fail reads.
    const int error = errno;
    if (std::fclose(file) != 0 || !written) {
        RemoveFile(m_temporaryPath);
        errno = written ? errno : error;
        Fail("cannot write");
    }
    if (!RenameOver(m_temporaryPath, m_path)) {
        const int renameError = errno;
        RemoveFile(m_temporaryPath);
        errno = renameError;
        Fail("cannot create");
    }
}

void OutputFile::Fail(const char* what) const {
    throw std::runtime_error(std::string(what) + " " + m_path + ": " + std::strerror(errno));
}
