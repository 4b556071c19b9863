// CIndexedDb: key indexes of an element table. For each index definition
// the table keeps a key table from the joined texts of up to three key
// fields to the record's number, filled while the records are cached and
// emptied when the table closes. Cross references search these indexes
// when they name the referenced record by key instead of by number.
#pragma once

#include "SOURCE/tables/CDbScenario.h"
#include "SOURCE/tables/IndexDef.h"

#include <cstdint>
#include <vector>

class CIndexedDb : public CDbScenario {
public:
    CIndexedDb(CDefaultFldDef* Defs, const IndexDef* Indexes);
    explicit CIndexedDb(CIndexedDb& Other);
    ~CIndexedDb() override;

    [[nodiscard]] int Open(const char* Path, int ReadOnly) override;
    void Close() override;
    void CacheFldValue(int16_t No) override;

    // Takes a copy of the definitions (the references stay the caller's);
    // every call with a list raises the assertion that indexes are not
    // finished and then works with them. 0, or -1 when memory runs out.
    int SetIndexDefs(const IndexDef* List);
    // The record stored under the key in the index of the definition equal
    // to Def; -1 when the key is not there. A definition the table does not
    // have is an internal error (-1).
    int32_t FindInIndex(const IndexDef* Def, const char* Key);
    // SetFldList, -1 when it fails, else 0.
    int SetFldListChecked(const OneObjFld* List);

    int32_t IndexCount() const { return mIndexCount; }

protected:
    int32_t mIndexCount = 0;
    // mIndexCount definitions and the end entry.
    std::vector<IndexDef> mIndexDefs;
    std::vector<AVLSearchTree> mAVL;
};
