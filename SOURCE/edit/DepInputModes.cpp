// Input modes that complete the entry of network objects: power buses by
// two clicks, objects on links with one click (with the house-network type
// as second try), objects attached to a node, and existing pipe defects
// moved onto a pipe.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/draw/RubberStroke.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/elements/OnStr.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>

namespace {

constexpr int kTxtDepInputStatus = 1849;
constexpr int kRubberPen = 9;

// The other type of a pair of supply and house-network types on links,
// or 0 when mngr has none. Pipe valves change only while the table of the
// house pipe valves is open.
int HouseNetPartner(int mngr)
{
    switch (mngr) {
    case KNIMNGR:
        return HKNIMNGR;
    case HKNIMNGR:
        return KNIMNGR;
    case HYSMNGR:
    case HPIPEVALVEMNGR: {
        CKyxObjArr* houseValves = gNetzMngr ? gNetzMngr->Obj(HPIPEVALVEMNGR) : nullptr;
        if (!houseValves || !houseValves->DB() || !houseValves->DB()->HasFile())
            return 0;
        return mngr == HYSMNGR ? HPIPEVALVEMNGR : HYSMNGR;
    }
    default:
        return 0;
    }
}

bool HousePipesExist()
{
    CKyxObjArr* pipes = gNetzMngr ? gNetzMngr->Obj(HLEIMNGR) : nullptr;
    return pipes && pipes->Count() > 0;
}

// The object on the active table editor's current record, or null.
CKyxDrawObj* CurEdiObj()
{
    CEdiWin* win = GetCurEdiWin();
    if (!win || !win->mView || win->mView->mCurLine < 0)
        return nullptr;
    return dynamic_cast<CKyxDrawObj*>(win->mView->LineObj(win->mView->mCurLine));
}

} // namespace

int CBusInputMode::MouseDown(const CWorldPoint& pnt, EVENT* ev)
{
    if (!mFirstSet)
        return 0;
    // The bus is completed at its first end, so it does not follow the
    // mouse: the rubber line shows it meanwhile, and a drag would move a
    // bus whose record does not exist yet.
    const int flags = mFlags;
    mFlags |= OPMODE_NODRAG;
    const int result = CInputMode::MouseDown(pnt, ev);
    mFlags = flags;
    return result;
}

int CBusInputMode::MouseMove(const CWorldPoint& pnt, EVENT*)
{
    if (!mFirstSet)
        return 0;
    CWorldPoint p = pnt;
    ConstrainPoint(mFirstPnt, p, 0);
    DrawRubberStrokeInGrafWin(mFirstPnt.IntX(), mFirstPnt.IntY(), p.IntX(), p.IntY(), kRubberPen);
    return 0;
}

int CBusInputMode::MouseUp(const CWorldPoint&, EVENT* ev)
{
    if (!mFirstSet) {
        mFirstPnt = mLastPnt;
        if (gOptnGraf.Grid)
            mFirstPnt.SnapToGrid();
        mFirstSet = 1;
        return 0;
    }
    EraseRubberStroke();
    mFirstSet = 0;
    auto* bus = dynamic_cast<CPwrBusObj*>(mFoundObj);
    // The press placed the bus; it is completed at its first end.
    mDownPnt = mFirstPnt;
    const int result = CInputMode::MouseUp(mFirstPnt, ev);
    if (result != 0 || !bus)
        return result;
    bus->Draw(1, 0);
    CWorldPoint second = mLastPnt;
    ConstrainPoint(mFirstPnt, second, 0);
    bus->mSecondPos = second;
    const bool written = bus->StorePos(1) == 0 && bus->FlushRec() >= 0;
    bus->Draw(0, 0);
    return written ? 0 : -1;
}

int CBusInputMode::ForgetObj()
{
    mFirstSet = 0;
    return COpMode::ForgetObj();
}

int CSDepInputMode::MouseDown(const CWorldPoint& pnt, EVENT* ev)
{
    if (CInputMode::MouseDown(pnt, ev) == 0)
        return 0;
    if (!HousePipesExist())
        return 0;
    const int other = HouseNetPartner(mMngr);
    if (other == 0)
        return -1;
    SetMngr(other);
    if (PrepareInputMngr() != 0)
        return -1;
    return CInputMode::MouseDown(pnt, ev);
}

char* CSDepInputMode::StatusText(char* buffer, size_t length)
{
    if (mStatusTextId)
        return CInputMode::StatusText(buffer, length);
    char format[256];
    LoadResString(kTxtDepInputStatus, format, sizeof format);
    CKyxObjArr* mngr = Mngr();
    std::snprintf(buffer, length, format, mngr ? mngr->Name() : "");
    return buffer;
}

int CKDepInputMode::MouseUp(const CWorldPoint& pnt, EVENT*)
{
    UndoHighLight(0);
    const bool found = mHighlighted && mFoundObj;
    mHighlighted = 0;
    if (!found || !gNetzMngr)
        return -1;
    const auto knoMngr = uint16_t(mFoundObj->MngrIndex());
    const int32_t knoNo = mFoundObj->ArrNo();
    mFoundObj = nullptr;
    CKyxObjArr* mngr = Mngr();
    CCoreGraficObj* added = mngr ? mngr->AddObjects(1) : nullptr;
    if (!added)
        return -1;
    auto* obj = dynamic_cast<CKnoDependentObj*>(added);
    if (!obj) {
        mngr->RemoveLast();
        return -1;
    }
    // The append may have moved the arrays: the node is looked up again.
    CKyxObjArr* nodes = gNetzMngr->Obj(knoMngr);
    auto* kno = nodes ? dynamic_cast<CKnoObj*>(nodes->GetObj(knoNo)) : nullptr;
    if (!kno || obj->LinkToKno(kno, &pnt) != 0) {
        mngr->RemoveLast();
        return -1;
    }
    obj->Draw(0, 0);
    EdiNewObjInput(mMngr);
    return 0;
}

int CAssignExistingDefectMode::MouseDown(const CWorldPoint& pnt, EVENT* ev)
{
    CKyxObjArr* mngr = Mngr();
    if (!mngr) {
        AssertFailed("Manager()", __FILE__, __LINE__);
        return -1;
    }
    mFoundObj = nullptr;
    gInputGesture = ev && (ev->v.mouse.shift || ev->v.mouse.button == 2) ? 1 : 0;
    CKyxDrawObj* obj = CurEdiObj();
    if (!obj || obj->MngrIndex() != mMngr)
        return -1;
    CWorldPoint p = pnt;
    if (obj->NewMouseDown(&p) != 0)
        return -1;
    obj->Draw(1, 0);
    // Types placed without dragging move at the release just as well.
    mFoundObj = obj;
    if (DragOnInsert()) {
        if (auto* moveable = dynamic_cast<CMoveableObj*>(obj))
            moveable->BeginMove(p);
        mDragging = 1;
        LockForDrag();
    }
    return 0;
}

int CAssignExistingDefectMode::MouseUp(const CWorldPoint& pnt, EVENT*)
{
    auto* defect = dynamic_cast<CDrumaxDefektObj*>(mFoundObj);
    mFoundObj = nullptr;
    if (!defect)
        return 0;
    if (mDragging) {
        CWorldPoint off;
        defect->EndMove(&off);
    }
    mDragging = 0;
    CStrObj* pipe = InLinePipe(defect);
    int result = -1;
    if (pipe && defect->AttachToLei(pipe) == 0) {
        (void)defect->CopyFromLei(); // a blank or missing column keeps the defect's own value
        StrPartGeom rec{};
        defect->PreparePart(&rec);
        CWorldPoint onPipe = pnt;
        StrPartClampPoint(&rec, &onPipe);
        if (const CWorldPoint* pos = defect->Pos())
            (void)defect->MoveBy(onPipe - *pos);
        result = defect->StorePos(1) == 0 && defect->FlushRec() >= 0 ? 0 : -1;
    }
    // The record is read back either way, so that the object shows what
    // the table holds.
    defect->ReadRec();
    defect->Draw(0, 0);
    return result;
}
