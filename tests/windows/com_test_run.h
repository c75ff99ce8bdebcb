// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The end of a Windows test program's main: every test run with COM
// initialised on the thread, as a host must, after prepare (null for
// nothing), closing with a plain count line.
#pragma once

// prepare answers false when the program cannot run; failure says what failed.
int RunTestsWithCom(int& argc, char** argv, bool (*prepare)(), const char* failure);
