// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The server's FFmpeg is linked in, a copy of its own: its messages would go
// to the host's standard error, and a COM server tells its failures by
// HRESULT only. Quiet from the moment the DLL is loaded.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

extern "C" {
#include <libavutil/log.h>
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) av_log_set_level(AV_LOG_QUIET);
    return TRUE;
}
