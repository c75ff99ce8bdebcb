// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// --present-log: what the player did, one line per event, for tests and for
// people. Times are in 100-ns units: `ts` a picture's or sample's media
// time, `wall` the time since the program started, `clock` the playback clock
// (playback_clock.h) at that moment.
//   picture shown|dropped ts=T wall=W clock=C md5=HEX   (MD5 of its I420 bytes)
//   window renderer=NAME            SDL's renderer
//   audio-format rate=R channels=N buffer-bytes=B
//   audio offset=O bytes=N ts=T     decoded samples written at byte O of
//                                   what the device was given; every other
//                                   byte it was given is silence
//   audio-end bytes=N               all the bytes the device was given
//   seek target=SECONDS serial=N | pause | resume | step
//   volume TENTHS | mute on|off
// Safe to use from any thread; a log that is not open writes nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

class PresentationLog {
public:
    // Throws std::runtime_error when the file cannot be created. An empty
    // path opens nothing. Wall times count from `started`.
    PresentationLog(const std::string& path, std::chrono::steady_clock::time_point started);
    ~PresentationLog();
    PresentationLog(const PresentationLog&) = delete;
    PresentationLog& operator=(const PresentationLog&) = delete;

    bool Open() const { return m_file != nullptr; }
    [[gnu::format(printf, 2, 3)]] void Write(const char* format, ...);
    // 100-ns units since `started`.
    std::int64_t Wall(std::chrono::steady_clock::time_point at) const;

private:
    std::mutex m_mutex;
    std::FILE* m_file = nullptr;
    std::chrono::steady_clock::time_point m_start;
};
