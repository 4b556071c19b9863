// Field lists in controls: filling a list box, drop-down list or combo box
// with the lines of a table's fields and the extra list, the array of
// entries attached to the control, and the field chosen or typed.
#include "SOURCE/dialogs/KyxDGlst.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ListHelpers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <strings.h>

namespace {

// The field-list arrays attached to controls, which the controls own.
// Other data attached to a list (the element-type list's static tables)
// is never freed here.
std::set<const void*>& OwnedLists()
{
    static std::set<const void*> owned;
    return owned;
}

constexpr const char* kSrc = "KyxDGlst";
// A typed field name is cut to this many characters.
constexpr size_t kNewNameLen = 10;

bool IsCombo(WINDOW C)
{
    return xvt_vobj_get_type(C) == WC_LISTEDIT;
}

// The text of an entry's line.
std::string LineOf(const FldListEntry& e)
{
    std::string Line = e.Text ? e.Text : "";
    if (e.WithName && e.Name)
        Line += std::string(" (") + e.Name + ")";
    return Line;
}

// Control text in the program's umlauts and back.
std::string ToCtl(std::string Text)
{
    OemUmlautsToAnsi(Text.data());
    return Text;
}

std::string FromCtl(WINDOW C)
{
    char Text[256] = {};
    xvt_vobj_get_title(C, Text, sizeof Text);
    AnsiUmlautsToOem(Text);
    return Text;
}

bool IsBlank(const std::string& Text)
{
    return Text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void SetComboCurrent(WINDOW C, int Line, const std::string& Text)
{
    xvt_list_set_sel(C, Line, true);
    xvt_vobj_set_title(C, ToCtl(Text).c_str());
}

// The lines that equal Typed exactly, ignoring case.
int ExactMatches(const std::vector<FldListEntry>& List, int Count, const char* Typed)
{
    int n = 0;
    for (int i = 0; i < Count; ++i) {
        const FldListEntry& e = List[size_t(i)];
        const bool Named = gFldListShowNames && e.Name && *e.Name;
        const std::string WithName = Named ? std::string(e.Text ? e.Text : "") + " (" + e.Name + ")" : "";
        if ((Named && strcasecmp(WithName.c_str(), Typed) == 0) || (e.Text && strcasecmp(e.Text, Typed) == 0) ||
            (e.Name && strcasecmp(e.Name, Typed) == 0))
            ++n;
    }
    return n;
}

void AddExtraEntries(WINDOW C, std::vector<FldListEntry>& List, int Sel)
{
    List.pop_back();
    for (int i = 0; i < gExtraFldList.mCount; ++i) {
        List.push_back(FldListEntry{gExtraFldList.Name(i), gExtraFldList.mRefs[size_t(i)].Name(), EXTRAFLD_BASE + i,
                                    0, 0, 0, 0});
        xvt_list_add(C, -1, ToCtl(List.back().Text).c_str());
        if (Sel - EXTRAFLD_BASE == i)
            xvt_list_set_sel(C, int(List.size()) - 1, true);
    }
    List.push_back(FldListEntry{});
}

void Attach(WINDOW C, std::vector<FldListEntry>&& List)
{
    // The control owns the array until FreeListBoxData.
    auto* Data = new std::vector<FldListEntry>(std::move(List));
    OwnedLists().insert(Data);
    xvt_vobj_set_data(C, reinterpret_cast<long>(Data));
}

// The table of element type Mngr; null when the manager or its table does
// not exist.
CKyxDbObj* MngrTable(int Mngr)
{
    if (!gNetzMngr || Mngr < 1 || Mngr > gNetzMngr->mMaxObj)
        return nullptr;
    CKyxObjArr* Arr = gNetzMngr->Obj(uint16_t(Mngr));
    return Arr && Arr->HasDB() ? Arr->DB() : nullptr;
}

// The number of lines of the attached array; null without one (an
// assertion).
std::vector<FldListEntry>* RequireData(WINDOW C, int Line)
{
    std::vector<FldListEntry>* List = FldListData(C);
    if (!List || List->empty())
        AssertFailed("List = (FldListEntry*)xvt_vobj_get_data(win)", kSrc, Line);
    return List && !List->empty() ? List : nullptr;
}

} // namespace

bool CheckListCtl(WINDOW C, int Line)
{
    return IsListCtl(C, kSrc, Line, 0) != 0;
}

std::vector<FldListEntry>* FldListData(WINDOW C)
{
    const long Data = C == NULL_WIN ? 0 : xvt_vobj_get_data(C);
    const auto* Key = reinterpret_cast<const void*>(Data);
    return OwnedLists().count(Key) ? reinterpret_cast<std::vector<FldListEntry>*>(Data) : nullptr;
}

long FldListOwnerProc(WINDOW C, EVENT* Ev)
{
    if (Ev && Ev->type == E_DESTROY) {
        std::vector<FldListEntry>* List = FldListData(C);
        if (List) {
            OwnedLists().erase(List);
            delete List;
        }
        xvt_vobj_set_data(C, 0);
    }
    return 0;
}

void FreeListBoxData(WINDOW C)
{
    if (!CheckListCtl(C, __LINE__))
        return;
    if (xvt_vobj_get_data(C) == 0)
        return;
    std::vector<FldListEntry>* List = FldListData(C);
    if (!List) {
        TraceMsg(0, "FreeListBoxData: the list's data is not a field list of its own; left alone\n");
        return;
    }
    OwnedLists().erase(List);
    delete List;
    xvt_vobj_set_data(C, 0);
}

void FillFldListFromDB(WINDOW C, CKyxDbObj* T, int Sel, int WithNone, uint32_t ExclMask, const char* Typed)
{
    if (!CheckListCtl(C, __LINE__))
        return;
    const std::string Kept = Typed ? Typed : "";
    std::vector<FldListEntry> List;
    int Count = 0;
    if (T || gFldListWithDefaults) {
        std::string Filter = Kept;
        Count = BuildFldList(T, List, WithNone, ExclMask, Typed ? Filter.data() : nullptr);
        if (Typed && IsCombo(C) && ExactMatches(List, Count, Kept.c_str()) > 0)
            Count = BuildFldList(T, List, WithNone, ExclMask, nullptr);
    } else {
        List.push_back(FldListEntry{});
    }
    FreeListBoxData(C);
    xvt_list_clear(C);
    const bool Combo = IsCombo(C);
    bool Selected = false;
    for (int i = 0; i < Count; ++i) {
        FldListEntry& e = List[size_t(i)];
        e.WithName = gFldListShowNames && e.Name && *e.Name ? 1 : 0;
        const std::string Line = LineOf(e);
        xvt_list_add(C, -1, ToCtl(Line).c_str());
        // Only the first line of the number is selected: default
        // definitions without a column share number 0 with the none entry.
        if (e.FldNo == Sel && !e.IsHeader && !Selected) {
            Selected = true;
            if (!Combo)
                xvt_list_set_sel(C, i, true);
            else if (Kept.empty())
                SetComboCurrent(C, i, Line);
            else
                continue;
        }
        if (Combo && !Kept.empty() && ((e.Text && strcasecmp(e.Text, Kept.c_str()) == 0) ||
                                       (e.Name && strcasecmp(e.Name, Kept.c_str()) == 0)))
            SetComboCurrent(C, i, Line);
    }
    AddExtraEntries(C, List, Sel);
    Attach(C, std::move(List));
}

void FillFldListForMngr(WINDOW C, int Mngr, int Sel, int WithNone, uint32_t ExclMask, const char* Typed)
{
    FillFldListFromDB(C, MngrTable(Mngr), Sel, WithNone, ExclMask, Typed);
}

void FillFldListForMngrNo(WINDOW C, int Mngr, int Sel, int WithNone, uint32_t ExclMask)
{
    FillFldListForMngr(C, Mngr, Sel, WithNone, ExclMask, nullptr);
}

void FillFldListByName(WINDOW C, CKyxDbObj* T, const char* Name, int WithNone)
{
    int Sel = 0;
    if (Name && *Name)
        Sel = T ? T->FldNo(Name) : 0;
    // An unknown name selects nothing, not the none entry.
    FillFldListFromDB(C, T, Name && *Name && Sel == 0 ? -2 : Sel, WithNone, 0, nullptr);
}

void FillFldListSelRef(WINDOW C, int Mngr, const CFldRef* Ref, int WithNone, uint32_t ExclMask, const char* Typed)
{
    if (!CheckListCtl(C, __LINE__))
        return;
    const bool Combo = IsCombo(C);
    int First = 0;
    int Last = 0;
    const bool HadTextSel = Combo && kit::GetTextSel(C, &First, &Last);
    int Sel = -1;
    if (Mngr != 0 && Ref) {
        CKyxDbObj* T = MngrTable(Mngr);
        CFldRef Resolved(*Ref);
        const int16_t No = T ? Resolved.GetFldNoInDB(T) : 0;
        Sel = No > 0 ? No : -1;
    }
    FillFldListForMngr(C, Mngr, Sel, WithNone, ExclMask, Typed);
    const bool WithTyped = Typed && *Typed;
    bool Found = false;
    if ((Sel == -1 || Combo) && Ref) {
        const std::vector<FldListEntry>* List = FldListData(C);
        for (size_t i = 0; List && i + 1 < List->size() && !Found; ++i) {
            const FldListEntry& e = (*List)[i];
            if (!e.Name || (e.Name != Ref->Name() && std::strcmp(e.Name, Ref->Name()) != 0))
                continue;
            if (!Combo) {
                xvt_list_set_sel(C, int(i), true);
                break;
            }
            if (!WithTyped) {
                SetComboCurrent(C, int(i), e.Text ? e.Text : "");
                Found = true;
            }
        }
    }
    if (!Combo)
        return;
    if (WithTyped) {
        kit::ShowDropDown(C, xvt_scr_get_focus_vobj() == C && xvt_list_count_all(C) > 0);
        xvt_vobj_set_title(C, ToCtl(Typed).c_str());
    } else if (!Found && Ref && std::strlen(Ref->Name()) >= 2) {
        xvt_vobj_set_title(C, ToCtl(Ref->Name()).c_str());
    }
    if (HadTextSel)
        xvt_ctl_set_text_sel(C, First, Last);
}

void FillFldListBox(WINDOW C, int Mngr, const CFldRef* Ref, int WithNone, uint32_t ExclMask)
{
    FillFldListSelRef(C, Mngr, Ref, WithNone, ExclMask, nullptr);
}

void FillFldListBoxDef(WINDOW C, int Mngr, const CFldRef* Ref)
{
    FillFldListBox(C, Mngr, Ref, 0, 0);
}

void GetFldListSel(WINDOW C, CFldRef* Ref)
{
    if (!Ref || !CheckListCtl(C, __LINE__))
        return;
    std::vector<FldListEntry>* List = RequireData(C, __LINE__);
    if (!List)
        return;
    const int Lines = int(List->size()) - 1;
    int Chosen = -1;
    if (IsCombo(C)) {
        const std::string Text = FromCtl(C);
        for (int i = 0; i < Lines && Chosen < 0; ++i)
            if ((*List)[size_t(i)].Text && strcasecmp(LineOf((*List)[size_t(i)]).c_str(), Text.c_str()) == 0)
                Chosen = i;
        if (Chosen < 0) {
            // A text of no line is the name of a new field.
            std::string Name;
            for (char c : Text)
                if (!std::isspace(static_cast<unsigned char>(c)) && Name.size() < kNewNameLen)
                    Name += char(std::toupper(static_cast<unsigned char>(c)));
            Ref->Set(IsBlank(Text) ? "" : Name.c_str(), 0);
            return;
        }
    } else {
        Chosen = xvt_list_get_sel_index(C);
        if (Chosen < 0 || Chosen >= Lines)
            return;
    }
    const FldListEntry& e = (*List)[size_t(Chosen)];
    if (e.IsHeader)
        return;
    Ref->Set(e.Name ? e.Name : "", e.Name ? int16_t(e.FldNo) : int16_t(0));
}

int GetFldListFldNo(WINDOW C, int Line)
{
    if (Line < 0)
        return Line;
    if (!CheckListCtl(C, __LINE__))
        return -1;
    const std::vector<FldListEntry>* List = RequireData(C, __LINE__);
    if (!List || Line >= int(List->size()) - 1)
        return -1;
    const FldListEntry& e = (*List)[size_t(Line)];
    return e.IsHeader ? -1 : e.FldNo;
}

int GetFldListSelFldNo(WINDOW C)
{
    if (!CheckListCtl(C, __LINE__))
        return -1;
    return GetFldListFldNo(C, xvt_list_get_sel_index(C));
}

int InsertFldListTopEntry(WINDOW C, int Index, const char* Text, const char* EntryName, const char* Current)
{
    if (Index != 0) {
        AssertFailed("index == 0", kSrc, __LINE__);
        return -1;
    }
    if (!CheckListCtl(C, __LINE__))
        return -1;
    std::vector<FldListEntry>* List = RequireData(C, __LINE__);
    if (!List)
        return -1;
    std::vector<FldListEntry> Longer;
    Longer.reserve(List->size() + 1);
    Longer.push_back(FldListEntry{nullptr, EntryName, 0, 0, 0, 0, 0});
    Longer.insert(Longer.end(), List->begin(), List->end());
    FreeListBoxData(C);
    Attach(C, std::move(Longer));
    xvt_list_add(C, 0, ToCtl(Text ? Text : "").c_str());
    const std::string Name = EntryName ? EntryName : "";
    const std::string Cur = Current ? Current : "";
    if (!IsBlank(Name) && (Current == EntryName || Cur == Name))
        xvt_list_set_sel(C, 0, true);
    if (IsBlank(Cur))
        xvt_list_set_sel(C, 0, true);
    return 0;
}
