// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The lines every host program prints about a run that did not go whole, so
// that each program words them the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The first time a stream's decoder refuses a packet and gives nothing back.
std::string RefusedPacketLine(int streamIndex);
// A stream that gave nothing: whether the file held packets of it.
std::string SilentStreamLine(int streamIndex, bool video, std::int64_t packets);
// Reading the file ended on an error before its end.
std::string ReadStopLine(const std::string& input, const std::string& readError);
// Nothing at all came out: the silent streams' lines and the read error, if
// any, in one line.
std::string NothingDecodedLine(const std::string& input, const std::vector<std::string>& silent, const std::string& readError);
