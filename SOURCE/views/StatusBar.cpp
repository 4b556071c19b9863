// The status bar's field table and the main status text.
#include "SOURCE/views/StatusBar.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/dialogs/StructArrDlg.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjRef.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/Digitizer.h"
#include "SOURCE/shell/KonfigDialogs.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/ChildWin.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kDefaultLevel = 4;
constexpr int kNormalBack = 9;
constexpr int kDefaultTextId = 190;
constexpr size_t kMainTextSize = 256;
// The digitizer's on and off texts change the digitizer field as well.
constexpr int kDigiOnTextId = 1700;
constexpr int kDigiOffTextId = 1701;

// Field id, width, hint, label, name, shown by default, double-click
// action.
constexpr StatusBarField Field(int16_t id, int width, int hint, int label, int name, int visible,
                               void (*onClick)() = nullptr)
{
    return StatusBarField{id, width, hint, label, name, kNormalBack, 0, 0, visible, 0, {}, onClick};
}

// The saved views' field opens their list, the configuration's field the
// dialog that loads a configuration.
void OpenSavedViews()
{
    OpenKyxViewList();
}

void OpenKonfigLoad()
{
    (void)LoadKonfigDialog(); // the dialog reports its own failures
}

// The default text of the current object: its own texts for managers 18
// and 20, else text 1539 with the manager's name; false without one.
bool CurrentObjectText(char* text, size_t size)
{
    if (!gNetzMngr || gCurObjRef.mTyp == 0 || !gCurObjRef.Valid() || !gCurObjRef.GetObj(1))
        return false;
    if (gCurObjRef.mTyp == 20 || gCurObjRef.mTyp == 18) {
        LoadResString(gCurObjRef.mTyp == 20 ? 1678 : 1677, text, size);
        return true;
    }
    const CKyxObjArr* mngr = gNetzMngr->Obj(gCurObjRef.mTyp);
    std::snprintf(text, size, GetStr1(1539), mngr ? mngr->Name() : "");
    return true;
}

// The default text: the status text of the current mode when it is not
// the standard mode, else in the print preview text 1538 with the paper
// class, else the current object's text, else text 190.
void DefaultText(char* text, size_t size)
{
    COpMode* mode = gModes.CurOpMode != d_None ? gModes.OpModes[size_t(gModes.CurOpMode)].get() : nullptr;
    if (mode)
        mode->StatusText(text, size);
    else if (gModes.OptnPreview)
        std::snprintf(text, size, GetStr1(1538), int(gOptnPrn.DevSize));
    else if (!CurrentObjectText(text, size))
        LoadResString(kDefaultTextId, text, size);
}

// A text of its own redraws the main field; the default text, which
// follows the mode and the current object, all fields.
void ShowMainText(WINDOW win, bool ownText)
{
    PlaceStatusBarFields(win);
    if (!ownText) {
        DrawStatusBarFrames(win);
        DrawStatusBarTexts(win);
        return;
    }
    DrawStatusBarFrame(win, 0);
    DrawStatusBarTexts(win, 0);
}

void VStatusBarText(int level, const char* format, va_list args)
{
    if (level == kDefaultLevel)
        level = kNormalBack;
    if (!IsApplThread())
        return;
    char text[kMainTextSize];
    if (format)
        std::vsnprintf(text, sizeof text, format, args);
    else
        DefaultText(text, sizeof text);
    *std::remove(text, text + std::strlen(text), '~') = '\0';
    // The field keeps the text and the trace file records it even while no
    // bar is open (headless and unattended runs have none); only an open bar
    // draws and echoes it.
    const WINDOW win = StatusBarKitWin();
    if (level != kNormalBack && gTraceFile)
        TraceMsg(1, "%s\n", text);
    StatusBarField& main = gStatusBarFields[0];
    main.BackColor = level;
    std::snprintf(main.Text, sizeof main.Text, "%s", text);
    OemUmlautsToAnsi(main.Text);
    if (win == NULL_WIN)
        return;
    if (!gExport)
        ShowMainText(win, format != nullptr);
    if (gOptnDigi.Active && gModes.CurOpMode != d_None)
        DigiSend(text);
}

} // namespace

std::array<StatusBarField, STATUS_BAR_FIELDS> gStatusBarFields = {
    Field(1, 0, 0, 0, 0, 1),        Field(16, -1, 0, 0, 3351, 1),     Field(2, -1, 0, 0, 2486, 1),
    Field(3, -1, 0, 3060, 3060, 0), Field(10, -1, 0, 0, 2313, 0, OpenSavedViews), Field(4, 7, 0, 0, 3136, 1),
    Field(5, -1, 0, 0, 3137, 1),    Field(6, -1, 0, 0, 0, 1),         Field(7, -1, 0, 0, 709, 1),
    Field(12, -1, 0, 0, 3164, 1),   Field(8, -1, 0, 3061, 3061, 0),   Field(9, -1, 2006, 0, 20288, 0, OpenKonfigLoad),
    Field(13, -1, 2011, 0, 3750, 0), Field(14, -1, 0, 0, 3751, 0),    Field(15, -1, 0, 0, 3752, 0),
};
int gStatusBarTextId = 0;
CKyxChildWin* gStatusBarWin = nullptr;

void StatusBarText(int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VStatusBarText(level, format, args);
    va_end(args);
}

void StatusBarPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VStatusBarText(kDefaultLevel, format, args);
    va_end(args);
}

void StatusBarTextId(int level, int textId)
{
    if (textId == 0) {
        StatusBarText(level, nullptr);
    } else {
        char text[kMainTextSize];
        StatusBarText(level, "%s", LoadResString(textId, text, sizeof text));
    }
    gStatusBarTextId = textId;
    if ((textId == kDigiOnTextId || textId == kDigiOffTextId) && gStatusBarWin)
        gStatusBarWin->Invalidate();
}

void StatusBarTextIdKeep(int textId)
{
    StatusBarTextId(kDefaultLevel, textId);
}

void StatusBarDefault()
{
    StatusBarText(kDefaultLevel, nullptr);
}
