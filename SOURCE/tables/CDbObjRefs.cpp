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

namespace {

// Reads or writes one numeric value through a field reference: written with
// PutDouble (or `put`), read with `get`; a field the table lacks reads 0 and
// writes nothing.
template <typename T, typename Get, typename Put>
void ReadWriteNum(CDbObj& db, int Write, CFldRef& Ref, T* Value, Get get, Put put)
{
    const int16_t No = db.CheckFldRef(Ref);
    if (Write) {
        if (No)
            put(No, *Value);
        return;
    }
    *Value = No ? static_cast<T>(get(No)) : T{};
}

} // namespace

void CDbObj::ReadWriteDblFld(int Write, CFldRef& Ref, double* Value)
{
    ReadWriteNum(*this, Write, Ref, Value, [this](int16_t No) { return GetDouble(No); },
                 [this](int16_t No, double v) { PutDouble(No, v); });
}

void CDbObj::ReadWriteFloatFld(int Write, CFldRef& Ref, float* Value)
{
    ReadWriteNum(*this, Write, Ref, Value, [this](int16_t No) { return GetDouble(No); },
                 [this](int16_t No, float v) { PutDouble(No, v); });
}

void CDbObj::ReadWriteLongFld(int Write, CFldRef& Ref, int32_t* Value)
{
    ReadWriteNum(*this, Write, Ref, Value, [this](int16_t No) { return GetLong(No); },
                 [this](int16_t No, int32_t v) { PutDouble(No, double(v)); });
}

void CDbObj::ReadWriteIntFld(int Write, CFldRef& Ref, int* Value)
{
    ReadWriteNum(*this, Write, Ref, Value, [this](int16_t No) { return GetInt(No); },
                 [this](int16_t No, int v) { PutDouble(No, double(v)); });
}

void CDbObj::ReadWriteBoolFld(int Write, CFldRef& Ref, int* Value)
{
    ReadWriteNum(*this, Write, Ref, Value, [this](int16_t No) { return GetBoolFld(No); },
                 [this](int16_t No, int v) { SetBoolFld(No, v); });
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
