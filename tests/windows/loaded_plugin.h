// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The plug-in as every test of this program sees it: loaded once, kept
// loaded, its descriptor array fetched through the export.
#pragma once

#include <cstdint>

#include "qelwmsdk/host_records.h"
#include "tests/windows/plugin_module.h"

PluginModule& LoadedPlugin();
// The descriptor array; fails the calling test when the DLL did not load.
const DecoderInfo* Descriptors();
// The descriptor of a catalogue code ("MSS1", "wmv2", ...); null when absent.
const DecoderInfo* DescriptorFor(const char (&code)[5]);
