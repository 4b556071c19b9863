// The tip of the day. The tip file lies beside the program (its name is
// text 118); each line is one tip, in which a line feed or the two
// characters "\n" break the line. gOptn.LastStartTipNo is the line shown
// next, so the tips go round from start to start.
#include "SOURCE/dialogs/TipsDlog.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"
#include "platform/os/Files.h"

#include <cstdio>
#include <fstream>
#include <string>

WINDOW gTipsWin = NULL_WIN;

namespace {

constexpr int kTipsDlgRes = 902;
constexpr int kTxtTipFile = 118;
constexpr int kCtlPrev = 9;
constexpr int kCtlNext = 10;
constexpr int kCtlTip = 20;
constexpr int kCtlShowAtStart = 1598;
constexpr int kTipBufSize = 4096;

// The line without its line end (LF or CR LF).
std::string WithoutLineEnd(std::string Line)
{
    if (!Line.empty() && Line.back() == '\r')
        Line.pop_back();
    return Line;
}

// Every line feed and every backslash-n pair as CR LF.
std::string WithTipLineBreaks(const std::string& Line)
{
    std::string Out;
    for (size_t i = 0; i < Line.size(); ++i) {
        if (Line[i] == '\n') {
            Out += "\r\n";
        } else if (Line[i] == '\\' && i + 1 < Line.size() && Line[i + 1] == 'n') {
            Out += "\r\n";
            ++i;
        } else {
            Out += Line[i];
        }
    }
    return Out;
}

// Shows the next tip in the window; a tip file that cannot be read leaves
// the control as it is.
void ShowNextTip(WINDOW Win)
{
    char Tip[kTipBufSize] = {};
    if (!ReadTip(Tip, sizeof Tip)) {
        TraceMsg(0, "Tips: the tip file %s cannot be read\n", GetStr1(kTxtTipFile));
        return;
    }
    TraceMsg(1, "Tips: tip %d shown\n", gOptn.LastStartTipNo);
    OemUmlautsToAnsi(Tip);
    xvt_vobj_set_title(xvt_win_get_ctl(Win, kCtlTip), Tip);
}

void CloseTips(WINDOW Win, bool Store)
{
    if (Store)
        gOptn.ShowStartTips = xvt_ctl_is_checked(xvt_win_get_ctl(Win, kCtlShowAtStart)) ? 1 : 0;
    xvt_vobj_destroy(Win);
}

void OnTipsControl(WINDOW Win, int Id)
{
    switch (Id) {
    case kCtlNext: ShowNextTip(Win); break;
    case kCtlPrev:
        gOptn.LastStartTipNo -= 2;
        ShowNextTip(Win);
        break;
    case kCtlShowAtStart: {
        const WINDOW Box = xvt_win_get_ctl(Win, kCtlShowAtStart);
        xvt_ctl_set_checked(Box, !xvt_ctl_is_checked(Box));
        break;
    }
    case 1:
    case 2: CloseTips(Win, true); break;
    default: break;
    }
}

long TipsEvents(WINDOW Win, EVENT* Ev)
{
    switch (Ev->type) {
    case E_CREATE:
        gTipsWin = Win;
        ShowNextTip(Win);
        xvt_ctl_set_checked(xvt_win_get_ctl(Win, kCtlShowAtStart), gOptn.ShowStartTips != 0);
        break;
    case E_CONTROL: OnTipsControl(Win, Ev->v.ctl.id); break;
    case E_CLOSE: CloseTips(Win, false); break;
    case E_DESTROY: gTipsWin = NULL_WIN; break;
    default: break;
    }
    return 0;
}

} // namespace

char* ReadTip(char* Buffer, int Size)
{
    const std::filesystem::path File = os::ResolvePathNoCase(gApplSetup.APPLDir / GetStr1(kTxtTipFile));
    std::ifstream In(File, std::ios::binary);
    if (!In || Size <= 0)
        return nullptr;
    const int Wanted = gOptn.LastStartTipNo;
    std::string Tip;
    int Read = 0;
    for (std::string Line; (Wanted < 0 || Read <= Wanted) && std::getline(In, Line); ++Read)
        Tip = WithoutLineEnd(Line);
    if (Tip.empty() || (Wanted >= 0 && Read <= Wanted)) {
        // Past the end, or an empty line: round to the first tip.
        gOptn.LastStartTipNo = 1;
        In.clear();
        In.seekg(0);
        std::string First;
        std::getline(In, First);
        Tip = WithoutLineEnd(First);
    } else {
        // Any number below 0 shows the last tip, numbered with the count.
        gOptn.LastStartTipNo = Wanted < 0 ? Read : Wanted + 1;
    }
    std::snprintf(Buffer, size_t(Size), "%s\r\n(Tip %d)", WithTipLineBreaks(Tip).c_str(), gOptn.LastStartTipNo);
    return Buffer;
}

int ShowTips()
{
    if (gTipsWin != NULL_WIN) {
        xvt_vobj_raise(gTipsWin);
        xvt_scr_set_focus_vobj(gTipsWin);
        return 0;
    }
    if (CreateResDlg(kTipsDlgRes, WD_MODELESS, EM_ALL, TipsEvents, 0) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return -1;
    }
    return 0;
}

int ShowTipsAgain()
{
    if (gTipsWin == NULL_WIN)
        --gOptn.LastStartTipNo;
    return ShowTips();
}
