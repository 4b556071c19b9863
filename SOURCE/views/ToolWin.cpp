// The tool bar's button tables and geometry, which buttons are disabled,
// how a button is drawn, the hit test and hints, and the commands that
// switch the table or reach the filter field.
#include "SOURCE/views/ToolWin.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/QelaNavigator.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/ToolButtonPicture.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <array>

namespace {

constexpr int kButtonWidth = 31;
constexpr int kSeparatorWidth = 8;
constexpr int kFilterHintId = 1966;
constexpr int kAlwaysEnabledMode = 153;
constexpr int kSimStopPicture = 140;
constexpr int kSimStartPicture = 141;
constexpr int kHotFrame = 200;
constexpr int kPressedFrame = 201;
constexpr int kSurfaceColor = 3;

constexpr std::array kNormalTable = {-1,  153, 152, 163, 139, -1,  0,   138, 135, 136, 137, -1,  149, 150,
                                     -1,  131, 2,   10,  11,  5,   133, -1,  18,  20,  -1,  902, 902, 901,
                                     901, 901, 901, 901, 901, -1,  -1,  800, 801, 801, 801, 801, -1,  802};
constexpr std::array kPreviewTable = {-1, 153, 143, 144, -1, 0, 138, 135, 136, 137, -1, 149, 150, -1, 145, -1, 142, 140, 141};

bool IsModeEntry(int entry)
{
    return entry >= 0 && entry <= MaxOpModes;
}

// Entries that draw nothing of their own.
bool IsBlankEntry(int entry)
{
    return entry == TOOL_SEPARATOR || entry == TOOL_SIM_SPACE || entry == TOOL_FILTER || entry == TOOL_LABEL ||
           entry == TOOL_SPECIAL;
}

int PictureOf(int entry)
{
    if (entry == TOOL_SIM_STOP)
        return kSimStopPicture;
    if (entry == TOOL_SIM_START)
        return kSimStartPicture;
    const COpMode* mode = OpModeAt(entry);
    return mode ? mode->IconId() : 0;
}

CToolWin* ToolWinOf(CKyxChildWin* sub)
{
    return dynamic_cast<CToolWin*>(sub);
}

} // namespace

std::span<const int> gToolTable = kNormalTable;

int ToolButtonCount()
{
    return gModes.OptnPreview ? int(kPreviewTable.size()) : int(kNormalTable.size());
}

int ToolEntry(int i)
{
    return i >= 0 && size_t(i) < gToolTable.size() ? gToolTable[size_t(i)] : TOOL_SEPARATOR;
}

int ToolButtonX(int i)
{
    // Separators before the position; for a button this is the count over
    // positions 0 .. i.
    int separators = 0;
    for (int k = 0; k < i && size_t(k) < gToolTable.size(); ++k)
        separators += gToolTable[size_t(k)] == TOOL_SEPARATOR ? 1 : 0;
    return (i - separators) * kButtonWidth + separators * kSeparatorWidth;
}

int IsSimEntry(int i)
{
    const int entry = ToolEntry(i);
    return entry == TOOL_SIM_START || entry == TOOL_SIM_SPACE || entry == TOOL_SIM_STOP ? 1 : 0;
}

int IsSpecialEntry(int i)
{
    const int entry = ToolEntry(i);
    return IsSimEntry(i) || entry == TOOL_FILTER || entry == TOOL_LABEL || entry == TOOL_SPECIAL ? 1 : 0;
}

int IsToolButtonDisabled(int i)
{
    if (IsSpecialEntry(i) || !IsNetworkOpen())
        return 0;
    const COpMode* mode = OpModeAt(ToolEntry(i));
    return mode && mode->mMngr > 0 && !IsTypeForMedium(mode->mMngr) ? 1 : 0;
}

ToolButtonLook ToolButtonLookOf(int i, int pressed, int hot)
{
    const int entry = ToolEntry(i);
    ToolButtonLook look;
    look.Picture = PictureOf(entry);
    const bool disabled = IsToolButtonDisabled(i) || (!IsNetworkOpen() && entry != kAlwaysEnabledMode);
    if (!disabled && pressed)
        look.Frame = kPressedFrame;
    else if (!disabled && hot)
        look.Frame = kHotFrame;
    look.State = disabled ? 2 : (pressed || hot) ? 0 : 1;
    return look;
}

CToolWin::CToolWin() : CKyxChildWin(0, W_NO_BORDER, 0, 0) {}

void CToolWin::DrawToolButton(int i, int pressed, int hot)
{
    if (!mWin || IsBlankEntry(ToolEntry(i)))
        return;
    const int x = ToolButtonX(i);
    const RCT back{1, short(x), 25, short(x + kButtonWidth - 2)};
    CBRUSH brush{PAT_SOLID, COLOR(GetUIColor(kSurfaceColor))};
    CPEN pen{};
    pen.pat = PAT_HOLLOW;
    xvt_dwin_set_cbrush(mWin, &brush);
    xvt_dwin_set_cpen(mWin, &pen);
    xvt_dwin_draw_rect(mWin, &back);
    const ToolButtonLook look = ToolButtonLookOf(i, pressed, hot);
    const RCT button{3, short(x), 27, short(x + kButtonWidth - 2)};
    if (look.Frame)
        DrawToolPicture(mWin, look.Frame, button, 0);
    DrawToolPicture(mWin, look.Picture, button, look.State);
}

void CToolWin::SwitchModeButtons(int newMode, int oldMode)
{
    for (int i = 0; i < ToolButtonCount(); ++i) {
        if (ToolEntry(i) == oldMode)
            DrawToolButton(i, 0, 0);
        if (ToolEntry(i) == newMode)
            DrawToolButton(i, 1, 0);
    }
}

int CToolWin::ToolHitTest(PNT point) const
{
    RCT client{};
    if (!mWin || !xvt_vobj_get_client_rect(mWin, &client))
        return -1;
    if (point.v <= client.top || point.v >= client.bottom - 1 || point.h < client.left || point.h >= client.right)
        return -1;
    int right = 0;
    for (int i = 0; i < ToolButtonCount(); ++i) {
        right += ToolEntry(i) == TOOL_SEPARATOR ? kSeparatorWidth : kButtonWidth;
        if (point.h <= right)
            return ToolEntry(i) == TOOL_SEPARATOR || IsToolButtonDisabled(i) ? -1 : i;
    }
    return -1;
}

int CToolWin::ToolHint(PNT point) const
{
    const int i = ToolHitTest(point);
    if (i < 0)
        return 0;
    const int entry = ToolEntry(i);
    if (entry == TOOL_FILTER || entry == TOOL_LABEL)
        return kFilterHintId;
    if (const COpMode* mode = IsModeEntry(entry) ? OpModeAt(entry) : nullptr)
        return mode->HintTextId();
    return 0;
}

void ChangeToolWindow()
{
    TraceMsg(1, "ChangeToolWindow...\n");
    if (gModes.OptnPreview) {
        gToolTable = kPreviewTable;
    } else {
        gToolTable = kNormalTable;
        SetOpMode(d_None);
    }
    gSubWinMgr.UpdateSubs(TOOLWIN);
    if (CKyxChildWin* tool = gSubWinMgr.GetSub(TOOLWIN)) {
        UpdateQelaTimeCtls(tool->mWin);
        tool->Activate();
    }
    TraceMsg(1, "Done\n");
}

void SwitchToolModeButtons(int newMode, int oldMode)
{
    if (newMode == oldMode)
        return;
    if (CToolWin* tool = ToolWinOf(gSubWinMgr.GetSub(TOOLWIN)); tool && tool->mWin)
        tool->SwitchModeButtons(newMode, oldMode);
}

void FocusToolFilter()
{
    CKyxChildWin* tool = gSubWinMgr.GetSub(TOOLWIN);
    if (WINDOW ctl = tool && tool->mWin ? xvt_win_get_ctl(tool->mWin, TOOL_FILTER_CTL) : NULL_WIN)
        xvt_scr_set_focus_vobj(ctl);
}

void EnableToolFilter(WINDOW win)
{
    if (WINDOW ctl = win ? xvt_win_get_ctl(win, TOOL_FILTER_CTL) : NULL_WIN)
        xvt_vobj_set_enabled(ctl, IsNetworkOpen() != 0);
}

int ToolWinMenuDisabled(int command)
{
    return MenuDisableIfNoNetwork(command) || !ToolWinOf(gSubWinMgr.GetSub(TOOLWIN)) ? 1 : 0;
}

void RegisterToolWin()
{
    SetSubWinFactory(TOOLWIN, [](int) { return std::make_unique<CToolWin>(); });
}
