// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What a thread that calls the plug-in's decoders must hold while it does: on
// Windows COM, initialised for the thread (the decoders are COM objects);
// nothing elsewhere.
#pragma once

class ThreadCom {
public:
    // Throws std::runtime_error when COM cannot be initialised.
    ThreadCom();
    ~ThreadCom();
    ThreadCom(const ThreadCom&) = delete;
    ThreadCom& operator=(const ThreadCom&) = delete;
};
