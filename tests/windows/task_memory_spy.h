// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Counts the blocks of COM task memory (CoTaskMemAlloc) that are allocated and
// not yet freed, by registering a malloc spy with the real COM runtime. It
// sees every allocation of the process, the plug-in's format blocks included.
#pragma once

// Registers the spy once for the whole process; false if COM refused it.
bool InstallTaskMemorySpy();
// Blocks allocated since the spy was installed and not freed yet.
long LiveTaskMemoryBlocks();
