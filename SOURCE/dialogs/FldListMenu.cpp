// Field lists outside list controls: the popup menu of a table's fields
// and the list of an editor field list's display names.
#include "SOURCE/dialogs/KyxDGlst.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/tables/CFldArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/SearchOperands.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Menu.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Popup commands of a field are this plus its number.
constexpr int kFldCmdBase = 500;

// The field number of the "[FLD:name]" reference in Text; 0 when none.
int16_t ReferencedFldNo(CKyxDbObj* T, const char* Text)
{
    const char* At = Text && T ? std::strstr(Text, SEARCHFLD_START_TAG) : nullptr;
    if (!At)
        return 0;
    At += std::strlen(SEARCHFLD_START_TAG);
    const char* End = std::strstr(At, SEARCHFLD_END_TAG);
    const std::string Name(At, End ? size_t(End - At) : std::strlen(At));
    return T->FldNo(Name.c_str());
}

void SetItem(MENU_ITEM& Item, int Tag, const std::string& Text, unsigned short Flags)
{
    Item.tag = short(Tag);
    Item.text = xvt_mem_strdup(Text.c_str());
    Item.flags = Flags;
}

} // namespace

MENU_ITEM* NewFldPopupMenu(CKyxDbObj* T, const char* Q, uint32_t ExclMask)
{
    const int32_t ShowNames = gFldListShowNames;
    gFldListShowNames = 1;
    std::vector<FldListEntry> List;
    const int Count = BuildFldList(T, List, 0, ExclMask, nullptr);
    const int16_t Current = ReferencedFldNo(T, Q);
    const size_t Items = size_t(Count) + size_t(gExtraFldList.mCount) + 1;
    auto* Menu = static_cast<MENU_ITEM*>(xvt_mem_zalloc(Items * sizeof(MENU_ITEM)));
    size_t n = 0;
    for (int i = 0; Menu && i < Count; ++i) {
        const FldListEntry& e = List[size_t(i)];
        // Group separators and captions are no choices.
        if (e.IsHeader && !*e.Text)
            SetItem(Menu[n++], MENU_TAG_SEPARATOR, "", MENU_FLAG_SEPARATOR);
        else if (e.IsHeader)
            SetItem(Menu[n++], kFldCmdBase + e.FldNo, e.Text, 0);
        else
            SetItem(Menu[n++], kFldCmdBase + e.FldNo, std::string(e.Text) + " (" + (e.Name ? e.Name : "") + ")",
                    MENU_FLAG_ENABLED | MENU_FLAG_CHECKABLE | (e.FldNo == Current ? MENU_FLAG_CHECKED : 0));
    }
    for (int i = 0; Menu && i < gExtraFldList.mCount; ++i)
        SetItem(Menu[n++], kFldCmdBase + EXTRAFLD_BASE + i,
                std::string(gExtraFldList.Name(i)) + " (" + gExtraFldList.mRefs[size_t(i)].Name() + ")",
                MENU_FLAG_ENABLED);
    gFldListShowNames = ShowNames;
    return Menu;
}

void FillListFromFldArr(WINDOW C, CKyxDbObj* T, CFldArr* A)
{
    if (!CheckListCtl(C, __LINE__))
        return;
    if (A && T) {
        A->SetParentDB(T);
        A->ResolveAll();
    }
    xvt_list_clear(C);
    int Resolved = 0;
    for (int Pos = 0; A && Pos < A->Count(1); ++Pos) {
        const CFldRef* Entry = A->RawEntry(Pos);
        if (!Entry)
            continue;
        std::string Line;
        if (A->GetUnresolved(Pos) && Entry->Name()[0]) {
            Line = std::string("(") + Entry->Name() + ")";
        } else {
            const int16_t No = A->Get(Resolved++);
            if (T && No > 0 && No <= T->FldCount()) {
                Line = T->FldDesc(No)->Text;
            } else {
                char Text[32];
                std::snprintf(Text, sizeof Text, "(Fld No. %d)", int(No));
                Line = Text;
            }
        }
        OemUmlautsToAnsi(Line.data());
        xvt_list_add(C, -1, Line.c_str());
    }
}
