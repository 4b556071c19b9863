// CDbObj access through field references on the current record or a given
// record, and the copy of a record from another table by field names.
#include "SOURCE/tables/CDbObj.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/netfiles/DbfRebuild.h"
#include "SOURCE/netfiles/DbfStructCompare.h"

#include <vector>

void CDbObj::ReadWriteStrFld(int Write, CFldRef& Ref, char* Text)
{
    const int16_t No = CheckFldRef(Ref);
    if (Write) {
        if (No)
            PutText(No, Text);
        return;
    }
    *Text = '\0';
    if (No)
        GetText(No, Text);
}

void CDbObj::ReadWriteDblFld(int Write, CFldRef& Ref, double* Value)
{
    const int16_t No = CheckFldRef(Ref);
    if (Write) {
        if (No)
            PutDouble(No, *Value);
        return;
    }
    *Value = No ? GetDouble(No) : 0.0;
}

void CDbObj::ReadWriteFloatFld(int Write, CFldRef& Ref, float* Value)
{
    const int16_t No = CheckFldRef(Ref);
    if (Write) {
        if (No)
            PutDouble(No, *Value);
        return;
    }
    *Value = No ? float(GetDouble(No)) : 0.0f;
}

void CDbObj::ReadWriteLongFld(int Write, CFldRef& Ref, int32_t* Value)
{
    const int16_t No = CheckFldRef(Ref);
    if (Write) {
        if (No)
            PutDouble(No, double(*Value));
        return;
    }
    *Value = No ? GetLong(No) : 0;
}

void CDbObj::ReadWriteIntFld(int Write, CFldRef& Ref, int* Value)
{
    const int16_t No = CheckFldRef(Ref);
    if (Write) {
        if (No)
            PutDouble(No, double(*Value));
        return;
    }
    *Value = No ? GetInt(No) : 0;
}

void CDbObj::ReadWriteBoolFld(int Write, CFldRef& Ref, int* Value)
{
    const int16_t No = CheckFldRef(Ref);
    if (Write) {
        if (No)
            SetBoolFld(No, *Value);
        return;
    }
    *Value = No ? GetBoolFld(No) : 0;
}

void CDbObj::ReadWriteFlagBit(int Write, CFldRef& Ref, uint32_t* Flags, uint32_t Mask)
{
    const int16_t No = CheckFldRef(Ref);
    if (!No)
        return;
    if (Write) {
        SetBoolFld(No, (*Flags & Mask) == Mask);
        return;
    }
    if (GetBoolFld(No))
        *Flags |= Mask;
    else
        *Flags &= ~Mask;
}

float CDbObj::GetFloatFld(CFldRef& Ref)
{
    const int16_t No = CheckFldRef(Ref);
    return No ? float(GetDouble(No)) : 0.0f;
}

int CDbObj::GetIntFld(CFldRef& Ref)
{
    const int16_t No = CheckFldRef(Ref);
    return No ? GetInt(No) : 0;
}

char* CDbObj::sGetRecFld(int32_t RecNo, CFldRef& Ref, char* Buffer)
{
    *Buffer = '\0';
    ReadRec(RecNo);
    const int16_t No = CheckFldRef(Ref);
    if (No)
        GetText(No, Buffer);
    return Buffer;
}

int CDbObj::MatchFlds(CDbObj* Other, FldMatch* List, const char* const* Exclude1, const char* const* Exclude2)
{
    if (!Other) {
        AssertFailed("Other", __FILE__, __LINE__);
        return -1;
    }
    if (!Other->mDbf) {
        AssertFailed("Other->mDbf", __FILE__, __LINE__);
        return -1;
    }
    if (!mDbf || !List) {
        AssertFailed("mDbf && List", __FILE__, __LINE__);
        return -1;
    }
    MatchDbfFields(mDbf, Other->mDbf, List, Exclude1, Exclude2);
    return 0;
}

int CDbObj::CopyRecByNames(CDbObj* Other, FldMatch* List, int ClearUnmatched, int SelectedOnly)
{
    if (!Other) {
        AssertFailed("Other", __FILE__, __LINE__);
        return -1;
    }
    if (!Other->mDbf) {
        AssertFailed("Other->mDbf", __FILE__, __LINE__);
        return -1;
    }
    if (!mDbf) {
        AssertFailed("mDbf", __FILE__, __LINE__);
        return -1;
    }
    // Without a list the fields are matched by name for this copy.
    std::vector<FldMatch> own;
    if (!List) {
        own.resize(size_t(mDbf->num_flds) + 1);
        if (MatchFlds(Other, own.data(), nullptr, nullptr) != 0)
            return -1;
        List = own.data();
    }
    mRecModified = 1;
    return ConvertDbfRecord(mDbf, Other->mDbf, List, nullptr, 0, mCurRec, ClearUnmatched, SelectedOnly);
}
