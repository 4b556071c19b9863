// Sizes and allocation of the kernel's work arrays.
#include "calc/CCALC/BerkerSetup.h"

#include "calc/CCALC/Bercom.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/Assert.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// The internal-error reports of the quality options name the kernel's
// source file.
constexpr const char* kBerkerSrc = "..\\calc\\CCALC\\berker";

// The first 20 entries of the table form the quality block.
constexpr int kQualityEntries = 20;

// An element count, or -1 (refused by the allocator) when it passes 32
// bits.
int32_t CountOf(int64_t n)
{
    return n >= 0 && n <= INT32_MAX ? static_cast<int32_t>(n) : -1;
}

void AddQualityBlock(std::vector<CalcArrRequest>& plan, int32_t n, int32_t l)
{
    const SolverCommon& s = gBerCom;
    const int32_t tq = s.qualTimeQ;
    plan.push_back({"pl", tq, 4, 450});
    plan.push_back({"iqu", tq, 4, 451});
    plan.push_back({"c", CountOf(int64_t{s.substanceComps} * tq), 4, 456});
    if (s.tempTracking[0])
        plan.push_back({"tem", tq, 4, 459});
    if (s.timeField1)
        plan.push_back({"tim", tq, 8, 461});
    else if (s.timeField2)
        plan.push_back({"tim", CountOf(int64_t{3} * tq), 8, 463});
    plan.push_back({"lqu", l, 4, 465});
    plan.push_back({"lastq", l, 4, 466});
    plan.push_back({"iuf", 1, 4, 469});
    plan.push_back({"nbat", l, 4, 470});
    plan.push_back({"nbatq", 1, 4, 471});
    plan.push_back({"ktomessq", n, 4, 474});
    plan.push_back({"tolqua", s.substanceComps, 4, 475});
    plan.push_back({"sb", n, 4, 482});
    plan.push_back({"wb", n, 4, 483});
    plan.push_back({"sbb", tq, 4, 486});
    plan.push_back({"wbb", tq, 4, 487});
    plan.push_back({"sfb", tq, 4, 488});
    plan.push_back({"wfb", tq, 4, 489});
}

void AddSparseBlocks(std::vector<CalcArrRequest>& plan, const KernelDims& d)
{
    const SolverCommon& s = gBerCom;
    const int32_t n = d.nodes;
    const int32_t l = d.links;
    int32_t nb = 0;
    int32_t nv = 0;
    if (s.timeDepGas) {
        nb = n + 1;
        nv = n + 2 * d.slots + 11;
    }
    if (s.stateEstimation) {
        nb = 5 * (n + l);
        nv = 150 * (n + l);
        const int32_t ny = 4 * (n + l);
        plan.push_back({"val2", nv, 8, 580});
        plan.push_back({"ihash2", nv, 4, 583});
        plan.push_back({"jhash2", nv, 4, 584});
        plan.push_back({"y", ny, 8, 586});
        plan.push_back({"ic", ny, 4, 587});
        plan.push_back({"jc", ny, 4, 588});
        plan.push_back({"mq", n, 4, 589});
        plan.push_back({"mp", l, 4, 591});
        plan.push_back({"linelink", l, 4, 593});
        plan.push_back({"rkoff", l, 4, 601});
        if (s.seNodeNumbering)
            plan.push_back({"klink2", n, 4, 617});
    }
    plan.push_back({"val", nv, 8, 621});
    plan.push_back({"ihash", nv, 4, 622});
    plan.push_back({"jhash", nv, 4, 623});
    plan.push_back({"ipt", nv, 4, 624});
    plan.push_back({"jpt", nv, 4, 625});
    plan.push_back({"b", 2 * nb, 8, 627});
    plan.push_back({"t", nb, 8, 628});
    plan.push_back({"ufpt", nb, 4, 629});
    plan.push_back({"lfpt", nb, 4, 630});
    plan.push_back({"roword", nb, 4, 631});
    plan.push_back({"colord", nb, 4, 633});
    plan.push_back({"num", nb, 4, 634});
    plan.push_back({"colfpt", nb, 4, 635});
    plan.push_back({"link", nb, 4, 636});
    plan.push_back({"ta", nb, 4, 637});
    plan.push_back({"tc", nb, 4, 639});
}

// A time base that does not fit 32 bits stays at the largest count, which
// no allocation can give, so the run ends on its failed allocation.
int32_t Saturated(int64_t n)
{
    return static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
}

// Entries cleared through the accessor after their allocation.
bool ZeroFilled(const char* name)
{
    for (const char* z : {"c", "ktomessq", "ktomes", "ltomes"})
        if (std::strcmp(name, z) == 0)
            return true;
    return false;
}

// Allocates the entry a request names; 0, or -1.
int Allocate(const CalcArrRequest& r)
{
    int rc = -1;
    bool found = false;
    gCalcArrTable.ForEach([&](auto& entry) {
        if (found || std::strcmp(entry.mName, r.name) != 0)
            return;
        found = true;
        // A block left from an earlier run (a series that ended without its
        // release) is given back before the entry gets its new one.
        FreeCalcArr(entry);
        rc = AllocCalcArr(entry, r.count, r.line);
        if (rc == 0 && ZeroFilled(r.name))
            for (int32_t i = 0; i < entry.mCount; ++i)
                *entry.At(i) = 0;
    });
    return rc;
}

int AllocateAll(const std::vector<CalcArrRequest>& plan)
{
    for (const CalcArrRequest& r : plan) {
        if (Allocate(r) != 0) {
            gBerCom.errorFlag = 1;
            return -1;
        }
    }
    return 0;
}

} // namespace

void SizeQualityBlock(int32_t links)
{
    SolverCommon& s = gBerCom;
    const int32_t step = s.qualTimeStep;
    s.timeFieldComps = s.substanceComps = s.qualComps = 0;
    s.qualTimeA = s.qualTimeB = 0;
    if (s.timeField1 && s.timeField2)
        InternalError("Too many time fields defined", 4, kBerkerSrc, 332);
    const int gasQualities = (s.gasQual[0] != 0) + (s.gasQual[1] != 0) + (s.gasQual[2] != 0);
    if (gasQualities >= 2) {
        s.errorFlag = 1;
        InternalError("Too many gas qualities defined", 0, kBerkerSrc, 338);
    }
    if (s.timeField1 || s.timeField2 || s.tempTracking[0]) {
        s.tempTracking[1] = 1;
        if (step != 0) {
            s.qualTimeA = Saturated(int64_t(links) * 360000 / step);
        } else {
            s.errorFlag = 1;
            InternalError("Quality time step zero", 0, kBerkerSrc, 350);
        }
        s.qualTimeA = std::max(s.qualTimeA, 100 * links);
    }
    if (s.substanceTracking) {
        s.substanceActive = 1;
        if (step != 0) {
            s.qualTimeB = Saturated(int64_t(links) * 36000 / step);
        } else {
            s.errorFlag = 1;
            InternalError("Quality time step zero", 0, kBerkerSrc, 371);
        }
        s.qualTimeB = std::max(s.qualTimeB, 10 * links);
    }
    s.timeFieldComps = (s.tempTracking[0] ? 1 : 0) + (s.timeField1 ? 1 : 0) + (s.timeField2 ? 3 : 0);
    if (s.substanceTracking)
        s.substanceComps = s.medium == 'G' && (s.gasQual[0] || s.gasQual[1]) ? 4 : 1;
    s.qualGroups = 1;
    s.qualComps = s.timeFieldComps + s.substanceComps;
    s.qualTimeQ = std::max(s.qualTimeA, s.qualTimeB);
    s.qualTimeA = s.qualTimeB = s.qualTimeQ;
}

std::vector<CalcArrRequest> KernelArrayPlan(const KernelDims& dims)
{
    const SolverCommon& s = gBerCom;
    std::vector<CalcArrRequest> plan;
    plan.push_back({"rhok", dims.nodes, 8, 300});
    if (s.qualTracking && s.stepIndex == 0)
        AddQualityBlock(plan, dims.nodes, dims.links);
    if (s.calibration)
        plan.push_back({"roughord", s.roughOrderMax, 4, 536});
    if (s.timeDepGas || s.stateEstimation)
        AddSparseBlocks(plan, dims);
    if (s.qualTracking || s.stateEstimation) {
        plan.push_back({"ktomes", dims.nodes, 4, 682});
        plan.push_back({"ltomes", dims.links, 4, 683});
    }
    return plan;
}

int KernelSetup(const KernelDims& dims, CArrAcc<double>* roughOrder)
{
    SolverCommon& s = gBerCom;
    if (s.qualTracking && s.stepIndex == 0)
        SizeQualityBlock(dims.links);
    if (s.calibration && roughOrder)
        for (int32_t j = 0; j < dims.links; ++j)
            s.roughOrderMax = std::max(s.roughOrderMax, static_cast<int32_t>(*roughOrder->At(j)));
    return AllocateAll(KernelArrayPlan(dims));
}

void FreeKernelArrays()
{
    int pos = 0;
    gCalcArrTable.ForEach([&pos](auto& entry) {
        if (pos++ >= kQualityEntries)
            FreeCalcArr(entry);
    });
}
