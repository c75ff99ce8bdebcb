// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// --script: a person's keys and clicks, given at set times, as the SDL events
// they would make. One action a line, '#' starts a comment:
//   SECONDS key NAME            a key pressed and released (SDL's key names:
//                               Space, Left, Right, Up, Down, F, M, 9, 0, ., Q)
//   SECONDS click X Y           the left button clicked at window point X, Y
//   SECONDS double-click X Y
// SECONDS count from the start of playback, in the order given.
#pragma once

#include <string>
#include <vector>

#include <SDL.h>

class PlayScript {
public:
    PlayScript() = default;
    // Throws std::runtime_error naming the file and line of a bad action.
    explicit PlayScript(const std::string& path);

    // Pushes onto SDL's queue the events of every action due by `seconds`,
    // for the window `windowId`.
    void PushDue(double seconds, Uint32 windowId);

private:
    struct Action {
        double seconds = 0;
        SDL_Keycode key = SDLK_UNKNOWN;  // else a click
        int x = 0;
        int y = 0;
        int clicks = 0;
    };

    std::vector<Action> m_actions;
    std::size_t m_next = 0;
};
