// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The hostile files qel-decode survives (tests/e2e/hostile_cases.h), played:
// qel-play ends by itself (under ASan in the asan suite), with qel-decode's
// exit status and qel-decode's lines, each once, its own name in front.
// Lines SDL's disk audio driver writes about itself are not the player's.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/decode_runs.h"
#include "tests/e2e/hostile_cases.h"
#include "tests/player/player_runs.h"

namespace player {
namespace {

class HostilePlayback : public testing::TestWithParam<e2e::HostileCase> {
protected:
    static void SetUpTestSuite() { s_bases = new e2e::HostileBases(); }
    static void TearDownTestSuite() { delete s_bases; }

    static inline e2e::HostileBases* s_bases = nullptr;
};

// A program's lines about the file, its name taken off; qel-decode's
// summary and SDL's notes left out.
std::set<std::string> Reports(const std::string& errors, const std::string& program) {
    std::set<std::string> reports;
    for (const std::string& line : e2e::LinesOf(errors)) {
        if (line.rfind("CRITICAL: ", 0) == 0) continue;
        if (line.rfind(program + ": ", 0) != 0) {
            ADD_FAILURE() << "not a line of " << program << ": " << line;
            continue;
        }
        EXPECT_TRUE(reports.insert(line.substr(program.size() + 2)).second) << program << " said twice: " << line;
    }
    return reports;
}

TEST_P(HostilePlayback, EndsByItselfWithQelDecodesVerdict) {
    const fixtures::FixtureFolder folder;
    const std::filesystem::path input = s_bases->MakeCopy(GetParam(), folder.Path());
    ASSERT_FALSE(input.empty()) << "ffmpeg could not make the file";
    const e2e::ProcessResult decoded = e2e::RunProgram({e2e::ToolPath(), input.string()});
    ASSERT_TRUE(decoded.exitCode == 0 || decoded.exitCode == 1) << decoded.errors;

    PlayerSetup setup;
    setup.timeLimitSeconds = 30;
    const PlayerRun run = Play(input, folder.Path(), setup);
    ASSERT_EQ(run.process.signal, 0) << "qel-play did not end by itself\n" << run.process.errors;
    EXPECT_EQ(run.process.exitCode, decoded.exitCode) << run.process.errors;
    std::set<std::string> expected;
    for (const std::string& line : e2e::LinesOf(decoded.errors))
        if (line.rfind("qel-decode: ", 0) == 0) expected.insert(line.substr(12));
    EXPECT_EQ(Reports(run.process.errors, "qel-play"), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, HostilePlayback, testing::ValuesIn(e2e::HostileCases()), e2e::HostileName);

}  // namespace
}  // namespace player
