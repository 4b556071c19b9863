// The paste state: the flags that pasted objects read and the map from
// clipboard numbers to the numbers the pasted objects received.
#include "SOURCE/edit/PasteState.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <map>
#include <utility>

int gPasting = 0;
int gPasteOverwrite = 0;
int gPasteRenamedIDs = 0;
int gPickTolX = 3;
int gPickTolY = 3;

namespace {

// Clipboard number to new number, per manager, for the running paste.
std::map<std::pair<const CKyxObjArr*, int32_t>, int32_t>& PasteMap()
{
    static std::map<std::pair<const CKyxObjArr*, int32_t>, int32_t> map;
    return map;
}

} // namespace

void NotePasteArrNo(const CKyxObjArr* mngr, int32_t oldNo, int32_t newNo)
{
    PasteMap()[{mngr, oldNo}] = newNo;
}

void ClearPasteArrNos()
{
    PasteMap().clear();
}

int32_t MapPasteArrNo(const CKyxObjArr* mngr, int32_t oldNo, int quiet)
{
    const auto it = PasteMap().find({mngr, oldNo});
    if (it != PasteMap().end())
        return it->second;
    if (!quiet)
        TraceMsg(0, "New ArrNo for %s OldArrNo %ld not found\n", mngr ? mngr->Name() : "", long(oldNo));
    return 0;
}
