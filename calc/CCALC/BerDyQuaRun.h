// The state of one call of the quality fronts, shared by its files: the
// set-up and transport of the batches, and the mixing and feeding at the
// nodes.
#pragma once

#include "calc/CCALC/BerDyQua.h"
#include "calc/CCALC/Bercom.h"

#include <cstdint>
#include <vector>

namespace dyqua_detail {

// The source file the internal errors of the quality fronts name.
inline constexpr const char* kDyqSrc = "Berdyqua";
// The most values one batch carries.
inline constexpr int kMaxSlots = 4;

// What leaves a link at its downstream end in one sub-step.
struct Outflow {
    bool taken = false;
    double slot[kMaxSlots] = {};
    double temp = 0.0;
    double age = 0.0;
};

class DyQuaRun {
public:
    explicit DyQuaRun(DyQuaArrays& q) : q(q) {}
    int32_t Run();

    DyQuaArrays& q;
    int32_t pool = 0;     // batches of the pool
    int32_t slots = 0;    // quality values per batch (0 without the quality calculation)
    bool quaber = false;  // the quality calculation
    bool trackTemp = false;
    bool trackAge = false;
    bool thermal = false; // district heating, steam, cooling
    double dt = 0.0;      // current sub-step, s
    double vtol = 0.0;    // least velocity of transport
    // Node chains: entry e <= n is link e at its from-node, n + e the same
    // link at its to-node.
    std::vector<int32_t> head, degree, next;

    // The quality block's entries as 1-based arrays.
    float* pl = nullptr;
    float* c = nullptr;
    double* tim = nullptr;
    float* tem = nullptr;
    int32_t* iqu = nullptr;
    int32_t* lqu = nullptr;
    int32_t* lastq = nullptr;
    int32_t* nbat = nullptr;
    int32_t* ktomessq = nullptr;
    float* tolqua = nullptr;
    int32_t& Iuf() { return gCalcArrTable.iuf.mData[1]; }
    int32_t& Nbatq() { return gCalcArrTable.nbatq.mData[1]; }

    bool BindBlock();
    void BuildChains();
    void ForceHeatTemperatures();
    bool SetUp();
    bool Reversals();
    void Reverse(int32_t link);
    void CoolAndAge();
    bool Mix();
    bool Feed();
    bool SubStep(int32_t count);

    // Taking from a link's downstream end; returning a batch.
    Outflow Take(int32_t link, double s);
    void Release(int32_t link, int32_t batch);
    // Node values per batch slot.
    double NodeSlot(int32_t node, int slot) const;
    void SetNodeSlot(int32_t node, int slot, double value);
    // The transport velocity of a link; true for pumps, fittings and the
    // like, whose batches move at 1 m/s.
    bool IsCharacteristic(int32_t link) const;
    double NodeDensity(int32_t node) const;
    void ListBatches() const;
    int32_t LinkOf(int32_t entry) const { return entry > q.links ? entry - q.links : entry; }
};

// Fixed text lines written straight to the log and the text unit.
void BothUnits(const char* text);

} // namespace dyqua_detail
