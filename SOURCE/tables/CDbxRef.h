// CDbxRef: cross references. An element table shows the fields of the
// record of another element type that one of its records refers to as if
// they were its own: a pipe sees its start and end nodes ("A->", "B->"), a
// node-dependent element its node ("K->"), an in-line element its pipe
// ("S->"). The referenced fields are numbered behind the table's own and
// scene fields, one block per cross reference, and every access is sent to
// the other table after it has been positioned on the referenced record.
#pragma once

#include "SOURCE/tables/CIndexedDb.h"
#include "SOURCE/tables/XRefDef.h"

#include <cstdint>
#include <memory>
#include <vector>

// The most field numbers a table's own, scene and referenced fields take.
inline constexpr int kMaxXRefFldCount = 4094;

class CDbxRef : public CIndexedDb {
public:
    CDbxRef(CDefaultFldDef* Defs, const IndexDef* Indexes, const xRefDef* XRefs);
    // A copy keeps the other's managers, first-field numbers and tables.
    explicit CDbxRef(CDbxRef& Other);
    ~CDbxRef() override;

    [[nodiscard]] int Open(const char* Path, int ReadOnly) override;
    void Close() override;
    int FillFldDesc(int16_t No, OneObjFld* Desc) override;
    int FldCount() override;
    int LocateFld(int16_t* No, CDbObj** Table, int32_t* SavedRec) override;
    int TranslateFld(int16_t* No, CDbObj** Table) override;

    // Takes a copy of the definitions with copies of this side's key and
    // manager-field references. 0, or -1 when memory runs out.
    int SetXRefs(const xRefDef* List);
    // The cross-reference part of a re-setup: the field list, the managers
    // found again by their tags (when the application is ready), the count
    // and the field map. 0, or -1 when the field list fails. The table's own
    // re-setup stays callable beside it.
    using CIndexedDb::ReSetup;
    int ReSetup(const OneObjFld* List, int a, int b);
    // The cross reference that holds field No: No becomes the field's
    // number in the other table, Table the other table. Null for other fields.
    xRefDef* xRef(int16_t& No, CDbObj*& Table);
    // The manager index of the cross reference holding field No (0 for any
    // other field). With RecOut or FoundOut the other table is positioned:
    // RecOut gets its current record, FoundOut whether that succeeded.
    int16_t XRefMngrOfFld(int16_t No, int32_t* RecOut, int* FoundOut);
    // The number in this table of a field of the other table of cross
    // reference XRefNo; -1 for a bad cross reference or one without manager.
    int16_t XRefFldNo(CFldRef& Ref, int XRefNo);

    int32_t XRefCount() const { return mxRefCount; }
    const xRefDef* XRefAt(int i) const { return &mxRefs[size_t(i)]; }

protected:
    int32_t mxRefCount = 0;
    // mxRefCount definitions and the empty end.
    std::vector<xRefDef> mxRefs;
    // Per field number 0 .. mTotalFldCount: the cross reference whose block
    // holds it, -1 for own and scene fields. Empty while not built.
    std::vector<int8_t> mxFldRefNo;
    int16_t mTotalFldCount = 0;
    // Set while the table is destroyed: Close then counts nothing, since the
    // other tables may be gone already.
    int mClosingForGood = 0;

private:
    int CountFlds();
    int BuildFldMap();
    // The block size of cross reference i, or -1 when it contributes none.
    int BlockSize(int i);
    bool Usable(int i);
    bool IsSelf(int i) const;
    int LocateRecNoRef(xRefDef& x, int16_t* No, CDbObj** Table, int32_t& r);

    // The owned copies of this side's references.
    std::vector<std::unique_ptr<CFldRef>> mOwnRefs;
};
