// Pipe valves of version-6 networks: the valves kept in columns of the
// pipe records become pipe-valve objects while the pipes are read, and
// the hydrants among the pipe valves move to their own type.
#include "SOURCE/netfiles/Valves6To7.h"

#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/MigrateCommon.h"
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

constexpr int kTxtMovingHydrants = 2638;
constexpr int kTxtHydrantsMoved = 2639;
constexpr int kTxtAskHydrants = 2812;
constexpr int kTxtAskCreateTable = 2336;
constexpr int kTxtTableNotMade = 2337;
constexpr int kHydrantKind = 1;

CKyxObjArr* Mngr(uint16_t typ)
{
    return MigrMngr(typ);
}

double GetRefNumber(CDbObj* db, CFldRef& ref)
{
    char text[256] = {};
    db->ReadWriteStrFld(0, ref, text);
    return std::atof(text);
}

// Text of column name of the current record of db ("" when missing).
std::string ColText(CDbObj* db, const char* name)
{
    CFldRef ref(name);
    char text[256] = {};
    db->ReadWriteStrFld(0, ref, text);
    return text;
}

// Puts text into the field-map entry of the valve table's current record.
void PutMapText(CKyxObjArr* valves, int entry, const char* text)
{
    PutColText(valves->mDB, valves->FldMap()->Get(entry), text);
}

// The valve of slot k of the pipe's current record into the new record of
// the valve table.
void CopySlot(CKyxObjArr* pipes, CKyxObjArr* valves, int32_t pipeNo, int k)
{
    CKyxDbObj* src = pipes->mDB;
    CFldMap* map = pipes->FldMap();
    char text[256] = {};
    for (const int entry : {int(CFldMap::kKnoName), int(CFldMap::kEndName), int(CFldMap::kParallel)}) {
        text[0] = '\0';
        src->ReadWriteStrFld(0, map->Get(entry), text);
        PutMapText(valves, entry, text);
    }
    PutMapText(valves, CFldMap::kSNum, std::to_string(pipeNo).c_str());
    char name[16];
    const std::pair<const char*, const char*> columns[] = {
        {"HS%dOFFSET", "OFFSET"}, {"HS%dTYP", "TYP"}, {"SCHIEB%dNO", "SCHIEBNO"}};
    for (const auto& [format, target] : columns) {
        std::snprintf(name, sizeof name, format, k);
        CFldRef ref(target);
        std::string value = ColText(src, name);
        const auto first = value.find_first_not_of(' ');
        value = first == std::string::npos ? std::string() : value.substr(first);
        PutColText(valves->mDB, ref, value.c_str());
    }
}

// Appends the valve of slot k of pipe pipeNo to the valve table and makes
// its object: 1 made, 1 also when no record could be appended, -1 when the
// object could not be made (the record stays written).
int AppendSlotValve(CKyxObjArr* pipes, CKyxObjArr* valves, int32_t pipeNo, int k)
{
    CKyxDbObj* db = valves->mDB;
    if (pipes->mDB->ReadRec(pipeNo - 1) < 0 || db->Append(0, 0) != 0)
        return 1;
    CopySlot(pipes, valves, pipeNo, k);
    if (db->Flush() < 0)
        return 1;
    if (!NewFromLastRec(valves)) {
        TraceMsg(0, "Pipe %ld: the pipe valve of slot %d could not be made\n", long(pipeNo), k);
        return -1;
    }
    return 1;
}

// The slot conversion on the thread that reads or waits for the readers.
int ConvertSlotNow(int32_t pipeNo, int k)
{
    if (!gHysTableAsked) {
        AskCreateMngrTable(HYSMNGR, &gNetzMngr->mHysOwnTable);
        gHysTableAsked = 1;
    }
    CKyxObjArr* pipes = Mngr(LEIMNGR);
    CKyxObjArr* valves = Mngr(HYSMNGR);
    if (!pipes || !valves || !valves->HasOwnTableFile() || pipeNo < 1 || pipeNo > pipes->mDB->RecCount())
        return 0;
    gNetzMngr->mHysOwnTable = 1;
    const int result = AppendSlotValve(pipes, valves, pipeNo, k);
    gNetzMngr->mHysOwnTable = 0;
    return result;
}

} // namespace

int AskCreateMngrTable(uint16_t Typ, int32_t* busyFlag)
{
    CKyxObjArr* mngr = Mngr(Typ);
    if (!mngr || !mngr->mDB)
        return 0;
    char question[512];
    std::snprintf(question, sizeof question, GetStr1(kTxtAskCreateTable), mngr->Name());
    if (AskDlog(question, 0) != 1)
        return 0;
    int32_t ignored = 0;
    int32_t* busy = busyFlag ? busyFlag : &ignored;
    *busy = 1;
    int ok = mngr->mDB->HasFile() || mngr->OpenDB() == 0;
    if (ok && Typ == KNIMNGR)
        if (CKyxObjArr* valves = Mngr(HYSMNGR); valves && valves->mDB && !valves->mDB->HasFile()) {
            const int32_t saved = gNetzMngr->mHysOwnTable;
            gNetzMngr->mHysOwnTable = 1;
            ok = valves->OpenDB() == 0;
            gNetzMngr->mHysOwnTable = saved;
        }
    if (!ok)
        MessageDlog(GetStr1(kTxtTableNotMade), mngr->NameStem());
    *busy = 0;
    return ok ? 1 : 0;
}

int ConvertPipeValveSlot(int pipeNo, int slot)
{
    if (!gNetzMngr || slot < 1 || slot > 3)
        return 0;
    return RunOnWaitingThread([pipeNo, slot] { return ConvertSlotNow(pipeNo, slot); });
}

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
// offset, and writes that position: 1 placed, 0 it had one or its pipe
// gives no place (a pipe not linked at both ends: the stored position
// stays as it is), -1 the record could not be read or the position not
// written.
int PlaceFromOffset(CInLineStrDepObj* obj)
{
    auto* pipe = dynamic_cast<CStrObj*>(obj->Lei());
    if (!pipe || !pipe->mStart.IsLinked() || !pipe->mEnd.IsLinked())
        return 0;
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
