// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The container cases: each stream case remuxed by the ffmpeg tool (-c copy)
// into every container of tools/ffmpeg-mingw/containers.txt that carries its
// streams, and what a decode of the remux must give against the original's.
#pragma once

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/host_runs.h"
#include "tests/e2e/stream_cases.h"
#include "tests/support/ffmpeg_fixture.h"

namespace e2e {

// One line of the containers' table.
struct Container {
    std::string name;
    std::string file;  // its extension picks the ffmpeg tool's muxer
    bool inBandHeaders = false;  // the sequence headers go into the packets
    std::set<std::string> carries;  // FFmpeg codec names
    std::string options;  // the ffmpeg tool's, after -c copy
    std::string riffForm;  // written as WAV, then its RIFF form renamed to this
};

const std::vector<Container>& Containers();

struct ContainerCase {
    StreamCase source;
    Container container;
    bool video = false;  // the source's video stream goes into the remux
    bool audio = false;
    std::string videoCodec;  // FFmpeg's name, empty for none
};

std::vector<ContainerCase> ContainerCases();
// Only the cases of one container.
std::vector<ContainerCase> ContainerCasesOf(const std::string& container);
void PrintTo(const ContainerCase& containerCase, std::ostream* out);
std::string ContainerCaseName(const testing::TestParamInfo<ContainerCase>& info);

// A test over one case: the original, made or found, and its remux, each in
// the case's own folder (a missing shared file skips the test).
class ContainerCaseTest : public testing::TestWithParam<ContainerCase> {
protected:
    void SetUp() override;
    // The options that leave out the streams the remux does not hold, and ask
    // for both digests.
    std::vector<Argument> DecodeArguments() const;

    fixtures::FixtureFolder m_folder;
    std::filesystem::path m_original;
    std::filesystem::path m_remux;
};

// A path in single quotes, for the ffmpeg tool's command line.
std::string Quoted(const std::filesystem::path& path);

// Two bit rates of one WMV2 video in ASF, as a file with several streams of
// one picture lists them: only the second carries packets. Empty when the
// ffmpeg tool fails.
std::filesystem::path MakeSeveralBitRates(const std::filesystem::path& folder);
// VC-1 whose sequence headers neither the container nor the packets carry:
// the ffmpeg tool's transport stream made straight from the shared VC-1
// sample's ASF packets. Empty when the sample is missing or the tool fails.
std::filesystem::path MakeHeaderlessVc1(const std::filesystem::path& folder);

// Each output stream's frames in a framemd5 file, in order: their size and
// digest, without the times.
std::vector<std::vector<std::string>> FramesByStream(const Bytes& framemd5);

}  // namespace e2e
