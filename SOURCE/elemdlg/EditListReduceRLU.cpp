// The proposal list of an edit field. The list control is looked up afresh
// on every call, so that a closed dialog or a destroyed list gives null,
// never a stale handle. A timer 300 ms after the last change of the text
// fills the list; the same tick, after the field lost the focus, closes it
// unless the focus went into the list (the list takes the focus after the
// field gave it up, so the field's own report comes too early to tell).
#include "SOURCE/elemdlg/EditListReduceRLU.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/editor/EditListProposals.h"
#include "SOURCE/elemdlg/RecentSearchStrings.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Timer.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"

#include <vector>

namespace {
constexpr int kDefaultListCtlId = 777;
constexpr long kFilterDelay = 300;
constexpr int kListHeight = 200;
constexpr int kExtraWidth = 200;
// A catalogue value's description, behind its tab, starts here.
constexpr int kListTabStop = 150;
constexpr int kCtlOk = 1;
constexpr int kCtlApply = 50;

std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(UpperCp1252(static_cast<unsigned char>(c)));
    return text;
}

bool Contains(const std::string& upperText, const std::string& part)
{
    return part.empty() || Upper(upperText).find(part) != std::string::npos;
}
} // namespace

CEditListReduceRLU::CEditListReduceRLU(int listCtlId)
    : mListCtlId(listCtlId != 0 ? listCtlId : kDefaultListCtlId), mRecent(&RecentSearchStrings())
{
}

CEditListReduceRLU::CEditListReduceRLU(int editId, int listCtlId, std::vector<std::string>* recent)
    : mEditId(editId), mListCtlId(listCtlId != 0 ? listCtlId : kDefaultListCtlId),
      mRecent(recent ? recent : &RecentSearchStrings())
{
}

CEditListReduceRLU::~CEditListReduceRLU()
{
    StopTimer();
    mMagic = 0;
}

WINDOW CEditListReduceRLU::Owner() const
{
    WINDOW win = mListWin;
    if (win == NULL_WIN)
        win = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    return win != NULL_WIN && xvt_vobj_is_valid(win) ? win : NULL_WIN;
}

WINDOW CEditListReduceRLU::ListCtl() const
{
    const WINDOW win = Owner();
    return win == NULL_WIN ? NULL_WIN : xvt_win_get_ctl(win, mListCtlId);
}

WINDOW CEditListReduceRLU::EditCtl() const
{
    return mDlg != NULL_WIN && xvt_vobj_is_valid(mDlg) ? xvt_win_get_ctl(mDlg, mEditId) : NULL_WIN;
}

std::string CEditListReduceRLU::EditText(bool upper) const
{
    const WINDOW edit = EditCtl();
    std::string text = edit == NULL_WIN ? std::string() : CtlText(edit);
    if (text.size() > 511)
        text.resize(511);
    return upper ? Upper(text) : text;
}

std::string CEditListReduceRLU::ProposalToText(std::string_view line) const
{
    return std::string(line.substr(0, line.find('\t')));
}

void CEditListReduceRLU::AddRecent(std::string_view text)
{
    AddRecentString(*mRecent, text);
}

int CEditListReduceRLU::Refill()
{
    const WINDOW list = ListCtl();
    if (list == NULL_WIN)
        return 0;
    const std::string text = EditText(true);
    xvt_list_clear(list);
    int added = 0;
    for (auto it = mRecent->rbegin(); it != mRecent->rend(); ++it) {
        if (!Contains(*it, text))
            continue;
        std::vector<char> shown(it->begin(), it->end());
        shown.push_back('\0');
        OemUmlautsToAnsi(shown.data());
        (void)xvt_list_add(list, -1, shown.data());
        added = 1;
    }
    return added;
}

bool CEditListReduceRLU::IsListShown() const
{
    const WINDOW list = ListCtl();
    return list != NULL_WIN && xvt_vobj_is_visible(list);
}

// A list of our own opens below the field, 200 wider than it.
void CEditListReduceRLU::ShowList()
{
    if (const WINDOW list = ListCtl()) {
        xvt_vobj_set_visible(list, true);
        kit::SetProposalKeys(list, true);
        return;
    }
    const WINDOW edit = EditCtl();
    const WINDOW owner = Owner();
    if (edit == NULL_WIN || owner == NULL_WIN)
        return;
    RCT at{};
    xvt_vobj_get_outer_rect(edit, &at);
    PNT corners[2] = {{at.top, at.left}, {at.bottom, at.right}};
    xvt_vobj_translate_points(xvt_vobj_get_parent(edit), owner, corners, 2);
    const RCT rct{corners[1].v, corners[0].h, corners[1].v + kListHeight, corners[1].h + kExtraWidth};
    if (const WINDOW list = xvt_ctl_create(WC_LBOX, &rct, "", owner, 0, mListCtlId)) {
        kit::SetListTabStop(list, kListTabStop);
        kit::SetProposalKeys(list, true);
    }
}

void CEditListReduceRLU::HideList()
{
    const WINDOW list = ListCtl();
    if (list == NULL_WIN)
        return;
    if (mListCtlId == kDefaultListCtlId)
        xvt_vobj_destroy(list);
    else
        xvt_vobj_set_visible(list, false);
}

void CEditListReduceRLU::Accept()
{
    HideList();
    if (const WINDOW edit = EditCtl()) {
        mGuard = true;
        xvt_scr_set_focus_vobj(edit);
        mGuard = false;
    }
    (void)Run();
}

void CEditListReduceRLU::StartTimer()
{
    StopTimer();
    mTimer = xvt_timer_create(mDlg, kFilterDelay);
    if (mTimer == XVT_TIMER_ERROR)
        AssertFailed("filterTimer != XVT_TIMER_ERROR", __FILE__, __LINE__);
}

void CEditListReduceRLU::StopTimer()
{
    if (mTimer != -1)
        xvt_timer_destroy(mTimer);
    mTimer = -1;
}

void CEditListReduceRLU::SetEditGuarded(const std::string& text)
{
    const WINDOW edit = EditCtl();
    if (edit == NULL_WIN)
        return;
    mGuard = true;
    xvt_vobj_set_title(edit, text.c_str());
    mLastText = text;
    mGuard = false;
}

void CEditListReduceRLU::OnTimer()
{
    StopTimer();
    const WINDOW focus = xvt_scr_get_focus_vobj();
    const WINDOW list = ListCtl();
    if (focus != EditCtl() || focus == NULL_WIN) {
        if (list != NULL_WIN && focus != list)
            HideList();
        return;
    }
    if (!IsListShown()) {
        if (mRecent->empty() && !HasProposals())
            return;
        ShowList();
    }
    (void)Refill();
    const WINDOW shown = ListCtl();
    if (shown != NULL_WIN && mListCtlId != kDefaultListCtlId && xvt_list_count_all(shown) == 0)
        HideList();
}

// A line chosen in the list goes into the field; a double click also
// accepts it.
void CEditListReduceRLU::TakeListLine(bool accept)
{
    const WINDOW list = ListCtl();
    const int sel = list == NULL_WIN ? -1 : xvt_list_get_sel_index(list);
    char line[512] = {};
    if (sel < 0 || !xvt_list_get_elt(list, sel, line, sizeof line))
        return;
    if (std::string_view(line).find_first_not_of(" \t") == std::string_view::npos)
        return;
    std::string text = ProposalToText(line);
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    OemUmlautsToAnsi(buf.data());
    SetEditGuarded(buf.data());
    if (accept)
        Accept();
}

void CEditListReduceRLU::OnControl(const EVENT* ev)
{
    const int id = ev->v.ctl.id;
    if (id == mListCtlId) {
        TakeListLine(ev->v.ctl.ci.v.lbox.dbl_click != 0);
        return;
    }
    if (id == kCtlOk || id == kCtlApply) {
        AddRecent(EditText(false));
        return;
    }
    if (id != mEditId || mGuard)
        return;
    const auto& edit = ev->v.ctl.ci.v.edit;
    if (edit.focus_change) {
        // Gained: the whole text selected; lost: the next tick decides.
        if (edit.active && !IsListShown()) {
            const std::string text = EditText(false);
            xvt_ctl_set_text_sel(EditCtl(), 0, int(text.size()));
        } else if (!edit.active && IsListShown()) {
            StartTimer();
        }
        return;
    }
    const std::string text = EditText(false);
    if (text != mLastText) {
        mLastText = text;
        StartTimer();
    }
}

long CEditListReduceRLU::OnChar(short key)
{
    const WINDOW focus = xvt_scr_get_focus_vobj();
    const WINDOW edit = EditCtl();
    const WINDOW list = ListCtl();
    if (focus == NULL_WIN)
        return 0;
    if (focus == edit) {
        if (key == K_DOWN) {
            if (!IsListShown()) {
                ShowList();
                (void)Refill();
            }
            if (const WINDOW shown = ListCtl()) {
                mGuard = true;
                xvt_scr_set_focus_vobj(shown);
                xvt_list_set_sel(shown, 0, true);
                mGuard = false;
            }
            return 1;
        }
        if (!IsListShown())
            return 0;
        if (key == K_ENTER)
            Accept();
        else if (key == K_ESC)
            HideList();
        return key == K_ENTER || key == K_ESC ? 1 : 0;
    }
    if (focus != list || list == NULL_WIN)
        return 0;
    if (key == K_ENTER) {
        TakeListLine(true);
        return 1;
    }
    if (key == K_ESC || key == K_UP) {
        if (key == K_ESC)
            HideList();
        mGuard = true;
        xvt_scr_set_focus_vobj(edit);
        xvt_ctl_set_text_sel(edit, 0, int(EditText(false).size()));
        mGuard = false;
        return 1;
    }
    return 0;
}

long CEditListReduceRLU::EventHandler(EVENT* ev, WINDOW dlg)
{
    mDlg = dlg;
    switch (ev->type) {
    case E_CREATE:
        StopTimer();
        mLastText.clear();
        kit::SetProposalKeys(EditCtl(), true);
        return 0;
    case E_CONTROL:
        OnControl(ev);
        return 0;
    case E_CHAR:
        return OnChar(ev->v.chr.ch);
    case E_TIMER:
        if (ev->v.timer.id == mTimer)
            OnTimer();
        return 0;
    case E_DESTROY:
    case E_CLOSE:
        StopTimer();
        return 0;
    default: return 0;
    }
}
