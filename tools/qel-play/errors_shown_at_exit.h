// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// On Windows qel-play is a windowed program: started from Explorer, "Open
// with" or the Start menu it has no standard error, and its one-line errors
// (and the usage) would be lost. For its lifetime they are kept, and shown in
// a message box when it ends. Where standard error exists (a console's
// redirection, a test, Wine from a shell), and on other systems, nothing
// changes.
#pragma once

#include <string>

class ErrorsShownAtExit {
public:
    ErrorsShownAtExit();
    ~ErrorsShownAtExit();
    ErrorsShownAtExit(const ErrorsShownAtExit&) = delete;
    ErrorsShownAtExit& operator=(const ErrorsShownAtExit&) = delete;

private:
    std::wstring m_kept;  // the file standard error goes to, when it is kept
};
