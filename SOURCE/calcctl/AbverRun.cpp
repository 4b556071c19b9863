// The balancing run: the order of its steps, the conditions under which
// each runs, the node arrays prepared for them, the questions and messages
// and what happens on failure.
#include "SOURCE/calcctl/AbverRun.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/AbverMess.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/QelaTanks.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/loadprof/ConsumptionAreaRun.h"
#include "SOURCE/loadprof/ConsumptionPasses.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/loadprof/LoadProfileEval.h"
#include "SOURCE/loadprof/LoadProfileServices.h"
#include "SOURCE/loadprof/TypeTransfer.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <memory>
#include <vector>

namespace {

constexpr int kTxtFlowsReset = 1214;
constexpr int kTxtNodeStatuses = 1215;
constexpr int kTxtConsumptionsAt = 1382;
constexpr int kTxtNoConsumptions = 1383;
constexpr int kTxtRunHours = 1876;
constexpr int kTxtObjectsNotLoaded = 1884;
constexpr int kTxtRunHeader = 2100;
constexpr int kTxtTwoSources = 2110;
// The question about a node's own inflow (with its name) and its third
// button, which stops the questions for the rest of the run.
constexpr int kTxtOwnInflow = 2795;
constexpr int kTxtDontAskAgain = 2794;
constexpr int kTxtBadHour = 3041;
constexpr int kTxtStatusTitle = 3558;
constexpr int kTxtPreflight = 3756;
constexpr int kTxtPreflightDone = 3757;
constexpr int kTxtDisabled = 3758;
constexpr int kTxtGoOn = 215;
constexpr int kTxtCancel = 214;
constexpr int kAllocCaller = 250;
constexpr int kLogFlags = 0x10000;
constexpr int kLogFlagsQuiet = 0x1001C;

std::unique_ptr<CLoadProfileEval> sKept;
int sPrepareCount = 0;

CKyxObjArr* Arr(uint16_t mngr)
{
    if (!gNetzMngr || mngr < 1 || mngr > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->mObjects[mngr];
}

CKyxDbObj* NodeDb()
{
    CKyxObjArr* arr = Arr(KNOMNGR);
    CKyxDbObj* db = arr ? arr->DB() : nullptr;
    return db && db->HasFile() ? db : nullptr;
}

bool QelaRuns()
{
    const GenFileParams* gen = NetGenData();
    return gen && gen->QelaRunning;
}

// A float column of the node table: its cache array, else nothing.
float* NodeFloatCache(const char* name)
{
    CKyxDbObj* db = NodeDb();
    const int16_t no = db ? db->FldNo(name) : int16_t(0);
    if (no <= 0 || db->SizeTyp(no) != TYPFLOAT || !db->Arr(no))
        return nullptr;
    CFldRef ref(name, int(no));
    return db->fCacheArr(ref, 0);
}

int16_t* NodeShortCache(const char* name)
{
    CKyxDbObj* db = NodeDb();
    const int16_t no = db ? db->FldNo(name) : int16_t(0);
    if (no <= 0 || db->SizeTyp(no) != TYPSHORT || !db->Arr(no))
        return nullptr;
    CFldRef ref(name, int(no));
    return static_cast<int16_t*>(db->CacheArr(ref, TYPSHORT, 0));
}

// The node arrays of a run. Where the node table keeps no cache of a
// column, the run works on its own copy, read from the table and written
// back to it when the run has succeeded.
struct NodeArrays {
    CAbverArr ownInflows;
    CAbverArr ownPMess;
    bool inflowsCopied = false;
    bool pMessCopied = false;

    int Prepare(CLoadProfileEval& ctx, int32_t nodes)
    {
        if (ctx.IsElectrical()) {
            ctx.mPnLast = NodeFloatCache("PNLAST");
            ctx.mQnLast = NodeFloatCache("QNLAST");
            ctx.mExpoP = NodeShortCache("EXPOP");
            ctx.mExpoQ = NodeShortCache("EXPOQ");
            return AbverAlloc(ctx.mElecArr, nodes, sizeof(int16_t), kAllocCaller);
        }
        if (ctx.IsThermal()) {
            if (AbverAlloc(ctx.mOwnInflows, nodes, sizeof(float), kAllocCaller) != 0 ||
                AbverAlloc(ctx.mHeatValues, nodes, sizeof(float), kAllocCaller) != 0 ||
                AbverAlloc(ctx.mUnitStates, nodes, sizeof(int16_t), kAllocCaller) != 0 ||
                AbverAlloc(ctx.mNodeTemps, nodes, sizeof(float), kAllocCaller) != 0)
                return -1;
            ctx.mNodeInflows = ctx.mOwnInflows.As<float>();
        } else if (!(ctx.mNodeInflows = NodeFloatCache("ZUFLUSS"))) {
            if (Copy(ownInflows, "ZUFLUSS", nodes) != 0)
                return -1;
            ctx.mNodeInflows = ownInflows.As<float>();
            inflowsCopied = true;
        }
        if (!(ctx.mNodePMess = NodeFloatCache("PMESS"))) {
            if (Copy(ownPMess, "PMESS", nodes) != 0)
                return -1;
            ctx.mNodePMess = ownPMess.As<float>();
            pMessCopied = true;
        }
        return 0;
    }

    static int Copy(CAbverArr& slot, const char* name, int32_t nodes)
    {
        if (AbverAlloc(slot, nodes, sizeof(float), kAllocCaller) != 0)
            return -1;
        CKyxDbObj* db = NodeDb();
        const int16_t no = db ? db->FldNo(name) : int16_t(0);
        for (int32_t i = 0; no > 0 && i < nodes; ++i) {
            (void)db->ReadRec(i);
            slot.As<float>()[i] = float(db->GetDouble(no));
        }
        return 0;
    }

    // The copies go back into the node table: 0, or -1 when a record could
    // not be written.
    int WriteBack(int32_t nodes) const
    {
        CKyxDbObj* db = NodeDb();
        if (!db)
            return 0;
        const std::pair<const CAbverArr*, const char*> columns[] = {{inflowsCopied ? &ownInflows : nullptr, "ZUFLUSS"},
                                                                   {pMessCopied ? &ownPMess : nullptr, "PMESS"}};
        for (const auto& [slot, name] : columns) {
            const int16_t no = db->FldNo(name);
            for (int32_t i = 0; slot && no > 0 && i < nodes; ++i) {
                if (db->ReadRec(i) < 0)
                    return -1;
                const float v = slot->As<float>()[i];
                if (float(db->GetDouble(no)) == v)
                    continue;
                db->PutDouble(no, double(v));
                if (db->Flush() < 0)
                    return -1;
            }
        }
        return 0;
    }
};

// The node of every regulator whose state carries bit 8 is marked.
std::vector<uint8_t> RegulatorMarks(int32_t nodes)
{
    std::vector<uint8_t> marks(size_t(nodes), 0);
    CKyxObjArr* regs = Arr(REGMNGR);
    if (!regs || !regs->DataInMem() || !regs->mFldMap)
        return marks;
    for (int32_t n = 1; n <= regs->Count(); ++n) {
        auto* reg = dynamic_cast<CRegObj*>(regs->GetObj(n));
        if (!reg || !(reg->mElemState & 8))
            continue;
        const int32_t node = reg->GetLong((*regs->mFldMap)[CFldMap::kEndNo]);
        if (node >= 1 && node <= nodes)
            marks[size_t(node - 1)] = 1;
    }
    return marks;
}

// The nodes that keep an inflow of their own are asked about: -1 when the
// user ends the run.
int AskOwnInflows(CLoadProfileEval& ctx, int32_t nodes)
{
    const std::vector<uint8_t> marks = RegulatorMarks(nodes);
    CKyxDbObj* db = NodeDb();
    const int16_t fstatus = db ? db->FldNo("FSTATUS") : int16_t(0);
    for (int32_t i = 0; db && i < nodes; ++i) {
        if (ctx.mNodeInflows[i] == 0 || marks[size_t(i)])
            continue;
        char status[256] = {};
        (void)db->ReadRec(i);
        if (fstatus > 0)
            db->GetText(fstatus, status);
        if (status[0] != '\0' && status[0] != ' ')
            continue;
        char name[256] = {};
        const int16_t nameCol = Arr(KNOMNGR)->mFldMap ? (*Arr(KNOMNGR)->mFldMap)[CFldMap::kKnoName].GetFldNoInDB(db)
                                                      : int16_t(0);
        if (nameCol > 0)
            db->GetText(nameCol, name);
        char question[1024];
        std::snprintf(question, sizeof question, GetStr1(kTxtOwnInflow), name);
        const std::string goOn = GetStr1(kTxtGoOn);
        const std::string cancel = GetStr2(kTxtCancel);
        const std::string noMore = GetStr3(kTxtDontAskAgain);
        const int answer = Ask4Dlog(goOn.c_str(), cancel.c_str(), noMore.c_str(), nullptr, "%s", question);
        if (answer == 1)
            return -1;
        if (answer == 2)
            gAbverStat.mDontAsk = 1;
        break;
    }
    return 0;
}

// The columns that give a consumer (or meter) its consumption: the yearly
// and hourly quantities, the heat, the electric loads and the base load;
// with measured data the measured value as well.
bool CarriesConsumption(CKyxDbObj& db, bool meter, bool measured)
{
    std::vector<const char*> names = {"VERBRAUCH", "JAHRWAERM", "PLOAD", "QLOAD", "PLOADYEAR", "QLOADYEAR", "GLVAL"};
    names.push_back(meter ? "NORMFLUSS" : "JAHRMENGE");
    if (measured)
        names.push_back(meter ? "ZUFLUSS" : "ABFLUSS");
    std::vector<int16_t> cols;
    for (const char* name : names)
        if (const int16_t col = db.FldNo(name); col > 0)
            cols.push_back(col);
    for (int32_t i = 0; !cols.empty() && i < db.RecCount(); ++i) {
        if (db.ReadRec(i) < 0)
            return true; // unreadable: the passes report it
        for (const int16_t col : cols)
            if (db.GetDouble(col) != 0.0)
                return true;
    }
    return false;
}

// Whether any consumer or meter carries a consumption (or measured data
// may give one): without, the passes would replace every node's inflow
// by nothing.
bool ConsumptionsCarried()
{
    const GenFileParams* gen = NetGenData();
    const bool measured = gen && gen->USEMESSDAT;
    if (measured && AbverRecCount(MEASUREDATAMNGR) > 0)
        return true;
    for (const uint16_t m : {ABNMNGR, METERMNGR}) {
        CKyxObjArr* arr = Arr(m);
        if (AbverRecCount(m) > 0 && arr && arr->DB() && CarriesConsumption(*arr->DB(), m == METERMNGR, measured))
            return true;
    }
    return false;
}

// Every node without pressure source loses its inflow (and its load).
void ResetNodes(CLoadProfileEval& ctx, int32_t nodes)
{
    const int16_t* counts = ctx.mSourceCounts.As<int16_t>();
    for (int32_t i = 0; i < nodes; ++i) {
        if (counts[i] != 0)
            continue;
        if (ctx.IsElectrical()) {
            for (float* p : {ctx.mPnLast, ctx.mQnLast})
                if (p)
                    p[i] = 0;
            for (int16_t* p : {ctx.mExpoP, ctx.mExpoQ})
                if (p)
                    p[i] = 0;
            continue;
        }
        ctx.mNodeInflows[i] = 0;
        if (ctx.IsThermal()) {
            ctx.mHeatValues.As<float>()[i] = 0;
            ctx.mUnitStates.As<int16_t>()[i] = 2;
        }
    }
}

// Steps 11: tanks and regulators give their nodes pressures and statuses.
int SetNodeStatuses(CLoadProfileEval& ctx, int32_t nodes)
{
    CKyxDbObj* db = NodeDb();
    const int16_t dstatus = db ? db->FldNo("DSTATUS") : int16_t(0);
    const int16_t fstatus = db ? db->FldNo("FSTATUS") : int16_t(0);
    if (!ctx.IsThermal() && SetTankNodes(ctx, dstatus, fstatus) != 0)
        return -1;
    if (SetPressureMeasurementNodes(ctx, dstatus, fstatus) != 0)
        return -1;
    AbverStatusText("%s", GetStr1(kTxtNodeStatuses));
    const int16_t* counts = ctx.mSourceCounts.As<int16_t>();
    for (int32_t i = 0; db && i < nodes; ++i) {
        if (counts[i] == 0)
            continue;
        if (db->ReadRec(i) < 0)
            return -1;
        if (dstatus > 0)
            db->PutText(dstatus, "!");
        if (fstatus > 0)
            db->PutText(fstatus, "?");
        // The node object follows its record: the calculation takes the
        // node's kind from the object.
        if (db->Flush() < 0 || RereadElementObj(KNOMNGR, i + 1) != 0)
            return -1;
        if (counts[i] == 2)
            AbverMessage(GetStr1(kTxtTwoSources), long(i + 1));
    }
    return 0;
}

// Steps 9 of a run with flow calculation.
int RunPasses(CLoadProfileEval& ctx)
{
    const GenFileParams* gen = NetGenData();
    long max = AbverRecCount(METERMNGR) + AbverRecCount(ABNMNGR) + AbverRecCount(MEASUREDATAMNGR);
    if (gen && gen->USEMESSDAT)
        max += AbverRecCount(MEASUREPOINTSMNGR);
    StatusSetMax(ctx.mPreflight ? 2 * max : max);
    if (ApplyMessData(ctx) != 0 || ApplyMessPoints(ctx) != 0)
        return -1;
    const bool meters = AbverRecCount(METERMNGR) > 0;
    if (ctx.mPreflight) {
        TraceMsg(1, "\n\n**** ABVER Pass 1 Preflight\n");
        CurLogPrintf(LOG_MAIN, "%s", GetStr1(kTxtPreflight));
        // A kept context carries the sums of the previous step.
        ResetAreaSums(ctx.mAreas);
        if (ConsumerPass(ctx, 1) != 0 || (meters && MeterPass(ctx, 1) != 0) || WriteAreaFactors(ctx.mAreas) != 0)
            return -1;
        gAbverStat.ResetAfterPreflight();
        ClearProfileUsage(ctx);
        CurLogPrintf(LOG_MAIN, "%s", GetStr1(kTxtPreflightDone));
    }
    TraceMsg(1, "\n\n**** ABVER Pass 2\n");
    if (ConsumerPass(ctx, 0) != 0 || (meters && MeterPass(ctx, 0) != 0))
        return -1;
    for (uint16_t m : {ABNMNGR, METERMNGR})
        if (CKyxObjArr* arr = Arr(m); arr && AbverRecCount(m) > 0 && !arr->DataInMem())
            StatusLog2Msg(STATUS_WARNING, 3, GetStr1(kTxtObjectsNotLoaded), arr->Name());
    return CheckProfileUse(ctx) != 0 ? -1 : 0;
}

// Steps 12 to 14: the transfers.
int RunTransfers(CLoadProfileEval& ctx, int disabled)
{
    if (!disabled && WriteHeatExchangers(ctx) != 0)
        return -1;
    if (MarkHeatGenNodes(ctx) != 0)
        return -1;
    if (!disabled && ctx.IsThermal() && CheckHeatExchangers(ctx) != 0)
        return -1;
    if (!disabled && AddPipeLoadsToNodes(ctx.mNodeInflows) != 0)
        return -1;
    const GenFileParams* gen = NetGenData();
    if (gen && gen->QelaRunning && gen->QelaStepNo > 0) {
        // Later steps of a simulation keep the types: only the level
        // switches of the pumps follow the tanks.
        CKyxObjArr* pumps = Arr(PUMMNGR);
        for (int32_t n = 1; pumps && n <= pumps->Count(); ++n)
            if (auto* pump = dynamic_cast<CKyxDrawObj*>(pumps->GetObj(n)); pump && !pump->IsInactive())
                (void)SwitchByTankLevel(*pump);
    } else if (!disabled && TransferPumpTypes(ctx) != 0) {
        return -1;
    }
    return TransferFlapZeta(ctx, 0, 0) != 0 ? -1 : 0;
}

// Steps 4 to 15 with the logs open.
int RunSteps(CLoadProfileEval& ctx, const char* loadCase, int disabled, CLogFile& log)
{
    if (sKept) {
        const CTTime time = ctx.mTime;
        ctx = *sKept;
        ctx.SetTime(&time);
        (void)ctx.SetLoadCase(loadCase);
    } else {
        if (ctx.Prepare(disabled) != 0)
            return -1;
        if (QelaRuns())
            sKept = std::make_unique<CLoadProfileEval>(ctx);
    }
    const int32_t nodes = AbverRecCount(KNOMNGR);
    NodeArrays arrays;
    if (AbverAlloc(ctx.mSourceCounts, nodes, sizeof(int16_t), kAllocCaller) != 0 || arrays.Prepare(ctx, nodes) != 0)
        return -1;
    const GenFileParams* gen = NetGenData();
    bool passes = !disabled;
    if (!disabled) {
        if (ReadHeatExchangers(ctx) != 0)
            return -1;
        if (gen && gen->RUNHOURS)
            StatusLog2Msg(STATUS_WARNING, 3, "%s", GetStr1(kTxtRunHours));
        const int checked = AbverCheckConsumptions(ctx, nodes);
        if (checked < 0)
            return -1;
        passes = checked == 0;
    } else {
        TraceMsg(1, "\n\n**** ABVER Flowcalc disabled by user\n");
        if (gCalcRunState.SeriesRun != 2)
            CurLogPrintf(LOG_MAIN, "%s", GetStr1(kTxtDisabled));
    }
    if (passes && RunPasses(ctx) != 0)
        return -1;
    (void)AbverCheckStat();
    StatusResetPos();
    char when[64] = {};
    ctx.mTime.Format(when, sizeof when, 7);
    AbverStatusText(GetStr1(kTxtFlowsReset), when, -gAbverStat.mBalanceTotal, UnitPlaceholderText("StrLsm3"));
    RefreshStatusDialog();
    if (!ctx.IsElectrical() && SetNodeStatuses(ctx, nodes) != 0)
        return -1;
    if (RunTransfers(ctx, disabled) != 0)
        return -1;
    if (arrays.WriteBack(nodes) != 0)
        return -1;
    gAbverStat.TakeProfiles(ctx);
    if (log.MainFile() && gAbverStat.WriteReport(log.MainFile()) != 0)
        return -1;
    gAbverStat.ReportWarnings();
    return 0;
}

} // namespace

int32_t AbverRecCount(uint16_t Mngr)
{
    const int32_t n = MngrRecords(Mngr);
    return n > 0 ? n : 0;
}

int AbverCheckStat()
{
    return 0;
}

int HasKeptAbverEval()
{
    return sKept ? 1 : 0;
}

void DeleteAbverEval()
{
    sKept.reset();
}

int AbverPrepareCount()
{
    return sPrepareCount;
}

int CLoadProfileEval::Prepare(int Keep)
{
    ++sPrepareCount;
    if (!Keep) {
        if (const int r = LoadProfiles(*this); r != 0)
            return r;
        ::SelectProfiles(*this);
        if (const int r = SetLoadCase(nullptr); r != 0)
            return r;
        if (AbverRecCount(PUMMNGR) > 0)
            if (const int r = LoadPumpTypes(*this); r != 0)
                return r;
    }
    if (AbverRecCount(REGKLAPMNGR) > 0 || AbverRecCount(HYSMNGR) > 0)
        return UpdateFlapZeta(*this, 0, 0);
    return 0;
}

int AbverCheckConsumptions(CLoadProfileEval& Ctx, int32_t Nodes)
{
    const int32_t n = AbverRecCount(ABNMNGR) + AbverRecCount(METERMNGR) + AbverRecCount(HAUMNGR);
    if (n == 0) {
        (void)ClearNodesOfLoadedPipes(Ctx.mNodeInflows);
        return 0;
    }
    if (!ConsumptionsCarried()) {
        // The nodes keep their own inflows: the consumers would put
        // nothing in their place.
        TraceMsg(1, "\n\n**** ABVER no consumer carries a consumption: the node inflows stay\n");
        CurLogPrintf(LOG_MAIN, "%s\n", GetStr1(kTxtNoConsumptions));
        StatusLog2Msg(STATUS_WARNING, 3, "%s", GetStr1(kTxtNoConsumptions));
        (void)ClearNodesOfLoadedPipes(Ctx.mNodeInflows);
        return 1;
    }
    char when[64] = {};
    Ctx.mTime.Format(when, sizeof when, 6);
    StatusLog2Msg(STATUS_INFO, 3, GetStr1(kTxtConsumptionsAt), when);
    if (gOptn.ShowAbVerFlowWarnings && !gAbverStat.mDontAsk && !Ctx.IsElectrical()) {
        StatusSetMax(n);
        for (uint16_t m : {ABNMNGR, METERMNGR, HAUMNGR})
            if (AbverRecCount(m) > 0 && ClearNodesOfType(Ctx.mNodeInflows, m) != 0)
                return -1;
        (void)ClearNodesOfLoadedPipes(Ctx.mNodeInflows);
        if (AskOwnInflows(Ctx, Nodes) != 0)
            return -1;
    }
    ResetNodes(Ctx, Nodes);
    return 0;
}

int RunAbver(const CTTime& Time, const char* LoadCase, int Disabled)
{
    CLoadProfileEval ctx(NetMedium(), &Time, LoadCase);
    if (Time.mHour < 0 || Time.mHour > 23)
        return AbverMessageRet(-1, GetStr1(kTxtBadHour), int(Time.mHour));
    const int flags = gCalcRunState.Quiet || gCalcRunState.SeriesRun == 2 ? kLogFlagsQuiet : kLogFlags;
    CLogFile log(1, 2, flags);
    gAbverLog = &log;
    if (QelaRuns())
        LogSectionHeader(&log, "%s", "Abver");
    const char* net = gNetzMngr ? gNetzMngr->NetName() : "";
    TraceMsg(1, GetStr1(kTxtRunHeader), net, NetMedium());
    CurLogPrintf(LOG_MAIN, GetStr1(kTxtRunHeader), net, NetMedium());
    gAbverStat.Clear();
    gAbverStat.mMedium = NetMedium();
    gAbverStat.mHour = Time.mHour;
    (void)RunControlRules(0);
    const int result = RunSteps(ctx, LoadCase, Disabled, log);
    log.Close();
    gAbverLog = nullptr;
    return result;
}

int AbverPreRun(const CTTime& Time)
{
    const int disabled = gMenuShift || gCalcRunState.SeriesRun != 0 ? 1 : 0;
    // The temporary directory is used by its full path: the current
    // directory is process-wide while worker threads run.
    for (const std::filesystem::path& dir : {gNetzMngr ? gNetzMngr->NetDir() : std::filesystem::path(),
                                              gApplSetup.TEMPDir}) {
        if (dir.string().size() > 254 || !IsValidDir(dir)) {
            (void)WarnIfDirInvalid(dir);
            return -1;
        }
    }
    const GenFileParams* gen = NetGenData();
    std::vector<uint16_t> wanted;
    if (gCalcRunState.HouseAssign)
        wanted.insert(wanted.end(), {ABNMNGR, METERMNGR, HAUMNGR, HKNOMNGR, PIPECONMNGR, HLEIMNGR, HPIPEVALVEMNGR});
    if ((gen && gen->USEMESSDAT) || IsSEMedium(NetMedium()))
        wanted.push_back(ABNMNGR);
    if (gCalcRunState.MessData)
        wanted.push_back(MEASUREPOINTSMNGR);
    for (uint16_t m : wanted) {
        CKyxObjArr* arr = Arr(m);
        if (arr && arr->DB() && arr->DB()->HasFile() && PrepareMngr(m, 1, 0, 0, nullptr) != 0)
            return -1;
    }
    AbverStatusText(GetStr1(kTxtStatusTitle), gNetzMngr ? gNetzMngr->NetName() : "");
    const int result = RunAbver(Time, gen ? gen->LASTFALL : "", disabled);
    ClearRuleTargets();
    return result;
}

int AbverPreRunAtHour(int Hour)
{
    CTTime time;
    time.SetRel(0, Hour, 0, 0);
    return AbverPreRun(time);
}
