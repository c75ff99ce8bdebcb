// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// An MD5 digest over bytes given in pieces (libavutil's).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct AVMD5;

class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void Update(const void* data, std::size_t size);
    // The digest in lower-case hex; starts a new digest afterwards.
    std::string FinishHex();

private:
    AVMD5* m_context;
};

// The digest of `bytes` in lower-case hex.
std::string Md5Hex(std::span<const std::uint8_t> bytes);
