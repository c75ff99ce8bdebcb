// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A VC-1 elementary stream (start codes, the sequence and entry-point headers
// in band before each key picture) from the VC-1 stream of an ASF file, whose
// packets carry neither: what transport streams and .vc1 files hold. The
// ffmpeg tool has no filter that writes it, and a transport stream it makes
// from the ASF packets holds no sequence header at all.
#pragma once

#include <filesystem>

namespace e2e {

// Writes the elementary stream of stream `stream` of `asf` into `output`;
// false when the file has no such VC-1 stream with its headers.
bool WriteVc1Elementary(const std::filesystem::path& asf, int stream, const std::filesystem::path& output);

}  // namespace e2e
