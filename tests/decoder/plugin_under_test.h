// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The plug-in the scripted-decoder table runs against, defined by each
// runner: on Linux libqelWMSDK.so linked in, with the stand-in's task
// allocator counting blocks (plugin_under_test_linux.cpp); under Wine
// qelWMSDK.dll as a host loads it, with a malloc spy on the real COM runtime
// counting them (tests/windows/plugin_under_test_windows.cpp).
#pragma once

#include "qelwmsdk/host_records.h"

// Entry points that serve every code of the catalogue.
const DecoderInfo& PluginEntries();

// COM task memory as it stands when made. ExpectNothingLeft fails the test
// when blocks were left behind since, and on Linux, where the stand-in can
// tell, when a null block was handed to CoTaskMemFree.
class TaskMemoryCheck {
public:
    TaskMemoryCheck();
    void ExpectNothingLeft() const;

private:
    long m_blocks = 0;
    long m_nullFrees = 0;
};
