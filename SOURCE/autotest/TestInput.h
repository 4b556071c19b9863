// Simulated keyboard and mouse input of the automatic tests: menu
// commands, typed keys, clicks and drags in the main graphic window (in
// grid points of 10 pixels of its client area) and the input palette
// filled like a user fills it.
#pragma once

#include "SOURCE/autotest/KeyInput.h"

#include <filesystem>
#include <vector>

// Mouse flags of clicks and drags.
inline constexpr int MOUSE_RIGHT = 1;
inline constexpr int MOUSE_DOUBLE = 2;
inline constexpr int MOUSE_CTRL = 4;
inline constexpr int MOUSE_SHIFT = 8;

// One key going down or up.
struct TestKeyStep {
    int Key = 0;
    bool Up = false;
    bool operator==(const TestKeyStep&) const = default;
};
// The keys that type one character on the German layout.
std::vector<TestKeyStep> KeysOfChar(char ch);
// The keys that type one character of a file path as it is written, on
// the same layout: paths here tell upper from lower case and part their
// folders with '/', so a capital comes with Shift and '/' is Shift+7; '-'
// is the minus key; every other character as KeysOfChar types it.
std::vector<TestKeyStep> KeysOfPathChar(char ch);
// The key-state word of the mouse flags.
int MouseKeyState(int flags);
// The messages of a click and of a drag, grid points given.
std::vector<autotest::MouseMsg> ClickMessages(int x, int y, int flags);
std::vector<autotest::MouseMsg> DragMessages(int x1, int y1, int x2, int y2, int flags);

// Types the text as keys, 80 ms apart, processing the events after each
// unless noEvents is set. Gives 0.
int TypeKeys(const char* text, int noEvents = 0);
void ClickAt(int x, int y, int flags);
void DragMouse(int x1, int y1, int x2, int y2, int flags);
// Runs the command, waits and, unless keepQueue is set, drops the queued
// dialog events it did not take.
void TestMenuCommand(int command, int keepQueue = 0);
// Fills the input palette: third, fourth (only with projects), first,
// second, each one Tab after the previous. Gives 0.
int SetInputFields(const char* first, const char* second, const char* third, const char* fourth);
// The new network `name` in the test directory, as every network-building
// scenario makes it: the path for the file dialog, the medium's letter for
// the media list and the title for the network-parameter dialog are
// queued, then the new-network command runs.
void TestNewNetwork(const std::filesystem::path& dir, const char* name, const char* medium, const char* title);
// Display settings a scenario has just set for its open network take
// effect: the view, the objects' visibility and the node sizes are
// computed again and the graphic window is drawn anew.
void ApplyDisplaySettings();
// A worker's body: waits, then presses Esc in the program's active window
// (handed to the GUI thread). Gives 0.
unsigned long EscapeThread(void* milliseconds);
