// The sub-window manager: lookup, creation and registration, closing.
#include "SOURCE/views/SubWinMgr.h"

#include "SOURCE/views/DockLayout.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/App.h"

#include <algorithm>
#include <array>
#include <cstdlib>

CSubWinMgr gSubWinMgr;

namespace {

std::array<SubWinFactory, kLastWinType + 1>& Factories()
{
    static std::array<SubWinFactory, kLastWinType + 1> factories;
    return factories;
}

void KyxAssert(const char* what)
{
    ReportInternalError(what, 0, "KYXWINS", __FILE__, __LINE__);
}

bool Intersects(const RCT& a, const RCT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

void SetSubWinFactory(int type, SubWinFactory factory)
{
    if (type >= 1 && type <= kLastWinType)
        Factories()[size_t(type)] = std::move(factory);
}

bool HasSubWinFactory(int type)
{
    return type >= 1 && type <= kLastWinType && Factories()[size_t(type)] != nullptr;
}

bool CSubWinMgr::Matches(const CKyxChildWin* w, int type, int withHidden, int withClosed) const
{
    if (type != 0 && w->WinType() != type)
        return false;
    if (!w->IsOpen())
        return withClosed != 0;
    return (!w->mHidden && !w->mIconic) || withHidden;
}

CKyxChildWin* CSubWinMgr::GetSub(int type, int withHidden, int withClosed)
{
    mIterPos = 0;
    return GetNextSub(type, withHidden, nullptr, withClosed);
}

CKyxChildWin* CSubWinMgr::GetNextSub(int type, int withHidden, CKyxChildWin* after, int withClosed)
{
    if (after != nullptr) {
        int i = 0;
        while (i < WinCount() && SubWins[size_t(i)].get() != after)
            ++i;
        mIterPos = i + 1;
    }
    while (mIterPos < WinCount()) {
        CKyxChildWin* w = SubWins[size_t(mIterPos++)].get();
        if (Matches(w, type, withHidden, withClosed))
            return w;
    }
    return nullptr;
}

CKyxChildWin* CSubWinMgr::GetNthSub(int type, int n)
{
    CKyxChildWin* last = nullptr;
    int i = 0;
    for (const auto& w : SubWins) {
        if (!Matches(w.get(), type, 0, 0))
            continue;
        if (i++ == n)
            return w.get();
        last = w.get();
    }
    return n == -1 ? last : nullptr;
}

int CSubWinMgr::CountOfType(int type, CKyxChildWin* stop)
{
    int n = 0;
    for (const auto& w : SubWins) {
        if (w.get() == stop)
            break;
        n += Matches(w.get(), type, 0, 0) ? 1 : 0;
    }
    return n;
}

CKyxChildWin* CSubWinMgr::FindWin(WINDOW win, int* index) const
{
    int i = 0;
    while (i < WinCount() && (win == NULL_WIN || SubWins[size_t(i)]->mWin != win))
        ++i;
    if (index)
        *index = i;
    return At(i);
}

CKyxChildWin* CSubWinMgr::GetTopSub(int focusOnly) const
{
    if (focusOnly && !mFocusFlag)
        return nullptr;
    for (const auto& w : SubWins)
        if (w->IsOpen() && !w->mHidden)
            return w.get();
    return nullptr;
}

CKyxChildWin* CSubWinMgr::CreateSub(int type, int noOpen, int dataId)
{
    for (const auto& w : SubWins)
        if (w->WinType() == type && w->IsOpen() && w->mHidden) {
            w->Show();
            return w.get();
        }
    const SubWinFactory& make = type >= 1 && type <= kLastWinType ? Factories()[size_t(type)] : SubWinFactory{};
    std::unique_ptr<CKyxChildWin> made = make ? make(type) : nullptr;
    if (!made) {
        KyxAssert("theWin");
        return nullptr;
    }
    made->mDataId = dataId;
    CKyxChildWin* win = AddSub(std::move(made), noOpen);
    if (win == nullptr || noOpen)
        return win;
    win->Open();
    if (!win->IsOpen()) {
        CloseSubByWin(win, 1);
        KyxAssert("Unable to Get Window");
        return nullptr;
    }
    return win;
}

CKyxChildWin* CSubWinMgr::AddSub(std::unique_ptr<CKyxChildWin> win, int noPlacement)
{
    if (!win)
        return nullptr;
    if (WinCount() >= kMaxWins) {
        // A refused window is not left open and unmanaged: it goes.
        BaseMessage("%s", GetStr1(1560));
        win->Close();
        return nullptr;
    }
    for (const auto& w : SubWins)
        if (w.get() == win.get()) {
            KyxAssert("SubWins[i] != theWin");
            (void)win.release();
            return nullptr;
        }
    if (!noPlacement) {
        win->SetDefaultRect(0);
        TakeOverClosed(*win);
    }
    Cascade(*win);
    SubWins.push_back(std::move(win));
    return SubWins.back().get();
}

void CSubWinMgr::TakeOverClosed(CKyxChildWin& win)
{
    const int type = win.WinType();
    const RCT area = VisibleAreaOf(type);
    for (int i = 0; i < WinCount();) {
        CKyxChildWin& old = *SubWins[size_t(i)];
        if (old.WinType() != type || old.mDataId != win.mDataId || old.IsOpen()) {
            ++i;
            continue;
        }
        const RCT oldRect = old.KitRect();
        if (Intersects(oldRect, area)) {
            if (type == EDIWIN) {
                RCT r = win.KitRect();
                r.top = oldRect.top;
                r.bottom = oldRect.bottom;
                win.SetKitRect(r);
            } else if (!IsPanelType(type)) {
                win.SetKitRect(oldRect);
            }
        }
        win.SetViewState(old.GetViewState());
        CloseSub(i, 1);
    }
}

void CSubWinMgr::Cascade(CKyxChildWin& win)
{
    const int type = win.WinType();
    if (IsDockedType(type) || IsBarType(type))
        return;
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    const int step = int(xvt_vobj_get_attr(task, ATTR_TITLE_HEIGHT));
    if (step <= 0)
        return;
    for (bool moved = true; moved;) {
        moved = false;
        const RCT r = win.KitRect();
        for (const auto& w : SubWins) {
            if (w.get() == &win || !w->IsOpen())
                continue;
            const RCT o = w->KitRect();
            if (std::abs(o.left - r.left) < step && std::abs(o.top - r.top) < step) {
                win.SetKitRect({r.top + step, r.left + step, r.bottom + step, r.right + step});
                moved = true;
                break;
            }
        }
    }
}

void CSubWinMgr::BringToFront(CKyxChildWin* win, int noMenuUpdate)
{
    auto it = std::find_if(SubWins.begin(), SubWins.end(), [&](const auto& w) { return w.get() == win; });
    if (it == SubWins.end()) {
        KyxAssert("i < mWinCount");
        return;
    }
    std::rotate(SubWins.begin(), it, it + 1);
    if (gApplState.InitFinished && !noMenuUpdate)
        UpdateMenu();
}

void CSubWinMgr::NewSubAfterEvents(int type)
{
    xvt_app_process_pending_events();
    CreateSub(type, 0, 0);
}

void CSubWinMgr::OpenStdWins()
{
    for (int type : {TOOLWIN, MAPWIN, LAYERWIN, LEGENDWIN, MESSWIN, EDIWIN})
        if (GetSub(type, 1, 1) == nullptr)
            CreateSub(type, 0, 0);
}

void CSubWinMgr::CloseSub(int index, int deleteIt)
{
    if (index < 0 || index >= WinCount()) {
        KyxAssert("No < mWinCount && No >= 0");
        return;
    }
    if (gStatusBarWin == SubWins[size_t(index)].get())
        gStatusBarWin = nullptr;
    if (deleteIt) {
        // Taken out first, so that a window that looks at the registry
        // while it closes no longer finds itself.
        std::unique_ptr<CKyxChildWin> win = std::move(SubWins[size_t(index)]);
        SubWins.erase(SubWins.begin() + index);
        win->Close();
        mIterPos = 0;
        return;
    }
    CKyxChildWin& win = *SubWins[size_t(index)];
    if (win.IsOpen()) {
        win.Close();
        win.SetHad(0);
    }
}

void CSubWinMgr::CloseSubByWin(CKyxChildWin* win, int deleteIt)
{
    int i = 0;
    while (i < WinCount() && SubWins[size_t(i)].get() != win)
        ++i;
    if (i == WinCount()) {
        KyxAssert("i < mWinCount");
        return;
    }
    CloseSub(i, deleteIt);
    if (!deleteIt)
        AfterDockedClose(*win);
}

void CSubWinMgr::AfterDockedClose(CKyxChildWin& win)
{
    ArrangeAround(&win);
    // A docked window leaves a gap the graphic window may have to fill.
    if (IsDockedType(win.WinType()))
        InvalidateGrafWin();
}

int CSubWinMgr::CloseSubs(int type, int deleteIt, int markHad)
{
    if (type == EDIWIN || type == -1)
        SortEditorsBottomUp();
    int closed = 0;
    CKyxChildWin* remembered = nullptr;
    for (int i = 0; i < WinCount();) {
        CKyxChildWin& w = *SubWins[size_t(i)];
        const bool take = type == -1 || (w.WinType() != GRAFSUBWIN && (type == 0 || w.WinType() == type));
        if (!take) {
            ++i;
            continue;
        }
        const bool wasOpen = w.IsOpen();
        CloseSub(i, deleteIt);
        ++closed;
        if (deleteIt)
            continue;
        if (wasOpen && markHad) {
            w.SetHad(1);
            remembered = &w;
        }
        ++i;
    }
    mIterPos = 0;
    if (remembered != nullptr && !gApplState.ShuttingDown)
        AfterDockedClose(*remembered);
    return closed;
}

void CSubWinMgr::SortEditorsBottomUp()
{
    std::vector<size_t> places;
    std::vector<std::unique_ptr<CKyxChildWin>> editors;
    for (size_t i = 0; i < SubWins.size(); ++i)
        if (SubWins[i]->WinType() == EDIWIN) {
            places.push_back(i);
            editors.push_back(std::move(SubWins[i]));
        }
    std::stable_sort(editors.begin(), editors.end(),
                     [](const auto& a, const auto& b) { return a->KitRect().top > b->KitRect().top; });
    for (size_t k = 0; k < places.size(); ++k)
        SubWins[places[k]] = std::move(editors[k]);
}

void CSubWinMgr::DeleteAll()
{
    CloseSubs(-1, 1, 0);
    // With the windows the layout they came from is gone.
    mLayoutRead = 0;
}
