// The element proposals of the object search: the fields they come from,
// and the elements they stand for.
#pragma once

#include "SOURCE/editor/EditListProposals.h"

#include <string>
#include <string_view>

class CCoreGraficObj;

// A text as the search compares it: OEM umlauts as code page 1252, upper
// case.
std::string FoldProposalText(std::string_view text);
// The element a proposal came from, when it still exists and is not
// deleted; else null.
CCoreGraficObj* ProposedObj(const CEditListProposals::Source& source);
// Clears the aux bit (0x100) of every element of the network.
void ClearAuxBits();
// Adds to proposals every element name of the search's fields holding the
// text (upper case), found on the worker threads; then, with at most 100
// proposals, the local identifiers holding it and the "type n" proposal.
void CollectObjectProposals(const std::string& upperText, CEditListProposals& proposals);
