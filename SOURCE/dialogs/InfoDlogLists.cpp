// The field-list editor's lists: the shown type's fields and working
// lists, adding, removing, filling and moving their entries, and the state
// of buttons and information texts that follows every change.
#include "SOURCE/dialogs/InfoDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ObjTypeList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CFldArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/DefaultFldDef.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <string>

namespace {

// Captions of 6500: adds go to the editor list, or to the element-data list.
constexpr int kTxtAddsToEdi = 1577;
constexpr int kTxtAddsToFach = 1578;
// Information on the selected field: its display name, its calculation
// and required flags, its unit and its table column.
constexpr int kTxtInfoField = 3724;
constexpr int kTxtInfoCalcIn = 3725;
constexpr int kTxtInfoCalcOut = 3726;
constexpr int kTxtInfoCalcAny = 3727;
constexpr int kTxtInfoUnit = 3728;
constexpr int kTxtInfoRequired = 3729;
constexpr int kTxtInfoColumn = 1979;
// The types of the list in mode 0: those with an open table and the
// editor's free table.
constexpr uint32_t kAllTypesFlags = OTL_OPEN_TABLE | OTL_FREE_TABLE;

// The default working list of a table: the fields its definitions show.
// An editor list whose definitions show no field holds every field of the
// table, as the table's own editor list does when it opens empty, so that
// the editor never loses all its columns.
void FillDefaultWorkList(CKyxDbObj* T, bool Editor, CFldArr* L)
{
    CKyxDbObj::FillFldList(T, Editor ? 1 : 0, L, nullptr, 0);
    if (Editor && L->Count(0) == 0)
        (void)L->FillFromDB(-1);
}

std::string FormatInfoText(int TextNo, const char* Arg)
{
    char Buffer[512];
    std::snprintf(Buffer, sizeof Buffer, GetStr1(TextNo), Arg);
    return Buffer;
}

// The program's text for a control (umlauts of the Windows code page).
std::string InfoTextForCtl(const char* Text)
{
    std::string s = Text ? Text : "";
    OemUmlautsToAnsi(s.data());
    return s;
}

void SetInfoCtlTitle(WINDOW win, int Id, const std::string& Text)
{
    if (const WINDOW Ctl = xvt_win_get_ctl(win, Id))
        xvt_vobj_set_title(Ctl, Text.c_str());
}

bool ListHasMissingFlds(CFldArr* L, CKyxDbObj* T)
{
    if (!L || !T || !T->HasFile())
        return false;
    (void)L->ResolveAll();
    for (int Pos = 0; Pos < L->Count(1); ++Pos)
        if (const CFldRef* R = L->RawEntry(Pos); R && R->FldNo() <= 0)
            return true;
    return false;
}

} // namespace

int CInfoDlog::ExclMask(WINDOW win) const
{
    const WINDOW Box = xvt_win_get_ctl(win, CTL_SHOW_XREFS);
    return Box && xvt_ctl_is_checked(Box) ? 0 : FLDORIGIN_XREF;
}

int CInfoDlog::AnyMissing() const
{
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i)
        if (ListHasMissingFlds(WorkList(Which::Fach, i), Table(i)) ||
            ListHasMissingFlds(WorkList(Which::Edi, i), Table(i)))
            return 1;
    return 0;
}

void CInfoDlog::FillFields(WINDOW win, const char* Filter)
{
    FillFldListForMngr(xvt_win_get_ctl(win, CTL_FIELDS), gDlgData.CurObjNo, -1, 0, uint32_t(ExclMask(win)), Filter);
}

void CInfoDlog::FillWorkList(WINDOW win, Which W)
{
    const int Id = W == Which::Edi ? CTL_EDI_LIST : CTL_FACH_LIST;
    FillListFromFldArr(xvt_win_get_ctl(win, Id), Table(gDlgData.CurObjNo), WorkList(W, gDlgData.CurObjNo));
}

void CInfoDlog::ShowType(WINDOW win, int Creating)
{
    const WINDOW Fields = xvt_win_get_ctl(win, CTL_FIELDS);
    if (Creating) {
        for (int Id : {CTL_FIELDS, CTL_FACH_LIST, CTL_EDI_LIST})
            kit::SetListMultiSel(xvt_win_get_ctl(win, Id), true);
        FillObjTypeList(xvt_win_get_ctl(win, CTL_TYPES), gDlgData.CurObjNo, Mode() == 0 ? kAllTypesFlags : 0);
        mAddTarget = Mode() >= 0 ? Which::Edi : Which::Fach;
        ShowCtls(win, Mode() >= 0, {CTL_TYPES});
        xvt_scr_set_focus_vobj(Fields);
    }
    mShownType = gDlgData.CurObjNo;
    FillFields(win, nullptr);
    FillWorkList(win, Which::Fach);
    FillWorkList(win, Which::Edi);
    const int Lines = xvt_list_count_all(Fields);
    if (Lines > 0)
        xvt_list_set_sel(Fields, Lines >= 2 ? 1 : 0, true);
    kit::SetListTopIndex(Fields, 0);
    EnableCtls(win, AnyMissing(), {CTL_REMOVE_MISSING});
}

void CInfoDlog::ListEvent(WINDOW win, Which W, int Offset, const EVENT* ev)
{
    CFldArr* L = WorkList(W, gDlgData.CurObjNo);
    CKyxDbObj* T = Table(gDlgData.CurObjNo);
    switch (Offset) {
    case 0:
        if (ev->v.ctl.ci.v.lbox.dbl_click)
            RemoveSelected(win, W);
        return;
    case BTN_ADD:
        mAddTarget = W;
        AddSelected(win);
        return;
    case BTN_REMOVE:
        RemoveSelected(win, W);
        xvt_scr_set_focus_vobj(xvt_win_get_ctl(win, CTL_OK));
        return;
    case BTN_UP:
    case BTN_DOWN:
        MoveSelected(win, W, Offset == BTN_UP ? -1 : 1);
        return;
    default:
        break;
    }
    if (!L || !T)
        return;
    if (Offset == BTN_ALL)
        (void)L->FillFromDB(ExclMask(win));
    else if (Offset == BTN_CLEAR)
        L->Clear();
    else if (Offset == BTN_DEFAULTS)
        FillDefaultWorkList(T, W == Which::Edi, L);
    FillWorkList(win, W);
}

void CInfoDlog::AddSelected(WINDOW win)
{
    CFldArr* L = WorkList(mAddTarget, gDlgData.CurObjNo);
    CKyxDbObj* T = Table(gDlgData.CurObjNo);
    const WINDOW Fields = xvt_win_get_ctl(win, CTL_FIELDS);
    const WINDOW Target = xvt_win_get_ctl(win, mAddTarget == Which::Edi ? CTL_EDI_LIST : CTL_FACH_LIST);
    if (!L || !T || !Fields)
        return;
    // Captions, separators and entries that are no column of the table
    // add nothing.
    for (int Line = 0; Line < xvt_list_count_all(Fields); ++Line) {
        if (!kit::IsListLineSelected(Fields, Line))
            continue;
        const int No = GetFldListFldNo(Fields, Line);
        if (No <= 0 || No > T->FldCount() || L->Insert(int16_t(No), -1) < 0)
            continue;
        xvt_list_add(Target, -1, InfoTextForCtl(T->FldDesc(int16_t(No))->Text).c_str());
    }
}

void CInfoDlog::RemoveSelected(WINDOW win, Which W)
{
    const int Id = W == Which::Edi ? CTL_EDI_LIST : CTL_FACH_LIST;
    const WINDOW Ctl = xvt_win_get_ctl(win, Id);
    CFldArr* L = WorkList(W, gDlgData.CurObjNo);
    if (!Ctl) {
        InternalError("Unable to read Listentry", Id, __FILE__, __LINE__);
        return;
    }
    if (!L)
        return;
    int Removed = 0;
    for (int Line = 0; Line < xvt_list_count_all(Ctl); ++Line)
        if (kit::IsListLineSelected(Ctl, Line) && L->DeleteIndex(Line - Removed, 1) == 0)
            ++Removed;
    FillWorkList(win, W);
}

void CInfoDlog::MoveSelected(WINDOW win, Which W, int Step)
{
    const WINDOW Ctl = xvt_win_get_ctl(win, W == Which::Edi ? CTL_EDI_LIST : CTL_FACH_LIST);
    CFldArr* L = WorkList(W, gDlgData.CurObjNo);
    const int Sel = xvt_list_get_sel_index(Ctl);
    const int To = Sel + Step;
    if (!L || kit::ListSelCount(Ctl) != 1 || To < 0 || To >= xvt_list_count_all(Ctl))
        return;
    if (L->SwapEntries(Sel, To) != 0)
        return;
    FillWorkList(win, W);
    xvt_list_set_sel(Ctl, To, true);
}

// Only lists of open tables can tell a missing field from one that is not
// resolved yet; the others stay as they are.
void CInfoDlog::RemoveMissing(WINDOW win)
{
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i)
        for (Which W : {Which::Fach, Which::Edi})
            if (CFldArr* L = WorkList(W, i); L && Table(i) && Table(i)->HasFile()) {
                (void)L->ResolveAll();
                L->RemoveUnresolved();
            }
    FillWorkList(win, Which::Fach);
    FillWorkList(win, Which::Edi);
    EnableCtls(win, AnyMissing(), {CTL_REMOVE_MISSING});
}

void CInfoDlog::AllDefaults(WINDOW win)
{
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxDbObj* T = Table(i);
        if (!T || !T->HasFile())
            continue;
        if (CFldArr* L = WorkList(Which::Fach, i))
            FillDefaultWorkList(T, false, L);
        if (CFldArr* L = WorkList(Which::Edi, i))
            FillDefaultWorkList(T, true, L);
    }
    FillWorkList(win, Which::Fach);
    FillWorkList(win, Which::Edi);
}

void CInfoDlog::UpdateCtls(WINDOW win)
{
    const int Type = gDlgData.CurObjNo;
    const bool FieldSel = kit::ListSelCount(xvt_win_get_ctl(win, CTL_FIELDS)) > 0;
    EnableCtls(win, FieldSel && WorkList(Which::Fach, Type), {CTL_FACH_LIST + BTN_ADD});
    EnableCtls(win, FieldSel && WorkList(Which::Edi, Type), {CTL_EDI_LIST + BTN_ADD});
    for (int List : {CTL_FACH_LIST, CTL_EDI_LIST}) {
        const WINDOW Ctl = xvt_win_get_ctl(win, List);
        const int Selected = kit::ListSelCount(Ctl);
        const int Sel = xvt_list_get_sel_index(Ctl);
        EnableCtls(win, Selected > 0, {List + BTN_REMOVE});
        EnableCtls(win, Selected == 1 && Sel > 0, {List + BTN_UP});
        EnableCtls(win, Selected == 1 && Sel < xvt_list_count_all(Ctl) - 1, {List + BTN_DOWN});
    }
    SetInfoCtlTitle(win, CTL_CAPTION, GetStr1(mAddTarget == Which::Edi ? kTxtAddsToEdi : kTxtAddsToFach));
    ShowFieldInfo(win);
    const int M = Mode();
    ShowCtls(win, M <= 0, {6000, 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6010});
    ShowCtls(win, M >= 0, {6200, 6201, 6202, 6203, 6204, 6205, 6206, 6207, 6210});
    ShowCtls(win, M == 0, {CTL_LAYERS, CTL_ALL_DEFAULTS});
}

void CInfoDlog::ShowFieldInfo(WINDOW win)
{
    for (int Id : {CTL_INFO1, CTL_INFO2, CTL_INFO3})
        SetInfoCtlTitle(win, Id, "");
    const WINDOW Fields = xvt_win_get_ctl(win, CTL_FIELDS);
    CKyxDbObj* T = Table(gDlgData.CurObjNo);
    if (!T || kit::ListSelCount(Fields) != 1)
        return;
    const int No = GetFldListSelFldNo(Fields);
    const OneObjFld* D = No > 0 && No <= T->FldCount() ? T->FldDesc(int16_t(No)) : nullptr;
    if (!D)
        return;
    SetInfoCtlTitle(win, CTL_INFO1, FormatInfoText(kTxtInfoField, InfoTextForCtl(D->Text).c_str()));
    SetInfoCtlTitle(win, CTL_INFO2, InfoTextForCtl(T->FldInfoText(int16_t(No))));
    std::string Flags;
    const auto Add = [&Flags](const std::string& Piece) {
        Flags += Flags.empty() ? Piece : ", " + Piece;
    };
    for (auto [Flag, Text] : {std::pair{FLDCALCIN, kTxtInfoCalcIn}, std::pair{FLDCALCOUT, kTxtInfoCalcOut},
                              std::pair{FLDCALCANY, kTxtInfoCalcAny}, std::pair{FLDREQUIRED, kTxtInfoRequired}})
        if (D->Flags & Flag)
            Add(GetStr1(Text));
    if (D->Unit[0])
        Add(FormatInfoText(kTxtInfoUnit, InfoTextForCtl(D->Unit).c_str()));
    Add(FormatInfoText(kTxtInfoColumn, InfoTextForCtl(T->FldName(int16_t(No))).c_str()));
    SetInfoCtlTitle(win, CTL_INFO3, Flags);
}
