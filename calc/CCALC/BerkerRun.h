// The state of one call of the hydraulic kernel, shared by its files: the
// main loop, the regulator switching and the medium passes.
#pragma once

#include "calc/CCALC/BerFactor.h"
#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/BerMatrix.h"
#include "calc/CCALC/BerTopo.h"
#include "calc/CCALC/BerWork.h"
#include "calc/CCALC/Berker.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"

#include <cstdint>

namespace berker_detail {

// Node flag bits the kernel uses.
inline constexpr int16_t kNodeFixed = 0x1;
inline constexpr int16_t kNodeFeed = 0x2;
inline constexpr int16_t kNodeOff = 0x4;
inline constexpr int16_t kNodeIsolated = 0x8;
inline constexpr int16_t kNodeNoFixed = 0x10;
inline constexpr int16_t kNodeMarked = 0x80;
inline constexpr int16_t kNodeSteamSide = 0x100;
inline constexpr int16_t kNodeUnsupplied = 0x400;
inline constexpr int16_t kNodeRegExcluded = 0x2000;
inline constexpr int16_t kNodeNoPressure = 0x4000;
// Link flag bits.
inline constexpr int16_t kLinkOff = 0x1;
inline constexpr int16_t kLinkStateA = 0x8;
inline constexpr int16_t kLinkStateB = 0x20;
inline constexpr int16_t kLinkFlowReg = 0x40;
inline constexpr int16_t kLinkQstat = 0x80;

// What the main loop does after a step.
enum class Next { Go, NextSubnet, SameSubnet, Reform, Final, Release };

// A fixed text line written straight to the stream behind a unit.
void TextLine(int unit, const char* text);
// One status-window line (class, level, text).
void StatusLine(int32_t kind, int level, const char* text);

class KernelRun {
public:
    explicit KernelRun(BerkerArgs& a) : a(a) {}
    void Run();

    BerkerArgs& a;
    BerWork work;
    // Sub-networks and adjacency.
    SubnetArrays sa;
    double* linkValue = nullptr;
    int16_t* ownSni2 = nullptr;
    // Pump speeds for a caller that hands none (all 0: nominal speed).
    int32_t* pumpSpeedZero = nullptr;
    int32_t subnets = 0;
    // Network matrix (slot store S).
    NetMatrixArrays m;
    NetOrdering order;
    // The factorisation of the node matrix, analysed once per structure.
    NetFactor factor;
    double* x = nullptr;
    // Link equation values per link.
    double* deriv = nullptr;
    double* cond = nullptr;
    double* cap = nullptr;
    double* res = nullptr;
    float* ploss = nullptr;
    float* re = nullptr;
    float* lambda = nullptr;
    float* vel = nullptr;
    // Node state.
    float* rho = nullptr;
    double* kfak = nullptr;
    double* storage0 = nullptr;
    // Iteration values of the current sub-network.
    int32_t subnet = 0;
    int32_t iter = 0;
    double maxRes = 0.0, resSum = 0.0;
    int32_t maxResLink = 0;
    double maxImb = 0.0, imbSum = 0.0;
    int32_t maxImbNode = 0;
    int32_t tempIterStart = 0;
    bool tempIterFlag = false;
    int32_t n1 = 0, n2 = 0;
    int32_t statusCalls = 0;
    bool structureSwitch = false;
    bool repeatSwitch = false;

    bool Allocate();
    bool WidenForElimination();
    float* Result(float* handed, int32_t n, int32_t site);
    Next HeatStartValues();
    void GivenTemperatures();
    void SubnetStartValues(int32_t k, bool& anyMarked);
    Next FormSubnets();
    Next OneSubnet(int32_t k);
    void NumberEstimationNodes(int32_t k);
    void NumberEstimationLinks(int32_t k);
    Next Iterate();
    Next AfterIteration();
    void CountNodeLinks();
    Next AfterAllSubnets();
    void FinalPasses();
    bool QualitySetUp();
    void Release();

    // Regulator switching (its own file).
    Next CheckRegulators();
    Next SwitchConsequences();
    bool ClosingCheck();
    bool InflowCheck();
    Next NewFormation(int variant);
    void SubtractRegulatorFlows();

    // Medium passes (their own file).
    void StorageSums();
    void AddStorage();
    void PressureHolding();
    void SteamPressureBounds();
    bool SteamTemperatureRange();
    Next TemperatureCoupling();
    void WholeNetworkPass();
    void QualityFronts();
    void CarbonDioxideChecks();
    void SteamChecks();
    void BoilingCheck();

    // Listing.
    void SubnetHeader(int32_t k);
    void IterationLines();
    void FinalListing();
    void Fail(int32_t code);
    bool Thermal() const;
    int32_t Limit() const;
};

} // namespace berker_detail
