// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What keeps qelDecoders.dll loaded: its class objects, the decoder objects
// they made, and the locks of IClassFactory::LockServer.
#pragma once

namespace server {

void ClassObjectCreated();
void ClassObjectDestroyed();
void Lock(bool lock);
// True when nothing of ours is alive and no lock is held.
bool CanUnload();

}  // namespace server
