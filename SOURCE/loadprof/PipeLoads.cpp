// The node inflows before and after the consumption passes: the inflows
// of nodes that carry consumptions are cleared, and the loads of pipes
// (a static load and a load per length unit) go to their end nodes.
#include "SOURCE/loadprof/ConsumptionPasses.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <string>

namespace {

constexpr int kTxtNoNodeColumn = 2510;
constexpr int kTxtClearingInflows = 2511;
constexpr int kTxtLineLoadNodes = 2512;
constexpr int kTxtNoCache = 2819;
constexpr int kTxtBothEndsAbsent = 2993;
constexpr int kTxtLoadToNode = 3721;
constexpr int kTxtNegativeLoad = 3855;
constexpr int kTxtPipesLoaded = 5011;
constexpr int kStatusLog = 3;
constexpr long kProgressEvery = 5000;

void ClearNode(float* inflows, int32_t node, int32_t nodes)
{
    if (inflows && node >= 1 && node <= nodes)
        inflows[node - 1] = 0.0f;
}

// The pipe columns of the loads and the end nodes.
struct PipeCols {
    CKyxDbObj* db = nullptr;
    int16_t stat = 0, perMet = 0, length = 0, from = 0, to = 0;

    bool Bind()
    {
        CKyxObjArr* arr = ElementArr(LEIMNGR);
        db = ElementTable(LEIMNGR);
        if (!db || !arr->mFldMap)
            return false;
        stat = db->FldNo("STATICLOAD");
        perMet = db->FldNo("LOADPERMET");
        length = (*arr->mFldMap)[CFldMap::kRorl].GetFldNoInDB(db);
        from = (*arr->mFldMap)[CFldMap::kKnoNo].GetFldNoInDB(db);
        to = (*arr->mFldMap)[CFldMap::kEndNo].GetFldNoInDB(db);
        return stat > 0 || perMet > 0;
    }
    double Stat() const { return stat > 0 ? db->GetDouble(stat) : 0.0; }
    double PerMet() const { return perMet > 0 ? db->GetDouble(perMet) : 0.0; }
    bool Loaded() const { return !db->GetDel() && (Stat() != 0 || PerMet() != 0); }
    int32_t From() const { return from > 0 ? db->GetLong(from) : 0; }
    int32_t To() const { return to > 0 ? db->GetLong(to) : 0; }
};

// A node whose flow status was "?" when it was read counts as absent (0).
int32_t PresentNode(int32_t node, int32_t nodes)
{
    if (node < 1 || node > nodes)
        return 0;
    CKyxObjArr* arr = ElementArr(KNOMNGR);
    if (arr && arr->DataInMem() && node <= arr->Count()) {
        auto* kno = dynamic_cast<CKnoObj*>(arr->GetObj(node));
        return kno && kno->HasState(KNOSTATE_FLOWUNKNOWN) ? 0 : node;
    }
    CKyxDbObj* db = ElementTable(KNOMNGR);
    const int16_t col = db ? db->FldNo("FSTATUS") : int16_t(0);
    char status[256] = {};
    if (col > 0 && db->ReadRec(node - 1) >= 0)
        db->GetText(col, status);
    return status[0] == '?' ? 0 : node;
}

std::string PipeName(int32_t rec)
{
    CKyxObjArr* arr = ElementArr(LEIMNGR);
    char name[256] = {};
    std::snprintf(name, sizeof name, "%s %d", arr ? arr->Name() : "", int(rec + 1));
    return name;
}

} // namespace

int ClearNodesOfType(float* Inflows, uint16_t Mngr)
{
    CKyxObjArr* arr = ElementArr(Mngr);
    CKyxDbObj* db = ElementTable(Mngr);
    if (!db || db->RecCount() == 0)
        return 0;
    const int16_t col = arr->mFldMap ? (*arr->mFldMap)[CFldMap::kKnoNo].GetFldNoInDB(db) : int16_t(0);
    if (col <= 0) {
        MessageDlog(GetStr1(kTxtNoNodeColumn), arr->Name());
        return -1;
    }
    if (arr->DataInMem() && db->IsUnLinked() && !db->Arr(col)) {
        MessageDlog(GetStr1(kTxtNoCache), "KNONUM");
        return -1;
    }
    const int32_t nodes = ElementRecords(KNOMNGR);
    const int32_t n = db->RecCount();
    for (int32_t i = 0; i < n; ++i) {
        if (StatusProgress(kProgressEvery, 1, i, n, GetStr1(kTxtClearingInflows), arr->Name()) != 0)
            return -1;
        (void)db->ReadRec(i);
        if (!db->GetDel())
            ClearNode(Inflows, db->GetLong(col), nodes);
    }
    StatusAddPos(n);
    return 0;
}

int ClearNodesOfLoadedPipes(float* Inflows)
{
    PipeCols pipes;
    AbverStatusText("%s", GetStr1(kTxtLineLoadNodes));
    if (!pipes.Bind())
        return 0;
    const int32_t nodes = ElementRecords(KNOMNGR);
    int found = 0;
    for (int32_t i = 0; i < pipes.db->RecCount(); ++i) {
        (void)pipes.db->ReadRec(i);
        if (!pipes.Loaded())
            continue;
        ClearNode(Inflows, pipes.From(), nodes);
        ClearNode(Inflows, pipes.To(), nodes);
        found = 1;
    }
    return found;
}

int AddPipeLoadsToNodes(float* Inflows)
{
    PipeCols pipes;
    if (!Inflows || !pipes.Bind())
        return 0;
    CMsgCollector negative(kTxtNegativeLoad, STATUS_ERROR, kStatusLog, LEIMNGR);
    const int32_t nodes = ElementRecords(KNOMNGR);
    int32_t counted = 0;
    bool ask = true;
    for (int32_t i = 0; i < pipes.db->RecCount(); ++i) {
        if (pipes.db->ReadRec(i) < 0 || !pipes.Loaded())
            continue;
        const double perMet = pipes.PerMet();
        const double load = pipes.Stat() + (perMet != 0 && pipes.length > 0 ? pipes.db->GetDouble(pipes.length) * perMet : 0.0);
        const int32_t from = pipes.From();
        const int32_t to = pipes.To();
        const int32_t a = PresentNode(from, nodes);
        const int32_t b = PresentNode(to, nodes);
        if (a == 0 && b == 0) {
            if (ask) {
                char question[512];
                std::snprintf(question, sizeof question, GetStr1(kTxtBothEndsAbsent), PipeName(i).c_str());
                StatusLog2Msg(STATUS_ERROR, kStatusLog, "%s", question);
                const int answer = AskGoOnOrStop(question);
                if (answer == 1)
                    return -1;
                ask = answer != 2;
            }
            // A load that reaches no node is not in the balance.
            continue;
        }
        if (load < 0)
            negative.Add(LEIMNGR, i + 1);
        const double share = a == 0 || b == 0 ? 1.0 : 0.5;
        for (int32_t k : {a, b}) {
            if (k == 0)
                continue;
            Inflows[k - 1] -= float(load * share);
            AbverLogLine(2, GetStr1(kTxtLoadToNode), long(i + 1), load * share, long(k), double(Inflows[k - 1]));
        }
        gAbverStat.mBalanceTotal -= load;
        gAbverStat.mLineLoadTotal -= load;
        gAbverStat.mCountC += 1;
        ++counted;
    }
    if (counted > 0)
        StatusLog2Msg(STATUS_INFO, kStatusLog, GetStr1(kTxtPipesLoaded), int(counted), ElementArr(LEIMNGR)->Name());
    return 0;
}
