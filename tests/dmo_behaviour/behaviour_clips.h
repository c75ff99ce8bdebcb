// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The clips the behaviour table's streams are made of, for a test program
// that cannot run the ffmpeg CLI itself (under Wine the runner makes them).
#pragma once

#include <vector>

#include "tests/support/stream_source.h"

std::vector<StreamSource> MadeBehaviourClips();
