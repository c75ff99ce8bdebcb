// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/md5.h"

#include <new>

extern "C" {
#include <libavutil/md5.h>
#include <libavutil/mem.h>
}

// Wraps a libavutil MD5 context that the object owns from construction to destruction. Update may
// be called any number of times before FinishHex, and one object can serve many digests in turn;
// Md5Hex does it all for a single buffer.
Md5::Md5() : m_context(av_md5_alloc()) {
    if (m_context == nullptr) throw std::bad_alloc();
    av_md5_init(m_context);
}

Md5::~Md5() { av_free(m_context); }

void Md5::Update(const void* data, std::size_t size) {
    av_md5_update(m_context, static_cast<const std::uint8_t*>(data), size);
}

std::string Md5::FinishHex() {
    std::uint8_t digest[16];
    av_md5_final(m_context, digest);
    // Without this the next Update would continue from the finished state.
    av_md5_init(m_context);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : digest) {
        // High half first, so 0x3F becomes "3f".
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return hex;
}

std::string Md5Hex(std::span<const std::uint8_t> bytes) {
    Md5 md5;
    md5.Update(bytes.data(), bytes.size());
    return md5.FinishHex();
}
