// The hydrants among the pipe valves of version-6 networks moved to their
// own type.
#include "SOURCE/netfiles/Valves6To7.h"

#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/StatusBar.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

// Whether the networks of this run come from version 6 (option 6To7).
bool SixTo7Run()
{
    if (!gCmndLine)
        return false;
    for (int i = 0; i < CCmdLineInfo::OptionCount; ++i)
        if (strcasecmp(gCmndLine->Option(i).Name, "6To7") == 0)
            return gCmndLine->Option(i).Given != 0;
    return false;
}

constexpr int kTxtMovingHydrants = 2638;
constexpr int kTxtHydrantsMoved = 2639;
constexpr int kTxtAskHydrants = 2812;
constexpr int kHydrantKind = 1;

CKyxObjArr* Mngr(uint16_t typ)
{
    return gNetzMngr ? gNetzMngr->Obj(typ) : nullptr;
}

double GetRefNumber(CDbObj* db, CFldRef& ref)
{
    char text[256] = {};
    db->ReadWriteStrFld(0, ref, text);
    return std::atof(text);
}

// A new object of manager mngr loaded from the table's last record, which
// was just appended; null when the object cannot be made.
CGraficObjwDB* NewFromLastRec(CKyxObjArr* mngr)
{
    CKyxDbObj* db = mngr->DB();
    if (mngr->Count() != db->RecCount() - 1 || (!mngr->mAlloced && mngr->Allocate(1, 0) != 0))
        return nullptr;
    auto* obj = dynamic_cast<CGraficObjwDB*>(mngr->AddObjects(1));
    if (!obj)
        return nullptr;
    db->ReadRec(db->RecCount() - 1);
    obj->ReadFromDB(db);
    return obj;
}

} // namespace

namespace {

// Moving the hydrants among the pipe valves: the question, the hydrant
// type's table and the columns both tables share.
struct HydrantMove {
    int declined = 0;
    int asked = 0;
    int moved = 0;
    std::vector<FldMatch> match;
};

// Moves pipe valve hys into the hydrant table: 0, 1 when no record could
// be appended, -1 when the hydrant type or object cannot be made.
int MoveHydrant(HydrantMove& move, CHysObj* hys)
{
    CKyxObjArr* hydrants = Mngr(HYDMNGR);
    if (move.match.empty()) {
        if (!hydrants || PrepareMngr(HYDMNGR, 1, 0, 0, nullptr) != 0 || !hydrants->HasOwnTableFile())
            return -1;
        CKyxDbObj* db = hydrants->DB();
        move.match.resize(size_t(db->FldCount()) + 1);
        if (db->MatchFlds(hys->DB(), move.match.data(), nullptr, nullptr) != 0)
            return -1;
    }
    CKyxDbObj* src = hys->DB();
    CKyxDbObj* db = hydrants->DB();
    if (src->ReadRec(hys->RecNo()) != 0 || db->Append(0, 0) != 0)
        return 1;
    const int copied = db->CopyRecByNames(src, move.match.data(), 0, 0);
    if (db->Flush() < 0 || copied < 0)
        return 1;
    if (!NewFromLastRec(hydrants)) {
        TraceMsg(1, "Pipe valve %d: the hydrant object could not be made\n", int(hys->ArrNo()));
        return -1;
    }
    (void)hys->Delete();
    ++move.moved;
    return 0;
}

// Places a pipe valve whose record holds no position from its pipe and
// offset, and writes that position: 1 placed, 0 it had one, -1 the
// record could not be read or the position not written.
int PlaceFromOffset(CInLineStrDepObj* obj)
{
    if (obj->mPos.IsNull())
        return obj->PlaceUnplaced() == 0 ? 1 : -1;
    CKyxObjArr* mngr = obj->Manager();
    CKyxDbObj* db = mngr->DB();
    // The stored position decides; a record that cannot be read fails the step.
    if (db->ReadRec(obj->RecNo()) != 0)
        return -1;
    const double x = GetRefNumber(db, mngr->FldMap()->Get(0));
    const double y = GetRefNumber(db, mngr->FldMap()->Get(1));
    if (x != 0 || y != 0)
        return 0;
    return obj->StorePos(0) < 0 ? -1 : 1;
}

// The hydrant step for one pipe valve; 0 or the step's failure.
int ConsiderHydrant(HydrantMove& move, CGraficObjwDB* obj, int32_t index)
{
    auto* hys = dynamic_cast<CHysObj*>(obj);
    if (move.declined || !hys || hys->HysTyp() != kHydrantKind || hys->IsDeleted())
        return 0;
    if (index % 100 == 0)
        StatusBarPrintf(GetStr1(kTxtHydrantsMoved), move.moved);
    if (!move.asked) {
        move.asked = 1;
        if (AskDlog(GetStr1(kTxtAskHydrants), 0) != 1) {
            move.declined = 1;
            return 0;
        }
    }
    return MoveHydrant(move, hys);
}

} // namespace

int Migrate6To7Hydrants()
{
    CKyxObjArr* valves = Mngr(HYSMNGR);
    if (!SixTo7Run() || !valves)
        return 0;
    StatusBarTextId(0, kTxtMovingHydrants);
    CFldRef offset("OFFSET");
    const int placeable = valves->HasOwnTableFile() && valves->DB()->CheckFldRef(offset) > 0;
    int resetView = 0;
    HydrantMove move;
    int result = 0;
    const int32_t count = valves->Count();
    for (int32_t n = 1; n <= count && result == 0; ++n) {
        auto* obj = dynamic_cast<CInLineStrDepObj*>(valves->GetObj(n));
        if (!obj || obj->IsDeleted())
            continue;
        if (obj->mPos.x == 0 && obj->mPos.y == 0)
            resetView = 1;
        const int placed = placeable ? PlaceFromOffset(obj) : 0;
        if (placed < 0)
            TraceMsg(1, "Pipe valve %d: its position could not be read or written\n", int(n));
        if (placed > 0)
            resetView = 1;
        result = ConsiderHydrant(move, obj, n);
    }
    // Both tables are flushed whatever happened before; a failed flush is
    // the step's failure.
    if (valves->HasOwnTableFile() && valves->DB()->Flush() < 0 && result == 0)
        result = 1;
    if (CKyxObjArr* hydrants = Mngr(HYDMNGR);
        hydrants && hydrants->HasOwnTableFile() && hydrants->DB()->Flush() < 0 && result == 0)
        result = 1;
    if (resetView)
        ZoomToBorderDefault();
    return result;
}
