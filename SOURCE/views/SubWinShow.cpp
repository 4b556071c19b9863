// Showing, hiding, updating and masking the registered windows, and the
// window options and layout flags.
#include "SOURCE/views/SubWinMgr.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/DockLayout.h"
#include "SOURCE/views/MapWinPict.h"
#include "SOURCE/views/TextWin.h"
#include "SOURCE/views/WinEventMask.h"
#include "platform/kit/Window.h"

#include <vector>

namespace {

bool FlagOfType(int type, const int (&flags)[6])
{
    switch (type) {
    case MESSWIN: return flags[0] != 0;
    case TOOLWIN: return flags[1] != 0;
    case MAPWIN: return flags[2] != 0;
    case LEGENDWIN: return flags[3] != 0;
    case EDIWIN: return flags[4] != 0;
    case LAYERWIN: return flags[5] != 0;
    default: return false;
    }
}

} // namespace

void CSubWinMgr::ToggleSubWin(int type)
{
    if (CKyxChildWin* w = GetSub(type))
        CloseSubByWin(w, 1);
    else
        CreateSub(type, 0, 0);
    StoreWinOptions();
    if (!IsBarType(type))
        return;
    ArrangeAll(0, 0, nullptr, 1);
    if (CKyxChildWin* tool = type == TOOLWIN ? GetSub(TOOLWIN) : nullptr) {
        tool->SetDefaultRect(0);
        tool->Place();
    }
}

void CSubWinMgr::HideWins(int mess, int tool, int map, int legend, int editors, int layer)
{
    const int flags[6] = {mess, tool, map, legend, editors, layer};
    CKyxChildWin* graf = GetSub(GRAFSUBWIN, 1);
    for (const auto& w : SubWins)
        if (w->IsOpen() && FlagOfType(w->WinType(), flags))
            w->Hide();
    if (graf == nullptr) {
        ReportInternalError("grafWin", 0, "KYXWINS", __FILE__, __LINE__);
        return;
    }
    mSavedGrafRect = graf->KitRect();
    graf->SetDefaultRect(0);
    graf->Place();
    graf->Invalidate();
}

void CSubWinMgr::ShowHiddenWins(int mess, int tool, int map, int legend, int editors, int layer)
{
    const int flags[6] = {mess, tool, map, legend, editors, layer};
    for (const auto& w : SubWins) {
        if (!w->IsOpen() || !w->mHidden)
            continue;
        if (!FlagOfType(w->WinType(), flags) && w->WinType() != GRAFSUBWIN)
            ReportInternalError("hidden window", w->WinType(), "KYXWINS", __FILE__, __LINE__);
        w->Show();
    }
    CKyxChildWin* graf = GetSub(GRAFSUBWIN, 1);
    if (graf == nullptr) {
        ReportInternalError("grafWin", 0, "KYXWINS", __FILE__, __LINE__);
        return;
    }
    graf->SetKitRect(mSavedGrafRect);
    graf->Place();
    graf->Invalidate();
}

void CSubWinMgr::UpdateSubs(int type)
{
    if (type == 0 || type == MAPWIN)
        FreeMapWinPict();
    for (CKyxChildWin* w = GetSub(type); w; w = GetNextSub(type)) {
        w->Invalidate();
        if (w->UpdateWin() < 0)
            TraceMsg(2, "UpdateSubs: child window of type %d has no update\n", w->WinType());
    }
}

void CSubWinMgr::NotifyMouseUp()
{
    for (size_t i = 0; i < SubWins.size(); ++i)
        if (SubWins[i]->IsOpen())
            SubWins[i]->AfterMouseUp();
}

namespace {

// The cursor a window shows when not the wait cursor is asked: the main
// graphic window the current mode's, every other window its own.
int NormalCursor(const CKyxChildWin& w)
{
    if (w.WinType() == GRAFSUBWIN)
        if (const COpMode* mode = gModes.OpModes[size_t(gModes.CurOpMode)].get())
            return mode->mCursorId;
    return w.mCursor;
}

void SetMaskAndCursor(const CKyxChildWin& w, long mask, int cursor)
{
    xvt_win_set_event_mask(w.mWin, mask);
    xvt_win_set_cursor(w.mWin, cursor == CURSOR_WAIT ? CURSOR_WAIT : NormalCursor(w));
}

} // namespace

void CSubWinMgr::SetEventMaskAll(long mask, int cursor)
{
    for (const auto& w : SubWins)
        if (w->IsOpen())
            SetMaskAndCursor(*w, mask, cursor);
}

void CSubWinMgr::SaveAllWinRects()
{
    for (const auto& w : SubWins) {
        const int t = w->WinType();
        if (w->IsOpen() && !w->mHidden && t != 6 && t != 7 && t != 8 && t != 9 && t != 11 && t != 13)
            w->SaveRect();
    }
}

void CSubWinMgr::StoreWinOptions()
{
    gOptn.ToolWin = GetSub(TOOLWIN, 1, 1) ? 1 : 0;
    gOptn.MapSig = GetSub(MAPWIN, 1, 1) ? 1 : 0;
    gOptn.LegendSig = GetSub(LEGENDWIN, 1, 1) ? 1 : 0;
    gOptn.MessBar = GetSub(MESSWIN, 1, 1) ? 1 : 0;
    gOptn.LayerWin = GetSub(LAYERWIN, 1, 1) ? 1 : 0;
}

int CSubWinMgr::CanCloseAll() const
{
    // The windows are taken first: a question runs the kit's events, which
    // may close a window while the others are asked.
    std::vector<WINDOW> texts;
    for (const auto& w : SubWins)
        if (w->WinType() == TEXTWIN && w->IsOpen())
            texts.push_back(w->mWin);
    for (const WINDOW win : texts)
        if (auto* text = dynamic_cast<CTextWin*>(FindWin(win)); text && !text->CanClose())
            return 0;
    if (!gApplState.InitFinished)
        return 0;
    return gApplState.CommandBusy || gApplState.DrawBusy || gApplState.CalcBusy ? 0 : 1;
}

void CSubWinMgr::ToggleLayoutFlag(uint32_t bit)
{
    mLayoutFlags ^= bit;
    if (mLayoutFlags & 2)
        mLayoutFlags &= ~uint32_t(1);
    if (bit == 1)
        if (CKyxChildWin* legend = GetNthSub(LEGENDWIN, -1)) {
            legend->SetDefaultRect(1);
            ArrangeAround(legend);
        }
}

int SetAllWinsEventMask(long mask, int cursor)
{
    if (CKyxChildWin* graf = gSubWinMgr.GetSub(GRAFSUBWIN, 1))
        SetMaskAndCursor(*graf, mask, cursor);
    gSubWinMgr.SetEventMaskAll(mask, cursor);
    return 0;
}
