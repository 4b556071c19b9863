// The standard windows the options ask for, after a layout was read and at
// start, and the passes over all windows after a change of fonts or window
// preferences.
#include "SOURCE/views/SubWinMgr.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/Window.h"

namespace {

// Creates a window of the type when its class is part of the program.
void CreateIfAvailable(int type)
{
    if (HasSubWinFactory(type))
        gSubWinMgr.CreateSub(type, 0, 0);
    else
        TraceMsg(1, "OpenStdWins: window type %s is not available yet\n", WinTypeName(type));
}

// The tool bar the options ask for: a layout keeps it as a closed window,
// which is opened again; without one a new tool bar is made.
void OpenToolBar(CSubWinMgr& mgr)
{
    if (mgr.GetSub(TOOLWIN, 1) != nullptr)
        return;
    if (CKyxChildWin* closed = mgr.GetSub(TOOLWIN, 1, 1)) {
        closed->Open();
        return;
    }
    CreateIfAvailable(TOOLWIN);
}

} // namespace

void CSubWinMgr::OpenStdWinsFromLayout()
{
    if (mLayoutRead) {
        if (gOptn.MessBar && GetSub(MESSWIN) == nullptr)
            CreateIfAvailable(MESSWIN);
        if (gOptn.ToolWin)
            OpenToolBar(*this);
        for (const auto& w : SubWins)
            if (IsPanelType(w->WinType()) && !w->IsOpen() && w->GetHad() && HasSubWinFactory(w->WinType()))
                w->Open();
        return;
    }
    const struct {
        int32_t option;
        int type;
    } wanted[] = {{gOptn.ToolWin, TOOLWIN}, {gOptn.MapSig, MAPWIN}, {gOptn.LegendSig, LEGENDWIN}, {gOptn.LayerWin, LAYERWIN}};
    for (const auto& w : wanted)
        if (w.option)
            CreateIfAvailable(w.type);
}

void CSubWinMgr::ReopenEditors()
{
    if (gNetzMngr == nullptr)
        return;
    for (size_t i = 0; i < SubWins.size(); ++i) {
        CKyxChildWin& w = *SubWins[i];
        if (w.WinType() == EDIWIN && !w.IsOpen() && w.GetHad() && EdiWinCanReopen(w))
            w.Open();
    }
    // A closed editor does not count: the new one takes its place.
    if (!mLayoutRead && GetSub(EDIWIN, 1) == nullptr)
        CreateIfAvailable(EDIWIN);
    // The editors stacked, the docked windows around them.
    ArrangeAll(0, 0, nullptr, 1);
}

void CSubWinMgr::ArrangeGrafWin()
{
    CKyxChildWin* graf = GetSub(GRAFSUBWIN, 1, 1);
    if (graf == nullptr) {
        ReportInternalError("theGrafWin", 0, "KYXWINS", __FILE__, __LINE__);
        return;
    }
    graf->SetDefaultRect(1);
    graf->Place();
}

void CSubWinMgr::RefontAll()
{
    for (const auto& w : SubWins)
        if (w->IsOpen())
            w->SetFont();
    if (CKyxChildWin* map = GetSub(MAPWIN, 1))
        map->SetDefaultRect(0);
    ArrangeAll(1, 1, nullptr, 0);
    UpdateSubs(0);
}

void CSubWinMgr::RecreateAll()
{
    for (size_t i = 0; i < SubWins.size(); ++i)
        if (!IsBarType(SubWins[i]->WinType()))
            SubWins[i]->Recreate();
    if (CKyxChildWin* graf = GetSub(GRAFSUBWIN, 1)) {
        xvt_win_set_event_mask(graf->mWin, EM_ALL);
        graf->Invalidate();
    }
}

int CSubWinMgr::IndexInType(const CKyxChildWin* win) const
{
    int n = 0;
    for (const auto& w : SubWins) {
        if (w.get() == win)
            break;
        if (w->WinType() == win->WinType() && w->IsUsable())
            ++n;
    }
    return n;
}
