// The node sweep of the temperature kernel, shared by its heat and its
// quality files.
#pragma once

#include "calc/CCALC/BerTemp.h"
#include "calc/CCALC/SolverCommon.h"

#include <array>
#include <cstdint>

namespace bertem_detail {

// What one inflowing link brings to its node.
struct Inflow {
    int32_t e = 0;
    int32_t j = 0;
    int32_t up = 0;
    double q = 0.0;      // absolute flow (the link model may change it)
    double Tin = 0.0;    // outlet temperature
    double Wg = 0.0;     // dry gas leaving the link
    double Wv = 0.0;     // vapour leaving the link
    bool steamUp = false;
    bool plainPipe = false;
    // Quality values of the upstream node after the travel.
    double bu = 0.0, ru = 0.0, eu = 0.0, tt = 0.0;
};

class TempSweep {
public:
    TempSweep(TempKernelArrays& a, int mode);
    int Run(int32_t first);

private:
    TempKernelArrays& a;
    SolverCommon& c;
    int mode;
    double ff = 1.0;
    double normFlowFactor = 0.0;
    // Sums of the current node.
    double sumQ = 0.0, sumC = 0.0, sumCT = 0.0, sumVap = 0.0, sumMass = 0.0, sumCondNode = 0.0;
    double sumH = 0.0, sumHc = 0.0;
    int32_t inflows = 0;
    double latentApprox = 0.0, Tsat = 0.0, ext = 0.0;
    bool steamFlag = false;
    int32_t source = 0; // source number of the node's heat generator link, 0 none
    // Quality sums.
    double sumB = 0.0, sumRhon = 0.0, sumEta = 0.0, sumTmed = 0.0, minAge = 0.0, maxAge = 0.0;
    std::array<double, MAXQUALCOUNT> qualSum{};
    std::array<double, MAXQUALCOUNT> qualUp{};
    int32_t qualCount = 0;

    bool Thermal() const;
    int Fail();
    bool Node(int32_t n, int& status);
    void Start(int32_t n);
    void ExternalFlow(int32_t n);
    bool Feed(int32_t n);
    bool Entries(int32_t n, int& status);
    bool LowFlowSteam(int32_t n, const Inflow& in, int& status);
    void OutletTemperature(int32_t n, Inflow& in);
    void DefaultSplit(Inflow& in);
    void HeatSums(int32_t n, const Inflow& in);
    void SteamEnthalpySums(int32_t n, const Inflow& in);
    void NodeResult(int32_t n);
    void SteamBalance(int32_t n, double T);
    void MoistGasBalance(int32_t n, double T);
    void MoistGasSplit(int32_t n);

    // Quality, source share and age tracking.
    void QualStart();
    bool QualFeed(int32_t n);
    void QualInflow(Inflow& in);
    void QualAdd(const Inflow& in);
    void QualNodeResult(int32_t n);
    double Velocity(const Inflow& in) const;
    float* QualColumn(int32_t k) const;
    float* QualGiven(int32_t k) const;
};

} // namespace bertem_detail
