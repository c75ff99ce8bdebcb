// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The registration step that lists the decoder objects in the platform's
// media-object registry (msdmo), so that DMOEnum and DMOGetTypes find them:
// each class id this DLL serves goes into the video or audio decoder
// category with its input subtypes and the output subtypes it writes, under
// a name of ours ("qelDecoders ..."). A class id that the registry lists
// already under another name (the platform's own object, which the class id
// served before) keeps that entry. Removal takes out the entries with our
// names and nothing else.
//
// Through msdmo's own functions rather than by writing its registry keys:
// their layout is msdmo's business, and the same calls work on Windows and
// under Wine.
#pragma once

#include <string>

#include "platform/windows/registration.h"

namespace server {

HRESULT RegisterDmoCategories(const std::wstring& serverPath, ClaimMode mode);
HRESULT UnregisterDmoCategories();

}  // namespace server
