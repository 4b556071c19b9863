// The layer properties dialog 222 and, from its button 20, the extended
// layer settings 241: one layer record edited on a scratch copy, written
// back into the record only when dialog 222 ends with OK.
#pragma once

#include "SOURCE/netfiles/ProjectMap.h"

#include <string>
#include <vector>

// Runs dialog 222 on the record; 1 unless it ended with Cancel (then the
// record is unchanged).
int EditLayerProperties(CProjectRec& rec);

// The object count line of dialog 222: text 3672 with the number of
// objects on the layer, " in " and the names of their element types
// (cut at 255 characters), and text 3673 with the layer's default element
// type.
std::string LayerObjectCountLine(const CProjectRec& rec);
// The parent candidates of dialog 241: every layer of the layer dialog's
// working map but the record itself and its descendants, in map order.
std::vector<const CProjectRec*> ParentCandidates(const CProjectRec& rec);
