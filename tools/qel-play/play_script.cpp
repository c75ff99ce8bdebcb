// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/play_script.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "tools/qel-decode/file_system.h"

namespace {

// Reads a script of timed keys and clicks whole, turns it into a list of actions, and later
// replays them as SDL events. The constructor checks each line and throws at the first bad one, so
// PushDue meets only complete actions. PushDue is to be called again and again with a growing
// time; m_next remembers how far it has come, and each action is pushed once.
std::string ReadScript(const std::string& path) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) throw std::runtime_error("cannot read the script " + path);
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) throw std::runtime_error("cannot read the script " + path);
    return text;
}

}  // namespace

PlayScript::PlayScript(const std::string& path) {
    std::istringstream file(ReadScript(path));
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        // Without a '#', find gives npos and the whole line is kept.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Action action;
        std::string kind;
        if (!(words >> action.seconds)) {
            // A blank or comment-only line is skipped but still counted, so the numbers in
            // messages match the file. The '\r' is there because the file is read in binary.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            throw std::runtime_error(path + " line " + std::to_string(number) + ": no time in seconds");
        }
        words >> kind;
        bool good = action.seconds >= 0;
        if (kind == "key") {
            std::string name;
            good = good && static_cast<bool>(words >> name);
            action.key = SDL_GetKeyFromName(name.c_str());
            good = good && action.key != SDLK_UNKNOWN;
        } else if (kind == "click" || kind == "double-click") {
            action.clicks = kind == "click" ? 1 : 2;
            good = good && static_cast<bool>(words >> action.x >> action.y);
        } else {
            good = false;
        }
        std::string rest;
        // Anything left over makes the line bad: "5 key Left Shift" fails, as only one word is
        // taken for the name.
        if (!good || words >> rest)
            throw std::runtime_error(path + " line " + std::to_string(number) + ": not 'SECONDS key NAME' or 'SECONDS click X Y'");
        m_actions.push_back(action);
    }
}

void PlayScript::PushDue(double seconds, Uint32 windowId) {
    // Stops at the first action not yet due: with lines at 5 and then 3 seconds, the second waits
    // until 5 and both go out together.
    for (; m_next < m_actions.size() && m_actions[m_next].seconds <= seconds; ++m_next) {
        const Action& action = m_actions[m_next];
        SDL_Event events[2]{};
        if (action.key != SDLK_UNKNOWN) {
            for (int i = 0; i < 2; ++i) {
                events[i].type = i == 0 ? SDL_KEYDOWN : SDL_KEYUP;
                events[i].key.windowID = windowId;
                events[i].key.state = i == 0 ? SDL_PRESSED : SDL_RELEASED;
                events[i].key.keysym.sym = action.key;
                events[i].key.keysym.scancode = SDL_GetScancodeFromKey(action.key);
            }
        } else {
            for (int i = 0; i < 2; ++i) {
                events[i].type = i == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                events[i].button.windowID = windowId;
                events[i].button.button = SDL_BUTTON_LEFT;
                events[i].button.state = i == 0 ? SDL_PRESSED : SDL_RELEASED;
                events[i].button.clicks = static_cast<Uint8>(action.clicks);
                events[i].button.x = action.x;
                events[i].button.y = action.y;
            }
        }
        for (SDL_Event& event : events) SDL_PushEvent(&event);
    }
}
