// The proposal list of a value field that belongs to one field of an
// element type: besides the recent strings it proposes the values of the
// catalogue table behind that field that hold the typed text.
#pragma once

#include "SOURCE/editor/EditListProposals.h"
#include "SOURCE/elemdlg/EditListReduceRLU.h"

#include <cstdint>
#include <string>
#include <string_view>

class CTypeTableDef;

class CEditListCurObjProposalsLRU : public CEditListReduceRLU {
public:
    using CEditListReduceRLU::CEditListReduceRLU;

    // The element type and field whose catalogue values are proposed; the
    // catalogue table is found by the field, else by its description.
    void SetField(int16_t type, int16_t fld);
    int16_t Type() const { return mType; }
    int16_t Fld() const { return mFld; }

    // The recent strings (at most 5 of them when proposals follow), then
    // the heading text 1963 and the catalogue values, at most 100 lines in
    // all; 1 when the list has lines.
    int Refill() override;
    // The layer table's lines propose the part after their tab.
    std::string ProposalToText(std::string_view line) const override;
    int AlwaysPropose() const { return 1; }
    // The catalogue values holding the text (upper case).
    void CollectProposals(const std::string& upperText);
    const CEditListProposals& Proposals() const { return mProposals; }

private:
    CEditListProposals mProposals;
    CTypeTableDef* mTable = nullptr;
    int mTableIndex = -1;
    int16_t mType = 0;
    int16_t mFld = 0;
};
