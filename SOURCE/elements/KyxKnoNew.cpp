// New nodes: placing a node entered by the user or a tool with its record
// and name, the name of a new node, and pasting a copied node under a
// name of its own.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/edit/InputAnchor.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <cstring>

namespace {

// The command that enters house nodes with their names even in bulk.
constexpr int kHouseNodeCommand = 20327;

CFldRef* NameRef(CKyxObjArr* mngr)
{
    return mngr && mngr->mFldMap ? &(*mngr->mFldMap)[CFldMap::kKnoName] : nullptr;
}

// Appends the record without registering its identifier: the caller
// registers it once the name and position are written.
int AppendUnregistered(CKnoObj& node)
{
    const int before = gSkipIDRegistration;
    gSkipIDRegistration = 1;
    const int r = node.InitNewRec();
    gSkipIDRegistration = before;
    return r;
}

// The automatic name of a new node: the template of the new-object
// preferences (what the input palette shows and the user may type) is the
// name itself while no node has it, else the next free name after it. The
// template then moves on to the following free name, so the palette shows
// the name the next node gets.
int NameFromTemplate(CKyxObjArr& mngr, char* out)
{
    std::strcpy(out, gNewObjPrefs.KNam);
    if ((!*out || mngr.FindObjByName(out)) && mngr.MakeUniqueName(out) != 0)
        return -1;
    char next[sizeof gNewObjPrefs.KNam + 16];
    std::snprintf(next, sizeof next, "%s", out);
    if (mngr.MakeUniqueName(next) == 0 && std::strlen(next) < sizeof gNewObjPrefs.KNam)
        std::strcpy(gNewObjPrefs.KNam, next);
    return 0;
}

} // namespace

int CKnoObj::NewKnoName(char* out)
{
    CKyxObjArr* mngr = Manager();
    if (!mngr)
        return -1;
    if (gNewObjPrefs.AutoKNam)
        return *out ? (mngr->MakeUniqueName(out) == 0 ? 0 : -1) : NameFromTemplate(*mngr, out);
    auto* knoArr = dynamic_cast<CKnoArr*>(mngr);
    const int digi = gDigiInput;
    gDigiInput = 0;
    HighLight();
    gDigiInput = digi;
    if (!HasState(KNOSTATE_KNICK))
        HighLight();
    if (knoArr && knoArr->AskNewName(out) == 0)
        return 0;
    UndoHighLight(0);
    Draw(1, 0);
    return -1;
}

int CKnoObj::NewMouseMove(const CWorldPoint* pos)
{
    CStuffedPntObj::NewMouseMove(pos);
    if (!gDigiInput && AskIfPosTaken() != 0) {
        Invalidate();
        return -1;
    }
    char name[256] = {};
    const bool named = !gBulkUpdate || (gRunningMenuCommand == kHouseNodeCommand && MngrIndex() == HKNOMNGR);
    if (named && NewKnoName(name) != 0)
        return -1;
    if (AppendUnregistered(*this) != 0)
        return -1;
    if (CFldRef* ref = NameRef(Manager()))
        SetStr(*ref, name);
    if (StorePos(1) != 0)
        return -1;
    TrackKnoNameLength(name);
    RegisterNewObjZOLVEXID(this);
    if (ArrNo() == 1 || !gOptnEdi.CarryOn) {
        if (MngrIndex() == KNOMNGR) {
            SetLogical(KNOFLDKNICK, HasState(KNOSTATE_KNICK));
            if (gNetzMngr && IsThermalMedium(gNetzMngr->Medium()))
                SetLogical(KNOFLDSUPPLY, gNewObjPrefs.VorlaufElements);
        }
    } else {
        ReadRec();
    }
    if (Manager()->LocalIDIndex())
        Manager()->AddObjLocalID(this);
    if (FlushRec() < 0)
        return -1;
    SetLastInputPnt(mPos.IntX(), mPos.IntY());
    return 0;
}

int CKnoObj::LoadFromBuffer(const char* src, unsigned size)
{
    if (!HasDB())
        return CStuffedPntObj::LoadFromBuffer(src, size);
    if (LoadRecFromBuffer(src, size) != 0)
        return -1;
    ReadRec();
    if (FlushRec() < 0)
        return -1;
    CKyxObjArr* mngr = Manager();
    char name[256] = {};
    GetName(name);
    TrimBlanks(name);
    CGraficObjwDB* other = *name ? mngr->FindObjByName(name) : nullptr;
    if (!other || other == this)
        return 0;
    if (mngr->MakeUniqueName(name) != 0)
        return -1;
    if (GoToRec() != 0)
        return -1;
    if (CFldRef* ref = NameRef(mngr))
        SetStr(*ref, name);
    return FlushRec() < 0 ? -1 : 0;
}
