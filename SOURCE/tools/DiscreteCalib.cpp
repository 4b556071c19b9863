// The discrete calibration's series: the pipes taking part and their free
// zone, one calibrating calculation per pipe with everything put back
// around it, and the callback that narrows the calculation to the current
// pipe. The calculation's per-pipe calibration marks are its bound RAUZONE
// column (0: the pipe's roughness is left alone); the closed flag is bit 0
// of the pipe's flag word.
#include "SOURCE/tools/DiscreteCalib.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/FlowPaths.h"
#include "SOURCE/views/NetChangedState.h"
#include "calc/CCALC/CalcData.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

namespace {

constexpr const char* kSrc = "KYXCALIB";
constexpr int kDlgNo = 217;
constexpr int kTxtProgress = 3504;
constexpr int kTxtCalcFailed = 2118;
constexpr int kTxtNotWritten = 1721;
constexpr int kTxtFieldMissing = 2535;
constexpr uint16_t kOnPipeClass = 1011;
constexpr int16_t kClosedBit = 1;

// What the callback needs of the series while one pipe runs.
struct CalibRun {
    int pipe = -1; // index of the current pipe (its number - 1)
    int closedMode = 0;
    int keepOthers = 0;
    int closedBefore = 0;
    CFarArr oldRauZone;
};

CalibRun& Run()
{
    static CalibRun run;
    return run;
}

CKyxObjArr* PipeMngr()
{
    return gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->Obj(LEIMNGR) : nullptr;
}

// The pipes taking part: neither deleted nor hidden, only the selected
// ones when UseSelection is set and pipes are selected.
std::vector<CLeiObj*> PipesTakingPart()
{
    std::vector<CLeiObj*> pipes;
    CKyxObjArr* mngr = PipeMngr();
    if (!mngr)
        return pipes;
    const bool selected = gOptnTool.UseSelection && mngr->SelectCount() > 0;
    for (int32_t n = 1; n <= mngr->Count(); ++n) {
        auto* pipe = dynamic_cast<CLeiObj*>(mngr->GetObj(n));
        if (pipe && !pipe->IsDeleted() && !pipe->IsStateHidden() && (!selected || pipe->Selected()))
            pipes.push_back(pipe);
    }
    return pipes;
}

bool Calculated(CLeiObj* pipe)
{
    return !gOptnTool.OnlyWithHys || pipe->GetFirstDepObj(kOnPipeClass) != nullptr;
}

int Zone(CLeiObj* pipe)
{
    return int(pipe->dGetFld(LEIFLDRAUZONE));
}

// A field of the pipes' field map; 0 when the map is missing.
double MapValue(CLeiObj* pipe, int entry)
{
    CKyxObjArr* mngr = PipeMngr();
    return mngr && mngr->mFldMap ? pipe->dGetFld((*mngr->mFldMap)[entry]) : 0.0;
}

// The columns the mode writes must be in the pipe table, else its results
// would be lost without a word: 0, or -1 after message 2535.
int CheckResultFields()
{
    CKyxDbObj* db = PipeMngr()->DB();
    if (!db || !db->HasFile())
        return -1;
    for (CFldRef* f : {&LEIFLDERRSUM, &LEIFLDRAUZONE, &LEIFLDRAUDISC, &LEIFLDZETADISC}) {
        if (gOptnTool.CalibMode == 1 && f != &LEIFLDERRSUM)
            continue;
        if (f->GetFldNoInDB(db) <= 0) {
            MessageDlog(GetStr1(kTxtFieldMissing), f->Name(), db->Path());
            return -1;
        }
    }
    return 0;
}

// Puts back what a series changes outside the pipes' result columns, on
// every way out.
class SeriesScope {
public:
    SeriesScope()
        : mParams(*gNetzMngr->GenData()), mQuiet(gBatchMode.load()), mSeriesRun(gCalcRunState.SeriesRun),
          mCalibrate(gCalcRunState.Calibrate)
    {
        gBatchMode = 1;
        mCallback = SetCalcCallback([](CCalcData* cd, int phase) { (void)DiscreteCalibCallback(cd, phase); });
        gCalcRunState.SeriesRun = 0;
    }
    ~SeriesScope()
    {
        gBatchMode = mQuiet;
        *gNetzMngr->GenData() = mParams;
        MarkNetChanged();
        (void)SetCalcCallback(mCallback);
        gCalcRunState.SeriesRun = mSeriesRun;
        gCalcRunState.Calibrate = mCalibrate;
        Run().oldRauZone.Free();
        Run().pipe = -1;
        CloseStatusWin(0);
    }
    SeriesScope(const SeriesScope&) = delete;
    SeriesScope& operator=(const SeriesScope&) = delete;

    const GenFileParams& Params() const { return mParams; }
    void QuietOff() { gBatchMode = mQuiet; }

private:
    GenFileParams mParams;
    int mQuiet;
    int mSeriesRun;
    int mCalibrate;
    CalcCallback mCallback = nullptr;
};

// Writes the pipe's record: 0, or -1 after the message naming the table
// (shown to the user: the quiet run ends first).
int WritePipe(CLeiObj* pipe, SeriesScope& scope)
{
    if (pipe->FlushRec() == 0)
        return 0;
    const int error = errno;
    scope.QuietOff();
    CKyxDbObj* db = pipe->DB();
    MessageDlog(GetStr1(kTxtNotWritten), db ? db->Path() : "", std::strerror(error));
    return -1;
}

// One pipe's calculation and results: 0, or -1 when the calculation
// failed or a record could not be written (the pipe has its zone back).
int CalibratePipe(CLeiObj* pipe, int run, int freeZone, SeriesScope& scope, int (*calc)())
{
    const bool roughness = gOptnTool.CalibMode == 0;
    const int oldZone = Zone(pipe);
    GenFileParams& gen = *gNetzMngr->GenData();
    gen = scope.Params();
    if (roughness && (pipe->SetLong(LEIFLDRAUZONE, freeZone) != 0 || WritePipe(pipe, scope) != 0)) {
        (void)pipe->SetLong(LEIFLDRAUZONE, oldZone);
        return -1;
    }
    Run().pipe = int(pipe->ArrNo()) - 1;
    Run().oldRauZone.Free();
    ClearCalcModes(gCalcRunState);
    gCalcRunState.SeriesRun = run > 1 ? 1 : 0;
    gCalcRunState.Calibrate = 1;
    gen.RAUBER = gOptnTool.CalibMode == 1 && gOptnTool.CloseValveCalcMode == 1 ? 0 : 1;
    if (calc() != 0) {
        if (roughness)
            (void)pipe->SetLong(LEIFLDRAUZONE, oldZone);
        (void)WritePipe(pipe, scope);
        scope.QuietOff();
        MessageDlogTxt(kTxtCalcFailed);
        return -1;
    }
    if (roughness) {
        (void)pipe->SetDouble(LEIFLDRAUDISC, MapValue(pipe, CFldMap::kRau));
        (void)pipe->SetDouble(LEIFLDZETADISC, MapValue(pipe, CFldMap::kZeta));
        (void)pipe->SetLong(LEIFLDRAUZONE, oldZone);
    }
    (void)pipe->SetDouble(LEIFLDERRSUM, gen.SP + gen.SQ);
    const int written = WritePipe(pipe, scope);
    EdiRecordChanged(LEIMNGR, pipe->RecNo());
    return written;
}

} // namespace

int DiscreteCalibFreeZone()
{
    std::set<int> zones;
    for (CLeiObj* pipe : PipesTakingPart())
        zones.insert(Zone(pipe));
    int zone = kDiscreteCalibTopZone;
    while (zone > 0 && zones.count(zone))
        --zone;
    return zone;
}

int DiscreteCalibrate(int (*Calc)())
{
    if (!PipeMngr() || !gNetzMngr->GenData())
        return -1;
    const std::vector<CLeiObj*> pipes = PipesTakingPart();
    const int freeZone = DiscreteCalibFreeZone();
    if (freeZone <= 0) {
        InternalError("useRauClass > 0", 0, kSrc, __LINE__);
        return -1;
    }
    if (CheckResultFields() != 0)
        return -1;
    const long total = long(std::count_if(pipes.begin(), pipes.end(), Calculated));
    (void)StatusWinOpen(1, int(total), 1, 0, "%s", GetStr1(kTxtProgress));
    SeriesScope scope;
    Run().closedMode = gOptnTool.CalibMode == 1 ? 1 : 0;
    Run().keepOthers = gOptnTool.CalibMode == 0 && gOptnTool.KeepOtherRoughs ? 1 : 0;
    int run = 0;
    for (CLeiObj* pipe : pipes) {
        if (!Calculated(pipe))
            continue;
        ++run;
        char name[256] = {};
        if (StatusProgress(0, 1, run, total, "%s %d %s", pipe->TypeName(), int(pipe->ArrNo()), pipe->GetName(name)))
            break;
        if (CalibratePipe(pipe, run, freeZone, scope, Calc) != 0)
            return -1;
    }
    return 0;
}

void RunDiscreteCalibration()
{
    RunDlog(kDlgNo);
    if (gDlgData.Result != 1)
        return;
    (void)DiscreteCalibrate(CalcSteadyState);
}

int DiscreteCalibCallback(CCalcData* Cd, int Phase)
{
    CalibRun& run = Run();
    const int p = run.pipe;
    if (!Cd || p < 0)
        return 0;
    if (run.keepOthers) {
        int32_t count = 0;
        double* marks = BoundField<double>(*Cd, "RAUZONE", count);
        CKyxObjArr* mngr = PipeMngr();
        count = std::min<int32_t>(count, mngr ? mngr->Count() : 0);
        if (Phase == 0 && marks && run.oldRauZone.Alloc("oldRauZone", count) == 0) {
            std::copy(marks, marks + count, run.oldRauZone.mData);
            std::fill(marks, marks + count, 0.0);
            if (p < count)
                marks[p] = 1;
        } else if (Phase == 1 && marks && run.oldRauZone.mData) {
            std::copy(run.oldRauZone.mData, run.oldRauZone.mData + std::min(count, run.oldRauZone.mCount), marks);
            run.oldRauZone.Free();
        }
    }
    if (run.closedMode && Cd->sni && p < Cd->lmax) {
        if (Phase == 0) {
            run.closedBefore = Cd->sni[p] & kClosedBit;
            Cd->sni[p] = int16_t(Cd->sni[p] | kClosedBit);
        } else if (Phase == 1) {
            Cd->sni[p] = int16_t((Cd->sni[p] & ~kClosedBit) | run.closedBefore);
        }
    }
    return 0;
}
