// Typed field access of graphic objects on their own record, by field
// reference and by field number.
#include "SOURCE/objects/GraficObjwDB.h"

#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>

int16_t CGraficObjwDB::FldOfRef(CFldRef& ref)
{
    if (GoToRec() != 0)
        return 0;
    return DB()->CheckFldRef(ref);
}

int16_t CGraficObjwDB::ValidFld(int16_t no)
{
    if (no <= 0 || GoToRec() != 0 || no > DB()->FldCount())
        return 0;
    return no;
}

char* CGraficObjwDB::GetStr(CFldRef& ref, char* dst)
{
    return GetStr(FldOfRef(ref), dst);
}

double CGraficObjwDB::dGetFld(CFldRef& ref)
{
    return dGetFld(FldOfRef(ref));
}

float CGraficObjwDB::GetFloat(CFldRef& ref)
{
    return float(dGetFld(ref));
}

int32_t CGraficObjwDB::GetLong(CFldRef& ref)
{
    return GetLong(FldOfRef(ref));
}

int CGraficObjwDB::GetInt(CFldRef& ref)
{
    return GetInt(FldOfRef(ref));
}

int CGraficObjwDB::GetLogical(CFldRef& ref)
{
    return GetLogical(FldOfRef(ref));
}

int CGraficObjwDB::SetStr(CFldRef& ref, const char* text)
{
    return SetStr(FldOfRef(ref), text);
}

int CGraficObjwDB::SetDouble(CFldRef& ref, double value)
{
    return SetDouble(FldOfRef(ref), value);
}

int CGraficObjwDB::SetLogical(CFldRef& ref, int value)
{
    const int16_t no = FldOfRef(ref);
    if (no <= 0)
        return 0;
    DB()->SetBoolFld(no, value);
    return 0;
}

char* CGraficObjwDB::GetStr(int16_t no, char* dst)
{
    *dst = 0;
    if (no > 0 && (no = ValidFld(no)) > 0)
        DB()->GetText(no, dst);
    return dst;
}

double CGraficObjwDB::dGetFld(int16_t no)
{
    return no > 0 && (no = ValidFld(no)) > 0 ? DB()->GetDouble(no) : 0;
}

float CGraficObjwDB::GetFloat(int16_t no)
{
    return float(dGetFld(no));
}

int32_t CGraficObjwDB::GetLong(int16_t no)
{
    return no > 0 && (no = ValidFld(no)) > 0 ? DB()->GetLong(no) : 0;
}

int CGraficObjwDB::GetInt(int16_t no)
{
    return no > 0 && (no = ValidFld(no)) > 0 ? DB()->GetInt(no) : 0;
}

int CGraficObjwDB::GetLogical(int16_t no)
{
    return no > 0 && (no = ValidFld(no)) > 0 ? DB()->GetBoolFld(no) : 0;
}

int CGraficObjwDB::SetStr(int16_t no, const char* text)
{
    if (no > 0 && (no = ValidFld(no)) > 0)
        DB()->PutText(no, text);
    return 0;
}

int CGraficObjwDB::SetDouble(int16_t no, double value)
{
    if (no > 0 && (no = ValidFld(no)) > 0)
        DB()->PutDouble(no, value);
    return 0;
}

int CGraficObjwDB::GetDelMark()
{
    return HasDB() && GoToRec() == 0 ? DB()->GetDel() : 0;
}

void CGraficObjwDB::ReadWriteStr(int write, CFldRef& ref, char* text)
{
    if (GoToRec() == 0)
        DB()->ReadWriteStrFld(write, ref, text);
}

void CGraficObjwDB::ReadWriteDbl(int write, CFldRef& ref, double* value)
{
    if (GoToRec() == 0)
        DB()->ReadWriteDblFld(write, ref, value);
}

void CGraficObjwDB::ReadWriteFloat(int write, CFldRef& ref, float* value)
{
    if (GoToRec() == 0)
        DB()->ReadWriteFloatFld(write, ref, value);
}

void CGraficObjwDB::ReadWriteLong(int write, CFldRef& ref, int32_t* value)
{
    if (GoToRec() == 0)
        DB()->ReadWriteLongFld(write, ref, value);
}

void CGraficObjwDB::ReadWriteInt(int write, CFldRef& ref, int* value)
{
    if (GoToRec() == 0)
        DB()->ReadWriteIntFld(write, ref, value);
}

void CGraficObjwDB::ReadWriteBool(int write, CFldRef& ref, int* value)
{
    if (GoToRec() == 0)
        DB()->ReadWriteBoolFld(write, ref, value);
}
