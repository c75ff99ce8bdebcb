// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Bytes of heap the process holds, every allocator call counted (the decoder
// objects' libavcodec included). A sanitized build asks AddressSanitizer's
// allocator; otherwise a program that links this counts glibc's malloc
// family itself, since glibc's own statistics count blocks cached for
// reuse as in use.
#pragma once

#include <cstddef>

std::size_t HeapBytesInUse();
