// The proposal list of a value field that belongs to one field of an
// element type: besides the recent strings it proposes the values of the
// catalogue table behind that field that hold the typed text.
#pragma once

#include "SOURCE/elemdlg/EditListProposalsLRU.h"

#include <cstdint>
#include <string>
#include <string_view>

class CTypeTableDef;

class CEditListCurObjProposalsLRU : public CEditListProposalsLRU {
public:
    // The list of the edit control editId (see CEditListReduceRLU); it runs
    // no search of its own.
    CEditListCurObjProposalsLRU(int editId, int listCtlId, std::vector<std::string>* recent)
        : CEditListProposalsLRU(editId, listCtlId, recent, 0)
    {
    }

    // The element type and field whose catalogue values are proposed; the
    // catalogue table is found by the field, else by its description.
    void SetField(int16_t type, int16_t fld);
    int16_t Type() const { return mType; }
    int16_t Fld() const { return mFld; }

    // The layer table's lines propose the part after their tab.
    std::string ProposalToText(std::string_view line) const override;
    int AlwaysPropose() const override { return 1; }
    // The catalogue values holding the text (upper case).
    void CollectProposals(const std::string& upperText) override;

private:
    CTypeTableDef* mTable = nullptr;
    int mTableIndex = -1;
    int16_t mType = 0;
    int16_t mFld = 0;
};
