// The hydraulic state estimation of the solver: the preparation of the
// measured values of the measurement stations, the pressure references and
// the flow balance of a sub-network, the weighted equation system with its
// bounded passes, and the scatter of the estimated state. Arrays are
// indexed from 1 (element 0 unused) unless they come from the work record,
// whose node, link and station columns are 0-based.
#pragma once

#include "calc/CCALC/Bercom.h"

#include <cstdint>

struct CCalcData;
struct GenFileParams;

// The cells the estimation routines share with the kernel for one run.
struct SECells {
    int32_t nmess = 0;     // measurement stations
    int32_t npmess = 0;    // pressure references of the current sub-network
    int32_t nqmess = 0;    // measured pipes (flow measurements estimated)
    int32_t nqest = 0;     // supply-side nodes with estimated consumption
    int32_t ponline = 0;   // 1: online measurements anchor the pressures
    int32_t secfail = 0;   // set on an error of a routine
    double qbalmin = 1e-4; // smallest flow remainder worth a message, t/h
    double imbalance = 0;  // relative imbalance of the sub-network, %
    int32_t seiter = 0;    // kernel iteration (1 = first)
    int32_t seitset = -1;  // the iteration in which the kernel settled
    double seregul = 0;    // regularisation value of the last system
    double sescale = 1.0;
    double resmax = 0;     // largest normalised pressure residual
    double resmean = 0;    // mean normalised pressure residual
    int32_t dim0 = 0;      // D0: unknowns and constraint rows
    int32_t boundRows = 0; // bound rows of the last pass
    int32_t triplets = 0;  // assembled triplets
    int32_t fill = 0;      // entries after the factorisation
    int32_t luResult = 0;  // second result of the factorisation
    int32_t supplyOnly = 0;
    int32_t pqEstimate = 0;
    int32_t seCalcFlow = 0;
    int32_t serough = 0;   // roughness calibration runs
    int32_t firstHeatExLink = 1; // first link of type 31
    int32_t firstHeatGenLink = 1; // first link of type 50
};

extern SECells gSECells;

// Element type codes of station assignments.
inline constexpr int32_t kSEClientNode = 1;
inline constexpr int32_t kSEClientPipe = 2;
inline constexpr int32_t kSEClientConsumer = 5;
inline constexpr int32_t kSEClientHeatEx = 31;
inline constexpr int32_t kSEClientExtraNode = 32;
inline constexpr int32_t kSEClientHeatGen = 50;

// Status bits of ZLXSTATUS.
inline constexpr int32_t kSEFault = 1;
inline constexpr int32_t kSERemoteSubst = 2;
inline constexpr int32_t kSELimit = 4;
inline constexpr int32_t kSEResidual = 8;
inline constexpr int32_t kSEMissing = 16;
inline constexpr int32_t kSEOwnSubst = 32;
inline constexpr int32_t kSEBounded = 64;
inline constexpr int32_t kSEFaultMask = 0x3D;

// The station columns, bound through the automatically calculated fields
// of the work record (0-based by station; a column that is not bound reads
// as 0 or blank and is not written).
struct SEStations {
    int32_t count = 0;
    int16_t* mpstate = nullptr;
    int32_t* mpage = nullptr;
    char* imexstate = nullptr;
    char* fromdata = nullptr;
    char* valuetyp = nullptr;
    char* aktiv = nullptr;
    char* fixactive = nullptr;
    char* adaption = nullptr;
    char* metertyp = nullptr;
    int32_t* clienttyp = nullptr;
    int32_t* clientno = nullptr;
    int32_t* zlxstatus = nullptr;
    int32_t* remotestat = nullptr;
    float* value = nullptr;
    float* summand = nullptr;
    float* factor = nullptr;
    float* fixval = nullptr;
    float* godvalue = nullptr;
    float* usedvalue = nullptr;
    float* korrvalue = nullptr;
    float* estimate = nullptr;
    float* residual = nullptr;
    float* maxvalue = nullptr;
    float* uncertain = nullptr;
    float* errconsta = nullptr;
    float* errconstb = nullptr;
    float* maxerror = nullptr;
    float* begin = nullptr;
    float* end = nullptr;
    float* sigmamess = nullptr;
    float* tempref = nullptr;
    float* pref = nullptr;
    float* rhoref = nullptr;

    // Binds the columns of the work record (station count from objcnt).
    static SEStations Bind(CCalcData& cd);

    // Station i (1-based) column readers.
    char Letter(const char* col, int32_t i) const { return col && i >= 1 && i <= count ? col[i - 1] : ' '; }
    template <class T>
    T Get(const T* col, int32_t i) const
    {
        return col && i >= 1 && i <= count ? col[i - 1] : T{};
    }
    template <class T>
    void Set(T* col, int32_t i, T v) const
    {
        if (col && i >= 1 && i <= count)
            col[i - 1] = v;
    }
};

// The solver node of an element inserted as an extra node (type 32) by
// its element number; installed by the program. Without it such a station
// has no node.
using SEHydrantFn = int32_t (*)(int32_t element);
void SetSEHydrantHook(SEHydrantFn fn);

// The auto-calculated column of that name (the nth such binding, from 0),
// or null.
void* SEAutoColumn(CCalcData& cd, const char* name, int nth = 0);

// Decides for every station whether its value is usable, keeps its status
// bits and logs their changes, attaches pressure stations to nodes
// (ktomes) and flow stations to links (ltomes), computes SIGMAMESS and
// counts the valid values into the parameters. onlineData: the quality and
// calorific-value stations are attached too. Always sets code 0.
void PrepareMeasurements(int32_t& code, const int16_t* kni, int32_t links, int32_t nodes, CCalcArrTable& t,
                         CCalcData& cd, GenFileParams& g, bool onlineData);

// The topology of one sub-network as the kernel hands it over (1-based).
struct SESubnet {
    int32_t subnet = 0;         // its number
    int32_t nodeCount = 0;      // its node count
    int32_t nodes = 0;          // solver nodes
    int32_t links = 0;          // solver links
    int32_t lmax = 0;           // link ends: e <= lmax start end of link e
    int32_t pipes = 0;          // pipe count (links 1 .. pipes)
    int32_t first = 0;          // first node of the sub-network
    const int32_t* nodeNext = nullptr;
    const int32_t* firstEnd = nullptr; // per node
    const int32_t* nextEnd = nullptr;  // per link end (2 lmax)
    int16_t* kni = nullptr;
    int16_t* sni = nullptr;
    const int32_t* knoa = nullptr;
    const int32_t* knob = nullptr;

    int32_t LinkOf(int32_t e) const { return e > lmax ? e - lmax : e; }
    // The first link end at node v (a negative head counts by its value).
    int32_t FirstEnd(int32_t v) const { return firstEnd[v] < 0 ? -firstEnd[v] : firstEnd[v]; }
};

void CountMeasuredNodes(const SESubnet& s, CCalcData& cd, CCalcArrTable& t);
void SelectPressureReferences(int32_t& code, const SESubnet& s, CCalcArrTable& t, CCalcData& cd);
void BalanceSubnetFlows(int32_t& code, const SESubnet& s, CCalcArrTable& t, CCalcData& cd, GenFileParams& g);

// The kernel's arrays of one sub-network for the estimation (1-based).
struct SEState {
    const int32_t* estNode = nullptr; // estimation number per node (0: not taking part)
    int32_t n = 0;                    // estimation nodes
    int32_t L = 0;                    // links of the sub-network (numbered in linelink)
    double* qe = nullptr;             // node inflow
    double* press = nullptr;          // node pressure, absolute bar
    double* flow = nullptr;           // link flow
    double* balance = nullptr;        // out: node balance residual
    const double* deriv = nullptr;    // link derivative S
    const double* cap = nullptr;      // link residual Cap
    const float* deriv2 = nullptr;    // second derivative term (null: 0)
    float* rh = nullptr;
    const float* rol = nullptr;
    const float* dr = nullptr;
    const float* gh = nullptr;
    const double* storage = nullptr;  // node storage constant (null: 0)
    const double* realGas = nullptr;  // node real-gas factor
    const float* temp = nullptr;      // node temperature, K
    const int16_t* regIndicator = nullptr; // per regulator
    const int16_t* regSubnet = nullptr;    // per regulator
    int32_t regFirst = 0;             // first regulator link
    int32_t regCount = 0;
    int32_t nrgroup = 0;
    bool timeStep = false;            // time-dependent run
    bool gasLine = false;             // time-dependent gas run with line pack
    int32_t stepSecs = 0;             // qelaDeltaSecs
};

// The estimation of one sub-network: assembles the weighted system,
// runs up to 20 bounded passes and writes back the estimated state.
// Result codes: 0, 8, 9, 12, 14, 15-19, 20, 21 (each non-zero one sets
// secfail).
void EstimateSubnetState(int32_t& code, const SESubnet& s, SEState& st, CCalcArrTable& t, CCalcData& cd,
                         GenFileParams& g);

// The standard deviation of every estimated pressure (node column SIGMAP)
// and, with flow measurements estimated, of every link flow (pipe column
// SIGMAFLOW) from the factors of the last pass. 0; 10 or 11 when a solve
// fails; 0 after a cancel.
void EstimateResultScatter(int32_t& code, const SESubnet& s, SEState& st, CCalcArrTable& t, CCalcData& cd,
                           GenFileParams& g);
