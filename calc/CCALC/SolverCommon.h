// The shared cells of the solver: the settings that the calculation
// manager copies from the network's calculation parameters before a run,
// the counts and unit numbers of the run, and the flags and results that
// the solver stages leave for the manager. One block for the whole program,
// used by one calculation at a time; the manager sets it up anew for every
// run. Temperatures are in kelvin once the manager has converted them,
// pressures in bar.
#pragma once

#include <cstdint>

struct SolverCommon {
    // Print level of the listing and log (0 = quiet; higher is more).
    int32_t iprint = 0;
    // Unit numbers of the log (BER.LOG) and of the text file (BER.TXT).
    int32_t nulog = 10;
    int32_t nutxt = 9;
    // Flow tolerance: a link flow below it counts as no flow.
    double qbaltol = 0.0001;
    // 3.6 when flows are entered per second, else 1.
    double flowfactor = 1.0;
    char flowUnitText[8] = "m3/h ";

    // Kernel settings.
    int32_t imax = 0;
    double tolp = 0.0;
    double rtol = 0.0;
    int32_t switchLimit = 50;
    int32_t netm = 200;

    // Medium and its properties. Medium letters: G gas, W water, F district
    // heating, D steam, C cooling; F, D and C form the thermal group.
    char medium = 'W';
    char neus = 'J'; // 'J' new start, 'N' continue from the last state
    int16_t temp = 0; // temperature calculation
    int16_t qual = 0; // quality calculation
    int16_t kond = 0; // condensation (steam and moist gas)
    double patm = 1.01325;  // ambient pressure at the reference height
    double rhon[2] = {0.0, 0.0}; // normal density; the sub-network's normal pressure
    double eta = 0.0;
    double kpress = 0.0; // compressibility coefficient (rkpa)
    double b0 = 0.0;
    double tempm = 283.15; // calculation temperature, K
    double tempr = 0.0;    // return temperature, K
    double tu = 0.0;       // ambient temperature, K (0: taken as 273.15)
    double cg = 0.0;
    double cw = 4.1868;
    double cd = 1.9259;
    double rhod = 0.804;
    double vw = 2499.52;
    double qfak = 1.0; // factor on the external node flows
    double fe = 0.0;   // default moisture of steam and moist-gas nodes, %
    // Defaults of the link data.
    double vl = 0.0;   // valve length
    double rau = 0.0;  // roughness
    double dm = 0.0;   // diameter
    double rorl = 0.0; // pipe length
    double awd = 0.0;  // wall heat transfer coefficient
    double drainShare = 0.8;
    double decayTime = 0.0;
    double decayFloor = 0.0;
    // Steam pressure and temperature bounds.
    double steamPMin = 0.0;
    double steamPMax = 0.0;
    double steamTMin = 0.0;
    double steamTMax = 0.0;

    // Run kind and the options of time-dependent, estimation and quality runs.
    int16_t optimize = 0;       // diameter optimisation
    int16_t timeDepGas = 0;     // time-dependent gas run (storage in the pipes)
    int16_t timeStepRun = 0;    // run of a time-dependent series
    int32_t stepIndex = 0;      // step of the series (0 = first)
    int32_t timeStep = 0;       // length of a step, s
    double minStorageLen = 0.0;
    int32_t qualTimeStep = 0;   // quality time step, s
    int16_t qualTracking = 0;
    int16_t timeField1 = 0;
    int16_t timeField2 = 0;
    int16_t tempTracking[2] = {0, 0}; // requested; active (written by the set-up)
    int16_t substanceTracking = 0;
    int16_t gasQual[3] = {0, 0, 0};
    int16_t stateEstimation = 0;
    int16_t seMassBalance = 0;
    int16_t seOfflinePress = 0;
    int16_t seNodeNumbering = 0;
    int16_t calibration = 0;

    // Link index ranges (links 1 .. linkTotal): pipes up to llei, valves up
    // to llei + lven, pumps up to llei + lven + lpum, regulators up to
    // regEnd, check valves up to linkTotal.
    int32_t llei = 0;
    int32_t lvenEnd = 0;
    int32_t lpumEnd = 0;
    int32_t regEnd = 0;
    int32_t linkTotal = 0;
    int32_t regCount = 0;
    int32_t linkEntryOffset = 0; // pipe slots LS

    // Written by the stages.
    int32_t iterations = 0;
    double maxLinkResidual = 0.0;
    double maxNodeImbalance = 0.0;
    // The kernel's failure flag: set, the completion file reports an error.
    int16_t errorFlag = 0;
    int16_t warnFlag = 0;
    int16_t supplyWarnFlag = 0;
    int16_t troubleFlag = 0;
    int16_t abortFlag = 0;
    int16_t dataFileErrorFlag = 0;
    int16_t tempFailFlags[2] = {0, 0};
    int16_t nodeInputReady = 0;
    int16_t linkInputReady = 0;
    int32_t pressNodeCount = 0;
    int16_t steamMode = 0;
    double smallFlow = 0.0001;
    int32_t roughOrderMax = 0; // running maximum of the roughness orders

    // The quality block's time bases and component counts.
    int32_t qualTimeA = 0;  // TA
    int32_t qualTimeB = 0;  // TB
    int32_t qualTimeQ = 0;  // TQ
    int32_t timeFieldComps = 0;
    int32_t substanceComps = 0; // Q
    int32_t qualComps = 0;      // time-field components + Q
    int32_t qualGroups = 0;
    int16_t substanceActive = 0;

    // The bell character printed after some link messages.
    char bell = 7;

    // Water and steam properties: the IAPWS-IF97 switch with its lower
    // bounds (bar, kelvin), the CO2 content (a positive value makes the
    // liquid carbon dioxide), the kernel's temperature-property switch and
    // the two heat-transfer factors of the pipe whose condensate is formed.
    int16_t iapwsOn = 0;
    double iapwsPMin = 0.0;
    double iapwsTMin = 0.0;
    double contCO2 = 0.0;
    double contN2 = 0.0;
    double contH2 = 0.0;
    int16_t tprop = 0;
    double heatK1 = 0.0;
    double heatK2 = 0.0;

    // Friction and link terms.
    double lam = 1.0;         // friction law
    double eta0 = 0.0;        // default dynamic viscosity, Pa s
    double lmin = 0.0;        // shortest effective pipe length, m
    double resifact = 1.0;    // factor on R_l of links without flow at a new start
    double kconst = 0.0;      // linear real-gas factor K = kconst + kpress p
    double ta = 0.0;          // viscosity-temperature law of liquids
    double tb = 0.0;
    double t0 = 0.0;
    double ts = 0.0;          // Sutherland constant of gas
    double condrate = 0.8;    // share of condensate that stays with a steam link
    double pmin = 0.1;        // lowest node pressure in the link terms, bar
    int32_t kfmethod = 0;     // real-gas method: 1 NX-19 mod, 2 SGERG-88
    int16_t optidia = 0;      // diameter optimisation on
    int16_t drainSwitch = 0;  // the kernel drains condensate at marked nodes
    int32_t kernelIter = 0;   // the kernel's iteration counter (0 = first)
    double reMin = 999999872.0;
    double reMax = 0.0;

    // Cells of the calculation manager.
    int32_t nlei = 3;         // iteration sections per link (3 .. 50)
    int32_t ktol = 0;
    double geoh = 0.0;        // reference height, m
    double buoyancy = 0.0;    // (rhon - 1.293) g 1e-5
    double rhodFlow = 0.0;    // condensate density in flow units
    double rhonFlow = 0.0;    // standard density in flow units
    char calcKind[7] = "      ";
    double relaxNewP = 1.0;
    double relaxNewQ = 1.0;
    double rauReg = 1.0;
    int16_t onlineData = 0;
    int32_t maxRestAll = 50;
    int16_t genetic = 0;
    int16_t diffdia = 0;
    int32_t gaLimit = 10;
    double minRau = 0.0;
    double maxRau = 0.0;
    int32_t rauBer = 0;
    int32_t mtRau = 0;
    int32_t supplyOnly = 0;
    int32_t seCalcFlow = 0;
    int32_t sigmaBer = 0;
    int16_t absPressure = 0;  // the kernel left absolute node pressures
    int32_t slots = 0;        // link slots S = L n
    int32_t heatGenFirst = 0; // first heat-generator link, 0 when none
    int32_t heatGenEnd = 0;
    int32_t kernelCounter2 = 0;
    // The estimation's numbering of the current sub-network: its nodes of
    // the supply side (nsupnode, numbered in klink2) and its links
    // (nsublink, numbered in linelink).
    int32_t seSupplyNodes = 0;
    int32_t seSubnetLinks = 0;
    double maxPressResidual = 0.0;
    double maxFlowResidual = 0.0;
    // Limits of the alarms and the optimisation: pressure, two further
    // limits, velocity, temperature (K) and differential pressure.
    double limPMax = 0.0, limPMin = 0.0;
    double limX5 = 0.0, limX6 = 0.0;
    double limVMax = 0.0, limVMin = 0.0;
    double limTMax = 0.0, limTMin = 0.0;
    double limDpMax = 0.0, limDpMin = 0.0;
    char elemCodes[7][9] = {"G       ", "K       ", "S       ", "V       ", "P       ", "R       ", "O       "};
    char dbfSuffix[5] = ".DBF";
    char pathSep = '/';
    // Squared relative standard deviations of the laminar and turbulent
    // terms of a link equation (state estimation).
    double seWl = 0.0;
    double seWt = 0.0;
    // Laying depth and thermal conductivity of the ground.
    double vt = 0.0;
    double wlz = 0.0;

    // The network matrix of a sub-network: the used slots (links plus the
    // fill-in made so far), the head of the free slots, the capacity of the
    // sparse factorisation, the number of roughness groups, and the degree
    // buckets of the elimination order (count and offset per degree).
    int32_t usedSlots = 0;
    int32_t freeHead = 0;
    int32_t nfill = 0;
    int32_t nrgroup = 0;
    int32_t degCnt[1001] = {};
    int32_t degOff[1001] = {};
};

// The one block of the program.
extern SolverCommon gBerCom;
