// Opening, closing, placing and showing a child window, and its layout
// record.
#include "SOURCE/views/ChildWin.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/DockLayout.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>
#include <utility>

int gCreatingChildWin = 0;

RCT ChildClientFromOuter(int kind, const RCT& outer, long flags)
{
    const auto metric = [](ATTR_NUM attr) { return int32_t(xvt_vobj_get_attr(NULL_WIN, attr)); };
    RCT client = outer;
    if (kind == W_DOC || kind == W_PLAIN || kind == CAPTION_TOOL_WINDOW) {
        int32_t caption = 0;
        if (kind == W_DOC)
            caption = metric(ATTR_TITLE_HEIGHT);
        else if (kind == CAPTION_TOOL_WINDOW)
            caption = int32_t(kit::SmallCaptionHeight());
        client = {outer.top + metric(ATTR_FRAME_HEIGHT) + caption, outer.left + metric(ATTR_FRAME_WIDTH),
                  outer.bottom - metric(ATTR_FRAME_HEIGHT), outer.right - metric(ATTR_FRAME_WIDTH)};
    }
    if (flags & WSF_VSCROLL)
        client.right -= metric(ATTR_CTL_VSCROLL_WIDTH);
    if (flags & WSF_HSCROLL)
        client.bottom -= metric(ATTR_CTL_HSCROLL_HEIGHT);
    return client;
}

namespace {

// The caption kind and the scroll-bar flags of a window of that kind,
// flags and native style options. A window without border (the bars) has
// no frame either: its client is its whole rectangle.
std::pair<int, long> Decoration(int kind, long flags, long style)
{
    int caption = kind == W_DOC && (style & WSTYLE_TOOL_WINDOW) ? CAPTION_TOOL_WINDOW : kind;
    if (style & WSTYLE_NO_BORDER)
        caption = W_NO_BORDER;
    long bars = flags & (WSF_HSCROLL | WSF_VSCROLL);
    if (style & WSTYLE_HSCROLL)
        bars |= WSF_HSCROLL;
    if (style & WSTYLE_VSCROLL)
        bars |= WSF_VSCROLL;
    return {caption, bars};
}

bool OutsideArea(const RCT& r, const RCT& area)
{
    return r.right <= r.left || r.bottom <= r.top || r.left > area.right - 50 || r.top > area.bottom - 10;
}

// Sets a flag for the length of an open or a close.
class CreatingGuard {
public:
    CreatingGuard() { gCreatingChildWin = 1; }
    ~CreatingGuard() { gCreatingChildWin = 0; }
    CreatingGuard(const CreatingGuard&) = delete;
    CreatingGuard& operator=(const CreatingGuard&) = delete;
};

// A panel window takes the left edge of the first open panel (map, legend,
// layer), so that the panel column stays aligned.
void AlignWithPanelColumn(RCT& client)
{
    for (int type : {MAPWIN, LEGENDWIN, LAYERWIN})
        for (int i = 0; i < gSubWinMgr.WinCount(); ++i) {
            const CKyxChildWin* w = gSubWinMgr.At(i);
            if (w->WinType() != type || !w->IsOpen())
                continue;
            RCT outer{};
            xvt_vobj_get_outer_rect(w->mWin, &outer);
            client.left = WinClientFromOuter(w->mWin, outer).left;
            return;
        }
}

// A window just opened after start-up takes its place among the docked
// ones. A new table editor goes on top of the editor stack: moved far up,
// it sorts as the topmost editor before the stack is built again.
void SettleOpenedWindow(CKyxChildWin& win)
{
    if (win.WinType() == EDIWIN) {
        RCT r = win.KitRect();
        r.top -= 1000;
        r.bottom -= 1000;
        win.SetKitRect(r);
        gSubWinMgr.SortByPosition(1);
        (void)StackEditors();
    }
    ArrangeAround(&win);
}

} // namespace

RCT WinClientFromOuter(WINDOW win, const RCT& outer)
{
    const auto [caption, bars] = Decoration(int(xvt_vobj_get_type(win)), kit::GetWindowFlags(win),
                                            xvt_vobj_get_attr(win, ATTR_WIN_STYLE_HOOK));
    return ChildClientFromOuter(caption, outer, bars);
}

RCT VisibleAreaOf(int type)
{
    RCT area{};
    if (IsTopLevelType(type))
        xvt_vobj_get_client_rect(reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)), &area);
    else
        xvt_vobj_get_client_rect(reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)), &area);
    return area;
}

CKyxChildWin::CKyxChildWin(int titleText, int kind, int flags, int cursor)
    : mKind(kind), mFlags(flags), mCursor(int16_t(cursor))
{
    if (titleText != 0)
        LoadResString(titleText, mTitle, sizeof mTitle);
}

RCT CKyxChildWin::KitRect() const
{
    return {int32_t(mRect.top), int32_t(mRect.left), int32_t(mRect.bottom), int32_t(mRect.right)};
}

void CKyxChildWin::SetKitRect(const RCT& r)
{
    mRect.SetXvtRct(KitRct{r.top, r.left, r.bottom, r.right}, XVT);
}

bool CKyxChildWin::IsUsable() const
{
    return mWin != NULL_WIN && !mHidden && !mIconic;
}

void CKyxChildWin::Open()
{
    const int type = WinType();
    long style = WSTYLE_NO_MINIMIZE;
    WINDOW parent = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    int kind = mKind;
    long flags = mFlags;
    if (IsPanelType(type)) {
        if (kind != W_PLAIN)
            style |= WSTYLE_SIZING_FRAME;
        kind = W_PLAIN;
        style |= (flags & WSF_HSCROLL ? WSTYLE_HSCROLL : 0) | (flags & WSF_VSCROLL ? WSTYLE_VSCROLL : 0);
        flags &= ~(WSF_SIZE | WSF_CLOSE | WSF_HSCROLL | WSF_VSCROLL | WSF_FURTHER);
    }
    if (kind == W_NO_BORDER) {
        kind = W_PLAIN;
        style |= WSTYLE_NO_BORDER;
    }
    if (type == GRAFSUBWIN)
        style |= WSTYLE_NO_CAPTION;
    if (type == EDIWIN)
        style |= WSTYLE_TOOL_WINDOW | WSTYLE_MAXIMIZE_BOX;
    if (IsTopLevelType(type)) {
        xvt_vobj_set_attr(NULL_WIN, ATTR_WIN_CREATE_TOPLEVEL, 1);
        parent = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    }
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    xvt_vobj_set_attr(task, ATTR_WIN_STYLE_HOOK, style);

    const RCT area = VisibleAreaOf(type);
    if (OutsideArea(KitRect(), area))
        SetDefaultRect(0);
    const auto [caption, bars] = Decoration(kind, flags, style);
    RCT rct = ChildClientFromOuter(caption, KitRect(), bars);
    if (style & WSTYLE_SIZING_FRAME)
        rct = {rct.top + 1, rct.left + 1, rct.bottom - 1, rct.right - 1};
    // Aligned after the frame's pixel is taken off, so that the panels'
    // kit windows share their left edge.
    if (gApplState.InitFinished && IsPanelType(type))
        AlignWithPanelColumn(rct);
    {
        CreatingGuard creating;
        mWin = xvt_win_create(WIN_TYPE(kind), &rct, mTitle, 0, parent, flags | WSF_CHILD, EM_ALL,
                              &ChildWinEventCallback, long(reinterpret_cast<intptr_t>(this)));
        xvt_vobj_set_attr(NULL_WIN, ATTR_WIN_CREATE_TOPLEVEL, 0);
        xvt_vobj_set_attr(task, ATTR_WIN_STYLE_HOOK, 0);
    }
    if (mWin == NULL_WIN) {
        BaseMessage("%s %s", GetStr1(1561), mTitle);
        TraceMsg(0, "Unable to Open Window\n");
        return;
    }
    TraceMsg(1, "Window \"%s\" Created: WINDOW %08lx\n", mTitle, long(reinterpret_cast<intptr_t>(mWin)));
    SetFont();
    xvt_win_set_cursor(mWin, mCursor);
    if (gApplState.InitFinished)
        SettleOpenedWindow(*this);
    if (gApplState.InitFinished && HasWinMenuEntry(type))
        ConstructMenuTree();
}

void CKyxChildWin::Close()
{
    if (mWin == NULL_WIN)
        return;
    {
        CreatingGuard creating;
        SaveRect();
        xvt_vobj_destroy(mWin);
        mWin = NULL_WIN;
    }
    if (gApplState.InitFinished && HasWinMenuEntry(WinType()))
        ConstructMenuTree();
}

void CKyxChildWin::Recreate()
{
    if (mWin == NULL_WIN)
        return;
    xvt_vobj_destroy(mWin);
    mWin = NULL_WIN;
    Open();
    if (mWin != NULL_WIN)
        Place();
}

void CKyxChildWin::Hide()
{
    if (mWin == NULL_WIN)
        return;
    xvt_vobj_set_visible(mWin, false);
    mHidden = 1;
}

void CKyxChildWin::Show()
{
    if (mWin == NULL_WIN)
        return;
    xvt_vobj_set_visible(mWin, true);
    mHidden = 0;
    kit::SetWindowShowState(mWin, kit::ShowState::Normal);
    mIconic = 0;
}

void CKyxChildWin::Activate()
{
    gSubWinMgr.BringToFront(this, 0);
    if (mWin == NULL_WIN)
        return;
    xvt_vobj_raise(mWin);
    xvt_scr_set_focus_vobj(mWin);
}

void CKyxChildWin::SetDefaultRect(int keepSize)
{
    DockDefaultRect(*this, keepSize);
}

void CKyxChildWin::Arrange(CKyxChildWin* changed)
{
    DockArrange(*this, changed);
}

void CKyxChildWin::SetFont()
{
    TraceMsg(2, "SetFont: the window keeps the kit's standard font\n");
}

void CKyxChildWin::Place()
{
    if (mWin == NULL_WIN)
        return;
    RCT outer = KitRect();
    // The graphic window's rectangle reaches one pixel past its window at
    // the top, the right and (unless the editors stand beside it) the
    // left, as SaveRect keeps it: undone here, so that placing and keeping
    // the rectangle give the same place again.
    if (WinType() == GRAFSUBWIN) {
        outer.top += 1;
        outer.right -= 1;
        if (!gSubWinMgr.IsLayoutFlag(2))
            outer.left += 1;
    }
    RCT rct = WinClientFromOuter(mWin, outer);
    xvt_vobj_move(mWin, &rct);
    xvt_dwin_invalidate_rect(mWin, nullptr);
    xvt_vobj_get_outer_rect(mWin, &outer);
    if (WinType() == GRAFSUBWIN) {
        outer.top -= 1;
        outer.right += 1;
        if (!gSubWinMgr.IsLayoutFlag(2))
            outer.left -= 1;
    }
    SetKitRect(outer);
}

void CKyxChildWin::Invalidate()
{
    if (mWin != NULL_WIN)
        xvt_dwin_invalidate_rect(mWin, nullptr);
}

int CKyxChildWin::MoveObjTo(void*, WINDOW, PNT, int)
{
    return 0;
}

int CKyxChildWin::ShowCtlHint(int, PNT)
{
    return 0;
}

void CKyxChildWin::SetTitle(const char* text)
{
    std::snprintf(mTitle, 255, "%s", text ? text : "");
    if (mWin != NULL_WIN) {
        char shown[256];
        std::memcpy(shown, mTitle, sizeof shown);
        xvt_vobj_set_title(mWin, OemUmlautsToAnsi(shown));
    }
    if (HasWinMenuEntry(WinType()))
        ConstructMenuTree();
}

void CKyxChildWin::SaveRect()
{
    if (!gApplState.InitFinished || mWin == NULL_WIN || (gCreatingChildWin && IsDockedType(WinType())))
        return;
    const kit::ShowState state = kit::GetWindowShowState(mWin);
    if (state != kit::ShowState::Normal) {
        mIconic = state == kit::ShowState::Minimised ? 1 : 0;
        return;
    }
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    if (kit::GetWindowShowState(task) == kit::ShowState::Minimised)
        return;
    RCT outer{};
    xvt_vobj_get_outer_rect(mWin, &outer);
    if (WinType() == GRAFSUBWIN) {
        outer.top -= 1;
        outer.right += 1;
        if (!gSubWinMgr.IsLayoutFlag(2))
            outer.left -= 1;
    }
    SetKitRect(outer);
}

void CKyxChildWin::SetCursor(int cursor)
{
    if (cursor != -1)
        mCursor = int16_t(cursor);
    if (mWin != NULL_WIN)
        xvt_win_set_cursor(mWin, mCursor);
}

int CKyxChildWin::ReadWrite(int Write, CBinFile& File, int32_t Version, int OnlyData)
{
    constexpr const char* kCtx = "CKyxChildWin";
    if (Write)
        SaveRect();
    RCT r = KitRect();
    int16_t rec[5] = {int16_t(r.top), int16_t(r.left), int16_t(r.bottom), int16_t(r.right),
                      int16_t(mWin != NULL_WIN || mHad ? 1 : 0)};
    for (int16_t& item : rec)
        if (ReadWriteNum(Write, item, File, kCtx) != 0)
            return -1;
    int32_t dataId = mDataId;
    if (VersionAtLeast(Version, "5.3") && ReadWriteNum(Write, dataId, File, kCtx) != 0)
        return -1;
    if (!Write) {
        SetKitRect({rec[0], rec[1], rec[2], rec[3]});
        if (rec[4] == 1)
            mHad = 1;
        mDataId = dataId;
    }
    TraceMsg(1, "CKyxChildWin::ReadWrite (0x%08lX) %s %2d win = %08lx (Had%d) %24s", long(reinterpret_cast<intptr_t>(this)),
             Write ? "Write" : "Read", WinType(), long(reinterpret_cast<intptr_t>(mWin)), mHad, mTitle);
    TraceMsg(1, "rct left = %d, top = %d, right = %d, bottom = %d\n", int(mRect.left), int(mRect.top),
             int(mRect.right), int(mRect.bottom));
    if (ReadWriteOwn(Write, File, Version) != 0)
        return -1;
    if (OnlyData)
        return 0;
    if (IsBarType(WinType()))
        SetDefaultRect(0);
    else if (!Write && gApplState.InitFinished)
        SetDefaultRect(1);
    return 0;
}
