// The proposal list of the object search field: below the recent search
// strings it proposes the names and identifiers of the network's elements
// that hold the typed text, found by the worker threads; Enter marks,
// selects and shows the elements of the matching proposals. Its catalogue
// descendant proposes the values of a field's catalogue table instead.
#pragma once

#include "SOURCE/editor/EditListProposals.h"
#include "SOURCE/elemdlg/EditListReduceRLU.h"

#include <string>
#include <vector>

class CEditListProposalsLRU : public CEditListReduceRLU {
public:
    // search 1: the field runs the object search on Enter.
    CEditListProposalsLRU(int editId, int listCtlId, std::vector<std::string>* recent, int search = 1);

    // The recent strings (at most 5 of them when proposals follow), an
    // empty line, the heading text 1963 and the proposals, at most 100
    // lines before the proposals' limit; the object search adds the
    // element's description, or the number of elements, behind a tab.
    int Refill() override;
    // The object search: -1 for a blank text, 0 without search, else 1.
    int Run() override;
    int HasProposals() override { return mSearch; }
    // 1 when even a blank text is given proposals.
    virtual int AlwaysPropose() const { return 0; }
    // The element names and identifiers holding the text (upper case).
    virtual void CollectProposals(const std::string& upperText);

    const CEditListProposals& Proposals() const { return mProposals; }
    // Marks the elements of the proposals holding the text (upper case)
    // with the aux bit, logs them, selects and shows them; the number of
    // elements marked.
    int MarkProposals(const std::string& upperText);

protected:
    CEditListProposals mProposals;
    int mSearch = 1;

private:
    std::string ProposalLine(const std::string& text, const CEditListProposals::Sources& sources) const;
};
