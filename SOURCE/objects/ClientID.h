// Client identifiers: the stored reference from one thing (a drawing object
// in a group, a label, a dependent object, a rule, a log record) to one
// object or record of the network. It keeps the manager index and object
// number for fast access and the target's ID name, which stays valid when
// objects are renumbered; Relink finds the target again by that name. Also
// the ID name of a table record and new unique ID names.
#pragma once

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/tables/CFldRef.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CBinFile;
class CDbHandle;
class CDbObj;
class CFldMap;
class CGraficObjwDB;
class CKyxDbObj;
class CKyxDrawObj;
class CMoveableObj;
class CObjFieldLinkedObj;
class CPolObj;
struct OneObjFld;

// A buffer of this size holds every ID name GetIDName can form (a type tag
// and three column texts).
inline constexpr size_t IDNAME_BUFSIZE = 1024;
// The ID name of the general network parameters.
inline constexpr const char* NETPARAMS_IDNAME = "NETWORK_PARAMS";

class CClientID {
public:
    // The empty reference; with an object, SetObj of it.
    explicit CClientID(CGraficObjwDB* obj = nullptr);
    CClientID(const CClientID& other);
    CClientID& operator=(const CClientID& other);
    virtual ~CClientID();

    // The ID name (the heap copy when the marker is set).
    const char* Name() const;
    // Stores text (null: empty): up to 31 characters inline, longer ones
    // as an owned heap copy behind the marker byte 7; then the German OEM
    // umlauts of the stored name become Windows-1252. Gives the name.
    const char* SetName(const char* text);
    // Frees a heap name and clears the marker; 0.
    int FreeName();
    // typ 12 without name: "NETWORK_PARAMS"; other types without name take
    // the ID name of object arrNo (its manager must be in memory); typ or
    // arrNo 0 without name: the empty name with all 32 bytes cleared.
    void Set(uint16_t typ, int32_t arrNo, const char* name);
    // Set with obj's manager index and number (null: the empty reference).
    void SetObj(CGraficObjwDB* obj);
    // Equal when the names are equal byte for byte; type and number are
    // not compared.
    bool operator==(const CClientID& other) const;
    bool operator!=(const CClientID& other) const { return !(*this == other); }

    // Resolving. ObjExists: type 1 .. managers, its objects in memory (or
    // a network being opened) and arrNo 1 .. Count(). Obj: the object at
    // mArrNo without the in-memory test, or null.
    int ObjExists() const;
    CGraficObjwDB* Obj() const;
    int HasObj() const { return Obj() != nullptr; }
    int IsObj(const CGraficObjwDB* obj) const { return Obj() == obj ? 1 : 0; }
    // Obj; an internal error "result" with type and name when null.
    CGraficObjwDB* ObjChecked() const;
    // 1 when the reference can be resolved (anyType: also records of types
    // with objects); invalid with a reporter: message text 2759.
    int IsValid(CObjFieldLinkedObj* reporter, int anyType) const;
    // The deletion state of the referenced object or record (0 when not
    // valid).
    int IsDeleted() const;
    // Makes the referenced record current in the type's table; 0.
    int GotoRec() const;
    // The target's view rectangle, all zero without target.
    float* ObjRect(float* out) const;
    // The target's Describe text, "???" when it does not exist.
    const char* Describe(char* buf) const;
    // A description of the reference for messages, within size bytes.
    char* Description(char* buf, size_t size) const;
    // Finds the target again by its ID name in the global identifier
    // index (not found: type and number 0); 1 when either changed.
    int Relink();
    // Relink; a change is written back into owner's record unless its
    // table is read-only. Gives ObjExists.
    int RelinkAndStore(CKyxDrawObj* owner);

    // Table records (alt 0: CLIENTID/CLIENTTYP/CLIENTNO, 1: the CLIENT2
    // set) and binary files; 0, or -1 on failure.
    [[nodiscard]] int ReadWriteRec(CDbObj* db, CFldMap* fldMap, int write, int alt);
    [[nodiscard]] int ReadWriteObjRec(CKyxDrawObj* obj, int write, int alt);
    [[nodiscard]] int ReadWriteDbRec(CMoveableObj* obj, CDbObj* db, int write, int alt);
    [[nodiscard]] int ReadWriteObjFlds(CPolObj* obj, int write, CFldRef* nameFld, CFldRef* typFld, CFldRef* noFld);
    // Long form: the name as a string record (at most 255 characters
    // read); type and number are left to a later relink.
    [[nodiscard]] int ReadWriteLong(int write, CBinFile& file, int32_t version);
    // Fixed form: the 32 name bytes; only an inline name can be written.
    [[nodiscard]] int ReadWriteFixed(int write, CBinFile& file, int32_t version);

    // The table of the referenced type, not owned; the node table (after an
    // assertion) when the reference is not valid or its type has no table.
    void TargetDB(CDbHandle& out) const;

    // The dotted connection line from fromObj to the target.
    virtual void DrawLink(CKyxDrawObj* fromObj, int colourIndex, int keepPen);

    // The raw name bytes: an inline name, or the marker 7 of a heap name.
    const char* NameBytes() const { return mNameOrPtr; }

    uint16_t mTyp = 0;
    int32_t mArrNo = 0;

private:
    char mNameOrPtr[32] = {};
    // The owned copy of a name longer than 31 characters.
    std::unique_ptr<char[]> mHeapName;
};

// A table handle: a table and whether the handle owns it (flag bit 0:
// the table is deleted when the handle ends). The handles made for client
// identifiers never own their table (flags 2).
class CDbHandle {
public:
    CDbHandle();
    ~CDbHandle();
    CDbHandle(const CDbHandle&) = delete;
    CDbHandle& operator=(const CDbHandle&) = delete;
    // Takes db with these flags; an owned table is released with the handle.
    void Set(CKyxDbObj* db, int flags);
    bool Valid() const { return mDB != nullptr; }
    CKyxDbObj* DB() const { return mDB; }
    CKyxDbObj* operator->() const { return mDB; }
    int Flags() const { return mFlags; }

private:
    CKyxDbObj* mDB = nullptr;
    int mFlags = 0;
    std::unique_ptr<CKyxDbObj> mOwned;
};

// A client identifier with one field of the target's table, read and
// written by the field's name. The field number is only a cache: the name
// decides, and the number is resolved again wherever the field is read.
class CClientIDEx : public CClientID {
public:
    // The CClientID part of obj (null: empty); no field.
    explicit CClientIDEx(CGraficObjwDB* obj = nullptr) : CClientID(obj) {}

    // The description of the field in the target type's table; one static
    // empty description when the table lacks it.
    OneObjFld* FldDesc();
    // mFld = ref; 0 with its number resolved when the reference is valid,
    // else -1.
    int SetFldRef(const CFldRef& ref);
    // mFld = ref with its number resolved; parentObj must have a manager
    // with a table. 0, or -1 after the assertion.
    int SetFld(CKyxDrawObj* parentObj, const CFldRef& ref);
    // The reference's columns, then the field name in the owner's FIELD
    // column; the result of the reference's columns.
    [[nodiscard]] int ReadWriteRec(CDbObj* db, CFldMap* fldMap, int write, int alt);
    // The same on obj's own record; -1 when obj has no table or field map.
    [[nodiscard]] int ReadWriteObjRec(CKyxDrawObj* obj, int write, int alt);
    // 1 when the reference is valid and its field exists in the target's
    // table; else 0, with a reporter after message 2757.
    int IsFldValid(CObjFieldLinkedObj* reporter, int anyType);
    // The field's text of the target record into buf (255 characters);
    // "???" without table.
    char* GetFldStr(char* buf);
    // The field's value of the target record; a non-numeric field gives 1
    // when it reads as yes, else 0. 0 without table.
    double GetFldDbl();
    // Writes text (decimal commas become points in a numeric field) or a
    // value (yes/no in a non-numeric field) into the target record; with
    // withObj the target object re-reads its record, erased and drawn again
    // with redraw. 0, or -1 when the target has no table, record or field,
    // or its record could not be written.
    int SetFldStr(const char* text, int withObj, int redraw);
    int SetFldDbl(double value, int withObj, int redraw);
    // buf = "unknown object" (text 2658), or the field's display name when
    // the reference is valid and the field resolved; null without table.
    // buf holds 256 bytes.
    char* FldName(char* buf);
    // When the reference is valid: marks the fields of the target type's
    // table that a choice may offer (include and exclude masks of field
    // flags, 0 = no mask) and flags that a client identifier's field is
    // being chosen; the number marked, 0 when not valid.
    int MarkFlds(uint32_t include, uint32_t exclude);
    // The number of fields a choice would offer; the choice flag is cleared.
    int CountFlds();
    // When the reference is valid (anyType: also records of types with
    // objects): the field-choice dialog over the target type's fields, the
    // choice stored in dialogData. 1 unless cancelled; 0 when not valid.
    int ChooseFld(CFldRef* dialogData, int anyType);
    // The line is drawn only while the target exists.
    void DrawLink(CKyxDrawObj* fromObj, int colourIndex, int keepPen) override;

    // Order and equality by ID name, then field name, letter case ignored.
    bool operator<(const CClientIDEx& other) const;
    bool operator==(const CClientIDEx& other) const;
    bool operator!=(const CClientIDEx& other) const { return !(*this == other); }

    CFldRef mFld;

private:
    // The target record: 0 for the network parameters, else mArrNo - 1.
    int32_t TargetRec() const;
    // Resolves mFld in the target type's table; its number.
    int16_t ResolveFld();
    int SetFldValue(const char* text, const double* value, int withObj, int redraw);
};

// buf = the type's short ID (behind the option ZolvexIDPrefix when that is
// not blank) and the hex text of number, the time and a counter, at most
// 24 characters. The prefix is cut to 16 characters (the option's end goes
// first), so that at least 8 hex characters remain. buf holds 64 bytes.
char* MakeUniqueIDName(char* buf, uint16_t typ, int32_t number);
// MakeUniqueIDName with obj's manager index and number; null obj: an
// assertion and an empty buf.
char* MakeObjUniqueIDName(CGraficObjwDB* obj, char* buf);
// The ID name of db's current record (type typ, field map fldMap) into
// out (size bytes, cut to fit): the ZOLVEXID text when there is one, else
// the type's ID tag, a blank and the record's key; null when no name can be
// formed (reported unless quiet).
char* GetIDName(uint16_t typ, CDbObj* db, CFldMap* fldMap, char* out, size_t size, int quiet);
// GetIDName of obj's own record; null when obj is null or has no table.
char* GetObjIDNameEx(CGraficObjwDB* obj, char* out, size_t size, int quiet);
char* GetObjIDName(CGraficObjwDB* obj, char* out, size_t size);
// 1 when obj's record gives an ID name; else 0 after message 2614 (the
// type has a ZOLVEXID column) or 2615 (it has none).
int CheckObjIDName(CKyxDrawObj* obj);
