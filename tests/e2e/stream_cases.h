// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The streams the end-to-end tests decode: made at test time with the ffmpeg
// command-line tool, or real files from ../shared/media. Each case says what
// the comparisons may expect of it.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/decode_runs.h"
#include "tests/support/ffmpeg_fixture.h"

namespace e2e {

// How the amd64 ffmpeg CLI's pictures relate to libavcodec's on i386.
enum class CliPictureMatch {
    Exact,  // same bits
    Close,  // another IDCT (MPEG-4 family, WMV1): last-bit differences
    None,  // not comparable (libavcodec gives RGB, the CLI converts it its own way)
};

// How the CLI's samples relate.
enum class CliAudioMatch {
    Exact,  // integer decoder
    FloatRounding,  // float decoder: x87 and SSE round apart by 1 LSB now and then
    None,  // float speech decoder whose filters carry the rounding on (up to 11 LSB measured)
};

struct StreamCase {
    const char* name;
    const char* file;  // generated: its name, the extension picks the container
    fixtures::Clip clip;
    const char* shared;  // or a real file of ../shared/media
    StreamChoice streams;
    // B-pictures: the container carries decode-order times only (the
    // pictures still come out with display times) and the decoder holds one
    // picture back for reordering.
    bool reordered;
    CliPictureMatch cliPictures;
    CliAudioMatch cliAudio;
};

const std::vector<StreamCase>& StreamCases();
// GoogleTest shows a case by its name.
void PrintTo(const StreamCase& streamCase, std::ostream* out);
std::vector<StreamCase> CasesNamed(std::initializer_list<std::string> names);
std::vector<StreamCase> CasesWhere(const std::function<bool(const StreamCase&)>& wanted);
std::string CaseName(const testing::TestParamInfo<StreamCase>& info);

// A test over one case: a folder of its own and the case's file, made or
// found in SetUp (a missing shared file skips the test).
class StreamCaseTest : public testing::TestWithParam<StreamCase> {
protected:
    void SetUp() override;

    fixtures::FixtureFolder m_folder;
    std::filesystem::path m_file;
};

}  // namespace e2e
