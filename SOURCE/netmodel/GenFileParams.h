// The general parameters of the open network: the record GenFileParams
// that mirrors the first record of the network-parameter table
// NETZPARA.DBF (medium, title, defaults for new pipes, the settings of the
// steady-state, time-dependent, storm-water, electrical and optimisation
// calculations, the calculation balance and the state flags of the last
// calculation), reading it from and writing it back into a table, and the
// time values the charts take from it.
//
// The record lives only in memory. It is never stored as a memory image:
// the table is its only file form, and RecSize keeps the size of the
// record as the program has always announced it.
#pragma once

#include "SOURCE/base/KyxTTime.h"

#include <cstdint>

class CDbObj;

// The size the record announces in RecSize.
inline constexpr int16_t kGenFileParamsSize = 2112;

struct GenFileParams {
    int16_t RecSize = kGenFileParamsSize;
    char NetName[32] = {};    // the open network's name
    char DMText[32] = {};     // the columns DM, RAU, RORL, VENL, WDZAHL as texts
    char RAUText[32] = {};
    char RORLText[32] = {};
    char VENLText[32] = {};
    char WDZAHLText[32] = {};
    char BEARBEITER[32] = {}; // author
    char KTEX[128] = {};      // title
    char Medi = 0;            // the medium letter
    char BaseMedi = 0;        // its base medium
    char LASTFALL[32] = {};
    char ZOLVEXVERS[32] = {}; // the program version that wrote the table last
    int32_t NEWLAYER = 0;
    int32_t CALCDIRTY = 0;    // the network changed since its last calculation
    double KATA_X0 = 0;
    double KATA_Y0 = 0;
    double KATA_DELTX = 0;
    double KATA_DELTY = 0;
    double KataLeg = 0;       // sqrt(KATA_X1² - KATA_Y1²), or 0
    double KATA_Y1 = 0;
    int32_t BLAETTER_R = 0;
    int32_t OPTNMETER = 0;    // lengths are in metres (else kilometres)
    double RotFactor1 = 1.0;  // the network rotation's cosine and sine
    double RotFactor2 = 0;
    int32_t METERDAYS = 0;
    float KANF = 0;
    int32_t QELASTEP = 0;
    int32_t SpecialCalcRunning = 0;
    int32_t TEMPCALC = 0;
    int32_t QUALI = 0;
    float TEMP = 0;
    float RHON = 0;
    float PATM = 0;
    float PATMReserve[3] = {};
    float REMI = 0;
    float REMA = 0;
    float DPMAX = 0;
    float DQMAX = 0;
    float RAU = 0;
    float ZETA = 0;
    float DM = 0;
    float RORL = 0;
    float ETA = 0;
    float GEOH = 0;
    float KPAR = 0;
    float QFAK = 0;
    int32_t IPR = 0;
    int32_t IMAX = 0;
    int32_t KTOL = 0;
    float RTOL = 0;
    int32_t LAM = 0;
    char NEUSTART = 0;        // 'J' or 'N'
    int32_t NLEI = 0;
    float TOLP = 0;
    float TOLQ = 0;
    float HO = 0;
    float TA = 0;
    float TB = 0;
    float TS = 0;
    float T0 = 0;
    uint8_t KOND_AUS = 0;
    float RHODAMPF = 0;
    float RW = 0;
    float CG = 0;
    float CW = 0;
    float CD = 0;
    float WDZAHL = 0;
    float TU = 0;
    float FEUCHTE = 0;
    float VENL = 0;
    float TEMPR = 0;
    int32_t netm = 0;
    int32_t OPTIDIA = 0;      // 'J' or 'N'
    int32_t GENETIC = 0;      // 'J' or 'N'
    int32_t DIFFDIA = 0;      // 'J' or 'N'
    int32_t MAXGEN = 0;
    int32_t MICROGA = 0;
    float PMUTATE = 0;
    float PCROSS = 0;
    int32_t ICREEP = 0;
    float PCREEP = 0;
    int32_t IUNIFORM = 0;
    int32_t INICHE = 0;
    int32_t IELITE = 0;
    int32_t NCHILD = 0;
    int32_t IRESTART = 0;
    int32_t DIAROUTING = 0;
    int32_t DIALINPRO = 0;    // 'J' or 'N'
    int32_t NETMAX = 0;
    char PerSecondJN = 0;     // 'J' when USELPERSEC is set
    double VOLU = 0;
    double VOLUSTART = 0;
    double SUMZUFLUSS = 0;
    int32_t LASTERRNO = 0;
    double GESMENGE = 0;
    double QELASUMIN = 0;
    double QELASUMOUT = 0;
    int32_t REGSWITCH = 0;
    float CONTCO2 = 0;
    float CONTH2 = 0;
    float CONTN2 = 0;
    int32_t KFAKT = 0;
    float RELAXNEWP = 0;
    float RELAXNEWQ = 0;
    float RESIFACT = 0;
    float AIRTEMP = 0;
    float MINLEN = 0;
    const float (*MinMax)[2] = nullptr; // the application's limit pairs
    int32_t MinMaxCount = 0;
    int32_t QelaRunning = 0;  // the time-dependent simulation runs
    int32_t QelaStepNo = 0;   // its current step (0 = the first)
    int32_t qelaDeltaSecs = 0;
    float ZEITVON = 0;        // start time of day, hh.mm
    float QELALEN = 0;        // duration, hh.mm
    char SETIMEDATE[32] = {}; // start date
    CTTime CalcTime;
    CTTime StartTime;
    CTTime EndTime;
    int32_t QELASAVSUB = 0;
    float MAINTEMP = 0;
    float TRESHTEMP = 0;
    int32_t RUNHOURS = 0;
    float REGHN = 0;
    float BERZEIT = 0;
    int32_t REGSP = 0;
    int32_t STREGT = 0;
    int32_t ENDREGT = 0;
    float DELTAT = 0;
    int32_t TV = 0;
    float FIXWS = 0;
    float STDANS = 0;
    float AMEN = 0;
    int32_t INTER = 0;
    int32_t JNTER = 0;
    int32_t USEULER = 0;
    char EULERNAME[84] = {};  // the design rain of a storm-water network
    // The chosen design rain as loaded with the parameters (no columns):
    // its interval in minutes and its twelve depths in mm.
    float EulerInterval = 0;
    float EulerDepths[12] = {};
    int32_t SPKASKADE = 0;
    int32_t USESWMM5 = 0;
    int32_t SWMPONDING = 0;
    float SWMAPOND = 0;
    float SWMDRYDAYS = 0;
    int32_t SWMINFILT = 0;
    int32_t SWMRUNOFF = 0;
    float SWMSTPRPRT = 0;
    float SWMSTPWET = 0;
    float SWMVARLEN = 0;
    int32_t SWMIGNRAIN = 0;
    int32_t SWMMKINWAV = 0;
    int32_t SWMMLENSTP = 0;
    int32_t CALCSHORT = 0;
    int32_t ZIELSHORT = 0;
    int32_t ZIELSHORT2 = 0;
    int32_t POWERVERF = 0;
    int32_t QZVREPORT = 0;
    int32_t IPSICHER15 = 0;
    int32_t SPANNTOL6 = 0;
    int32_t ISOL = 0;
    int32_t KSUPER = 0;
    int32_t TOL = 0;
    int32_t NEQUAL = 0;
    int32_t EPQUALSTEP = 0;
    int32_t EPREPSTEP = 0;
    char RUNVERBRA3 = 0;
    float ZETAHYD = 0;
    int32_t USEMESSDAT = 0;
    int32_t WINDKLASSE = 0;
    char BUNDESLAND[32] = {};
    int32_t USELPERSEC = 0;   // flows per second in the unit texts
    int32_t PMINISERR = 0;

    // The block moved by column name (GenParamsByName.h), in its order.
    int32_t SIGMABER = 0;
    int32_t QUABER = 0;
    int32_t RAUBER = 0;
    int32_t MESSCYCLE = 0;
    int32_t NMITT = 0;
    int32_t NRECH = 0;
    int32_t MTQUA = 0;
    int32_t MTDIF = 0;
    int32_t MTBIA = 0;
    int32_t MTRAU = 0;
    int32_t TESTPQ = 0;
    int32_t TESTQUA = 0;
    int32_t TESTK = 0;
    int32_t TESTL = 0;
    double WLZ = 0;
    double VT = 0;
    double VTOL = 0;
    double RAUREG = 0;
    double GF = 0;
    double SKALG = 0;
    double GFP1 = 0;
    double GFP2 = 0;
    double GPM = 0;
    double DPTOL = 0;
    double TOLT = 0;
    double TOLQ1 = 0;
    double TOLQ2 = 0;
    double TOLQ3 = 0;
    double ZEIFAK = 0;
    double SIGMAP = 0;
    double SIGMAFLOW = 0;
    double SIGMAFMAN = 0;
    double SIGMATEMP = 0;
    double SIGMAW = 0;
    double SIGMAHUMID = 0;
    double SIGMAQUA1 = 0;
    double SIGMAQUA2 = 0;
    double SIGMAQUA3 = 0;
    double SIGMARHO = 0;
    double SIGMAFWA = 0;
    double SIGMAGEO = 0;
    double SIGMAKOMP = 0;
    double SIGMAETA = 0;
    double SIGMAROL = 0;
    double SIGMADI = 0;
    double SIGMARAU = 0;
    double SIGMACP = 0;
    double SIGMAZETA = 0;
    double SIGMALAM = 0;
    double SP = 0;
    double SQ = 0;
    double MAXRESPFAK = 0;
    double MAXRESQFAK = 0;
    int32_t MPNTSALL = 0;
    int32_t MPNTSERR = 0;
    int32_t MPNTSBAD = 0;
    int32_t MPNTSGOOD = 0;
    int32_t MPNTSGOODT = 0;
    int32_t MPNTSGOODP = 0;
    int32_t MPNTSGOODQ = 0;
    int32_t MPNTSALLT = 0;
    int32_t MPNTSALLP = 0;
    int32_t MPNTSALLQ = 0;
    int32_t QESTIMATE = 0;
    int32_t PQESTIMATE = 0;
    int32_t DENSCORR = 0;
    int32_t BLNCECORR = 0;
    int32_t UNBALANCED = 0;
    double BDFAKTOR = 0;
    double MAXQSUMERR = 0;
    int32_t QSUMERRNET = 0;
    int32_t SEDIRTY = 0;      // the state estimation must run again
    int32_t SECALCFLOW = 0;
    int32_t SEONLYMESS = 0;
    double KALIBREGF = 0;
    double CONDRATE = 0;
    double CONSUM = 0;
    double SUMLEN = 0;
    int32_t SUPPLYONLY = 0;
    double WINDSPEED = 0;
    int32_t ARCHRESULT = 0;
    double MAXRAU = 0;
    double MINRAU = 0;
    int32_t MAXRESTSUB = 0;
    int32_t MAXRESTALL = 0;
    int32_t DQTIMSTEP = 0;
    int32_t DQGETTIME = 0;
    int32_t DQGETTEMP = 0;
    int32_t DQGERG88 = 0;
    int32_t DQAGANX19 = 0;
    int32_t DQGETINFLW = 0;
    double WEBOFFX = 0;
    double WEBOFFY = 0;
    int32_t COORDSYS = 0;
    int32_t UTMZONE = 0;
    double MYBE = 0;
    double MYKO = 0;
    double DREP = 0;
    double DQRESVTIME = 0;
    double DQRESVTEMP = 0;
    double DQRESVQUAL = 0;
    int32_t MINQELSTEP = 0;
    int32_t QELCLSTART = 0;
    int32_t EXSTARTEVT = 0;
    int32_t DIATRASS = 0;
    double OBJECTVALU = 0;
    int32_t OPTGEN = 0;
    double RKCONST = 0;
    int32_t POPSIZE = 0;
    int32_t VIOLATP = 0;
    int32_t VIOLATX = 0;
    int32_t ISKIP = 0;
    int32_t IEND = 0;
    double REGTOL = 0;
    int32_t RULELOOPS = 0;
    int32_t IAPWSON = 0;
    double IAPWSPMIN = 0;
    double IAPWSTMIN = 0;
    double QUALDECAY = 0;
    double QUALFINAL = 0;
    double X1 = 0;
    double MAXMEASAGE = 0;
    int32_t REDMSGFAIL = 0;

    // Set by the calculation driver for one run: state estimation is on.
    int32_t StateEstRun = 0;
    // Suppresses the limit check of the calculation's results; 0 when the
    // record is read.
    int32_t NoLimitCheck = 0;
    // Suppresses the parameter dialog, the balancing pre-run and the
    // pipe-load averaging of the Calculate command; 0 when the record is
    // read.
    int32_t SkipCalcPrep = 0;
    // The total pipe length of the last calculation in km.
    float TotalPipeLen = 0;
    // The time stamp of the calculation, 14 digits from year to second
    // (empty: none); the ages of measured values are counted back from it.
    char CalcTimeStamp[16] = {};

    // The time steps of the rain-runoff and storm-water runs: BERZEIT
    // minutes in steps of DELTAT (0 when DELTAT is 0).
    int32_t StepCount() const;
};

// Fills Gen from the current record of the parameter table: every field
// that mirrors a column, the defaults of missing values, the rotation
// factors, the times and the by-name block. NetName is the open network's
// name (cut to fit). The network-wide effects of new parameters (medium,
// length unit, rotation, design rain) are the caller's.
void ReadGenFileParams(CDbObj& Table, GenFileParams& Gen, const char* NetName);
// Puts the fields that calculations and tools change into the current
// record of the parameter table (QFAK always 1, the version text, the
// volume balance VOLUFEHL and VOLUFELREL, the writable by-name block);
// the caller writes the record. Columns the table lacks are skipped.
void WriteGenFileParams(CDbObj& Table, GenFileParams& Gen);

// ZEITVON of the open network (hh.mm), and ZEITVON + QELALEN as a plain
// sum: the time axis of the charts. 0 without an open network.
float GetSimStartHour();
float GetSimEndHour();

// Empties the program's current object-reference list; a closed network
// leaves no references to its objects behind.
void ClearObjectRefList();
