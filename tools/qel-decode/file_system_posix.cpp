// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// Carries out the file operations with POSIX calls, handing paths on byte for byte.
// CreateUniqueFile takes several steps and must undo them when the last one fails; the others wrap
// a single operation and leave errno as it set it.
std::FILE* CreateUniqueFile(const std::string& prefix, std::string& path) {
    path = prefix + "XXXXXX";
    const int descriptor = mkstemp(path.data());
    if (descriptor < 0) return nullptr;
    // mkstemp makes the file private; give it the mode a plain create would.
    const mode_t mask = umask(0);
    // The mask can only be read by setting another, so the old one goes straight back.
    umask(mask);
    // A mask of 022 gives 0644 here, where mkstemp chose 0600.
    fchmod(descriptor, 0666 & ~mask);
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        const int error = errno;
        close(descriptor);
        unlink(path.c_str());
        // The clean-up calls may change errno; the caller needs fdopen's reason.
        errno = error;
    }
    return file;
}

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

// fsync covers only what has left the stream's own buffer, so flush the stream first.
bool SyncToDisk(std::FILE* file) { return fsync(fileno(file)) == 0; }

bool RenameOver(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

std::int64_t FilePosition(std::FILE* file) { return ftello(file); }

bool SetFilePosition(std::FILE* file, std::int64_t offset) { return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0; }

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }
