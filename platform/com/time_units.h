// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Times in 100-ns units, as REFERENCE_TIME and the host records' timestamps
// count them.
#pragma once

#include <cstdint>

inline constexpr std::int64_t kTimeUnitsPerSecond = 10'000'000;
