// The network-parameter pages (dialog 310). The record as it was when the
// dialog opened is kept aside, so that Cancel puts it back whatever pages
// were visited; every page switch first stores the page that is left.
#include "SOURCE/elemdlg/NetParamPages.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/conflists/DlgCtls.h"
#include "SOURCE/dialogs/ParamDlg.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/dialogs/ViewRefresh.h"
#include "SOURCE/editor/EditListProposals.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/DefaultFldDef.h"
#include "SOURCE/tables/GenDbAccess.h"
#include "SOURCE/views/HintWindow.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

using dlgctl::Ctl;
using dlgctl::Enable;
using dlgctl::Show;

constexpr int kDialog = 310;
constexpr int kHelp = 10546;
constexpr int kParamMngr = 12;
constexpr int kCtlGroups = 6100;
constexpr int kCtlCheck = 5000;
constexpr int kCtlTitle = 11000;
constexpr int kCtlEdit = 10000;
constexpr int kCtlUnit = 13000;
constexpr int kCtlInfo = 9000;
constexpr int kCtlPageLine = 80;
constexpr int kCtlPrev = 100;
constexpr int kCtlNext = 101;
constexpr int kTxtLogical = 107;
constexpr int kTxtPage = 3563;
constexpr int kTxtUngrouped = 3730;
constexpr int kSlotBox = 0;
constexpr int kSlotField = 1;

CFldListPages* sPages = nullptr;

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return UpperCp1252(static_cast<unsigned char>(x)) == UpperCp1252(static_cast<unsigned char>(y));
           });
}

std::string Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A field is a check box when its unit is the yes/no unit.
bool IsCheckBox(const OneObjFld& d)
{
    return EqualNoCase(std::string_view(d.Unit, strnlen(d.Unit, sizeof d.Unit)), GetStr1(kTxtLogical));
}

bool ByTitle(CKyxDbObj* t, int16_t a, int16_t b)
{
    const OneObjFld* da = t->FldDesc(a);
    const OneObjFld* db = t->FldDesc(b);
    const std::string_view ta = da ? da->Text : "";
    const std::string_view tb = db ? db->Text : "";
    const size_t n = std::min(ta.size(), tb.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = UpperCp1252(static_cast<unsigned char>(ta[i]));
        const int cb = UpperCp1252(static_cast<unsigned char>(tb[i]));
        if (ca != cb)
            return ca < cb;
    }
    return ta.size() < tb.size();
}

long PagesHandler(WINDOW dlg, EVENT* ev)
{
    if (!sPages)
        return 0;
    switch (ev->type) {
    case E_CREATE:
        (void)sPages->Build(dlg);
        break;
    case E_CLOSE: (void)sPages->OnControl(dlg, CTL_CANCEL); break;
    case E_CONTROL: (void)sPages->OnControl(dlg, ev->v.ctl.id); break;
    default: break;
    }
    return 0;
}

} // namespace

CKyxDbObj* CFldListPages::Table() const
{
    return dynamic_cast<CKyxDbObj*>(mAccess.DB());
}

std::string CFldListPages::GroupName(const CNParmGroup& g) const
{
    std::string name;
    if (g.mGroupNo == 0) {
        name = GetStr1(kTxtUngrouped);
    } else if (const CElementDesc* desc = gElementMngr ? GetElementDesc(kParamMngr) : nullptr) {
        name = desc->GroupName(g.mGroupNo);
        for (const std::string_view cut : {"[ ", "[", "]"})
            for (size_t at = name.find(cut); at != std::string::npos; at = name.find(cut))
                name.erase(at, cut.size());
        name = Trimmed(name);
    }
    char count[32];
    std::snprintf(count, sizeof count, " (%d)", g.mCount);
    return name + count;
}

// Non-empty groups 1 .. 24 move to the front in ascending order; the
// fields without group follow them.
void CFldListPages::Compact()
{
    CNParmGroup ungrouped = std::move(mGroups[0]);
    int next = 0;
    for (int g = 1; g <= MAXFLDLISTGROUPCOUNT; ++g)
        if (mGroups[size_t(g)].mCount > 0) {
            CNParmGroup moved = std::move(mGroups[size_t(g)]);
            mGroups[size_t(g)].Clear();
            mGroups[size_t(next++)] = std::move(moved);
        }
    for (int g = next; g <= MAXFLDLISTGROUPCOUNT; ++g)
        mGroups[size_t(g)].Clear();
    mGroups[size_t(next)] = std::move(ungrouped);
}

int CFldListPages::Build(WINDOW dlg)
{
    CKyxDbObj* t = Table();
    if (!t)
        return -1;
    (void)mAccess.SaveState();
    (void)SaveViewStateBeforeDlog();
    for (int g = 0; g <= MAXFLDLISTGROUPCOUNT; ++g) {
        mGroups[size_t(g)].Clear();
        mGroups[size_t(g)].mGroupNo = g;
    }
    mGroupCount = 0;
    mCurGroup = -1;
    for (int16_t f = 1; f <= t->FldCount(); ++f) {
        const OneObjFld* d = t->FldDesc(f);
        if (!d || (d->Flags & FLDDATESTAMP))
            continue;
        if (d->DispGroup > MAXFLDLISTGROUPCOUNT) {
            AssertFailed("Group <= MAXFLDLISTGROUPCOUNT", __FILE__, __LINE__);
            return -1;
        }
        mGroups[d->DispGroup].Add(f);
    }
    Compact();
    const WINDOW list = Ctl(dlg, kCtlGroups);
    if (list)
        xvt_list_clear(list);
    for (CNParmGroup& g : mGroups) {
        if (g.mCount == 0)
            break;
        std::sort(g.mFlds.begin(), g.mFlds.end(), [t](int16_t a, int16_t b) { return ByTitle(t, a, b); });
        ++mGroupCount;
        if (list) {
            std::string line = GroupName(g);
            (void)xvt_list_add(list, -1, OemUmlautsToAnsi(line.data()));
        }
    }
    if (list && mGroupCount > 0)
        xvt_list_set_sel(list, 0, true);
    return ShowPage(dlg, 0, 0);
}

void CFldListPages::ShowSlot(WINDOW dlg, int i, int16_t fld)
{
    CKyxDbObj* t = Table();
    const OneObjFld* d = fld > 0 && t ? t->FldDesc(fld) : nullptr;
    const bool check = d && IsCheckBox(*d);
    Show(dlg, kCtlCheck + i, d && check);
    for (const int id : {kCtlTitle, kCtlEdit, kCtlUnit})
        Show(dlg, id + i, d && !check);
    const char* info = d ? t->FldInfoText(fld) : nullptr;
    Show(dlg, kCtlInfo + i, info && *info);
    if (!d) {
        mSlots[size_t(i)] = Slot{};
        return;
    }
    const bool editable = t->FldIsEditable(fld) && !(d->Origin & (FLDORIGIN_CALC | FLDORIGIN_CALCXREF));
    if (check) {
        const WINDOW c = Ctl(dlg, kCtlCheck + i);
        if (c) {
            SetCtlText(c, d->Text);
            xvt_ctl_set_checked(c, t->GetBoolFld(fld) != 0);
        }
        Enable(dlg, kCtlCheck + i, editable);
        mSlots[size_t(i)] = Slot{kCtlCheck + i, kSlotBox, fld};
        return;
    }
    char text[256] = {};
    if (const WINDOW c = Ctl(dlg, kCtlTitle + i))
        SetCtlText(c, d->Text);
    if (const WINDOW c = Ctl(dlg, kCtlUnit + i))
        SetCtlText(c, std::string(d->Unit, strnlen(d->Unit, sizeof d->Unit)));
    if (const WINDOW c = Ctl(dlg, kCtlEdit + i)) {
        SetCtlText(c, Trimmed(t->GetText(fld, text)));
        LimitEditToDbFld(c, t, fld);
        kit::SetCtlRightAligned(c, t->FldIsNum(fld, 0) != 0);
    }
    Enable(dlg, kCtlEdit + i, editable);
    mSlots[size_t(i)] = Slot{kCtlEdit + i, kSlotField, fld};
}

int CFldListPages::ShowPage(WINDOW dlg, int Group, int Page)
{
    const char* refused = Group < 0                       ? "Group >= 0"
                          : Group > MAXFLDLISTGROUPCOUNT  ? "Group <= MAXFLDLISTGROUPCOUNT"
                          : Page < 0                      ? "Page >= 0"
                          : Page >= mGroups[size_t(Group)].PageCount() ? "Page < mGroups[Group].PageCount()"
                                                                        : nullptr;
    if (refused) {
        AssertFailed(refused, __FILE__, __LINE__);
        return -1;
    }
    CNParmGroup& g = mGroups[size_t(Group)];
    if (mCurGroup >= 0)
        StorePage(dlg);
    if (g.mCount == 0)
        return 0;
    for (int i = 0; i < NPARM_FLDSPERPAGE; ++i) {
        const int k = Page * NPARM_FLDSPERPAGE + i;
        ShowSlot(dlg, i, k < g.mCount ? g.mFlds[size_t(k)] : int16_t(0));
    }
    mCurGroup = Group;
    g.mPage = Page;
    Enable(dlg, kCtlPrev, Page > 0);
    Enable(dlg, kCtlNext, Page < g.PageCount() - 1);
    if (const WINDOW c = Ctl(dlg, kCtlPageLine)) {
        char line[128];
        std::snprintf(line, sizeof line, GetStr1(kTxtPage), Page + 1, g.PageCount());
        SetCtlText(c, line);
    }
    return 0;
}

void CFldListPages::StorePage(WINDOW dlg)
{
    CKyxDbObj* t = Table();
    if (!t)
        return;
    for (const Slot& s : mSlots) {
        if (s.Fld == 0)
            break;
        const WINDOW c = Ctl(dlg, s.CtlId);
        if (!c)
            continue;
        if (s.Kind == kSlotField)
            t->PutText(s.Fld, CtlText(c).c_str());
        else
            t->SetBoolFld(s.Fld, xvt_ctl_is_checked(c) ? 1 : 0);
    }
}

int CFldListPages::OnControl(WINDOW dlg, int id)
{
    const CNParmGroup* cur = mCurGroup >= 0 ? &mGroups[size_t(mCurGroup)] : nullptr;
    if ((id == kCtlPrev || id == kCtlNext) && cur) {
        (void)ShowPage(dlg, mCurGroup, cur->mPage + (id == kCtlNext ? 1 : -1));
    } else if (id == kCtlGroups) {
        const int sel = xvt_list_get_sel_index(Ctl(dlg, kCtlGroups));
        if (sel >= 0 && sel < mGroupCount)
            (void)ShowPage(dlg, sel, mGroups[size_t(sel)].mPage);
    } else if (id >= kCtlCheck && id < kCtlCheck + NPARM_FLDSPERPAGE) {
        if (const WINDOW c = Ctl(dlg, id))
            xvt_ctl_set_checked(c, !xvt_ctl_is_checked(c));
    } else if (id >= kCtlInfo && id < kCtlInfo + NPARM_FLDSPERPAGE) {
        const Slot& s = mSlots[size_t(id - kCtlInfo)];
        const char* info = s.Fld > 0 && Table() ? Table()->FldInfoText(s.Fld) : nullptr;
        RCT r{};
        if (info && Ctl(dlg, id)) {
            xvt_vobj_get_outer_rect(Ctl(dlg, id), &r);
            StartHint(dlg, PNT{r.bottom, r.right}, 0, nullptr, info, 0);
        }
    } else if (id == CTL_OK) {
        StorePage(dlg);
        // A record that could not be written keeps the dialog open.
        if (mAccess.WriteCurRec() != 0) {
            TraceMsg(0, "The network parameters could not be written\n");
            return 0;
        }
        mAccess.FreeState();
        EndParamDlg(dlg, CTL_OK);
        return 1;
    } else if (id == CTL_CANCEL) {
        (void)mAccess.RestoreState();
        mAccess.FreeState();
        EndParamDlg(dlg, CTL_CANCEL);
        return 2;
    } else if (id == CTL_HELP) {
        ShowHelpWithContext(kHelp);
    }
    return 0;
}

int ShowNetParamPages(CGenDbAccess& access)
{
    CFldListPages pages(access);
    CFldListPages* const saved = sPages;
    sPages = &pages;
    const int result = RunParamDlg(NULL_WIN, kDialog, PagesHandler, nullptr, kHelp);
    sPages = saved;
    // A dialog that closed without OK or Cancel leaves the record as it was.
    if (access.HasSafeData()) {
        (void)access.RestoreState();
        access.FreeState();
    }
    return result;
}

int RunNetParamPages(int)
{
    CParamHolder* holder = ParamHolder();
    if (!holder || !holder->DB()) {
        TraceMsg(0, "RunNetParamPages: no network-parameter table is open\n");
        return -1;
    }
    CGenDbAccess access(holder->DB());
    return ShowNetParamPages(access);
}
