// The calculation manager: turns the work record and the network's
// calculation parameters into the solver's cells, units and 1-based work
// arrays, runs the optimisation or the hydraulic kernel, transfers the
// results back and leaves the completion files BER.LOG, BER.TXT, CALC.ERR
// and MGZAU.TXT and the deletion of CALC.MEM.
//
// Every solver file is opened by its full path in the temporary directory,
// where the front end looks for it; an existing file is found whatever the
// case of its name.
#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/CalcData.h"

#include "calc/CCALC/BerInput.h"
#include "calc/CCALC/BerOpt.h"
#include "calc/CCALC/BerResults.h"
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/Berker.h"
#include "calc/CCALC/BerWork.h"
#include "calc/CCALC/BermancCells.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "platform/os/Dirs.h"
#include "platform/os/Files.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <new>
#include <string>

namespace {

constexpr const char* kBerLog = "BER.LOG";
constexpr const char* kBerTxt = "BER.TXT";
constexpr const char* kCalcErr = "CALC.ERR";
constexpr const char* kMgzau = "MGZAU.TXT";
constexpr const char* kCalcMem = "CALC.MEM";
constexpr int kUnitMgzau = 11;
constexpr int kUnitMem = 12;
constexpr int kUnitErr = 13;

// The texts of the stages a fault is reported in.
constexpr int kTextFault = 15231;
constexpr int kStageInput = 15380;
constexpr int kStageNodes = 15381;
constexpr int kStageLinks = 15382;
constexpr int kStageOptimise = 15383;
constexpr int kStageKernel = 15384;
constexpr int kStageResults = 15385;
constexpr int kStageClosing = 15386;

constexpr int16_t kRecordSize = 10248;
constexpr int16_t kParamsSize = 2112;

// The result letter of MGZAU.TXT: 'J' until a run leaves CALC.ERR.
char gResultLetter = 'J';
// The last run failed (CALC.ERR "1", or no run at all).
bool gLastRunFailed = false;

// The program's temporary directory, where the calculation control looks
// for the completion files; the system's one before the program set it.
std::string SolverFile(const char* name)
{
    const std::filesystem::path dir = gApplSetup.TEMPDir.empty() ? os::TempDir() : gApplSetup.TEMPDir;
    if (auto found = os::FindFileNoCase(dir, name))
        return found->string();
    return (dir / name).string();
}

void WriteDirect(int unit, const char* text)
{
    if (std::FILE* f = f_unitfile(unit))
        std::fputs(text, f);
}

void Flush(int unit)
{
    if (std::FILE* f = f_unitfile(unit))
        std::fflush(f);
}

template <class T>
bool Take(T*& cell, T* block)
{
    cell = block;
    return block != nullptr;
}

// One solver run.
class ManagerRun {
public:
    ManagerRun(CCalcData& cd, GenFileParams& g) : mCd(cd), mG(g) {}

    int Exec();
    enum class Stage { Done, Abort, NoMemory };
    Stage RunStages();
    // After a fatal run-time error: the error file says "1", every unit is
    // closed and the blocks are released.
    void Fail();
    // After a fault inside a stage (an exception, a failed allocation, a
    // failed internal check): the log and the result text name the stage
    // and the fault, the run ends as a failed one with status 5.
    void Fault(const char* what);

private:
    int OpenLog();
    int OpenText();
    void WriteStartLines();
    bool InputChecks();
    void WriteListing();
    void WriteHeader(int unit);
    bool PrepareNodes();
    bool PrepareLinks();
    void ClearForKernel();
    bool SlotChainForOptimiser();
    void RunKernel();
    bool KernelArgs();
    void ListRegulators();
    void ReportStatus();
    void AbortPath();
    void Finish();
    void WriteErrorFile(int value);
    void CountLinkRanges();
    bool RunFailed() const;

    CCalcData& mCd;
    GenFileParams& mG;
    BerWork mWork;
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
    double mPatmRead = 0.0;
    bool mAbortPath = false;
    // The kernel ended with a code other than success or the warning of
    // a sub-network without fixed pressure.
    bool mKernelFailed = false;
    int32_t mNodes = 0;
    int32_t mLinks = 0;
    NodeInputArrays mNa;
    LinkInputArrays mLa;
    BerResultArrays mRes;
    int32_t* mSlotChain = nullptr;
    int32_t* mNodeCount2 = nullptr;
    BerkerArgs mKa;
    // The text naming the stage the run is in, for the message of a fault.
    int mStageText = kStageInput;
};

int ManagerRun::OpenLog()
{
    const std::string path = SolverFile(kBerLog);
    if (gBerCom.timeStepRun && gBerCom.stepIndex != 0) {
        f_open(10, path.c_str(), "OLD", "FORMATTED", "APPEND", 0);
        return 0;
    }
    f_open(10, path.c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0);
    mCd.status = FcrtUnitTable[10].err;
    if (mCd.status != 0) {
        f_close(10, "");
        return -1;
    }
    f_close(10, "DELETE");
    return f_open(10, path.c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0) == 1 ? 0 : -1;
}

int ManagerRun::OpenText()
{
    f_openpos(9, SolverFile(kBerTxt).c_str(), "UNKNOWN", "FORMATTED", "APPEND");
    mCd.status = FcrtUnitTable[9].err;
    if (mCd.status != 0) {
        f_close(9, "");
        f_close(10, "");
        return -1;
    }
    return 0;
}

void ManagerRun::WriteStartLines()
{
    if (gBerCom.timeStepRun && gBerCom.stepIndex != 0) {
        // Later steps append without a date line.
    } else if (std::FILE* f = f_unitfile(10)) {
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        char text[32];
        asctime_r(&tm, text);
        text[24] = '\0';
        std::fprintf(f, " Datum/Zeit: %s \n", text);
    }
    if (gBerCom.timeStepRun) {
        WriteDirect(10, " *******************************************************\n");
        if (std::FILE* f = f_unitfile(10))
            std::fprintf(f, " Zeitschritt: %d \n", gBerCom.stepIndex);
    }
}

void ManagerRun::CountLinkRanges()
{
    SolverCommon& c = gBerCom;
    mNodes = mCd.nkmax;
    mLinks = mCd.llei + mCd.lven + mCd.lpum + mCd.lreg;
    c.llei = mCd.llei;
    c.lvenEnd = mCd.llei + mCd.lven;
    c.lpumEnd = c.lvenEnd + mCd.lpum;
    c.linkTotal = mLinks;
    c.regEnd = mLinks - mCd.lruck;
    c.regCount = mCd.lreg;
    c.slots = mLinks * c.nlei;
    c.heatGenFirst = 0;
    for (int32_t j = 1; j <= mCd.llei && mCd.sni; ++j)
        if (mCd.sni[j - 1] & 0x800) {
            c.heatGenFirst = j;
            break;
        }
    c.heatGenEnd = c.heatGenFirst + mCd.objcnt[50]; // heat generators (manager 50)
    // The link checks and the kernel find the heat generators through the
    // work record: their number, the link before the first one, and the
    // node set pressures they hold (the node column SOLLDRUCK).
    mCd.sourceCount = c.heatGenFirst > 0 ? mCd.objcnt[50] : 0;
    mCd.sourceOffset = c.heatGenFirst > 0 ? c.heatGenFirst - 1 : 0;
    mCd.nodeSetPress = {"nodeSetPress", mCd.solldruck, mCd.solldruck ? mCd.nkmax : 0};
}

bool ManagerRun::InputChecks()
{
    const SolverCommon& c = gBerCom;
    const bool condensate = c.kond != 0;
    const int failed = c.rhon[0] <= 0.0                                  ? 15212
                       : c.eta <= 0.0                                    ? 15213
                       : c.temp && c.cg <= 0.0                           ? 15214
                       : condensate && c.rhod <= 0.0                     ? 15215
                       : condensate && (c.cd <= 0.0 || c.cw <= 0.0 || c.vw <= 0.0) ? 15216
                                                                         : 0;
    if (failed == 0)
        return true;
    BerBoth(failed, "\n");
    return false;
}

void ManagerRun::WriteListing()
{
    const SolverCommon& c = gBerCom;
    if (c.iprint < 6)
        return;
    if (std::FILE* f = f_unitfile(10))
        std::fprintf(f, "%c%g %g %g %g %g %g %g %g %g %g %g %g %ld %ld %ld %g %g %c%g %g %g %g %c\n", c.medium,
                     c.buoyancy, c.rau, c.dm, c.rorl, c.eta, c.rhon[0], c.patm, c.geoh, c.tempm, c.kpress,
                     c.qbaltol, c.qfak, static_cast<long>(c.iprint), static_cast<long>(c.imax),
                     static_cast<long>(c.ktol), c.rtol, c.lam, c.neus, c.ta, c.tb, c.ts, c.t0,
                     c.qual ? 'Q' : ' ');
}

void ManagerRun::WriteHeader(int unit)
{
    // The identification of the solver and 32 blanks of the (empty) run
    // title around the calculation kind and the network name.
    static constexpr char kIdent[9] = "ZLX-8441";
    const std::string name(mG.NetName, strnlen(mG.NetName, sizeof mG.NetName));
    f_seqwrtinit(unit, GetStr1(15218));
    for (int i = 0; i < 8; ++i)
        wrtfmt(unit, "%c ", kIdent[i]);
    wrtfmt(unit, "%s %s ", gBerCom.calcKind, name);
    for (int i = 0; i < 32; ++i)
        wrtfmt(unit, "%c ", ' ');
    f_wrtitems(unit, "\n", {});
}

bool ManagerRun::PrepareNodes()
{
    const int32_t n = mNodes;
    NodeInputArrays& a = mNa;
    // The first failed allocation ends the preparation (its note shown);
    // what was allocated before is released with the run.
    const bool ok = Take(a.nodePress, mWork.Alloc<double>(n, 2127))
                    && Take(a.nodeExtFlow, mWork.Alloc<double>(n, 2133))
                    && Take(mRes.linkCount, mWork.Alloc<int32_t>(n, 2139))
                    && Take(mNodeCount2, mWork.Alloc<int32_t>(n, 2141))
                    && Take(a.nodeVapFeed, mWork.Alloc<float>(n, 2145))
                    && Take(a.nodeGasFeed, mWork.Alloc<float>(n, 2147))
                    && Take(a.nodeCond, mWork.Alloc<float>(n, 2151))
                    && Take(a.nodePressAbs, mWork.Alloc<double>(n, 2153))
                    && Take(a.nodeMoist, mWork.Shadow(mCd.feuchte, n, 2157))
                    && Take(a.t, mWork.Shadow(mCd.t, n, 2161)) && Take(a.gh, mWork.Shadow(mCd.gh, n, 2163))
                    && Take(a.kni, mWork.Shadow(mCd.kni, n, 2167)) && Take(a.b, mWork.Shadow(mCd.b, n, 2171));
    if (!ok)
        return false;
    for (int32_t i = 1; i <= n; ++i) {
        a.nodePress[i] = mCd.p ? mCd.p[i - 1] : 0.0f;
        a.nodeExtFlow[i] = mCd.qe ? mCd.qe[i - 1] : 0.0f;
    }
    mRes.nodePress = a.nodePress;
    mRes.nodeFlow = a.nodeExtFlow;
    mRes.nodeCond = gBerCom.kond ? a.nodeCond : nullptr;
    return true;
}

bool ManagerRun::PrepareLinks()
{
    const SolverCommon& c = gBerCom;
    const int32_t l = mLinks;
    LinkInputArrays& a = mLa;
    a.kni = mNa.kni;
    a.nodePress = mNa.nodePress;
    a.gh = mNa.gh;
    a.nodeExtFlow = mNa.nodeExtFlow;
    a.nodeMoist = mNa.nodeMoist;
    const int32_t netm = std::max(c.netm, 200);
    gBerCom.netm = netm;
    bool ok = Take(a.linkFlow, mWork.Alloc<double>(l, 2227)) && Take(a.sni, mWork.Shadow(mCd.sni, l, 2231))
              && Take(a.knoa, mWork.Shadow(mCd.knoa, l, 2233)) && Take(a.knob, mWork.Shadow(mCd.knob, l, 2235))
              && Take(a.rol, mWork.Shadow(mCd.rol, l, 2237)) && Take(a.fl, mWork.Shadow(mCd.fl, l, 2239))
              && Take(a.dr, mWork.Shadow(mCd.dr, l, 2241)) && Take(a.rh, mWork.Shadow(mCd.rh, l, 2243))
              && Take(a.ze, mWork.Shadow(mCd.ze, l, 2245)) && Take(a.wdz, mWork.Shadow(mCd.wdz, l, 2247))
              && Take(a.qw, mWork.Shadow(mCd.qw, l, 2249)) && Take(a.linkCond, mWork.Shadow(mCd.lkond, l, 2251))
              && Take(a.pstat, mWork.Shadow(mCd.pst, mCd.lpum, 2255))
              && Take(a.pq1, mWork.Shadow(mCd.pwl, mCd.lpum, 2257))
              && Take(a.pq2, mWork.Shadow(mCd.pwt, mCd.lpum, 2259))
              && Take(a.regSetPress, mWork.Shadow(mCd.psoll, mCd.lreg, 2261))
              && Take(a.regSetFlow, mWork.Shadow(mCd.qsoll, mCd.lreg, 2263));
    for (int k = 0; k < 6 && ok; ++k) {
        double* sums = nullptr;
        ok = Take(sums, mWork.Alloc<double>(netm, 2281 + k));
    }
    if (!ok)
        return false;
    for (int32_t j = 1; j <= l; ++j) {
        a.linkFlow[j] = mCd.q ? mCd.q[j - 1] : 0.0f;
        if (a.rh[j] < 0.0f)
            a.rh[j] = static_cast<float>(c.minRau > 0.0 ? c.minRau : 0.00011);
    }
    mRes.linkFlow = a.linkFlow;
    return true;
}

// The slot free list: slots L+1 .. S point to their successor, the last
// to 0.
void BuildFreeList(int32_t* chain, int32_t links, int32_t slots)
{
    for (int32_t s = 1; s <= 2 * slots; ++s)
        chain[s] = 0;
    for (int32_t s = links + 1; s <= slots; ++s)
        chain[s] = s < slots ? s + 1 : 0;
}

// The free list of the slot store handed to the optimiser, which alone
// takes it; false after a failed allocation (its note shown).
bool ManagerRun::SlotChainForOptimiser()
{
    if (!mSlotChain && !Take(mSlotChain, mWork.Alloc<int32_t>(2 * gBerCom.slots, 2271)))
        return false;
    BuildFreeList(mSlotChain, mLinks, gBerCom.slots);
    return true;
}

void ManagerRun::ClearForKernel()
{
    gBerCom.abortFlag = 0;
    for (int32_t i = 1; i <= mNodes; ++i) {
        mNa.kni[i] = static_cast<int16_t>(mNa.kni[i] & ~(0x8 | 0x10 | 0x20 | 0x400 | 0x4000 | 0x8000));
        mRes.linkCount[i] = 0;
        mNodeCount2[i] = 0;
    }
    for (int32_t j = 1; j <= mLinks; ++j) {
        mLa.sni[j] = static_cast<int16_t>(mLa.sni[j] & ~(0x10 | 0x2));
        if (mCd.sni2)
            mCd.sni2[j - 1] = static_cast<int16_t>(mCd.sni2[j - 1] & ~0x4);
        if (mKa.sni2)
            mKa.sni2[j] = static_cast<int16_t>(mKa.sni2[j] & ~0x4);
        if (mCd.ploss)
            mCd.ploss[j - 1] = 0.0f;
        if ((mLa.sni[j] & 0xa0d) == 0) {
            const int32_t a = mLa.knoa[j];
            const int32_t b = mLa.knob[j];
            if (a >= 1 && a <= mNodes)
                ++mRes.linkCount[a];
            if (b >= 1 && b <= mNodes)
                ++mRes.linkCount[b];
        }
    }
    if (mSlotChain)
        BuildFreeList(mSlotChain, mLinks, gBerCom.slots);
    gBerCom.optimize = 0;
}

// The kernel's arguments over the prepared node and link arrays; false
// after a failed allocation (its note shown).
bool ManagerRun::KernelArgs()
{
    BerkerArgs& k = mKa;
    k.nodes = mNodes;
    k.links = mLinks;
    const bool ok = Take(k.balance, mWork.Alloc<double>(mNodes, 2301))
                    && Take(k.isnum, mWork.Shadow(mCd.isnum, mLinks, 2303))
                    && Take(k.iknum, mWork.Shadow(mCd.iknum, mNodes, 2305))
                    && Take(k.regBand, mWork.Shadow(mCd.regtol, mCd.lreg, 2307))
                    && Take(k.sni2, mWork.Shadow(mCd.sni2, mLinks, 2309))
                    && Take(k.pumpSpeedNominal, mWork.Shadow(mCd.nenndreh, mCd.lpum, 2311))
                    && Take(k.pumpSpeedSet, mWork.Shadow(mCd.solldreh, mCd.lpum, 2313))
                    && Take(k.ploss, mWork.Shadow(mCd.ploss, mLinks, 2315))
                    && Take(k.re, mWork.Shadow(mCd.re, mLinks, 2317))
                    && Take(k.lambda, mWork.Shadow(mCd.lambda, mLinks, 2319))
                    && Take(k.vel, mWork.Shadow(mCd.vm, mLinks, 2321))
                    && Take(k.rho, mWork.Shadow(mCd.rho, mNodes, 2323));
    if (!ok)
        return false;
    k.linkFlow = mLa.linkFlow;
    k.fl = mLa.fl;
    k.rol = mLa.rol;
    k.dr = mLa.dr;
    k.prevPress = mNa.nodePressAbs;
    k.nodePress = mNa.nodePress;
    k.nodeExtFlow = mNa.nodeExtFlow;
    k.gh = mNa.gh;
    k.rh = mLa.rh;
    k.ze = mLa.ze;
    k.sni = mLa.sni;
    k.knoa = mLa.knoa;
    k.knob = mLa.knob;
    k.kni = mNa.kni;
    k.linkCount = mRes.linkCount;
    k.pumpHead = mLa.pstat;
    k.pumpLin = mLa.pq1;
    k.pumpQuad = mLa.pq2;
    k.regSetPress = mLa.regSetPress;
    k.regSetFlow = mLa.regSetFlow;
    k.t = mNa.t;
    k.qw = mLa.qw;
    k.b = mNa.b;
    k.nodeGasFeed = mNa.nodeGasFeed;
    k.nodeMoist = mNa.nodeMoist;
    k.nodeCond = mNa.nodeCond;
    k.linkCond = mLa.linkCond;
    k.wdz = mLa.wdz;
    k.nodeVapFeed = mNa.nodeVapFeed;
    k.cd = &mCd;
    k.prefs = &mG;
    return true;
}

void ManagerRun::RunKernel()
{
    ClearForKernel();
    Flush(9);
    berker(mKa);
    mCd.status = mKa.code;
    Flush(9);
    const SolverCommon& c = gBerCom;
    const bool roughPass = c.stateEstimation && c.rauBer == 1 && (!c.timeStepRun || c.stepIndex < c.mtRau);
    if (roughPass && mCd.status == 0) {
        ClearForKernel();
        berker(mKa);
        mCd.status = mKa.code;
        Flush(9);
    }
    mKernelFailed = mCd.status != kBerkerOk && mCd.status != kBerkerNoBoundary;
    if (c.iprint >= 2)
        ListRegulators();
}

void ManagerRun::ListRegulators()
{
    const SolverCommon& c = gBerCom;
    for (int32_t r = 1; r <= mCd.lreg; ++r) {
        const int32_t j = c.lpumEnd + r;
        const int16_t sni = mLa.sni[j];
        const char m1 = (sni & 0x80) ? 'Q' : ' ';
        const char m2 = (sni & 0x40) ? 'Q' : ' ';
        if (c.iprint < 4)
            continue;
        f_wrtseq(c.nulog, GetStr1(15226), "%ld %hd %hd %hd \n", j, static_cast<int16_t>(mLa.knoa[j]),
                 static_cast<int16_t>(mLa.knob[j]), sni);
        f_wrtseq(c.nulog, GetStr1(15227), "%g %g %c %c \n", mLa.regSetPress[r], mLa.regSetFlow[r], m1, m2);
    }
}

void ManagerRun::ReportStatus()
{
    if (mCd.status == 1) {
        BerBoth(15228, "%c \n", gBerCom.bell);
        gBerCom.abortFlag = 1;
    } else if ((mCd.status >= 2 || mCd.status <= -1) && mCd.status != 4) {
        BerBoth(15229, "\n");
        gBerCom.abortFlag = 1;
    }
    Flush(9);
}

void ManagerRun::AbortPath()
{
    mAbortPath = true;
    gBerCom.abortFlag = 1;
    BerBoth(15230, "%c \n", gBerCom.bell);
    if (gBerCom.stateEstimation)
        BerLogMsg(1, "Abbruch Hydraulische Berechnung");
}

void ManagerRun::WriteErrorFile(int value)
{
    f_open(kUnitErr, SolverFile(kCalcErr).c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0);
    if (std::FILE* f = f_unitfile(kUnitErr))
        std::fprintf(f, "%hd \n", static_cast<short>(value));
    gLastRunFailed = value == 1;
    f_close(kUnitErr, "KEEP");
    gResultLetter = 'N';
}

// A run whose pressures and flows are not a solution: an aborted run, a
// fatal state, an iteration limit, an overflow, a switching or inflow check
// that did not settle, or any stage that raised the error flag. Only the
// warning of a sub-network without fixed pressure (code 4) is not a failure.
bool ManagerRun::RunFailed() const
{
    const SolverCommon& c = gBerCom;
    return mCd.status == 1 || c.dataFileErrorFlag || c.errorFlag || mAbortPath || mKernelFailed;
}

void ManagerRun::Finish()
{
    SolverCommon& c = gBerCom;
    gLastRunFailed = false;
    if (c.abortFlag || c.dataFileErrorFlag || c.errorFlag) {
        // A failed run is never counted by the front end as one that ended
        // with warnings only.
        WriteErrorFile(RunFailed() ? 1 : 0);
        if (c.stateEstimation)
            BerLogMsg(1, "***** Ende Hydraulische Zustandsschaetzung **************");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
    f_wrtseq(c.nulog, GetStr1(15234), "%g \n", seconds);
    if (c.iprint >= 0)
        f_wrtseq(c.nutxt, GetStr1(15234), "%g \n", seconds);

    f_open(kUnitMgzau, SolverFile(kMgzau).c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0);
    f_wrtseq(kUnitMgzau, GetStr1(15235), "%g %g %ld %ld %g %g %g %c %g \n", 0.0, c.maxFlowResidual,
             c.iterations, c.kernelCounter2, c.reMin, c.reMax, seconds, gResultLetter, c.maxPressResidual);
    f_close(kUnitMgzau, "KEEP");

    f_open(kUnitMem, SolverFile(kCalcMem).c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0);
    f_close(kUnitMem, "DELETE");

    mWork.FreeAll();
    const char* closing = GetStr1(15413);
    WriteDirect(10, closing);
    WriteDirect(9, closing);
    Flush(10);
    f_close(10, "KEEP");
    f_close(9, "KEEP");
    f_closeall();
    WriteBackParams(mG, mPatmRead);
}

int ManagerRun::Exec()
{
    SolverCommon& c = gBerCom;
    SetRunCells(mG);
    mCd.status = 0;
    if (c.stateEstimation) {
        char text[64];
        std::snprintf(text, sizeof text, "%s", mG.CalcTimeStamp);
        TimeStampToText(text, sizeof text, 1);
        // A time-dependent run names the current time of its simulation.
        if (c.timeStepRun)
            gQelaTime.Format(text, sizeof text, 4);
        BerLogMsg(1, "Start Hydr. Zustandsschaetzung Zeitpunkt: %s", text);
    }
    if (OpenLog() != 0 || OpenText() != 0)
        return -1;
    f_wrtseq(c.nulog, GetStr1(15210), "\n");
    if (mCd.structsize != kRecordSize || mG.RecSize != kParamsSize) {
        AssertFailed("Struct Size Mismatch", "Bermanc", 1018);
        mCd.status = 1;
        f_closeall();
        return -1;
    }
    SetParamCells(mG);
    mPatmRead = mG.PATM;
    CountLinkRanges();
    WriteStartLines();
    const Stage stage = RunStages();
    if (stage == Stage::NoMemory) {
        mCd.status = 1;
        mWork.FreeAll();
        f_closeall();
        return -1;
    }
    if (stage == Stage::Abort)
        AbortPath();
    mStageText = kStageClosing;
    Finish();
    return 0;
}

ManagerRun::Stage ManagerRun::RunStages()
{
    SolverCommon& c = gBerCom;
    if (!InputChecks())
        return Stage::Abort;
    WriteListing();
    if (SetFlowUnitCells(BerYes(mG.PerSecondJN, false)) != 0) {
        BerBoth(15217, "%c \n", c.medium);
        return Stage::Abort;
    }
    if (c.kond)
        c.temp = 1;
    std::snprintf(c.calcKind, sizeof c.calcKind, "    %c%c", c.temp ? 'T' : ' ', c.qual ? 'Q' : ' ');
    if (c.iprint >= 1) {
        WriteHeader(c.nulog);
        WriteHeader(c.nutxt);
        Flush(c.nutxt);
    }
    if (!SetLimitCellsFromRecord(mG)) {
        ReadMinMaxLimits(mCd);
        if (mCd.status > 0) {
            BerBoth(15219, "\n");
            mCd.status = 5;
            return Stage::Abort;
        }
    }
    mStageText = kStageNodes;
    if (!PrepareNodes())
        return Stage::NoMemory;
    PrepareNodeInput(mNa, mNodes, mCd.status, mCd);
    if (mCd.status != 0)
        return Stage::Abort;
    mStageText = kStageLinks;
    if (!PrepareLinks())
        return Stage::NoMemory;
    PrepareLinkInput(mCd.status, mLa, mNodes, mCd);
    if (mCd.status != 0)
        return Stage::Abort;
    bool runKernel = true;
    if (c.optimize) {
        int32_t marked = 0;
        for (int32_t j = 1; j <= mLinks; ++j)
            marked += (mLa.sni[j] & 0x100) != 0 ? 1 : 0;
        if (marked == 0) {
            BerBoth(15225, "\n");
            return Stage::Abort;
        }
        if (!KernelArgs() || !SlotChainForOptimiser())
            return Stage::NoMemory;
        mStageText = kStageOptimise;
        mCd.status = -1;
        beroptc(mKa, mNodeCount2, mSlotChain);
        if (mCd.status == 5)
            return Stage::Abort;
        runKernel = mCd.status <= 1;
    } else if (!KernelArgs()) {
        return Stage::NoMemory;
    }
    mStageText = kStageKernel;
    if (runKernel)
        RunKernel();
    ReportStatus();
    // The values of a failed run are no results: the work record keeps
    // what it held before the run.
    if (RunFailed())
        return Stage::Done;
    mStageText = kStageResults;
    mWork.Commit();
    TransferResults(mCd, mG, mRes);
    if (c.stateEstimation)
        RaiseLimitAlarms(mCd);
    return Stage::Done;
}

void ManagerRun::Fail()
{
    mCd.status = 1;
    gBerCom.abortFlag = 1;
    f_closeall();
    if (std::FILE* f = std::fopen(SolverFile(kCalcErr).c_str(), "w")) {
        std::fputs("1 \n", f);
        std::fclose(f);
    }
    gResultLetter = 'N';
    gLastRunFailed = true;
    mWork.FreeAll();
}

void ManagerRun::Fault(const char* what)
{
    const std::string stage = GetStr1(mStageText);
    TraceMsg(0, "bermanc: fault in stage %s: %s\n", stage.c_str(), what);
    // The units may be closed or the fault's cause: the message then stays
    // in the trace only.
    const SolverCommon& c = gBerCom;
    if (f_isopen(c.nulog) && f_isopen(c.nutxt)) {
        try {
            BerBoth(kTextFault, "%s %s \n", stage.c_str(), what);
            BerBoth(15230, "%c \n", c.bell);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
            BerBoth(15234, "%g \n", seconds);
            const char* closing = GetStr1(15413);
            WriteDirect(10, closing);
            WriteDirect(9, closing);
        } catch (const FcrtFatalError&) {
            TraceMsg(0, "bermanc: the fault could not be written to the solver log\n");
        }
    }
    Fail();
    mCd.status = 5;
}

} // namespace

bool BerLastRunFailed()
{
    return gLastRunFailed;
}

int bermanc(CCalcData* cd, GenFileParams* prefs, int)
{
    if (!cd || !prefs) {
        gLastRunFailed = true;
        TraceMsg(0, "bermanc: no work record or no calculation parameters\n");
        if (cd)
            cd->status = 1;
        return -1;
    }
    ManagerRun run(*cd, *prefs);
    gLastRunFailed = true;
    try {
        const int rc = run.Exec();
        if (rc != 0)
            gLastRunFailed = true;
        return rc;
    } catch (const FcrtFatalError&) {
        run.Fail();
        return -1;
    } catch (const std::bad_alloc&) {
        run.Fault("out of memory");
    } catch (const std::exception& e) {
        run.Fault(e.what());
    } catch (const char* text) {
        run.Fault(text);
    } catch (...) {
        run.Fault("unknown exception");
    }
    return -1;
}
