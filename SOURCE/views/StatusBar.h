// The status bar: its 15 fields with their hint texts, edges and shown
// flags, and the main status text that every subsystem writes. The bar
// keeps its texts, colours and the last text number; the message window
// lays the fields out and draws them.
#pragma once

#include "platform/kit/KitTypes.h"

#include <array>
#include <cstddef>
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
    int TextColor;    // colour number; 0 the user-interface default
    char Text[512];
    void (*OnClick)(); // run by a double click on the field; may be null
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
// A count above the 15 fields is damage.
[[nodiscard]] int StatusBarSetupReadWrite(int Write, CBinFile& File, int32_t Version, int KeepFlags);

// Default visibility (fields 0, 1, 2 and 5 to 9) and the fixed label texts.
void StatusBarDefaults();
// Whether field `index` is drawn raised: its background is not the normal
// 9 (for the main field not the progress level 3 either).
bool IsRaisedField(int index);
// Copies the contents of the fields 1 to 14 from their owners.
void RefreshStatusBarFields();
// Recomputes the contents and redraws the whole bar.
void RedrawStatusBar();
// Shows a measured length once in the scale field.
void ShowMeasuredLength(double length);
// The field edges from the right edge of the bar leftwards; widths holds
// each field's width in pixels (raised fields get 5 more).
void LayoutStatusBar(int right, const std::array<int, STATUS_BAR_FIELDS>& widths);

// The bar on the message window `win` (kit window of gStatusBarWin):
// the field edges from the window's width and font; the window cleared in
// the bar's colour with every field's frame; the texts of all visible
// fields, or of field `only` alone.
void PlaceStatusBarFields(WINDOW win);
void DrawStatusBarFrames(WINDOW win);
void DrawStatusBarFrame(WINDOW win, int index);
void DrawStatusBarTexts(WINDOW win, int only = -1);
// Places the fields, draws the frames and all texts.
void DrawStatusBar(WINDOW win);
// The kit window of the active message window; NULL_WIN without one and
// off the interface thread.
WINDOW StatusBarKitWin();
// Highlights the digitizer's field while a tablet string arrives (on) and
// takes the highlight back (off, not sooner than 100 ms after the last
// change).
void DigiBlinkStatus(int on);
// Lets the user choose the visible fields in a check list; the y field
// follows the x field. Nothing changes on Cancel.
void StatusBarSetupDialog();

// The scale field: a measured length "%0.2fm" when it is not 0, else the
// view's scale "1:%1.0lf" from the world scale (metre networks: pixels per
// mm x 1000 / scalx, else x 1000000) while below 1e10, else empty.
void StatusScaleText(char* out, std::size_t size, double measured, double scalx, bool metres, double pixPerMm);
// Measured and total counts of the three measurement kinds of a state
// estimation, the time stamp of the measurements and the percentage.
struct StatusMeasureStats {
    const char* Stamp;
    long P, PTotal, T, TTotal, F, FTotal;
    double Percent;
};
// The statistics text and its background: the smaller of the P and F
// ratios below 0.1 gives colour 10, 0.2 colour 2, 0.5 colour 1, 0.8 colour
// 14, 0.9 colour 5, else 3.
void StatusStatisticsText(char* out, std::size_t size, const StatusMeasureStats& stats);
int StatusStatisticsColor(const StatusMeasureStats& stats);
// Shows the statistics of a state-estimation network in field 12.
void ShowStatusStatistics(const StatusMeasureStats& stats);
