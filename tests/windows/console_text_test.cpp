// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// qel-decode.exe's text on a Windows console: a console handle takes the
// UTF-8 text as UTF-16 characters, so that names outside the console's code
// page show as they are; a pipe or a file is no console and gets the bytes
// (the host comparison checks those bytes against Linux). What the console
// shows is read back from its screen buffer.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <string>

#include "tools/qel-decode/console_text_windows.h"

namespace {

TEST(ConsoleText, PipesAndFilesAreNoConsole) {
    HANDLE read = nullptr, write = nullptr;
    ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 0));
    EXPECT_FALSE(IsConsole(write));
    CloseHandle(read);
    CloseHandle(write);
    wchar_t folder[MAX_PATH] = {}, name[MAX_PATH] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
    ASSERT_NE(GetTempFileNameW(folder, L"qel", 0, name), 0u);
    HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(IsConsole(file));
    CloseHandle(file);
    EXPECT_FALSE(IsConsole(nullptr));
    EXPECT_FALSE(IsConsole(INVALID_HANDLE_VALUE));
}

TEST(ConsoleText, NamesOutsideTheCodePageReachTheConsoleAsTheyAre) {
    // Wine gives a program a console when its standard output is a terminal
    // (console_under_wine.sh runs this test so, and asks for the console).
    HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!IsConsole(console)) {
        ASSERT_EQ(std::getenv("QEL_REQUIRE_CONSOLE"), nullptr) << "standard output is no console";
        GTEST_SKIP() << "standard output is no console: console_under_wine.sh runs this under a terminal";
    }
    ASSERT_NE(GetConsoleOutputCP(), static_cast<UINT>(CP_UTF8)) << "a UTF-8 console would show the bytes too";

    CONSOLE_SCREEN_BUFFER_INFO before{};
    ASSERT_TRUE(GetConsoleScreenBufferInfo(console, &before));
    const std::wstring expected = L"qel-decode: cannot open Ωμέγα 日本/séquence ñ.asf";
    ASSERT_TRUE(WriteToConsole(console, "qel-decode: cannot open Ωμέγα 日本/séquence ñ.asf"));
    std::wstring shown(expected.size(), L'\0');
    DWORD read = 0;
    ASSERT_TRUE(ReadConsoleOutputCharacterW(console, shown.data(), static_cast<DWORD>(shown.size()),
                                            before.dwCursorPosition, &read));
    shown.resize(read);
    EXPECT_TRUE(shown == expected) << "the console shows other characters";
}

}  // namespace
