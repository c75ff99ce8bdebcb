// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Where the decoder objects' call trace (call_trace.h) goes: one finished
// line, without its line end, to standard error on Linux and to
// OutputDebugString on Windows. Kept apart from the COM declarations: the
// Windows source needs windows.h.
#pragma once

namespace decoders {

void WriteTraceLine(const char* line);

}  // namespace decoders
