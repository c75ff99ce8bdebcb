// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The eight class ids of the catalogue, each of which qelDecoders.dll serves,
// with a name for test output.
#pragma once

#include "platform/com/decoder_class_ids.h"

struct CatalogueClass {
    CLSID id;
    const char* name;
};

inline constexpr CatalogueClass kCatalogueClasses[] = {
    {CLSID_MsMpeg4DecoderObject, "MsMpeg4"}, {CLSID_MsMpeg43DecoderObject, "MsMpeg43"},
    {CLSID_Mpeg4sDecoderObject, "Mpeg4s"},   {CLSID_WmvDecoderObject, "Wmv"},
    {CLSID_WmaDecoderObject, "Wma"},         {CLSID_ScreenDecoderObject, "Screen"},
    {CLSID_SpeechDecoderObject, "Speech"},   {CLSID_WmvAdvancedDecoderObject, "WmvAdvanced"},
};
