// The element-type list: choosing, sorting and showing the types of the
// open network, and the manager index behind a chosen line.
#include "SOURCE/dialogs/ObjTypeList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/ListHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OwnerLists.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr const char* kSrc = "KYXDGLST";
constexpr uint32_t kDescListFlag = 0x2;
constexpr uint32_t kUserFileFlag = 0x10000000;
constexpr int kTxtUnknownType = 2684;

ObjTypeListData sTypeLists[2];

CKyxObjArr* Mngr(int i)
{
    return gNetzMngr && i >= 1 && i <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[size_t(i)] : nullptr;
}

// Whether type i is marked: by the caller's list, or without one by its
// manager's own flag.
bool IsMarked(int i, CKyxObjArr* A, const std::vector<int>* Marked)
{
    return Marked ? std::find(Marked->begin(), Marked->end(), i) != Marked->end() : (A->mFlags & 0x1) != 0;
}

bool Wanted(int i, CKyxObjArr* A, uint32_t Flags, const std::vector<int>* Marked)
{
    CElementDesc* D = A->Desc();
    const uint32_t DescFlags = D ? D->Flags() : 0;
    const CFileDesc* File = D ? D->FileDesc() : nullptr;
    if ((DescFlags & kDescListFlag) &&
        !((Flags & OTL_USER_TYPES) && File && (File->mFlags & kUserFileFlag)))
        return false;
    // No table of the table editor is a free table in this program yet, so
    // bit 4 lets every type through.
    if ((Flags & (OTL_OPEN_TABLE | OTL_OPEN_TABLE2)) && !A->HasOwnTableFile())
        return false;
    return !(Flags & OTL_MARKED_MNGR) || IsMarked(i, A, Marked);
}

std::vector<int> CollectTypes(uint32_t Flags, const std::vector<int>* Marked)
{
    std::vector<int> Found;
    const int Passes = Flags & OTL_GRAPHIC_ONLY ? 1 : 2;
    for (int Pass = 0; Pass < Passes; ++Pass)
        for (int i = 1; i <= gNetzMngr->mMaxObj; ++i) {
            CKyxObjArr* A = Mngr(i);
            if (!A || !A->HasDB())
                continue;
            const bool Graphic = A->Desc() && A->Desc()->HasObjects();
            if (Graphic == (Pass == 0) && Wanted(i, A, Flags, Marked))
                Found.push_back(i);
        }
    std::stable_sort(Found.begin(), Found.end(),
                     [](int a, int b) { return strcasecmp(Mngr(a)->Name(), Mngr(b)->Name()) < 0; });
    return Found;
}

std::string LineText(int i, uint32_t Flags)
{
    CKyxObjArr* A = Mngr(i);
    std::string Text = A->Name();
    CElementDesc* D = A->Desc();
    if ((Flags & OTL_PARENT_NAME) && D && D->ParentCount() > 0)
        if (CKyxObjArr* P = Mngr(D->Parent(0)))
            Text = P->Name();
    if (Flags & OTL_RECORD_COUNT) {
        char Count[32];
        std::snprintf(Count, sizeof Count, " (%ld)", long(A->RecCount()));
        Text += Count;
    }
    OemUmlautsToAnsi(Text.data());
    return Text;
}

const ObjTypeListData* AttachedTable(WINDOW C)
{
    const auto* Data = reinterpret_cast<const ObjTypeListData*>(xvt_vobj_get_data(C));
    if (IsObjTypeListData(Data))
        return Data;
    AssertFailed("IsObjTypeListData(xvt_vobj_get_data(win))", kSrc, __LINE__);
    return nullptr;
}

void FillTypes(WINDOW C, int Sel, uint32_t Flags, const std::vector<int>* Marked)
{
    if (!CheckListCtl(C, kSrc, __LINE__))
        return;
    xvt_list_suspend(C);
    xvt_list_clear(C);
    if (!gNetzMngr || gNetzMngr->mMaxObj + 1 >= MAXOBJCOUNT) {
        AssertFailed("gNetzMngr->ObjCount() + 1 < MAXOBJCOUNT", kSrc, __LINE__);
        xvt_list_resume(C);
        return;
    }
    ObjTypeListData& Table = sTypeLists[Flags & OTL_SECOND_TABLE ? 1 : 0];
    Table = ObjTypeListData{};
    const bool NoneLine = Flags & OTL_NONE_LINE;
    Table.HasNoneLine = NoneLine ? 1 : 0;
    int Line = 0;
    auto Add = [&](const std::string& Text, int Id) {
        if (Flags & OTL_CHECK_ROWS)
            InsertOwnerListItem(C, Text.c_str(), -1, 0);
        else
            xvt_list_add(C, -1, Text.c_str());
        Table.Ids[Line] = uint16_t(Id);
        if (Id == Sel)
            xvt_list_set_sel(C, Line, true);
        ++Line;
    };
    if (NoneLine)
        Add(gNoneText, 0);
    for (int i : CollectTypes(Flags, Marked))
        Add(LineText(i, Flags), i);
    xvt_vobj_set_data(C, reinterpret_cast<long>(&Table));
    xvt_list_resume(C);
}

} // namespace

bool IsObjTypeListData(const void* Data)
{
    return Data == &sTypeLists[0] || Data == &sTypeLists[1];
}

void FillObjTypeList(WINDOW C, int Sel, uint32_t Flags)
{
    FillTypes(C, Sel, Flags, nullptr);
}

void FillObjTypeListMarked(WINDOW C, int Sel, uint32_t Flags, const std::vector<int>& Marked)
{
    FillTypes(C, Sel, Flags, &Marked);
}

void FillObjTypeListByTag(WINDOW C, const char* Tag, uint32_t Flags)
{
    int Found = 0;
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj && !Found; ++i)
        if (CKyxObjArr* A = Mngr(i); A && A->Desc() && Tag && strcasecmp(A->Desc()->IDTag(), Tag) == 0)
            Found = i;
    if (!Found)
        MessageDlog(GetStr1(kTxtUnknownType), Tag ? Tag : "");
    FillObjTypeList(C, Found, Flags);
}

int GetListLineId(WINDOW C, int Line)
{
    if (Line < 0 || !CheckListCtl(C, kSrc, __LINE__))
        return 0;
    const ObjTypeListData* Table = AttachedTable(C);
    return Table && Line < int(std::size(Table->Ids)) ? Table->Ids[Line] : 0;
}

int GetListSelId(WINDOW C)
{
    return GetListLineId(C, xvt_list_get_sel_index(C));
}

int GetListSelObjType(WINDOW C, int* MngrOut, char* Tag, int TagSize)
{
    const int Line = xvt_list_get_sel_index(C);
    if (Line < 0)
        return 0;
    const int Id = GetListLineId(C, Line);
    if (MngrOut)
        *MngrOut = Id;
    CKyxObjArr* A = Mngr(Id);
    if (Tag && TagSize > 0)
        std::snprintf(Tag, size_t(TagSize), "%s", A && A->Desc() ? A->Desc()->IDTag() : "");
    return 1;
}
