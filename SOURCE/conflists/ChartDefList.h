// CChartDefList: the chart definitions of one kind of chart window (500-byte
// records: title, axes, ranges and sizes), each with its CChartLineList of
// chart lines (324-byte records: element type, field, colour, line type
// and options). Records are kept in their stored little-endian layout and
// read and written through the field accessors below.
#pragma once

#include "SOURCE/dialogs/StructListAndEditDlg.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Window kinds a chart definition serves.
inline constexpr int SPATIALCHARTWIN = 12;
inline constexpr int TIMECHARTWIN = 14;

// Record sizes of a chart definition and of a chart line.
inline constexpr int CHARTDEF_REC_SIZE = 500;
inline constexpr int CHARTLINE_REC_SIZE = 324;

// The network-parameter archive type: a time chart may always show it.
inline constexpr int NETPARAM_ARCHIVE_TYP = 76;

// Byte offsets of the chart definition record.
namespace chartdef {
inline constexpr size_t FixedRange1 = 36;  // int16, check box 301
inline constexpr size_t FixedRange2 = 38;  // int16, check box 302
inline constexpr size_t Value = 40;        // float, 112
inline constexpr size_t InfoValue = 44;    // float, 113
inline constexpr size_t Flag303 = 48;      // int32
inline constexpr size_t WinValues = 52;    // 8 bytes of the chart window
inline constexpr size_t Title = 60;        // 256 bytes, 101
inline constexpr size_t Flag214 = 316;     // int32
inline constexpr size_t Flag215 = 320;     // int32
inline constexpr size_t Flag213 = 324;     // int32
inline constexpr size_t Range118 = 328;    // float
inline constexpr size_t Range119 = 332;    // float
inline constexpr size_t Lower1 = 336;      // float, 114
inline constexpr size_t Lower2 = 340;      // float, 115
inline constexpr size_t Upper1 = 344;      // float, 116
inline constexpr size_t Upper2 = 348;      // float, 117
inline constexpr size_t Text2 = 352;       // 128 bytes, 102
inline constexpr size_t Size120 = 480;     // float
inline constexpr size_t Size121 = 484;     // float
inline constexpr size_t ValueAuto = 488;   // int32: the value at 40 is automatic
inline constexpr size_t Flag304 = 492;     // int16
inline constexpr size_t Int122 = 494;      // int16
inline constexpr size_t Flag305 = 496;     // int16
inline constexpr size_t TitleSize = 256;
inline constexpr size_t Text2Size = 128;
} // namespace chartdef

// Byte offsets of the chart line record.
namespace chartline {
inline constexpr size_t Mngr = 0;       // int16 element manager index
inline constexpr size_t MngrTag = 2;    // 32 bytes, the type's IDTag
inline constexpr size_t Fld = 34;       // 34-byte field reference
inline constexpr size_t Active = 68;    // int16
inline constexpr size_t Factor = 70;    // float, 0 = automatic
inline constexpr size_t Color = 74;     // int16, position in the colour order
inline constexpr size_t LineType = 76;  // int16, 1 to 3
inline constexpr size_t Width = 78;     // int16
inline constexpr size_t UseStyle = 80;  // int16
inline constexpr size_t Style = 82;     // int16
inline constexpr size_t Fld211 = 96;    // 34-byte field reference
inline constexpr size_t Text212 = 136;  // 128 bytes
inline constexpr size_t Inverted216 = 280; // int16: 1 when box 216 is cleared
inline constexpr size_t Fld217 = 282;   // 34-byte field reference
inline constexpr size_t TagSize = 32;
inline constexpr size_t FldRefSize = 34;
inline constexpr size_t FldNameSize = 32;
inline constexpr size_t Text212Size = 128;
} // namespace chartline

// The int16 option fields of a line and the check boxes that show them.
struct ChartLineOption {
    size_t At;
    int Ctl;
};
inline constexpr ChartLineOption kChartLineOptions[] = {
    {chartline::Active, 200}, {chartline::UseStyle, 109}, {84, 202},  {86, 203},  {88, 206},  {90, 205},
    {92, 207},                {94, 208},                  {130, 201}, {132, 204}, {134, 209}, {264, 210},
    {268, 213},               {270, 214},                 {278, 215}};

class CChartLineList;

class CChartDefList : public CStructArrDlg {
public:
    // The list named by text NameTextNo, for the window kind ChartKind;
    // UserList: the user's saved definitions, whose names are checked.
    CChartDefList(int NameTextNo, int ChartKind, int UserList);
    // A copy of the definitions with their lines, for the same window kind.
    CChartDefList(const CChartDefList& Other);

    int ChartKind() const { return mChartKind; }
    // Button 21 opens the chart defaults (dialog 144).
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    // A new definition: the defaults, its lines told their owner, then a
    // copy of the copy source when one is set. 0 or -1.
    int InitEntry(int No, const char* NewName) override;
    // Choosing definition No for the chart window of ChooseChartDef: a time
    // chart needs a line of the window's type or of the archive type (text
    // 3995 and -1 otherwise). 0 when chosen.
    int UseEntry(int No);
    int RefuseSelection(int No) override { return UseEntry(No) != 0; }
    // The lines of a definition of this name.
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp) override;
    // Every user may change the chart definitions.
    int IsProtected() override { return 0; }
    // The lines of definition No (null without).
    CChartLineList* Lines(int No);
    // Definition No back to the defaults, its name and lines kept.
    void SetDefaults(int No);

    // New definitions are copies of entry Index of Other ("other != this"
    // and -1 when Other is this list). Null Other clears the source.
    int SetChartCopySource(CStructArrDlg* Other, int Index);
    // Called by a chart window on a user list: the user picks a definition
    // (new ones start as copies of Other's entry Index), which on OK is
    // copied with its lines onto that entry. 0, or -1.
    int ChooseChartDef(CStructArrDlg* Other, int Index, WINDOW ChartWin);

private:
    int mChartKind = SPATIALCHARTWIN;
};

// The lines of one chart definition, edited beside their list in the lines
// dialog 143.
class CChartLineList : public CStructListAndEditDlg {
public:
    // Lines of a definition list for charts of ChartKind (0: not known).
    explicit CChartLineList(const char* Name, int ChartKind = 0);
    CChartLineList(const CChartLineList& Other);

    // The window kind of the owning definition list, or of the list that
    // made these lines (the list dialogs let go of the owner when they
    // close); 12 without either, after the internal error "ParentData()".
    int ChartKind();
    // The chart window the definition is edited for, or NULL_WIN.
    WINDOW ChartWin() const { return mChartWin; }
    void SetChartWin(WINDOW Win) { mChartWin = Win; }

    long EventHandler(WINDOW Win, EVENT* Ev) override;
    char* LineText(char* Buffer, int No) override;
    int InitEntry(int No, const char* NewName) override;
    void UpdateButtons(WINDOW Win, int No) override;
    int DlogToEntry(WINDOW Win, int No, char* Message) override;
    int EntryToDlog(WINDOW Win, int No) override;

private:
    void OnLinesCreate(WINDOW Win);

    int mChartKind = 0;
    WINDOW mChartWin = NULL_WIN;
};

// The four chart lists of the run (owned by the start-up): the current
// spatial and time chart settings and the user's saved definitions.
extern CChartDefList* gSpatialChartCurSettings;
extern CChartDefList* gSpatialChartList;
extern CChartDefList* gTimeChartsCurSetup;
extern CChartDefList* gTimeChartList;

// Factor choices of the factor combo: the text shown for a factor (a
// choice's own text, else "%f") and the factor of a typed text (a choice
// matched without regard to case and blanks, else the number read).
std::string ChartFactorText(float Factor);
float ChartFactorOfText(std::string_view Text);

// The colour position a new time-chart line gets when n active lines of
// line type 1 exist.
int TimeChartLineColor(int n);

// Chart settings dialog 170 on one definition record, for a chart window
// (NULL_WIN: none): 1 when confirmed.
int EditChartDef(void* Rec, WINDOW ChartWin);
// The open dialog 170 (NULL_WIN when none is open); tests answer it.
WINDOW ChartDefDlogWin();

// The line controls that chart windows show in their own windows: an
// owner-drawn combo ctl of win for a control kind: 1 colour, 2 or 19
// width, 3 style, 18 (19 for line type 3, else 3). Line is a line record
// or null.
void EnableLineCtl(WINDOW Win, int Ctl, int Kind, const void* Line);
void FillLineCtl(WINDOW Win, int Ctl, int Kind, const void* Line, int WithFirst, int WithEmpty);
void LineCtlToEntry(WINDOW Win, int Ctl, int Kind, void* Line, int WithEmpty, int Offset);
