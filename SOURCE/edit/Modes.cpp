// The interaction-mode record: creating and deleting the modes of the
// mode table.
#include "SOURCE/edit/Modes.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/InputMenus.h"
#include "SOURCE/objects/ElementMngr.h"

Modes gModes;
int gInputGesture = 0;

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
    // The menus store the element types' input modes in the table; a type
    // beyond the input-mode range ends the build and leaves the rest out.
    (void)BuildInputMenus();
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
