// The element table's services for the tabular editor, the element dialogs
// and the labels: remembered view, column widths, help texts, whether a
// field may be edited, field lists from the show flags, and reading a
// column of a DBF file into a key table.
#include "SOURCE/tables/CKyxDbObj.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/FldDefsFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

bool AppliesToKind(uint32_t Flags, uint32_t Kind)
{
    return ((Kind & 0x1000) && (Flags & FLDREQUIRED_1_POL)) || ((Kind & 0x2000) && (Flags & FLDREQUIRED_2_POL)) ||
           ((Kind & 0x4000) && (Flags & FLDREQUIRED_ON2POL));
}

// Fills the list of a closed table from the static definitions and, with a
// source, the DEFAULT definitions that apply to the element kind. The list
// is cleared only when a static definition has the flag.
void FillFromDefinitions(CFldArr* List, const CDefaultFldDef* Defs, uint32_t Mask, CElementMngr* Source,
                         uint32_t Kind)
{
    for (int j = 0; Defs && Defs[j].Ref.Name()[0]; ++j)
        if (Defs[j].Flags & Mask) {
            List->Clear();
            break;
        }
    if (Source)
        for (const CDefaultFldDef* d = GetDefaultFldDefs(0); d && d->Ref.Name()[0]; ++d)
            if ((d->Flags & Mask) && AppliesToKind(d->Flags, Kind))
                List->Insert(0, -1, d->Ref.Name());
    for (int j = 0; Defs && Defs[j].Ref.Name()[0]; ++j)
        if (Defs[j].Flags & Mask)
            List->Insert(int16_t(j + 1), -1);
}

} // namespace

CKyxDbObj* CKyxDbObj::SetEdiView(CDbView* View)
{
    if (!mEdiView)
        mEdiView = View;
    return this;
}

int CKyxDbObj::FldDisplayWidth(int16_t No)
{
    if (No > mFldCount) {
        AssertFailed("No <= mFldCount", __FILE__, __LINE__);
        return 1;
    }
    if (No < 0 || size_t(No) >= mFields.size())
        return 1;
    return std::max(FldLen(No, 1), int(std::strlen(mFields[size_t(No)].Text)));
}

const char* CKyxDbObj::FldInfoText(int16_t No)
{
    const char* Name = FldName(No);
    return Name ? GetLongText(Name) : nullptr;
}

int CKyxDbObj::FldIsEditable(int16_t No)
{
    if (No > mFldCount) {
        AssertFailed("No <= mFldCount", __FILE__, __LINE__);
        return 0;
    }
    if (No < 0 || size_t(No) >= mFields.size())
        return 0;
    const OneObjFld& d = mFields[size_t(No)];
    if (gOptnGraf.EditAllFlds && !(d.Origin & (FLDORIGIN_SCENE | FLDORIGIN_CALC)))
        return 1;
    return d.Editable ? 1 : 0;
}

int CKyxDbObj::EdiFldsReferToMngr(int16_t MngrIndex, int32_t* RecOut)
{
    const int16_t n = mEdiFlds.Count(0);
    for (int i = 0; i < n; ++i) {
        const int16_t No = mEdiFlds.Get(i);
        if (No <= 0 || No > mFldCount)
            continue;
        if (XRefMngrOfFld(mFields[size_t(No)].Ref.FldNo(), RecOut, nullptr) == MngrIndex)
            return 1;
    }
    return 0;
}

void CKyxDbObj::FillFldList(CKyxDbObj* Table, int Which, CFldArr* List, CElementMngr* Source, uint32_t KindFlags)
{
    const uint32_t Mask = Which ? FLDSHOWDB : FLDSHOWGRAF;
    if (!List)
        List = Which ? &Table->mEdiFlds : &Table->mGrafFlds;
    if (Table->HasFile()) {
        List->Clear();
        for (int16_t No = 1; No <= Table->FldCount() && size_t(No) < Table->mFields.size(); ++No) {
            const OneObjFld& d = Table->mFields[size_t(No)];
            if ((d.Flags & Mask) && !(d.Origin & (FLDORIGIN_SCENE | FLDORIGIN_XREF | FLDORIGIN_CALCXREF)))
                List->Insert(No, -1);
        }
        return;
    }
    FillFromDefinitions(List, Table->mDefList, Mask, Source, KindFlags);
}

int CKyxDbObj::CopyFldLists(CKyxDbObj* Other)
{
    if (Other) {
        SetFldDescs(Other->mFldDescs.data(), 0);
        mEdiFlds = Other->mEdiFlds;
        mGrafFlds = Other->mGrafFlds;
    } else {
        SetFldDescs(nullptr, 0);
        mEdiFlds = CFldArr();
        mGrafFlds = CFldArr();
    }
    mEdiFlds.SetParentDB(this);
    mGrafFlds.SetParentDB(this);
    return 0;
}

int CKyxDbObj::LoadKeyColumn(AVLSearchTree& Keys, const char* Path, int16_t No, int Keep, int32_t* DupRec,
                             int32_t* DupFirst, char* DupText)
{
    const CFldRef Stamp("LASTMODI");
    const CFldRef User("USERNAME");
    CKyxDbObj Table(nullptr, nullptr, nullptr, nullptr, &Stamp, &User);
    if (!Keep)
        Keys.Reset();
    // Only read: a column can be loaded from read-only media, and nothing
    // is written or stamped.
    const int r = Table.Open(Path, 1);
    if (r != 0) {
        if (r < 0)
            ReportFileError(nullptr, Path);
        return -1;
    }
    if (No < 1 || No > Table.mFldCount) {
        Table.Close();
        return -1;
    }
    const int32_t Count = Table.RecCount();
    for (int32_t Rec = 0; Rec < Count; ++Rec) {
        Table.ReadRec(Rec);
        if (Table.GetDel())
            continue;
        char Text[256] = {};
        Table.GetText(No, Text);
        if (gLanguage == 0)
            OemUmlautsToAnsi(Text);
        if (IsBlankStr(Text))
            continue;
        TrimBlanks(Text);
        const int32_t First = Keys.Find(Text);
        if (First >= 0 && DupRec && *DupRec == -1) {
            *DupRec = Rec;
            if (DupFirst)
                *DupFirst = First;
            if (DupText)
                std::snprintf(DupText, 256, "%s", Text);
            continue;
        }
        Keys.Insert(Text, Rec);
    }
    Table.Close();
    return 0;
}
