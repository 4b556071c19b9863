// Relocating the directories of the background pictures in one dialog run
// (dialog 213): every directory the pictures use, with its number of
// pictures and of missing files, gets a new place for all its pictures or
// only for the missing ones.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// One directory of the pictures.
struct PictDirEntry {
    // Bit 0: the directory text is no directory; bit 1: relocate without
    // checking that the file is at the new place.
    int32_t flags = 0;
    // 0 keep, 1 relocate all pictures of the directory, 2 only the missing.
    int32_t mode = 0;
    int32_t count = 0;
    int32_t missing = 0;
    std::string newDir;
};
// The directories by their text, in byte order; rows are positions in it.
using PictList = std::map<std::string, PictDirEntry>;

inline constexpr int PICTRELOC_DLG_RES = 213;
inline constexpr int32_t PICTRELOC_INVALID = 1;
inline constexpr int32_t PICTRELOC_UNCHECKED = 2;

// Menu command: the survey, the dialog, then the relocation with its
// closing message.
void RelocatePictures();
// The directories of the pictures of the open network with their counts
// (the check of each file may relocate a picture by itself).
PictList SurveyPictureDirs();
// 1 when some entry has mode 1 or 2 and (with check) every such entry's
// new directory exists; else 0, with check after message 2609 and the
// entry's row selected in the list of win (when given).
int PictureRelocateDataValid(WINDOW win, PictList* list, int check);
// Moves the pictures as the entries say: the number relocated, and in
// notFound those whose file is not at the new place. -1 when a picture's
// directory has no entry.
int ApplyPictureRelocation(PictList& list, int* notFound);
long RelocDlgEvent(WINDOW win, EVENT* ev);
// The row of an entry: mode text, count text and directory, by tabs.
char* FormatRelocRow(char* buf, size_t size, const std::string& dir, const PictDirEntry& entry);
// The controls into the entry of row, whose list row is rewritten: 0.
int ApplyRelocControls(WINDOW win, int row, PictList* list);
// The entry at position row, null beyond the end.
PictDirEntry* PictListAt(PictList* list, int row);
