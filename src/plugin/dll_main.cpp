// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The module entry point of qelWMSDK.dll. Loading needs no set-up of ours, so
// it only reports success. The Windows types are spelled out here rather than
// taken from windows.h, whose COM declarations would clash with ours.
#include <cstdint>

extern "C" __attribute__((stdcall)) std::int32_t DllMain(void* /*module*/, std::uint32_t /*reason*/,
                                                         void* /*reserved*/) {
    return 1;
}
