// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The registration step that serves the catalogue's class ids from this DLL:
// HKCR\CLSID\{id}\InprocServer32 gets the DLL's full path as its default
// value and ThreadingModel "Both".
//
// Before it changes a class id, what the class id had is kept in values of
// ours under HKCR\CLSID\{id}: qelDecoders.PreviousServer and
// qelDecoders.PreviousThreadingModel (each only when there was one, with its
// type and bytes unchanged), qelDecoders.MadeKeys (which of the two keys we
// made) and qelDecoders.WrittenServer (the path we wrote). Removal puts the
// kept values back, deletes the keys we made once they are empty and drops
// our values. A class id whose server someone else has written since is left
// to them: only our values go. Each class id is read whole before it is
// changed, so that a registration that runs out of memory leaves it as it
// was; one that stops part way otherwise (a registry call failing) is undone
// by removal all the same.
#pragma once

#include <string>

#include "platform/windows/registration.h"

namespace server {

// OnlyUnclaimed skips a class id that has an in-process server (a non-empty
// default value under InprocServer32) or a local one (LocalServer32); a
// class id already served by us is written again in both modes, keeping what
// was kept the first time.
HRESULT RegisterClassServers(const std::wstring& serverPath, ClaimMode mode);
HRESULT UnregisterClassServers();

// The class id's server is the one this step wrote.
bool ServesClass(const CLSID& classId);

}  // namespace server
