// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The hostile files the host must survive: each a damaged copy of one of a
// few files made with the ffmpeg CLI, and what it must still decode.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/hostile_files.h"
#include "tests/support/ffmpeg_fixture.h"

namespace e2e {

inline constexpr int kHostilePictures = 10;

// Clip: WMV2 and WMA2 in ASF. Matroska: MPEG-4 part 2 (its headers in the
// codec-private block) and WMA2. Transport: MPEG-4 part 2, its headers in
// band.
enum class Base { Clip, Pictures, SizeChange, DeclaredSizeChange, FormatChange, Matroska, Transport };

// What a hostile copy must still give.
enum class Decodes { Nothing, Pictures, Samples, Both, Something, Anything };

struct HostileCase {
    const char* name;
    Base base;
    std::function<Bytes(const Bytes&)> damage;
    Decodes decodes;
};

const std::vector<HostileCase>& HostileCases();
void PrintTo(const HostileCase& hostile, std::ostream* out);
std::string HostileName(const testing::TestParamInfo<HostileCase>& info);

// The files the hostile copies are made of, in a folder of their own.
class HostileBases {
public:
    HostileBases();
    HostileBases(const HostileBases&) = delete;
    HostileBases& operator=(const HostileBases&) = delete;

    // Empty when ffmpeg could not make it.
    std::filesystem::path Path(Base base) const;
    static bool HasVideo(Base base) { return base != Base::FormatChange; }
    static bool HasAudio(Base base) { return base == Base::Clip || base == Base::FormatChange || base == Base::Matroska; }

    // Writes the hostile copy into `folder` and returns its path; empty when
    // its base is missing.
    std::filesystem::path MakeCopy(const HostileCase& hostile, const std::filesystem::path& folder) const;

private:
    std::filesystem::path MakeSizeChange() const;
    std::filesystem::path Join(const std::string& name, const std::vector<std::filesystem::path>& parts) const;
    std::filesystem::path Concatenated(const std::string& name, const std::vector<fixtures::VideoClip>& videos) const;
    std::filesystem::path ConcatenatedAudio() const;
    std::filesystem::path Remuxed(const std::string& name, const fixtures::Clip& clip, const std::string& options) const;

    fixtures::FixtureFolder m_folder;
    std::filesystem::path m_clip, m_pictures, m_sizeChange, m_declaredSizeChange, m_formatChange, m_matroska,
        m_transport;
};

}  // namespace e2e
