// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The decoder objects' libavcodec reports every damaged packet on standard
// error; under fuzzing that is nearly every input, so the targets silence it.
#pragma once

extern "C" {
#include <libavutil/log.h>
}

inline void SilenceLibav() { av_log_set_level(AV_LOG_QUIET); }
