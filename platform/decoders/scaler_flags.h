// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The libswscale flags of every conversion and scaling the decoder objects
// make; a reference decode that wants their bytes uses the same.
#pragma once

extern "C" {
#include <libswscale/swscale.h>
}

namespace decoders {

inline constexpr int kScalerFlags = SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT;

}  // namespace decoders
