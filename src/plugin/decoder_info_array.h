// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The plug-in's export: the descriptor array built from the codec catalogue.
#pragma once

#include "qelwmsdk/host_records.h"

extern "C" {
#if defined(_WIN32)
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
const DecoderInfo* GetDecoderInfoArray(void);
}
