// The small migration steps of an older network run while it is opened:
// heat exchangers moved out of the pipe table, drawing objects given their
// tables, and the flow-unit question.
#include "SOURCE/netfiles/MigrateSteps.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/MigrateCommon.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kTxtNoTable = 1388;
constexpr int kTxtAskFlowUnit = 1984;
constexpr int kTxtFlowUnitLater = 1985;
constexpr int kTxtMovingWae = 2640;
constexpr int kTxtWritingDrawObjs = 2641;
constexpr int kTxtAskWae = 2813;
constexpr int kTxtWaeMoveStopped = 9646;
constexpr int kTxtDxfMigrated = 2856;
// Drawing-object types whose objects older networks kept only in the
// graphic file.
constexpr uint16_t kFirstDrawType = 18;
constexpr uint16_t kLastDrawType = DXFMNGR;
// Descriptor flag: the type's objects stay in the graphic file.
constexpr uint32_t kKeptInGrafFile = 0x20;

// Moving the flagged pipe records: the heat-exchanger table, the columns
// both tables share and the number moved so far.
struct WaeMove {
    CKyxObjArr* wae = nullptr;
    std::vector<FldMatch> match;
    int moved = 0;
};

// The heat-exchanger table made and the columns matched before the first
// record moves: 0, or -1 after message 1388.
int PrepareWaeTable(WaeMove& move, CKyxDbObj* pipes)
{
    if (!move.wae->mDB->HasFile() && move.wae->OpenDB() != 0) {
        MessageDlog(GetStr1(kTxtNoTable), move.wae->Caption());
        return -1;
    }
    CKyxDbObj* db = move.wae->mDB;
    move.match.resize(size_t(db->FldCount()) + 1);
    if (db->MatchFlds(pipes, move.match.data(), nullptr, nullptr) != 0) {
        MessageDlog(GetStr1(kTxtNoTable), move.wae->Caption());
        return -1;
    }
    return 0;
}

// Pipe record rec (current) appended to the heat-exchanger table and
// marked deleted: 0, or 1 when a record could not be appended or written.
int MoveWaeRecord(WaeMove& move, CKyxDbObj* pipes, int32_t rec)
{
    CKyxDbObj* db = move.wae->mDB;
    if (db->Append(0, 0) != 0)
        return 1;
    if (db->CopyRecByNames(pipes, move.match.data(), 0, 0) < 0 || db->Flush() < 0)
        return 1;
    if (pipes->ReadRec(rec) < 0)
        return 1;
    pipes->SetDel();
    if (pipes->Flush() < 0)
        return 1;
    ++move.moved;
    return 0;
}

// 1 when record rec of the pipe table is a live pipe flagged WTAUSCH; -1
// when it cannot be read.
int IsFlaggedWae(CKyxDbObj* pipes, int32_t rec, int16_t flagCol)
{
    if (pipes->ReadRec(rec) < 0)
        return -1;
    return !pipes->GetDel() && pipes->GetBoolFld(flagCol) ? 1 : 0;
}

// Goes through the pipe table: 1 searched, 0 declined, -1 the table could
// not be made.
int MoveFlaggedPipes(WaeMove& move, CKyxDbObj* pipes)
{
    const int16_t flagCol = pipes->FldNo("WTAUSCH");
    const int32_t count = pipes->RecCount();
    int asked = 0;
    for (int32_t rec = 0; flagCol > 0 && rec < count; ++rec) {
        StatusProgress(100, 1, rec, count, GetStr1(kTxtMovingWae), move.moved);
        const int flagged = IsFlaggedWae(pipes, rec, flagCol);
        if (flagged < 0) {
            TraceMsg(0, "MigrateHeatExchangers: pipe record %ld could not be read\n", long(rec) + 1);
            return 1;
        }
        if (!flagged)
            continue;
        if (!asked) {
            asked = 1;
            if (AskYesNoTxt(kTxtAskWae) != 1)
                return 0;
            if (PrepareWaeTable(move, pipes) != 0)
                return -1;
        }
        if (MoveWaeRecord(move, pipes, rec) != 0) {
            TraceMsg(0, "MigrateHeatExchangers: pipe record %ld could not be moved; %d were moved\n",
                     long(rec) + 1, move.moved);
            // The pipes not moved keep their flag: the next open moves them.
            MessageDlog(GetStr1(kTxtWaeMoveStopped), move.moved);
            return 1;
        }
    }
    return 1;
}

// 1 when the drawing-object type typ is written into its own table now.
bool NeedsDrawTable(uint16_t typ)
{
    CKyxObjArr* mngr = MigrMngr(typ);
    const CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
    if (!desc || mngr->Count() == 0 || (desc->Flags() & kKeptInGrafFile) || desc->IsPointSrvr() ||
        !mngr->HasDB() || !mngr->mDB)
        return false;
    return typ == DXFMNGR || !mngr->mDB->HasFile();
}

} // namespace

int MigrateHeatExchangers()
{
    CKyxObjArr* pipes = MigrMngr(LEIMNGR);
    WaeMove move;
    move.wae = MigrMngr(WAEMNGR);
    if (!gNetzMngr || !IsThermalMedium(gNetzMngr->Medium()) || !move.wae || !move.wae->mDB ||
        move.wae->mDB->HasFile() || !pipes || !pipes->mDB || !pipes->mDB->HasFile())
        return 0;
    const int result = MoveFlaggedPipes(move, pipes->mDB);
    if (result == 1 && move.wae->mDB->HasFile())
        move.wae->CloseDB();
    return result;
}

int MigrateDrawingObjTables()
{
    CKyxObjArr* dxf = MigrMngr(DXFMNGR);
    const bool hadDxf = dxf && dxf->Count() > 0;
    bool changed = false;
    int result = 0;
    for (uint16_t typ = kFirstDrawType; typ <= kLastDrawType && result == 0; ++typ) {
        if (!NeedsDrawTable(typ))
            continue;
        CKyxObjArr* mngr = MigrMngr(typ);
        StatusBarPrintf(GetStr1(kTxtWritingDrawObjs), int(mngr->Count()));
        if (mngr->MigrateToDB() != 0) {
            result = -1;
            break;
        }
        changed = true;
    }
    if (changed) {
        gNetzMngr->mDBModified = 1;
        gNetzMngr->mGrafModified = 1;
        if (gNetzMngr->Flush() != 0) {
            TraceMsg(0, "MigrateDrawingObjTables: the network could not be written\n");
            result = -1;
        }
    }
    if (hadDxf)
        MessageDlogTxt(kTxtDxfMigrated);
    return result;
}

namespace {

// A logical column never set: blank, or "?" as dBASE writes it.
bool IsUnsetLogical(const char* text)
{
    return IsBlankStr(text) || (text[0] == '?' && IsBlankStr(text + 1));
}

// The user's answer to the flow-unit question: 0 yes, 1 no, 3 later.
int AskFlowUnit()
{
    char question[1024];
    const std::string path = gNetzMngr->NetFilePath(0).string();
    std::snprintf(question, sizeof question, GetStr1(kTxtAskFlowUnit), path.c_str());
    return Ask4Dlog(gButtonTexts.Yes, gButtonTexts.No, nullptr, GetStr1(kTxtFlowUnitLater), "%s", question);
}

} // namespace

int MigrateFlowUnit()
{
    if (!gNetzMngr || !gNetzMngr->Data()->mLiterSeknd)
        return 0;
    const char medium = gNetzMngr->Medium();
    if (!IsWaterMedium(medium) && medium != 'S')
        return 0;
    {
        CGenTable gen;
        CKyxDbObj* table = gen.Table();
        CFldRef ref("USELPERSEC");
        char text[256] = {};
        if (!table || table->CheckFldRef(ref) <= 0 || table->RecCount() < 1 ||
            !IsUnsetLogical(table->sGetRecFld(0, ref, text)))
            return 0;
        const int answer = AskFlowUnit();
        if (answer != 0 && answer != 1)
            return 0;
        CWriteOutsideOpen outside;
        table->SetBoolFld(ref.FldNo(), answer == 0 ? 1 : 0);
        if (table->Flush() < 0) {
            TraceMsg(0, "MigrateFlowUnit: USELPERSEC could not be written to the general parameters\n");
            return -1;
        }
    }
    gNetzMngr->ReadGenData();
    return 1;
}
