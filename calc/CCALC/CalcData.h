// The calculation work record CCalcData: everything one steady-state run
// hands to the solver. The counts dimension the solver's loops; the array
// pointers either point into the column caches of the element tables
// (bound before the run, owned by the tables) or at the work arrays that
// the calculation control allocates and frees around the run (owned by the
// record, each with its block handle in mHandles). Node and link arrays
// are 0-based here; the solver reads them from 1.
//
// The record lives in memory only and is never written as it is. Its size
// as the solver checks it is the constant kCalcDataStructSize, the size of
// the record in the 32-bit program, whatever sizeof says on this machine.
#pragma once

#include "calc/CCALC/KyxArrAc.h"

#include <cstdint>
#include <cstring>

struct GenFileParams;

// The size the record announces in structsize.
inline constexpr int16_t kCalcDataStructSize = 10248;
// Slots of the automatically calculated fields (0 .. 73).
inline constexpr int kAutoCalcSlots = 74;
// Element managers counted in objcnt (1 .. 128; 0 is not used).
inline constexpr int kCalcMaxMngr = 128;
// Quality column pairs (QUALI2/QUALM2 ...) that the record can hold.
inline constexpr int kCalcMaxQual = 1024;
// Iteration sections per link: the clamp of the parameter NLEI.
inline constexpr int kCalcMinSections = 3;
inline constexpr int kCalcMaxSections = 50;

// The binding of one automatically calculated field: its name, the column
// cache the solver reads and writes, the records that cache holds and the
// field's length in its table.
struct CAutoCalcBinding {
    const char* mName = nullptr;
    void* mArr = nullptr;
    int32_t mCount = 0;
    int32_t mLen = 0;
};

// Block handles of the work arrays the record owns (one per array).
struct CCalcDataHandles {
    void* isnum = nullptr;
    void* sni = nullptr;
    void* sni2 = nullptr;
    void* fl = nullptr;
    void* rol = nullptr;
    void* dr = nullptr;
    void* rh = nullptr;
    void* psoll = nullptr;
    void* qsoll = nullptr;
    void* regtol = nullptr;
    void* iknum = nullptr;
    void* kni = nullptr;
    void* kni2 = nullptr;
    void* ze = nullptr;
    void* wdz = nullptr;
    void* nodewk1 = nullptr;
    void* nodewk2 = nullptr;
    void* linkwk1 = nullptr;
    void* lkond = nullptr;
    void* mpage = nullptr;
    void* mpstate = nullptr;
    void* gh = nullptr;
    void* q0 = nullptr;
    void* opttyp = nullptr;
    void* optval = nullptr;
};

struct CCalcData {
    CAutoCalcBinding acfld[kAutoCalcSlots] = {};
    int32_t reserved[2] = {};
    int16_t structsize = 0;
    int32_t objcnt[kCalcMaxMngr + 1] = {};
    int32_t nkmax = 0; // solver nodes
    int32_t lmax = 0;  // solver links
    int32_t lven = 0;  // valves
    int32_t lpum = 0;  // pumps
    int32_t lreg = 0;  // regulators and check valves
    int32_t lruck = 0; // check valves
    int32_t llei = 0;  // pipes and pipe-like links
    // The status word every solver stage sets: 0 ok, else the stage's code.
    int32_t status = 0;

    float* q = nullptr;
    float* rol = nullptr;
    float* dr = nullptr;
    float* p = nullptr;
    float* qe = nullptr;
    float* pwl = nullptr;
    float* pwt = nullptr;
    float* gh = nullptr;
    float* rh = nullptr;
    float* ze = nullptr;
    float* fl = nullptr;
    int16_t* sni = nullptr;
    int16_t* sni2 = nullptr;
    int32_t* knoa = nullptr;
    int32_t* knob = nullptr;
    int16_t* kni = nullptr;
    int16_t* kni2 = nullptr;
    int16_t* isnum = nullptr;
    int16_t* iknum = nullptr;
    float* pst = nullptr;
    float* psoll = nullptr;
    float* qsoll = nullptr;
    float* regtol = nullptr;
    float* wdz = nullptr;
    float* t = nullptr;
    float* qw = nullptr;
    float* b = nullptr;
    float* optval = nullptr;
    float* conprice = nullptr;
    float* diaprice = nullptr;
    float* nodewk1 = nullptr;
    float* nodewk2 = nullptr;
    float* linkwk1 = nullptr;
    float* feuchte = nullptr;
    float* lkond = nullptr;
    float* kond = nullptr;
    float* tu = nullptr;
    float* tmin = nullptr;
    float* tmax = nullptr;
    float* rho = nullptr;
    float* eta = nullptr;
    int32_t qualcount = 0;
    // Heat generators: their number and the link index offset of the first
    // one (heat generator link j is source j - sourceOffset).
    int32_t sourceCount = 0;
    int32_t sourceOffset = 0;
    // Condensed vapour per link and the set pressure of the nodes that a
    // heat generator holds (index link-1 and node-1).
    CArrAcc<double> linkCondArr{"linkCondArr", nullptr, 0};
    CArrAcc<float> nodeSetPress{"nodeSetPress", nullptr, 0};
    float* quali[kCalcMaxQual] = {};
    float* qualm[kCalcMaxQual] = {};
    float* tmess = nullptr;
    float* psetsupply = nullptr;
    float* psetreturn = nullptr;
    float* psetmiddle = nullptr;
    float* supplyport = nullptr;
    float* tempsupply = nullptr;
    float* tempreturn = nullptr;
    float* humidity = nullptr;
    int32_t* clientno = nullptr;
    float* dpmin = nullptr;
    int32_t* nenndreh = nullptr;
    int32_t* solldreh = nullptr;
    float* berfluss = nullptr;
    float* solldruck = nullptr;
    float* kg = nullptr;
    float* kvs = nullptr;
    float* flussist = nullptr;
    float* wmengist = nullptr;
    float* tmed = nullptr;
    int16_t* abgaenge = nullptr;
    float* pmess = nullptr;
    float* vm = nullptr;
    int32_t* mpage = nullptr;
    float* re = nullptr;
    float* lambda = nullptr;
    float* rhon = nullptr;
    float* ploss = nullptr;
    float* raunomi = nullptr;
    float* rauvari = nullptr;
    float* zetanomi = nullptr;
    int16_t* mpstate = nullptr;
    float* rqmax = nullptr;
    float* rpmax = nullptr;
    float* kfak = nullptr;
    float* q0 = nullptr;
    float* pipevol = nullptr;
    float* gasvol = nullptr;
    int16_t* opttyp = nullptr;
    float* wqmax = nullptr;

    CCalcDataHandles mHandles;
};

// The bound array of element field name and its count; null and 0 when the
// field is not bound.
template <class T>
T* BoundField(CCalcData& cd, const char* name, int32_t& count)
{
    for (const CAutoCalcBinding& b : cd.acfld)
        if (b.mName && std::strcmp(b.mName, name) == 0 && b.mArr) {
            count = b.mCount;
            return static_cast<T*>(b.mArr);
        }
    count = 0;
    return nullptr;
}

// The calculation manager: runs the solver over the work record with the
// network's parameters. 0 when the run reached its end (the status word
// and the completion files tell how it went), -1 when it could not run.
int bermanc(CCalcData* cd, GenFileParams* prefs, int unused);
// True when the last run of bermanc failed: it left CALC.ERR saying 1 (an
// aborted run, a kernel failure or a fatal run-time error) or could not run.
bool BerLastRunFailed();
