// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/file_system.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "tools/qel-decode/wide_text.h"

namespace {

// Carries out the file operations on Windows, widening each UTF-8 path before a system call sees
// it. CreateUniqueFile draws names from UniqueSuffix until one is free or the attempts run out.
// RenameOver uses a system call that does not set errno, so ErrnoFor translates its error for
// callers that read errno.
constexpr int kCreateAttempts = 100;
constexpr char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// Six characters, different for each attempt and each process.
std::string UniqueSuffix(unsigned attempt) {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    // The attempt number changes the mix even if the counter has not moved. Names can still clash;
    // the exclusive create in CreateUniqueFile settles that.
    unsigned long long value = static_cast<unsigned long long>(counter.QuadPart) * 2654435761u ^
                               (static_cast<unsigned long long>(GetCurrentProcessId()) << 20) ^ attempt * 40503u;
    std::string suffix;
    // Takes base-36 digits, lowest first; the minus one leaves out the array's terminating zero. A
    // value of 38 gives 'c', then 'b', then four times 'a'.
    for (int i = 0; i < 6; ++i, value /= sizeof kNameCharacters - 1) suffix += kNameCharacters[value % (sizeof kNameCharacters - 1)];
    return suffix;
}

// errno for what MoveFileEx says, so that messages read as on other systems.
int ErrnoFor(DWORD error, const std::wstring& target) {
    // Checked before the error code, because a folder in the target's place is reported as access
    // denied and would read as a permission problem.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return EACCES;
        case ERROR_NOT_SAME_DEVICE: return EXDEV;
        case ERROR_DISK_FULL: return ENOSPC;
        default: return EIO;
    }
}

}  // namespace

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return _wfopen(WideFromUtf8(path).c_str(), WideFromUtf8(mode).c_str());
}

std::FILE* CreateUniqueFile(const std::string& prefix, std::string& path) {
    for (unsigned attempt = 0; attempt < kCreateAttempts; ++attempt) {
        path = prefix + UniqueSuffix(attempt);
        // _O_EXCL makes the call fail on an existing name instead of opening that file, and
        // _O_BINARY keeps LF from becoming CR LF.
        const int descriptor = _wopen(WideFromUtf8(path).c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
        // Only a taken name is worth another try; a missing folder, say, would fail the same way
        // each time.
        if (descriptor < 0 && errno == EEXIST) continue;
        if (descriptor < 0) return nullptr;
        std::FILE* file = _fdopen(descriptor, "wb");
        if (file == nullptr) {
            const int error = errno;
            _close(descriptor);
            RemoveFile(path);
            // Closing and removing may change errno, so the reason _fdopen failed is put back.
            errno = error;
        }
        return file;
    }
    // Reached only when every attempt met an existing name.
    return nullptr;
}

bool SyncToDisk(std::FILE* file) { return _commit(_fileno(file)) == 0; }

// Windows' rename refuses an existing target; MoveFileEx replaces it.
bool RenameOver(const std::string& from, const std::string& to) {
    const std::wstring target = WideFromUtf8(to);
    // Write-through makes the call return only once the move is on the disk. Copying is not
    // allowed, so a target on another volume fails, which ErrnoFor reports as EXDEV.
    if (MoveFileExW(WideFromUtf8(from).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    // GetLastError is read as an argument, before ErrnoFor's own system call can replace the
    // value.
    errno = ErrnoFor(GetLastError(), target);
    return false;
}

void RemoveFile(const std::string& path) { _wunlink(WideFromUtf8(path).c_str()); }

std::int64_t FilePosition(std::FILE* file) { return _ftelli64(file); }

bool SetFilePosition(std::FILE* file, std::int64_t offset) { return _fseeki64(file, offset, SEEK_SET) == 0; }

// A console draws the escape codes only with virtual terminal processing on;
// a file or a pipe is no terminal (_isatty would call the NUL device one).
bool IsTerminal(std::FILE* stream) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) && (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}
