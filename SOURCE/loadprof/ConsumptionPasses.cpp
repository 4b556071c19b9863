// The passes over consumers and meters: each object's consumption at the
// evaluation time goes to its node (meters: to their house when they have
// one), is counted in the balancing statistics and written as the
// object's log line; objects without node are reported and summed apart.
#include "SOURCE/loadprof/ConsumptionPasses.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/loadprof/DistributionMarks.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/loadprof/HouseSums.h"
#include "SOURCE/loadprof/PressZone.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <string>

namespace {

constexpr int kTxtMeters = 2500;
constexpr int kTxtNoMeterDays = 2502;
constexpr int kTxtMeterProgress = 2504;
constexpr int kTxtNoNode = 2507;
constexpr int kTxtMetersWithoutHouseOrNode = 2508;
constexpr int kTxtConsumerProgress = 2517;
constexpr int kTxtNoHouseOrNode = 2839;
constexpr int kTxtNotAssigned = 3710;
constexpr int kTxtNoHouses = 3713;
constexpr int kTxtToHouse = 3714;
constexpr int kTxtAssigned = 5010;
constexpr int kTxtMetersWithoutNode = 5012;
constexpr int kTxtGoOn = 215;
constexpr int kTxtCancel = 214;
constexpr int kTxtDontAskAgain = 2794;
constexpr int kStatusLog = 3;
constexpr long kConsumerEvery = 5000;
constexpr long kMeterEvery = 10000;
// The user ended the run at a question.
constexpr int kCancelled = 34;
// Houses and meters at the end of a house pipe.
constexpr uint32_t kConnected = 0x100;

// Column of the cursor's table by well-known field, else by name.
int16_t Column(CAbPtr& cursor, int field, const char* name)
{
    CKyxDbObj* db = cursor.DB();
    if (!db)
        return 0;
    if (CFldMap* map = cursor.FldMap()) {
        const int16_t no = (*map)[field].GetFldNoInDB(db);
        if (no > 0)
            return no;
    }
    return db->FldNo(name);
}

int32_t LongAt(CAbPtr& cursor, int16_t col)
{
    return col > 0 ? cursor.DB()->GetLong(col) : 0;
}

// The steps every object of a pass begins with: progress, the start of
// its log line, the evaluation. 0 go on with the object, 1 the object is
// done (first pass), -1 end the pass.
int BeginObject(CAbPtr& cursor, CLoadProfileEval& ctx, int addToArea, ConsumptionEval eval, long every,
                int progressText, long position, long total, AbConsValue& value)
{
    if (StatusProgress(every, 1, position, total, "%s", GetStr1(progressText)) != 0)
        return -1;
    TraceMsg(2, "%s %3ld: ", cursor.TypeName(), long(cursor.RecNo1()));
    gAbverStat.mMsgLine[0] = 0;
    value.Clear();
    if (eval(value, cursor, ctx, addToArea) != 0)
        return -1;
    return addToArea ? 1 : 0;
}

// The object's log line into its ABVER column, when the table has one.
int WriteLogLine(CAbPtr& cursor)
{
    CKyxDbObj* db = cursor.DB();
    const int16_t col = db ? db->FldNo("ABVER") : int16_t(0);
    if (col <= 0)
        return 0;
    db->PutText(col, gAbverStat.mMsgLine);
    return db->Flush() < 0 ? -1 : 0;
}

void CountWithoutNode(double v)
{
    gAbverStat.mWarn3160.Count += 1;
    gAbverStat.mWarn3160.Amount += v;
    gAbverStat.UndoLast();
}

} // namespace

int AskGoOnOrStop(const char* Question)
{
    const std::string goOn = GetStr1(kTxtGoOn);
    const std::string cancel = GetStr2(kTxtCancel);
    const std::string noMore = GetStr3(kTxtDontAskAgain);
    return Ask4Dlog(goOn.c_str(), cancel.c_str(), noMore.c_str(), nullptr, "%s", Question);
}

int ConsumerPass(CLoadProfileEval& Ctx, int AddToArea, ConsumptionEval Eval)
{
    CAbPtr cursor;
    if (ElementRecords(ABNMNGR) == 0 || cursor.Start(ABNMNGR) != 0)
        return 0;
    gAbverStat.mMsgMngr = ABNMNGR;
    const int32_t nodes = ElementRecords(KNOMNGR);
    const int16_t nodeCol = Column(cursor, CFldMap::kKnoNo, "KNONUM");
    const long total = cursor.RecCount();
    CMsgCollector assigned(kTxtAssigned, STATUS_INFO, kStatusLog, ABNMNGR);
    bool ask = true;
    long done = 0;
    for (; !cursor.AtEnd(); cursor.Next(), ++done) {
        AbConsValue value;
        const int begun = BeginObject(cursor, Ctx, AddToArea, Eval, kConsumerEvery, kTxtConsumerProgress, done,
                                      total, value);
        if (begun < 0)
            return -1;
        if (begun > 0)
            continue;
        const double v = value.Effective();
        const int32_t n = LongAt(cursor, nodeCol);
        if (n >= 1 && n <= nodes) {
            AddConsumptionToNode(value, cursor, Ctx, n - 1);
            if (WriteLogLine(cursor) != 0)
                return -1;
            TraceMsg(2, "\n");
            gAbverStat.mBalanceTotal += v;
            gAbverStat.mCountB += 1;
            assigned.Add("", 0);
            continue;
        }
        char name[256] = {};
        cursor.Name(name, sizeof name);
        char question[512];
        std::snprintf(question, sizeof question, GetStr1(kTxtNoNode), name);
        StatusLog2Msg(STATUS_ERROR, kStatusLog, "%s", question);
        if (ask) {
            const int answer = AskGoOnOrStop(question);
            if (answer == 1)
                return kCancelled;
            ask = answer != 2;
        }
        CountWithoutNode(v);
        AbverLogLine(2, "%s", GetStr1(kTxtNotAssigned));
        TraceMsg(2, "\n");
    }
    StatusAddPos(total);
    return 0;
}

namespace {

// The averaging onto pipes takes the meters without node.
bool PipeAveragingTakesMeters()
{
    const GenFileParams* gen = NetGenData();
    return gen && CDbObj::IsTrueChar(gen->RUNVERBRA3);
}

bool Marked(CCoreGraficObj* obj)
{
    return obj && (obj->mState & kConnected);
}

CCoreGraficObj* House(int32_t h)
{
    CKyxObjArr* arr = ElementArr(HAUMNGR);
    return arr && arr->DataInMem() && h >= 1 && h <= arr->Count() ? arr->GetObj(h) : nullptr;
}

// What the meters' pass counts besides the statistics.
struct MeterCounts {
    CMsgCollector withoutNode{kTxtMetersWithoutNode, STATUS_ERROR, kStatusLog, METERMNGR};
    CMsgCollector withoutHouse{kTxtMetersWithoutHouseOrNode, STATUS_ERROR, kStatusLog, METERMNGR};
    CMsgCollector assigned{kTxtAssigned, STATUS_INFO, kStatusLog, METERMNGR};
};

struct MeterPassRun {
    explicit MeterPassRun(CLoadProfileEval& c) : ctx(c) {}

    CLoadProfileEval& ctx;
    CAbPtr cursor;
    CHouseSums houses;
    MeterCounts counts;
    int32_t nodes = 0;
    int16_t nodeCol = 0;
    int16_t houseCol = 0;
    bool leaveOut = false;

    void WithoutNode(CMsgCollector& collector, int text, double v)
    {
        char name[256] = {};
        cursor.Name(name, sizeof name);
        collector.Add(METERMNGR, cursor.RecNo1());
        CurLogPrintf(LOG_ERROR, GetStr1(text), name);
        CountWithoutNode(v);
    }

    bool ToHouse(int32_t h, const AbConsValue& value)
    {
        if (h < 1 || h > houses.Count() || !houses.Exists() || OutsideStandardPressZone(cursor.DB()))
            return false;
        houses.Add(h, value);
        return true;
    }

    // Without the house-connection calculation: the node, then the house.
    void Plain(const AbConsValue& value)
    {
        const double v = value.Effective();
        const int32_t n = LongAt(cursor, nodeCol);
        if (n >= 1 && n <= nodes) {
            AddConsumptionToNode(value, cursor, ctx, n - 1);
            counts.assigned.Add("", 0);
        } else if (PipeAveragingTakesMeters()) {
            leaveOut = true;
        } else {
            WithoutNode(counts.withoutNode, kTxtNoNode, v);
        }
        (void)ToHouse(LongAt(cursor, houseCol), value);
    }

    // With the house-connection calculation: a house at the end of a house
    // pipe takes the meter, else the node.
    void HouseCalc(const AbConsValue& value)
    {
        const int32_t h = LongAt(cursor, houseCol);
        const int32_t n = LongAt(cursor, nodeCol);
        if (Marked(House(h)) && ToHouse(h, value)) {
            counts.assigned.Add("", 0);
            gAbverStat.AddProfiled(value, 0);
            AbverLogLine(2, GetStr1(kTxtToHouse), value.Effective(), long(h), double(houses.Inflow(h)));
        } else if (n >= 1 && n <= nodes) {
            counts.assigned.Add("", 0);
            AddConsumptionToNode(value, cursor, ctx, n - 1);
        } else if (PipeAveragingTakesMeters()) {
            leaveOut = true;
        } else {
            WithoutNode(counts.withoutHouse, kTxtNoHouseOrNode, value.Effective());
        }
    }

    int Prepare(int addToArea)
    {
        const GenFileParams* gen = NetGenData();
        AbverStatusText("%s", GetStr1(kTxtMeters));
        if (!gen || gen->METERDAYS == 0) {
            MessageDlog("%s", GetStr1(kTxtNoMeterDays));
            return -1;
        }
        if (ElementRecords(HAUMNGR) > 0) {
            if (!addToArea && houses.Bind(ctx.IsElectrical()) != 0)
                return -1;
        } else {
            CurLogPrintf(LOG_ERROR, "%s", GetStr1(kTxtNoHouses));
            StatusLog2Msg(STATUS_WARNING, kStatusLog, "%s", GetStr1(kTxtNoHouses));
        }
        gAbverStat.mMsgMngr = METERMNGR;
        MarkConnectedHouses();
        if (cursor.Start(METERMNGR) != 0)
            return -1;
        nodes = ElementRecords(KNOMNGR);
        nodeCol = Column(cursor, CFldMap::kKnoNo, "KNONUM");
        houseCol = cursor.DB()->FldNo("HAUSINDEX");
        return 0;
    }
};

} // namespace

int MeterPass(CLoadProfileEval& Ctx, int AddToArea, ConsumptionEval Eval)
{
    if (ElementRecords(METERMNGR) == 0)
        return 0;
    MeterPassRun run(Ctx);
    if (run.Prepare(AddToArea) != 0)
        return -1;
    const long total = run.cursor.RecCount();
    long done = 0;
    for (; !run.cursor.AtEnd(); run.cursor.Next(), ++done) {
        AbConsValue value;
        const int begun = BeginObject(run.cursor, Ctx, AddToArea, Eval, kMeterEvery, kTxtMeterProgress, done,
                                      total, value);
        if (begun < 0)
            return -1;
        if (begun > 0)
            continue;
        run.leaveOut = false;
        // With the house-connection calculation a meter at the end of a
        // house pipe is a node of that calculation itself.
        if (!gCalcRunState.HouseAssign)
            run.Plain(value);
        else if (!Marked(run.cursor.InMem() ? run.cursor.Obj() : nullptr))
            run.HouseCalc(value);
        TraceMsg(2, "\n");
        if (!run.leaveOut) {
            gAbverStat.mBalanceTotal += value.Effective();
            gAbverStat.mCountA += 1;
        }
    }
    StatusAddPos(total);
    return AddToArea ? 0 : run.houses.WriteBack();
}
