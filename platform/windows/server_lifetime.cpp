// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/windows/server_lifetime.h"

#include <atomic>

#include "platform/decoders/libav_media_object.h"

namespace server {
namespace {

std::atomic<long> g_classObjects{0};
std::atomic<long> g_locks{0};

}  // namespace

void ClassObjectCreated() { ++g_classObjects; }

void ClassObjectDestroyed() { --g_classObjects; }

void Lock(bool lock) { lock ? ++g_locks : --g_locks; }

bool CanUnload() { return g_classObjects == 0 && g_locks == 0 && decoders::LiveLibavMediaObjects() == 0; }

}  // namespace server
