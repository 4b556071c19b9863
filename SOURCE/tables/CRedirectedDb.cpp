// Redirected field access: each operation translates (or locates) the
// field, asks the holding table for referenced fields and the base
// implementation for the table's own and scene fields.
#include "SOURCE/tables/CRedirectedDb.h"

CFldLocator::CFldLocator(CDbScenario* theDB, int16_t FldNo, int NoPositioning) : Table(theDB), No(FldNo)
{
    Referenced = FldNo > theDB->CDbScenario::FldCount() ? 1 : 0;
    Status = NoPositioning ? theDB->TranslateFld(&No, &Table) : theDB->LocateFld(&No, &Table, &SavedRec);
}

CFldLocator::~CFldLocator()
{
    if (SavedRec >= 0 && Table)
        Table->ReadRec(SavedRec);
}

int CRedirectedDb::FldNoValid(int16_t No, int Quiet)
{
    CFldLocator L(this, No, 1);
    if (L.Status != 1)
        return 0;
    return L.Referenced ? L.Table->FldNoValid(L.No, Quiet) : CDbObj::FldNoValid(L.No, Quiet);
}

int CRedirectedDb::FldIsNum(int16_t No, int DateCounts)
{
    CFldLocator L(this, No, 1);
    if (L.Status != 1)
        return 0;
    return L.Referenced ? L.Table->FldIsNum(L.No, DateCounts) : CDbObj::FldIsNum(L.No, DateCounts);
}

int CRedirectedDb::FldIsDate(int16_t No)
{
    CFldLocator L(this, No, 1);
    if (L.Status != 1)
        return 0;
    return L.Referenced ? L.Table->FldIsDate(L.No) : CDbObj::FldIsDate(L.No);
}

char CRedirectedDb::FldTyp(int16_t No)
{
    CFldLocator L(this, No, 1);
    if (L.Status != 1)
        return 'C';
    return L.Referenced ? L.Table->FldTyp(L.No) : CDbObj::FldTyp(L.No);
}

int CRedirectedDb::FldLen(int16_t No, int DateAsText)
{
    CFldLocator L(this, No, 1);
    if (L.Status != 1)
        return 1;
    return L.Referenced ? L.Table->FldLen(L.No, DateAsText) : CDbObj::FldLen(L.No, DateAsText);
}

int CRedirectedDb::FldDec(int16_t No)
{
    CFldLocator L(this, No, 1);
    if (L.Status != 1)
        return 0;
    return L.Referenced ? L.Table->FldDec(L.No) : CDbObj::FldDec(L.No);
}

const char* CRedirectedDb::FldFormat(int16_t No, int Flag)
{
    CFldLocator L(this, No, 1);
    if (L.Status != 1)
        return "";
    return L.Referenced ? L.Table->FldFormat(L.No, Flag) : CDbObj::FldFormat(L.No, Flag);
}

const char* CRedirectedDb::FldName(int16_t No)
{
    const int Columns = mDbf ? int(mDbf->num_flds) : 0;
    if (No <= Columns)
        return CDbObj::FldName(No);
    thread_local OneObjFld Shared;
    Shared = OneObjFld();
    FillFldDesc(No, &Shared);
    return Shared.Ref.Name();
}

int CRedirectedDb::CheckFldValue(int16_t No, char* Text, int Quiet, char* Msg)
{
    CFldLocator L(this, No, 1);
    if (L.Status != 1)
        return 0;
    return L.Referenced ? L.Table->CheckFldValue(L.No, Text, Quiet, Msg)
                        : CDbObj::CheckFldValue(L.No, Text, Quiet, Msg);
}

int CRedirectedDb::GetInt(int16_t No)
{
    CFldLocator L(this, No, 0);
    if (L.Status != 1)
        return 0;
    return L.Referenced ? L.Table->GetInt(L.No) : CDbScenario::GetInt(L.No);
}

int32_t CRedirectedDb::GetLong(int16_t No)
{
    CFldLocator L(this, No, 0);
    if (L.Status != 1)
        return 0;
    return L.Referenced ? L.Table->GetLong(L.No) : CDbScenario::GetLong(L.No);
}

double CRedirectedDb::GetDouble(int16_t No)
{
    CFldLocator L(this, No, 0);
    if (L.Status != 1)
        return 0.0;
    return L.Referenced ? L.Table->GetDouble(L.No) : CDbScenario::GetDouble(L.No);
}

char* CRedirectedDb::GetText(int16_t No, char* Buffer)
{
    CFldLocator L(this, No, 0);
    if (L.Status != 1) {
        Buffer[0] = 0;
        return Buffer;
    }
    return L.Referenced ? L.Table->GetText(L.No, Buffer) : CDbScenario::GetText(L.No, Buffer);
}

void CRedirectedDb::PutText(int16_t No, const char* Text)
{
    CFldLocator L(this, No, 0);
    if (L.Status != 1)
        return;
    if (L.Referenced)
        L.Table->PutText(L.No, Text);
    else
        CVirtualDb::PutText(L.No, Text);
}

void CRedirectedDb::PutDouble(int16_t No, double Value)
{
    CFldLocator L(this, No, 0);
    if (L.Status != 1)
        return;
    if (L.Referenced)
        L.Table->PutDouble(L.No, Value);
    else
        CVirtualDb::PutDouble(L.No, Value);
}
