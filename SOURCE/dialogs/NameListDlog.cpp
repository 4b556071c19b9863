// The selection dialog over a name list and the check-list dialog.
#include "SOURCE/dialogs/NameListDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/shell/OwnerLists.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <strings.h>

namespace {

constexpr const char* kSrc = "KYXDGLST";

// What the selection dialog works on while it is open.
struct SelectData {
    NameList* Names = nullptr;
    TagList* Tags = nullptr;
    int32_t Result = 0;
};

struct CheckListData {
    const NameList* Names = nullptr;
    std::vector<int32_t>* States = nullptr;
    const char* Title = "";
};

// The dialogs open now (each runs modally, one at a time).
WINDOW sSelectWin = NULL_WIN;
WINDOW sCheckListWin = NULL_WIN;

template <class T> T* DataOf(WINDOW Win)
{
    auto* Data = reinterpret_cast<T*>(xvt_vobj_get_data(Win));
    if (!Data)
        AssertFailed("p", kSrc, __LINE__);
    return Data;
}

WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

// The part of the selected line behind its first tab into the description.
void ShowDescription(WINDOW Win)
{
    const WINDOW List = Ctl(Win, NLDLG_LIST);
    char Line[256] = {};
    const int Sel = xvt_list_get_sel_index(List);
    const char* Tab = Sel >= 0 && xvt_list_get_elt(List, Sel, Line, sizeof Line) ? std::strchr(Line, '\t') : nullptr;
    xvt_vobj_set_title(Ctl(Win, NLDLG_DESCRIPTION), Tab ? Tab + 1 : "");
}

void CloseSelect(WINDOW Win, int Code)
{
    gDlgData.Result = Code;
    xvt_vobj_destroy(Win);
    SetListFilter("");
}

void FilterChanged(WINDOW Win, SelectData& D)
{
    char Text[256] = {};
    xvt_vobj_get_title(Ctl(Win, NLDLG_FILTER), Text, sizeof Text);
    AnsiUmlautsToOem(Text);
    const std::string Before = ListFilter();
    SetListFilter(Text);
    if (ListFilter() == Before)
        return;
    FillListSelTag(Ctl(Win, NLDLG_LIST), *D.Names, D.Tags, D.Result);
    ShowDescription(Win);
}

long SelectEvents(WINDOW Win, EVENT* Ev)
{
    SelectData* D = DataOf<SelectData>(Win);
    if (!D)
        return 0;
    switch (Ev->type) {
    case E_DESTROY:
        sSelectWin = NULL_WIN;
        break;
    case E_CREATE:
        sSelectWin = Win;
        kit::SetListTabStop(Ctl(Win, NLDLG_LIST), ListTabStopPos());
        xvt_vobj_set_visible(Ctl(Win, NLDLG_FILTER), true);
        xvt_vobj_set_visible(Ctl(Win, NLDLG_FILTER_LABEL), true);
        SetListFilter("");
        FillListSelTag(Ctl(Win, NLDLG_LIST), *D->Names, D->Tags, D->Result);
        xvt_vobj_set_title(Win, gSelDlgTitle);
        ShowDescription(Win);
        break;
    case E_CLOSE:
        CloseSelect(Win, 2);
        break;
    case E_CONTROL: {
        const int Id = Ev->v.ctl.id;
        if (Id == 1 || (Id == NLDLG_LIST && Ev->v.ctl.ci.v.lbox.dbl_click)) {
            D->Result = GetListSelTag(Ctl(Win, NLDLG_LIST), D->Tags);
            CloseSelect(Win, 1);
        } else if (Id == 2) {
            CloseSelect(Win, 2);
        } else if (Id == NLDLG_FILTER) {
            FilterChanged(Win, *D);
        } else if (Id == NLDLG_LIST) {
            ShowDescription(Win);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

// Runs a modal dialog made from resource ResNo; when no user answers it
// (the headless kit, unattended runs) it closes as cancelled.
bool RunModal(int ResNo, EVENT_HANDLER Handler, void* Data)
{
    const WINDOW Win = CreateResDlg(ResNo, WD_MODAL, EM_ALL, Handler, reinterpret_cast<long>(Data));
    if (Win == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return false;
    }
    xvt_app_process_pending_events();
    if (xvt_vobj_is_valid(Win)) {
        TraceMsg(0, "Dialog %d: no user answers it; closed as cancelled\n", ResNo);
        EVENT Cancel = MakeEvent(E_CONTROL);
        Cancel.v.ctl.id = 2;
        xvt_win_dispatch_event(Win, &Cancel);
    }
    return true;
}

// Orders names and tags together by name ignoring case, equal names in
// their order.
void SortPairs(NameList& Names, TagList& Tags)
{
    const size_t n = std::min(Names.size(), Tags.size());
    std::vector<size_t> Order(n);
    std::iota(Order.begin(), Order.end(), 0);
    std::stable_sort(Order.begin(), Order.end(),
                     [&Names](size_t a, size_t b) { return strcasecmp(Names[a].c_str(), Names[b].c_str()) < 0; });
    NameList SortedNames;
    TagList SortedTags;
    for (size_t i : Order) {
        SortedNames.push_back(Names[i]);
        SortedTags.push_back(Tags[i]);
    }
    std::copy(SortedNames.begin(), SortedNames.end(), Names.begin());
    std::copy(SortedTags.begin(), SortedTags.end(), Tags.begin());
}

void CloseCheckList(WINDOW Win, int Code, CheckListData& D)
{
    if (Code == 1) {
        const WINDOW List = Ctl(Win, NLDLG_LIST);
        for (size_t i = 0; i < D.States->size() && int(i) < xvt_list_count_all(List); ++i)
            (*D.States)[i] = GetOwnerListCheck(List, int(i));
    }
    gDlgData.Result = Code;
    xvt_vobj_destroy(Win);
}

// The keys of the check list's selected line: Space switches its mark,
// '+' sets and '-' clears it.
void SetSelectedCheckByKey(WINDOW List, short Key)
{
    const int Row = xvt_list_get_sel_index(List);
    if (Row < 0 || (Key != ' ' && Key != '+' && Key != '-'))
        return;
    const int State = Key == '+' ? 1 : Key == '-' ? 0 : (GetOwnerListCheck(List, Row) == 1 ? 0 : 1);
    SetOwnerListCheck(List, Row, State);
}

long CheckListEvents(WINDOW Win, EVENT* Ev)
{
    CheckListData* D = DataOf<CheckListData>(Win);
    if (!D)
        return 0;
    const WINDOW List = Ctl(Win, NLDLG_LIST);
    switch (Ev->type) {
    case E_DESTROY:
        sCheckListWin = NULL_WIN;
        break;
    case E_CREATE:
        sCheckListWin = Win;
        for (size_t i = 0; i < D->Names->size(); ++i) {
            std::string Text = (*D->Names)[i];
            OemUmlautsToAnsi(Text.data());
            InsertOwnerListItem(List, Text.c_str(), -1, i < D->States->size() ? (*D->States)[i] : 0);
        }
        xvt_vobj_set_title(Win, D->Title ? D->Title : "");
        break;
    case E_CLOSE:
        CloseCheckList(Win, 2, *D);
        return 1;
    case E_CHAR:
        SetSelectedCheckByKey(List, Ev->v.chr.ch);
        return 1;
    case E_CONTROL: {
        const int Id = Ev->v.ctl.id;
        if (Id == 1 || (Id == NLDLG_LIST && Ev->v.ctl.ci.v.lbox.dbl_click)) {
            CloseCheckList(Win, 1, *D);
            return 1;
        }
        if (Id == 2) {
            CloseCheckList(Win, 2, *D);
            return 1;
        }
        if (Id == NLDLG_ALL_ON || Id == NLDLG_ALL_OFF) {
            for (int i = 0; i < xvt_list_count_all(List); ++i)
                SetOwnerListCheck(List, i, Id == NLDLG_ALL_ON ? 1 : 0);
        } else if (Id == NLDLG_LIST) {
            ToggleListCheck(Win, Ev, NLDLG_LIST);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

} // namespace

int32_t SelectFromNameListEx(NameList& Names, TagList* Tags, int32_t Initial, int Sort, int TabStop)
{
    if (Sort) {
        if (!Tags) {
            AssertFailed("TagList != defaultTagList", kSrc, __LINE__);
            return 0;
        }
        SortPairs(Names, *Tags);
    }
    const int KeptTabStop = ListTabStopPos();
    if (TabStop > 0)
        SetListTabStopPos(TabStop);
    SelectData D;
    D.Names = &Names;
    D.Tags = Tags;
    D.Result = Initial;
    if (!RunModal(SELECT_DLG_RES, SelectEvents, &D))
        D.Result = Initial;
    SetListTabStopPos(KeptTabStop);
    return D.Result;
}

int32_t SelectFromNameList(NameList& Names, TagList* Tags, int32_t Initial)
{
    return SelectFromNameListEx(Names, Tags, Initial, 0, 0);
}

int32_t SelectFromNameListDef(NameList& Names, int32_t Initial)
{
    return SelectFromNameList(Names, nullptr, Initial);
}

int32_t SelectFromTexts(int First, TagList* Tags, int32_t Initial)
{
    if (!ResStrExists(First)) {
        AssertFailed("pp", kSrc, __LINE__);
        return -1;
    }
    std::unique_ptr<NameList> Names = NewNameListFromTexts(First, -1);
    if (!Names)
        return -1;
    const int32_t Result = SelectFromNameList(*Names, Tags, Initial);
    FreeNameList(std::move(Names));
    return Result;
}

int32_t SelectFromTextsDef(int First, int32_t Initial)
{
    return SelectFromTexts(First, nullptr, Initial);
}

int ChooseFromTextList(int First, int Preset)
{
    gDlgData.Result = 2;
    const int32_t Chosen = SelectFromTextsDef(First, Preset);
    return gDlgData.Result == 1 && Chosen > 0 ? int(Chosen) : 0;
}

bool CheckListDlog(const NameList& Names, std::vector<int32_t>& States, const char* Title)
{
    CheckListData D;
    D.Names = &Names;
    D.States = &States;
    D.Title = Title;
    gDlgData.Result = 2;
    return RunModal(CHECKLIST_DLG_RES, CheckListEvents, &D) && gDlgData.Result == 1;
}

WINDOW SelectDlogWin()
{
    return sSelectWin;
}

WINDOW CheckListDlogWin()
{
    return sCheckListWin;
}

int ToggleListCheck(WINDOW Dlg, const EVENT* Ev, int Id)
{
    if (!Ev || Ev->type != E_CONTROL || Ev->v.ctl.id != Id)
        return 0;
    const WINDOW List = xvt_win_get_ctl(Dlg, Id);
    if (List == NULL_WIN || !IsOnSelectedCheck(List))
        return 0;
    const int Row = xvt_list_get_sel_index(List);
    if (Row < 0)
        return 0;
    SetOwnerListCheck(List, Row, GetOwnerListCheck(List, Row) == 1 ? 0 : 1);
    return 1;
}
