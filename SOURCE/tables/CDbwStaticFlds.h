// CDbwStaticFlds: the table layer that knows the field descriptions an
// element table is expected to have, merged from the element type's field
// definitions, the DEFAULT definitions that apply to every type and the
// user fields of the project's field list. Without an open file the
// descriptions stand in for the file's columns (field No is description
// No - 1); with a file the file decides type, length and decimals and the
// definitions decide everything else.
#pragma once

#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/DefaultFldDef.h"

#include <cstdint>
#include <vector>

// Set by callers while they open or read tables that are not element
// tables; FindFldDesc and GetLongText then ignore the DEFAULT definitions.
extern int gNoDefaultFldDefs;

class CDbwStaticFlds : public CDbObj {
public:
    // From the element type's definition list (ended by an empty name; not
    // owned, may be null).
    explicit CDbwStaticFlds(CDefaultFldDef* Defs = nullptr);
    // A copy of the other table's descriptions with the DEFAULT values
    // applied, and no definitions list.
    explicit CDbwStaticFlds(CDbwStaticFlds& Other);
    ~CDbwStaticFlds() override;

    [[nodiscard]] int Open(const char* Path, int ReadOnly) override;
    void Close() override;
    int FillFldDesc(int16_t No, OneObjFld* Desc) override;
    int FldCount() override;

    // New virtual operations.
    // With a list: the descriptions become the list's user fields merged
    // with the definitions; then the references are resolved. Gives 0.
    virtual int SetFldList(const OneObjFld* List);
    // The element table builds its per-field description array here.
    virtual void BuildFldDescs();
    // The element table rebuilds its field set-up here; 0.
    virtual int ReSetup(int Flag);

    // Rebuilds the descriptions from a new definitions list; 0 or -1.
    int InitFromDefs(CDefaultFldDef* Defs);
    // Rebuilds the descriptions from a list (entries whose Origin shares a
    // bit with OriginMask, all for 0), merged with the definitions; 0 or -1.
    int SetFldDescs(const OneObjFld* List, int OriginMask);
    // Resolves the catalogue references and description numbers against
    // the open table.
    void ResolveFldRefs();
    // The description of a field by name (copied to Out when given), the
    // DEFAULT definition when only that knows it, or null.
    OneObjFld* FindFldDesc(const char* Name, OneObjFld* Out);
    // The long (help) text of a field, or null.
    const char* GetLongText(const char* Name);
    // Traces the expected fields the open file lacks; -1 when there are
    // any, else 0.
    int ReportMissingFlds();

    int16_t DescCount() const { return mDescCount; }
    // Description i (0-based, i < DescCount()).
    OneObjFld* FldDescAt(int i) { return &mFldDescs[size_t(i)]; }

protected:
    CDefaultFldDef* mDefList = nullptr;
    // mDescCount entries and an all-zero end entry, in definition order.
    std::vector<OneObjFld> mFldDescs = std::vector<OneObjFld>(1);
    int16_t mDescCount = 0;
    int16_t mDefCount = 0;

private:
    int MergeDefinitions();
    void ApplyDefaultValues();
};
