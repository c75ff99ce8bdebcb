// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What a test does when the ffmpeg CLI or a shared sample it needs is not
// there: it skips, unless QEL_REQUIRE_MEDIA=1 (./run test sets it), when it
// fails, so that a run meant to be complete cannot pass on skipped tests.
//   if (!stream) QEL_MEDIA_MISSING() << why;
// Returns from the test, as GTEST_SKIP() does. Scripts use missing_media.sh.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace fixtures {

inline bool MediaRequired() {
    const char* required = std::getenv("QEL_REQUIRE_MEDIA");
    return required != nullptr && std::strcmp(required, "1") == 0;
}

inline ::testing::TestPartResult::Type MissingMediaResult() {
    return MediaRequired() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

inline const char* MissingMediaText() {
    return MediaRequired() ? "missing, and QEL_REQUIRE_MEDIA=1 requires it" : "missing";
}

}  // namespace fixtures

#define QEL_MEDIA_MISSING() \
    return GTEST_MESSAGE_(::fixtures::MissingMediaText(), ::fixtures::MissingMediaResult())
