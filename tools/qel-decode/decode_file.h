// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Decodes one file through the plug-in into the outputs the options ask for,
// then prints the summary.
#pragma once

#include "tools/qel-decode/options.h"
#include "tools/qel-decode/plugin_library.h"

// Throws std::runtime_error with a one-line reason for anything that stops
// the decode or leaves an output unwritten; outputs not complete by then are
// removed.
void DecodeFile(const PluginLibrary& plugin, const Options& options);
