// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/thread_com.h"

#include <stdexcept>

#include "platform/com/com_api.h"

// The multithreaded apartment, as the main thread joins it: a decoder made
// there is called from its own thread without marshalling.
ThreadCom::ThreadCom() {
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) throw std::runtime_error("cannot initialise COM on a decoding thread");
}

ThreadCom::~ThreadCom() { CoUninitialize(); }
