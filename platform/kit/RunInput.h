// A kit setting for unattended runs: with the environment variable
// ZLX_KIT_INPUT naming a file ("-" for standard input), the kit plays the
// file's lines as the user's input once the start has finished (the task
// window's create event and what it queued have run), before the event
// loop of a backend with real windows begins. One line is one action:
//
//     menu <title>/<title>...  the menu-bar item reached by these titles
//     command <tag>            the menu command of that number
//     press <x> <y>            primary button pressed at client pixel (x, y)
//     release <x> <y>          ... released there
//     move <x> <y>             the pointer moved there
//     click <x> <y>            press and release there
//     save <path> <title>      the picture of the task window's child
//                              window (else the top-level window) of that
//                              title, as a PNG file; a title ending in '*'
//                              names the first window whose title begins
//                              with the rest
//     control <id> <title>     the control event of control <id> sent to
//                              the window of that title, found as for save
//                              (a click on one of its buttons)
//     file <path>              the next file dialog answered with the
//                              path, chosen (an action that asks for a
//                              file comes after this line)
//
// A mouse line may end in "shift": the Shift key is held for it.
// Pixels count from the top left corner of the task window's first child
// window, the program's main drawing window. Titles are compared without
// their mnemonic marks '~' and without regard to case; the file is UTF-8.
// Empty lines and lines beginning with '#' are skipped. After each action
// the queued events run, and the kit writes "kit input: <line>" to
// standard output, or "kit input: <line>: <reason>" when the action could
// not be done; that line is flushed at once, so that a driver reading the
// output knows when the action has been handled. The lines are read one
// at a time as they come: a pipe lets a driver look at the program's files
// between two actions.
#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace kit {

// Performs one input line; an empty text on success, else the reason.
std::string PlayInputLine(std::string_view line);
// Plays every line of the stream, reporting each on standard output.
void PlayInputStream(std::istream& in);

namespace detail {
// Plays the file of ZLX_KIT_INPUT, when set.
void PlayRunInput();
} // namespace detail

} // namespace kit
