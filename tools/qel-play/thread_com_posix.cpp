// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/thread_com.h"

// The stand-in platform's objects need no per-thread set-up.
ThreadCom::ThreadCom() = default;
ThreadCom::~ThreadCom() = default;
