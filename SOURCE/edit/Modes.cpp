// The interaction-mode record: creating and deleting the modes of the
// mode table.
#include "SOURCE/edit/Modes.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

Modes gModes;
int gInputGesture = 0;

namespace {

// The element types' input modes go into the table at their manager
// index; an index beyond the element-type range stops the walk.
void StoreElementOpModes()
{
    if (!gElementMngr)
        return;
    for (int i = 1; i <= gElementMngr->Count(); ++i) {
        CElementDesc* desc = gElementMngr->HasDesc(i) ? gElementMngr->Get(i) : nullptr;
        CInputMode* mode = desc ? desc->OpModeIfAny() : nullptr;
        if (!mode)
            continue;
        if (i >= d_Del) {
            AssertFailed("i < d_Del", __FILE__, __LINE__);
            return;
        }
        StoreElementOpMode(i, mode);
    }
}

} // namespace

void StoreElementOpMode(int no, COpMode* mode)
{
    if (no < 0 || no > MaxOpModes)
        return;
    gModes.OpModes[size_t(no)] = OpModeSlot(mode, OpModeSlotDeleter(false));
}

COpMode* OpModeAt(int no)
{
    return no >= 0 && no <= MaxOpModes ? gModes.OpModes[size_t(no)].get() : nullptr;
}

void DeleteOpModes()
{
    for (auto& mode : gModes.OpModes)
        mode.reset();
    gModes.CurOpMode = d_None;
    gModes.CurMode = nullptr;
    gModes.PrevOpMode = -1;
}

void DeleteOwnOpModes()
{
    const int types = gElementMngr ? gElementMngr->Count() : 0;
    for (int i = 0; i <= MaxOpModes; ++i)
        if (i == d_None || i > types || !gModes.OpModes[size_t(i)].get_deleter().Owns)
            gModes.OpModes[size_t(i)].reset();
    gModes.CurMode = nullptr;
    gModes.PrevOpMode = -1;
}

int CreateOpModes()
{
    StoreElementOpModes();
    CreateFixedOpModes();
    gModes.CurOpMode = d_None;
    gModes.CurMode = gModes.OpModes[d_None].get();
    gModes.PrevOpMode = -1;
    return gModes.CurMode ? 0 : -1;
}

int CurHouseNoStep()
{
    const auto* mode = dynamic_cast<const CInputMode*>(OpModeAt(gModes.CurOpMode));
    return mode ? mode->mHouseNoStep : 1;
}
