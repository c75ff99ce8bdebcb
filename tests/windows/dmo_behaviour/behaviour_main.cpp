// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The behaviour table's Windows test program, run under Wine by
// dmo_behaviour_under_wine.sh against qelDecoders.dll through the real COM
// runtime. With --fixture-commands DIR it only prints, one a line, the ffmpeg
// arguments that make its clips in DIR, for the runner to run.
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/dmo_behaviour/behaviour_clips.h"
#include "tests/windows/com_test_run.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--fixture-commands") == 0) {
        // The folder is the runner's (a Linux path): joined as it writes paths.
        for (const StreamSource& clip : MadeBehaviourClips()) {
            const std::string output = std::string(argv[2]) + "/" + clip.name;
            std::printf("%s\n", fixtures::ClipArguments(*clip.clip, output).c_str());
        }
        return 0;
    }
    return RunTestsWithCom(argc, argv, nullptr, "");
}
