// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/errors_shown_at_exit.h"

ErrorsShownAtExit::ErrorsShownAtExit() = default;
ErrorsShownAtExit::~ErrorsShownAtExit() = default;
