// Times in 100-ns units, as REFERENCE_TIME and the host records' timestamps
// count them.
#pragma once

#include <cstdint>

inline constexpr std::int64_t kTimeUnitsPerSecond = 10'000'000;
