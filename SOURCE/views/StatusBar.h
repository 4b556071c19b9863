// The status bar: its 15 fields with their hint texts, edges and shown
// flags, and the main status text that every subsystem writes. The bar
// keeps its texts and the last text number; drawing them comes with the
// message window.
#pragma once

#include <array>
#include <cstdint>

class CBinFile;
class CKyxChildWin;
class CWorldPoint;

struct StatusBarField {
    int16_t FieldId;  // identity in the stored setup
    int Width;        // -1 its text's width, n > 0 characters, 0 the rest
    int HintTextId;   // text shown while the mouse is over the field; 0 none
    int LabelTextId;  // fixed text of the field; 0 none
    int NameTextId;   // name in the setup dialog; 0 none
    int BackColor;    // 9 normal
    int Left;         // pixels, set by the layout
    int Right;
    int Visible;
    char Text[512];
};

inline constexpr int STATUS_BAR_FIELDS = 15;
extern std::array<StatusBarField, STATUS_BAR_FIELDS> gStatusBarFields;
// The number of the text last shown through StatusBarTextId (0: default).
extern int gStatusBarTextId;
// The status bar's message window while it is active, else null; the
// sub-window manager clears it when that window closes.
extern CKyxChildWin* gStatusBarWin;

// Shows a printf-style text in the main field; `level` is the main field's
// background colour (4 means the normal 9; other levels are traced too). A
// null format shows the default text. Interface thread only.
void StatusBarText(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// StatusBarText at level 4.
void StatusBarPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text of that number (0: the default text) at that level; remembered
// as the current status text number.
void StatusBarTextId(int level, int textId);
// StatusBarTextId at level 4.
void StatusBarTextIdKeep(int textId);
// The default text at level 4.
void StatusBarDefault();

// Shows a world point in the x and y fields of the mouse position, in
// metres with one decimal when the network's lengths are in metres, else
// with four; null empties both fields once.
void ShowMousePosition(const CWorldPoint* pnt);

// The stored setup in a configuration file of Version: the check record,
// the field count, per field its id (from 6.4; before, its position + 1)
// and its visible flag, the check record. Reading applies each flag to the
// field of that id unless KeepFlags; ids of no field are passed over.
// 0 or -1.
[[nodiscard]] int StatusBarSetupReadWrite(int Write, CBinFile& File, int32_t Version, int KeepFlags);
