// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Bytes in use in every heap of the process, to show that repeated work
// leaves nothing behind in the plug-in, the C runtime or the platform's own
// objects. Needs windows.h, so it stays apart from the COM declarations.
#pragma once

#include <cstdint>

std::int64_t BusyHeapBytes();
