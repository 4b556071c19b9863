// Network element base: activation, invalidation, placement defaults and
// the delete and restore protocol.
#include "SOURCE/objects/KyxDrawObj.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/ParentRelations.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/NetChangedState.h"

#include <algorithm>

int sgDeleteSoloState = 0;
int gDontAskDelete = 0;
std::atomic<int> gLoadingObjects = 0;

namespace {

constexpr const char* kSrc = "KYXDRWOB";
constexpr int kTxtAskDelete = 2577;

bool IsNoNetChangeCode(uint16_t code)
{
    switch (code) {
    case 1018: case 1020: case 1024: case 1026: case 1028: // drawing objects
    case 1019: case 1021: case 1023: case 1100:             // point servers
    case 1008: case 1009: case 1010:
        return true;
    default:
        return false;
    }
}

} // namespace

int CKyxDrawObj::Activate()
{
    CGraficObjwDB::Activate();
    NoteNetChange();
    return 0;
}

void CKyxDrawObj::NoteNetChange()
{
    const CElementDesc* desc = Manager() ? Manager()->Desc() : nullptr;
    if (desc && IsNoNetChangeCode(desc->TypeCode()))
        return;
    if (IsNoNetChangeCode(uint16_t(Typ())))
        return;
    SetNetChangedState(1);
}

int CKyxDrawObj::UnDraw(int /*a*/, int /*b*/)
{
    if (gApplState.ReadingNetz || gLoadingObjects)
        return 0;
    InvalidateLinkedArea(this);
    return 0;
}

int CKyxDrawObj::NewMouseDown(const CWorldPoint* /*pos*/)
{
    InternalError("NewMouseDown undefined", 0, kSrc, __LINE__);
    return 0;
}

int CKyxDrawObj::NewMouseMove(const CWorldPoint* /*pos*/)
{
    return 0;
}

void CKyxDrawObj::Reconnect()
{
    IsInView();
}

int CKyxDrawObj::DependsOn(CKyxDrawObj* /*other*/, int /*flag*/)
{
    return 0;
}

int CKyxDrawObj::IsChildOf(CKyxDrawObj* /*parent*/)
{
    return 0;
}

void CKyxDrawObj::Shift(const PNT* /*offset*/)
{
}

void CKyxDrawObj::ChangeAttrib(int /*command*/)
{
}

int CKyxDrawObj::DeleteSolo()
{
    if (sgDeleteSoloState) {
        InternalError("! sgDeleteSoloState", 0, kSrc, __LINE__);
        return -1;
    }
    sgDeleteSoloState = 1;
    const int r = Delete();
    sgDeleteSoloState = 0;
    return r;
}

int CKyxDrawObj::Delete()
{
    if (!sgDeleteSoloState && DeleteChildObjs(this) != 0)
        return -1;
    Draw(1, 0);
    if (!gBulkUpdate)
        Invalidate();
    const int hasTable = HasDB();
    const int r = EraseFromNet();
    // An object without a table is gone now; one with a table stays,
    // marked deleted, and is shown grey when hidden objects are.
    if (hasTable && r == 0 && gOptnGraf.ShowHiddenObjectsGrey) {
        IsInView();
        Draw(0, 0);
    }
    return hasTable ? 0 : r;
}

int CKyxDrawObj::EraseFromNet()
{
    if (HasDB()) {
        DeleteRec();
        // The object is erased on the screen either way; a deletion mark
        // that was not written fails the call.
        const int flushed = FlushRec();
        gStyleMngr.UpdateObjStyles(this);
        NoteNetChange();
        EdiRecordChanged(MngrIndex(), RecNo());
        SetDeleted(1);
        SetShown(0);
        if (mSelected & OBJSEL_SELECTED)
            Deselect();
        return flushed < 0 ? -1 : 0;
    }
    const CElementDesc* desc = Manager() ? Manager()->Desc() : nullptr;
    if (desc && desc->IsGraphicFileType())
        return Remove();
    InternalError("Manager()->Desc()->IsWriteToxBin()", 0, kSrc, __LINE__);
    return -1;
}

int CKyxDrawObj::Restore()
{
    SetDeleted(0);
    SetShown(1);
    int flushed = 0;
    if (HasDB()) {
        UndeleteRec();
        flushed = FlushRec();
        gStyleMngr.UpdateObjStyles(this);
        EdiRecordChanged(MngrIndex(), RecNo());
    }
    Draw(0, 0);
    return flushed < 0 ? -1 : 0;
}

int CKyxDrawObj::AskAndDelete()
{
    if (!gDontAskDelete && !sgDeleteSoloState) {
        HighLight();
        const int answer = AskDelete();
        UndoHighLight(0);
        if (answer != 1)
            return -1;
    }
    if (Selected()) {
        UnmarkSelected(1);
        if (gNetzMngr)
            gNetzMngr->UpdateSelection();
        UpdateMenu();
    }
    return Delete();
}

int CKyxDrawObj::AskDelete()
{
    char text[256];
    return AskYesNo(GetStr1(kTxtAskDelete), Describe(text)) == 1 ? 1 : 0;
}

void CKyxDrawObj::Invalidate()
{
    if (!IsApplThread())
        return;
    int r[4];
    DevRect(r);
    r[0] -= 2 * gSize.UnitX;
    r[1] -= 2 * gSize.UnitY;
    r[2] += 2 * gSize.UnitX;
    r[3] += 2 * gSize.UnitY;
    InvalidateGrafWinRect(r);
    FreePictCache();
}
