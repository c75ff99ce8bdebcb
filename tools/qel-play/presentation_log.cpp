// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/presentation_log.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <stdexcept>

#include "tools/qel-decode/file_system.h"
#include "tools/qel-play/playback_clock.h"

// Appends formatted lines to a file that the constructor creates or empties, or does nothing when
// the path is empty. The file pointer is set only here, so Write can test it before taking the
// mutex, which keeps the text, newline and flush of one call together.
PresentationLog::PresentationLog(const std::string& path, std::chrono::steady_clock::time_point started) : m_start(started) {
    if (path.empty()) return;
    m_file = OpenFile(path, "wb");
    if (m_file == nullptr) throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
}

// Takes no lock, so threads that call Write must have finished by now.
PresentationLog::~PresentationLog() {
    if (m_file != nullptr) std::fclose(m_file);
}

void PresentationLog::Write(const char* format, ...) {
    if (m_file == nullptr) return;
    std::lock_guard lock(m_mutex);
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(m_file, format, arguments);
    va_end(arguments);
    std::fputc('\n', m_file);
    // Whole lines as they happen, for whoever follows the log.
    std::fflush(m_file);
}

std::int64_t PresentationLog::Wall(std::chrono::steady_clock::time_point at) const { return WallUnits(at - m_start); }
