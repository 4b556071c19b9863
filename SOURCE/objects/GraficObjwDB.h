// CGraficObjwDB: a graphic object bound to its record in the table of its
// element manager (record = object number - 1): positioning, reading the
// object from its record and writing it back, the record of a new object,
// snapshots of the record for undo and the clipboard, typed field access
// by field reference and by field number, deletion marks, and the object's
// name. Types without a table fall back to the core object's behaviour.
#pragma once

#include "SOURCE/objects/DrawGraficObj.h"

class CDbObj;
class CFldRef;
class CKyxDbObj;

// The last non-zero mark given to an object (SetMark).
extern int gLastMark;
// Set while a bulk update changes many records: objects are then not
// redrawn one by one.
extern int gBulkUpdate;
// Set while stored references to other objects are read without checking
// them (their targets are not read yet).
extern int gNoRefCheck;

class CGraficObjwDB : public CDrawGraficObj {
public:
    using CDrawGraficObj::CDrawGraficObj;

    virtual int HasDB();
    virtual CKyxDbObj* DB();
    virtual int32_t RecNo() { return ArrNo() - 1; }
    virtual int ReadOwnRec();
    virtual int ReadRec();
    virtual void ReadFromDB(CDbObj* db);
    virtual int UpdateRec(int write);
    // Element classes exchange their own fields with the current record.
    [[nodiscard]] virtual int ReadWriteRec(int write, CDbObj* db);
    // mode 0 normal, 1 without erasing the old appearance first, 2 without
    // redrawing the new one.
    virtual void RecordChanged(int mode);
    virtual int CheckFldValue(int fldNo, const char* text, int silent, char* errText);
    [[nodiscard]] virtual int FlushRec();
    virtual int GoToRec();
    virtual int InitNewRec();
    virtual int LoadRecFromBuffer(const char* buf, unsigned len);

    // With a table the snapshot is the raw record.
    [[nodiscard]] int SaveToBuffer(char* dst, unsigned maxSize) override;
    int LoadFromBuffer(const char* src, unsigned size) override;

    // Field access by reference on the object's record; a field the table
    // lacks reads as "" or 0 and is not written.
    char* GetStr(CFldRef& ref, char* dst);
    double dGetFld(CFldRef& ref);
    float GetFloat(CFldRef& ref);
    int32_t GetLong(CFldRef& ref);
    int GetInt(CFldRef& ref);
    int GetLogical(CFldRef& ref);
    int SetStr(CFldRef& ref, const char* text);
    int SetDouble(CFldRef& ref, double value);
    int SetFloat(CFldRef& ref, float value) { return SetDouble(ref, double(value)); }
    int SetInt(CFldRef& ref, int value) { return SetDouble(ref, double(value)); }
    int SetLong(CFldRef& ref, int32_t value) { return SetDouble(ref, double(value)); }
    int SetLogical(CFldRef& ref, int value);
    // The same by field number (0 or a bad number: "" or 0, nothing
    // written).
    char* GetStr(int16_t no, char* dst);
    double dGetFld(int16_t no);
    float GetFloat(int16_t no);
    int32_t GetLong(int16_t no);
    int GetInt(int16_t no);
    int GetLogical(int16_t no);
    int SetStr(int16_t no, const char* text);
    int SetDouble(int16_t no, double value);
    int SetFloat(int16_t no, float value) { return SetDouble(no, double(value)); }
    int SetInt(int16_t no, int value) { return SetDouble(no, double(value)); }
    int SetLong(int16_t no, int32_t value) { return SetDouble(no, double(value)); }
    // The record's deletion mark.
    int GetDelMark();
    // Read-or-write pairs after GoToRec; a missing field reads as 0.
    void ReadWriteStr(int write, CFldRef& ref, char* text);
    void ReadWriteDbl(int write, CFldRef& ref, double* value);
    void ReadWriteFloat(int write, CFldRef& ref, float* value);
    void ReadWriteLong(int write, CFldRef& ref, int32_t* value);
    void ReadWriteInt(int write, CFldRef& ref, int* value);
    void ReadWriteBool(int write, CFldRef& ref, int* value);

    // In online mode the current time stamp into the type's TIME column;
    // then the object's element dialog. 0.
    static int StampTimeAndEdit(CGraficObjwDB* obj);

    // The name (field-map entry 12); "" beyond the table's records.
    char* GetName(char* buf);
    void DeleteRec();
    void UndeleteRec();
    int SetMark(int mark);
    void ReadLayer();

private:
    // Makes the record current and resolves the field: its number, or 0.
    int16_t FldOfRef(CFldRef& ref);
    // The field number if valid on the current record, else 0.
    int16_t ValidFld(int16_t no);
    CFldRef* MapEntry(int entry);
    void ApplyZone(CDbObj* db);
    void ChangeIDAfterCopy(CFldRef& idRef, const char* oldID);
};
