// CRedirectedDb: makes cross-referenced and scene fields behave like the
// table's own fields. For every question about a field and every read or
// write of a value it finds the table and field number that really hold
// field No, positions that table on the referenced record for values, asks
// there, and puts the table's own current record back when it moved it.
#pragma once

#include "SOURCE/tables/CDbxRef.h"

#include <cstdint>

// One access to a field: where it is held, and the record to make current
// again when the access is over (also when it ends by an exception).
class CFldLocator {
public:
    // With NoPositioning the field is only translated (TranslateFld);
    // otherwise the holding table is positioned (LocateFld).
    CFldLocator(CDbScenario* Table, int16_t No, int NoPositioning);
    ~CFldLocator();
    CFldLocator(const CFldLocator&) = delete;
    CFldLocator& operator=(const CFldLocator&) = delete;

    int Status = -1;        // 1 when the field can be served
    int Referenced = 0;     // a cross-referenced field
    CDbObj* Table = nullptr;
    int16_t No = 0;
    int32_t SavedRec = -1;
};

class CRedirectedDb : public CDbxRef {
public:
    using CDbxRef::CDbxRef;

    int FldNoValid(int16_t No, int Quiet) override;
    int FldIsNum(int16_t No, int DateCounts) override;
    int FldIsDate(int16_t No) override;
    char FldTyp(int16_t No) override;
    int FldLen(int16_t No, int DateAsText) override;
    int FldDec(int16_t No) override;
    const char* FldFormat(int16_t No, int Flag) override;
    // File columns by the file; other fields through their description, in
    // a buffer of the calling thread valid until its next such call.
    const char* FldName(int16_t No) override;
    int CheckFldValue(int16_t No, char* Text, int Quiet, char* Msg) override;
    int GetInt(int16_t No) override;
    int32_t GetLong(int16_t No) override;
    double GetDouble(int16_t No) override;
    char* GetText(int16_t No, char* Buffer) override;
    void PutText(int16_t No, const char* Text) override;
    void PutDouble(int16_t No, double Value) override;
};
