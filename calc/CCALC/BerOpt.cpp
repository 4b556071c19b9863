// The optimisation driver: options from the catalogue, the parameters of
// the optimised pipes, the generation loop of the genetic search or of the
// enumeration, the report of the run in ga.out, BER.TXT and BER.LOG, and
// the chosen types written into the arrays.
#include "calc/CCALC/BerOpt.h"

#include "calc/CCALC/BerGaLog.h"
#include "calc/CCALC/Berker.h"
#include "calc/CCALC/BerWork.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/F77Intrinsics.h"
#include "calc/CCALC/SolverCommon.h"
#include "platform/os/Dirs.h"
#include "platform/os/Files.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

OptCatalogPathFn gCatalogHook = nullptr;
OptRestartPathFn gRestartHook = nullptr;

constexpr double kMaxCombinations = 1e7;

// ga.out beside the solver's other files in the program's temporary
// directory.
std::string GaOutPath()
{
    const std::filesystem::path dir = gApplSetup.TEMPDir.empty() ? os::TempDir() : gApplSetup.TEMPDir;
    if (auto found = os::FindFileNoCase(dir, "ga.out"))
        return found->string();
    return (dir / "ga.out").string();
}

void SettingsFromParams(GaSettings& s, const GenFileParams& g)
{
    s.maxgen = g.MAXGEN;
    s.microga = g.MICROGA;
    s.iuniform = g.IUNIFORM;
    s.iniche = g.INICHE;
    s.ielite = g.IELITE;
    s.icreep = g.ICREEP;
    s.irestart = g.IRESTART;
    s.nchild = g.NCHILD;
    s.iskip = g.ISKIP;
    s.iend = g.IEND;
    s.pmutate = g.PMUTATE;
    s.pcross = g.PCROSS;
    s.pcreep = g.PCREEP;
    s.npopsiz = g.POPSIZE;
    s.diarouting = g.DIAROUTING;
    s.seed = 0;
    s.nichflg = 0;
}

// The next combination of the enumeration: an odometer over the
// parameters.
void NextCombination(std::vector<float>& values, float largest)
{
    for (size_t k = 0; k < values.size(); ++k) {
        if (values[k] < largest) {
            values[k] += 1.0f;
            return;
        }
        if (k + 1 < values.size())
            values[k] = 1.0f;
    }
}

std::FILE* GaFile()
{
    return f_isopen(kGaUnit) ? f_unitfile(kGaUnit) : nullptr;
}

// One optimisation run.
class OptDriver {
public:
    OptDriver(BerkerArgs& ka, int32_t* nodeCount2, int32_t* slotChain) : mRun(ka), mCd(*ka.cd), mG(*ka.prefs)
    {
        mRun.nodeCount2 = nodeCount2;
        mRun.slotChain = slotChain;
    }

    void Run();

private:
    bool Prepare();
    bool Allocate();
    bool GenerationLoop();
    void Evaluated(int32_t j, int32_t g, float fit);
    void WriteCandidateDetail(int32_t j, float fit, const std::vector<float>& values);
    bool NextGeneration(int32_t g);
    void EndOfRun();
    std::vector<float> ValuesOf(int32_t j);
    void Progress(int32_t j, int32_t g, bool& stop);
    void Fail(int32_t status)
    {
        GaCloseLog();
        mCd.status = status;
    }

    OptRun mRun;
    CCalcData& mCd;
    const GenFileParams& mG;
    GaSettings mS;
    GaArrays mA;
    BerWork mWork;
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
    bool mGenetic = false;
    int32_t mLargest = 0;
    int32_t mFirstGen = 1;
    int32_t mGen = 1;
    int32_t mLastGen = 0;
    int32_t mPossible = 0;
    int32_t mCoded = 0;
    int32_t mCounter = 0;
    std::vector<float> mEnum;       // the enumeration's current combination
    std::vector<double> mParamSum;
    double mFitSum = 0.0;
    double mAverage = 0.0;
    float mBestOfGen = -1e20f;
    int32_t mBestIndex = 0;
    int32_t mBestGen = 0;
    int32_t mBestInd = 0;
    double mBestDia = 0.0;
    bool mNewBest = false;
    // The chromosome and diameter sum of the overall best individual that
    // this run evaluated; empty when none beat the best a restart brought.
    std::vector<uint8_t> mOverallBest;
    double mOverallDia = 0.0;
};

bool OptDriver::Prepare()
{
    SolverCommon& c = gBerCom;
    const char* catalog = gCatalogHook ? gCatalogHook() : nullptr;
    if (!catalog)
        TraceMsg(0, "beroptc: no pipe-type catalogue is named\n");
    int32_t status = 0;
    ReadOptionTable(catalog, mRun.options, status);
    if (status != 0) {
        mCd.status = 5;
        return false;
    }
    mRun.k = static_cast<int32_t>(mRun.options.size());
    mLargest = mG.DIAROUTING ? mRun.k + 1 : mRun.k;
    if (mRun.k == 0) {
        BerBoth(15287, "\n");
        mCd.status = 5;
        return false;
    }
    BerkerArgs& a = mRun.ka;
    int32_t nTrasse = 0;
    const int32_t* trasse = BoundField<int32_t>(mCd, "TRASSE", nTrasse);
    mRun.plimitlow = BoundField<float>(mCd, "PLIMITLOW", mRun.plimitCount);
    mRun.diffdia = c.diffdia != 0;
    mS.nparam = AssignParameters(a.links, a.sni, trasse, nTrasse, mRun.diffdia, mRun.linkParam);
    mRun.startOut.assign(static_cast<size_t>(a.links) + 1, 0);
    for (int32_t j = 1; j <= a.links; ++j)
        mRun.startOut[j] = static_cast<int16_t>(a.sni[j] & 0x1);
    mGenetic = c.genetic != 0;
    mRun.ga = mGenetic;
    SettingsFromParams(mS, mG);
    int32_t bits = 0;
    if (mGenetic) {
        if (mS.npopsiz <= 1)
            mS.npopsiz = mS.nparam * mLargest;
        bits = f_nint(std::log2(static_cast<double>(mLargest)) + 0.4999999);
        if (mS.pcreep == 0.0f)
            mS.pcreep = static_cast<float>(bits) / static_cast<float>(mS.npopsiz);
        if (mS.pmutate == 0.0f)
            mS.pmutate = 1.0f / static_cast<float>(mS.npopsiz);
    } else {
        mS.npopsiz = 1;
    }
    mS.restartPath = gRestartHook ? gRestartHook() : std::string();
    GaOpenLog(mS, GaOutPath(), status);
    if (status != 0) {
        mCd.status = 5;
        return false;
    }
    if (mGenetic) {
        mS.capacity = mS.nparam * bits;
    } else {
        mS.npopsiz = 1;
        mS.ld = 1;
        const double combinations = std::pow(static_cast<double>(mLargest), static_cast<double>(mS.nparam));
        if (combinations > kMaxCombinations) {
            GaLogAll(15288, "%g \n", combinations);
            Fail(5);
            return false;
        }
        mS.maxgen = static_cast<int32_t>(combinations);
        mS.capacity = 1;
    }
    mS.parmin = 1.0f;
    mS.parmax = static_cast<float>(mLargest);
    mS.noptions = mLargest;
    return true;
}

bool OptDriver::Allocate()
{
    // A count that does not fit 32 bits is refused by the allocator.
    const auto count = [](int64_t n) { return n <= INT32_MAX ? static_cast<int32_t>(n) : -1; };
    const int32_t d = mS.ld;
    const int32_t values = count(int64_t{d} * mS.nparam);
    const int32_t bits = count(int64_t{d} * mS.capacity);
    const bool ok = (mA.parent = mWork.Alloc<float>(values, 400)) && (mA.iparent = mWork.Alloc<uint8_t>(bits, 402))
                    && (mA.child = mWork.Alloc<float>(values, 404)) && (mA.ichild = mWork.Alloc<uint8_t>(bits, 406))
                    && (mA.ibest = mWork.Alloc<uint8_t>(mS.capacity, 408))
                    && (mA.fitness = mWork.Alloc<float>(d, 410));
    if (!ok) {
        // The optimisation did not run: the run ends as failed rather than
        // calculating the network unchanged as if it had.
        Fail(5);
        return false;
    }
    mParamSum.assign(static_cast<size_t>(mS.nparam), 0.0);
    mRun.paramCost.assign(static_cast<size_t>(mS.nparam) + 1, 0.0f);
    return true;
}

std::vector<float> OptDriver::ValuesOf(int32_t j)
{
    if (!mGenetic)
        return mEnum;
    GaDecode(mS, j, mA.parent, mA.iparent);
    std::vector<float> v(static_cast<size_t>(mS.nparam));
    for (int32_t k = 1; k <= mS.nparam; ++k)
        v[k - 1] = mA.parent[static_cast<size_t>(k - 1) * mS.ld + (j - 1)];
    return v;
}

void OptDriver::Evaluated(int32_t j, int32_t g, float fit)
{
    mFitSum += fit;
    if (mGenetic) {
        if (fit > mBestOfGen) {
            mBestOfGen = fit;
            mBestIndex = j;
            mBestDia = mRun.diaSum;
            for (int32_t i = 1; i <= mS.nchrome; ++i)
                mA.ibest[i - 1] = mA.iparent[static_cast<size_t>(i - 1) * mS.ld + (j - 1)];
            mNewBest = mBestOfGen > mS.bestFitness;
            if (mNewBest) {
                mS.bestFitness = mBestOfGen;
                mBestGen = g;
                mBestInd = j;
                mOverallBest.assign(mA.ibest, mA.ibest + mS.nchrome);
                mOverallDia = mRun.diaSum;
            }
        }
        return;
    }
    mNewBest = true;
    if (fit > mBestOfGen) {
        mBestIndex = g;
        mBestGen = g;
        mBestInd = 1;
        mBestDia = mRun.diaSum;
        mBestOfGen = fit;
        mS.bestFitness = fit;
    }
}

void OptDriver::Progress(int32_t j, int32_t g, bool& stop)
{
    CalcStatusParams p;
    p.GaInfo = j;
    p.GaCount = g;
    p.GaCountMax = mLastGen;
    p.NewBest = mNewBest ? 1 : 0;
    p.GaAvg = static_cast<float>(mAverage);
    p.GaBest = mS.bestFitness;
    KernelShowStatus(p);
    stop = stop || p.Cancel != 0;
}

bool OptDriver::GenerationLoop()
{
    const SolverCommon& c = gBerCom;
    const int32_t first = mS.iskip > 0 ? std::min(mS.iskip, mS.npopsiz) : 1;
    const int32_t last = mS.iend > 0 ? std::min(mS.iend, mS.npopsiz) : mS.npopsiz;
    for (mGen = mFirstGen; mGen <= mLastGen; ++mGen) {
        const int32_t g = mGen;
        GaLogAll(15292, "%ld \n", g);
        GaLogGa(15293, "\n");
        mFitSum = 0.0;
        std::fill(mParamSum.begin(), mParamSum.end(), 0.0);
        if (mGenetic)
            mBestOfGen = -1e20f;
        bool stop = false;
        for (int32_t j = first; j <= last && !stop; ++j) {
            if (c.iprint > 1)
                GaLogLogGa(15294, "%ld \n", j);
            const std::vector<float> values = ValuesOf(j);
            int32_t status = 0;
            const float fit = EvaluateCandidate(mRun, values, status);
            if (status > 1) {
                Fail(status);
                return false;
            }
            mA.fitness[j - 1] = fit;
            for (int32_t k = 0; k < mS.nparam; ++k)
                mParamSum[k] += values[k];
            Evaluated(j, g, fit);
            if (j == last) {
                mAverage = mFitSum / mS.npopsiz;
                mNewBest = true;
            }
            if (c.iprint > 1 && mGenetic)
                WriteCandidateDetail(j, fit, values);
            Progress(j, g, stop);
            stop = stop || status == 1;
        }
        if (stop)
            return true;
        mAverage = mFitSum / mS.npopsiz;
        if (mGenetic && mS.npopsiz > 1 && c.iprint > 1)
            if (std::FILE* f = GaFile()) {
                std::fprintf(f, " Average values:\n");
                for (double sum : mParamSum)
                    std::fprintf(f, "%g ", sum / mS.npopsiz);
                std::fprintf(f, "\n");
            }
        GaLogAll(15299, "%ld %g \n", g, mAverage);
        GaLogAll(15300, "%g %ld \n", mBestOfGen, mBestIndex);
        if (mGenetic) {
            if (!NextGeneration(g))
                return false;
        } else {
            NextCombination(mEnum, static_cast<float>(mLargest));
        }
    }
    return true;
}

void OptDriver::WriteCandidateDetail(int32_t j, float fit, const std::vector<float>& values)
{
    std::FILE* f = GaFile();
    if (!f)
        return;
    std::fprintf(f, " \n%ld %g \n", static_cast<long>(j), fit);
    for (int32_t i = 1; i <= mS.nchrome; ++i)
        std::fprintf(f, "%d ", mA.iparent[static_cast<size_t>(i - 1) * mS.ld + (j - 1)]);
    std::fprintf(f, "\n");
    for (float v : values)
        std::fprintf(f, "%g ", v);
    std::fprintf(f, "\n");
    for (int32_t k = 1; k <= mS.nparam; ++k)
        std::fprintf(f, "%g ", mRun.paramCost[k]);
    std::fprintf(f, "\n");
}

bool OptDriver::NextGeneration(int32_t g)
{
    const SolverCommon& c = gBerCom;
    if (mS.iniche) {
        int32_t status = 0;
        GaNiche(mS, mA, status);
        if (status != 0) {
            Fail(5);
            return false;
        }
    }
    int32_t ncross = 0;
    int32_t pick = mS.npopsiz;
    const int32_t pairs = (mS.npopsiz + mS.nchild - 1) / mS.nchild;
    for (int32_t p = 0, j = 1; p < pairs; ++p, j += mS.nchild) {
        int32_t mate1 = 0;
        int32_t mate2 = 0;
        GaSelectParents(mS, pick, j, mate1, mate2, mA);
        GaCrossover(mS, ncross, j, mate1, mate2, mA);
    }
    if (c.iprint > 1)
        GaLogTxt(15301, "%ld \n", ncross);
    if (c.iprint > 0)
        GaLogGa(15301, "%ld \n", ncross);
    if (!mS.microga)
        GaMutate(mS, mA);
    GaNewGeneration(mS, mPossible, mCoded, mA);
    if (mS.microga && mS.nchrome != 0 && mS.npopsiz > 1)
        GaMicroRestart(mS, g, mPossible, mCoded, mA);
    ++mCounter;
    if (mCounter >= kGaRestartInterval || g == mLastGen) {
        int32_t status = 0;
        GaWriteRestart(mS, g, mCounter, mA, status);
    }
    return true;
}

void OptDriver::EndOfRun()
{
    if (mGenetic) {
        int32_t status = 0;
        GaWriteRestart(mS, mGen, mCounter, mA, status);
    }
    for (int m = 0; m < kOptMarkers; ++m)
        if (mRun.markers[m])
            BerTxt(15415 + m, "\n");
    const auto& mk = mRun.markers;
    const auto t = [](bool b) { return static_cast<char>(b ? 1 : 0); };
    GaLogLogGa(15302, "%T %T %T \n", t(mk[kPLow]), t(mk[kPHigh]), t(mk[kPBoth]));
    GaLogLogGa(15303, "%T %T %T \n", t(mk[kVLow]), t(mk[kVHigh]), t(mk[kVBoth]));
    GaLogLogGa(15304, "%T %T %T \n", t(mk[kDpLow]), t(mk[kDpHigh]), t(mk[kDpBoth]));
    GaLogAll(15305, "%ld \n", mBestInd);
    GaLogAll(15306, "%g %ld \n", mS.bestFitness, mBestGen);

    std::vector<float> result(static_cast<size_t>(mS.nparam), 1.0f);
    double bestDia = mBestDia;
    if (mGenetic) {
        // The overall best that text 15306 reports, not the best of the
        // last generation, which can be worse when no elitism keeps it;
        // the last generation's best only when the run found no best of
        // its own (a restart brought a better one without its chromosome).
        const bool overall = !mOverallBest.empty();
        const uint8_t* chosen = overall ? mOverallBest.data() : mA.ibest;
        if (overall)
            bestDia = mOverallDia;
        // The saved chromosome as a population of one.
        GaSettings one = mS;
        one.ld = 1;
        GaDecode(one, 1, result.data(), chosen);
        if (std::FILE* f = GaFile()) {
            for (int32_t i = 1; i <= mS.nchrome; ++i)
                std::fprintf(f, "%d ", chosen[i - 1]);
            std::fprintf(f, "\n");
        }
    } else {
        for (int32_t n = 1; n < mBestIndex; ++n)
            NextCombination(result, static_cast<float>(mLargest));
    }
    if (std::FILE* f = GaFile()) {
        std::fprintf(f, " \n Number of Generations, max/current:\n%ld %ld \n", static_cast<long>(mLastGen),
                     static_cast<long>(mGen));
        std::fprintf(f, " Individuals per Population:\n%ld \n", static_cast<long>(mS.npopsiz));
        std::fprintf(f, " Best Parameters:\n");
        for (float v : result)
            std::fprintf(f, "%g ", v);
        std::fprintf(f, "\n Datum/Zeit: %s \n\n", GaAscTime().c_str());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
    GaLogGa(15234, "%g \n", seconds);
    GaLogAll(15307, "\n");
    GaLogAll(15305, "%ld \n", mBestIndex);
    GaLogGa(15424, "\n");
    double commonDia = 0.0;
    const double applied = ApplyResult(mRun, result, commonDia);
    if (mBestIndex > 0 && applied != bestDia)
        AssertFailed("diameter error", "Beroptc", 1743);
    if (!mRun.diffdia)
        if (std::FILE* f = GaFile())
            std::fprintf(f, "%g \n", commonDia);
    GaCloseLog();
    gBerCom.errorFlag = 0;
}

void OptDriver::Run()
{
    SolverCommon& c = gBerCom;
    GaSeed(1);
    mCd.status = 0;
    if (!Prepare() || !Allocate())
        return;
    mS.bestFitness = -1e20f;
    if (mGenetic) {
        int32_t status = 0;
        GaInitialPopulation(mS, mFirstGen, mPossible, mCoded, mA, status);
        if (status != 0) {
            mCd.status = 5;
            GaCloseLog();
            return;
        }
        if (mS.maxgen == 0)
            mS.maxgen = mS.nparam * (1 << mS.nbits);
    } else {
        mEnum.assign(static_cast<size_t>(mS.nparam), 1.0f);
        mFirstGen = 1;
    }
    mLastGen = static_cast<int32_t>(std::min<int64_t>(int64_t{mFirstGen} + mS.maxgen - 1, INT32_MAX - 1));
    mBestOfGen = -1e20f;
    mRun.markers.fill(true);
    for (int unit : {kGaUnit, c.nutxt, c.nulog}) {
        if (unit == kGaUnit && !f_isopen(kGaUnit))
            continue;
        if (std::FILE* f = f_unitfile(unit))
            std::fprintf(f, " \n");
    }
    GaLogAll(15414, "\n");
    GaLogAll(15291, "%ht %ht %ld %ld \n", static_cast<int16_t>(c.genetic), static_cast<int16_t>(c.diffdia),
             mS.npopsiz, mS.maxgen);
    if (!GenerationLoop())
        return;
    EndOfRun();
}

} // namespace

void SetOptFileHooks(OptCatalogPathFn catalog, OptRestartPathFn restart)
{
    gCatalogHook = catalog;
    gRestartHook = restart;
}

void beroptc(BerkerArgs& ka, int32_t* nodeCount2, int32_t* slotChain)
{
    if (!ka.cd || !ka.prefs) {
        TraceMsg(0, "beroptc: no work record or no calculation parameters\n");
        if (ka.cd)
            ka.cd->status = 5;
        return;
    }
    OptDriver driver(ka, nodeCount2, slotChain);
    driver.Run();
}
