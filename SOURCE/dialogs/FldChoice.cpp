// Marking the fields of an element type's table that a field choice may
// offer, by include and exclude masks of the field flags.
#include "SOURCE/dialogs/FldChoice.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

int gChoosingClientFld = 0;

namespace {

// The table of manager Mngr, or null.
CKyxDbObj* MngrTable(int Mngr)
{
    if (!gNetzMngr || Mngr < 1 || Mngr > gNetzMngr->mMaxObj)
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(Mngr));
    return mngr && mngr->HasDB() ? mngr->mDB : nullptr;
}

bool Choosable(uint32_t Flags, uint32_t Include, uint32_t Exclude)
{
    if (Include && !(Flags & Include))
        return false;
    return !(Exclude && (Flags & Exclude));
}

} // namespace

int MarkChoosableFlds(int Mngr, int /*Unused*/, uint32_t Include, uint32_t Exclude)
{
    CKyxDbObj* table = MngrTable(Mngr);
    if (!table)
        return 0;
    int marked = 0;
    for (int16_t no = 1; no <= table->FldCount(); ++no) {
        OneObjFld* desc = table->FldDesc(no);
        if (!desc)
            continue;
        desc->Flags &= ~FLDDESC_CHOOSABLE;
        if (Choosable(desc->Flags, Include, Exclude)) {
            desc->Flags |= FLDDESC_CHOOSABLE;
            ++marked;
        }
    }
    return marked;
}
