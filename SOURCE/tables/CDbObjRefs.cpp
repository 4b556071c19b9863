// CDbObj access through field references on the current record, and the
// copy of a record from another table by field names.
#include "SOURCE/tables/CDbObj.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"

#include <cstring>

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

int CDbObj::MatchFlds(CDbObj* Other, FldMatch*, const char* const*, const char* const*)
{
    if (!Other) {
        AssertFailed("Other", __FILE__, __LINE__);
        return -1;
    }
    if (!Other->mDbf) {
        AssertFailed("Other->mDbf", __FILE__, __LINE__);
        return -1;
    }
    // The field matching of two table structures belongs to the network
    // files' structure comparison, which this build does not have yet.
    TraceMsg(0, "MatchFlds \"%s\" <- \"%s\": structure comparison not available\n", mPath, Other->mPath);
    return -1;
}

int CDbObj::CopyRecByNames(CDbObj* Other, FldMatch* List, int, int)
{
    if (!Other) {
        AssertFailed("Other", __FILE__, __LINE__);
        return -1;
    }
    if (!Other->mDbf) {
        AssertFailed("Other->mDbf", __FILE__, __LINE__);
        return -1;
    }
    if (!List && MatchFlds(Other, nullptr, nullptr, nullptr) != 0)
        return -1;
    // The record conversion through the match list belongs to the network
    // files' table rebuild, which this build does not have yet.
    TraceMsg(0, "CopyRecByNames \"%s\" <- \"%s\": record conversion not available\n", mPath, Other->mPath);
    return -1;
}
