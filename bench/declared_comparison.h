// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A comparison a benchmark file declares beside the benchmarks it registers:
// one measurement of ours against one of a peer, named as the measurement log
// names them (<case>/<who>), with the largest time ratio that meets its
// target where it has one. The comparison table shows them in the order
// declared.
#pragma once

#include <optional>
#include <string>

struct DeclaredComparison {
    std::string ours;
    std::string peer;
    std::optional<double> target;
    std::string vs = {};  // what the peer is, where its <who> does not say it
};
