// The tutorial window: a small modeless window that lists the topics of
// Tutor.txt in the program folder; choosing a topic shows its text in a
// message box. Titles and texts alternate in the file; a line ending in a
// backslash goes on in the next line.
#pragma once

#include "platform/kit/KitTypes.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>

// The longest line Tutor.txt may hold; a longer one is refused whole, so
// that no later title turns into a text.
inline constexpr size_t TUTOR_MAX_LINE = 4095;

// Topic number -> (title, text), in ascending topic number.
extern std::map<int, std::pair<std::string, std::string>> gTutorTopics;
// The open tutorial window, NULL_WIN while none is open.
extern WINDOW gTutorWin;

// The topics of the file at Path into gTutorTopics (emptied first);
// 0, or -1 when the file cannot be opened or holds a line that is too
// long (traced; the topics are then left empty).
int ReadTutorFile(const std::filesystem::path& Path);
// Tutor.txt in the program folder, found whatever its case.
int ReadTutorFile();
// Menu command: closes the open window; otherwise reads the topics and
// opens the window. 0, or -1 when the file cannot be read (the command
// then does nothing visible) or the window cannot be made.
int ToggleTutorWin();
// 1 while the window is open (the menu's check mark).
int IsTutorWinOpen();
