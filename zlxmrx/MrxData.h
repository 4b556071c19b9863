// Transient gas simulation: the run data, one area holding every word
// table, count, limit, run parameter and table of the program. Arrays are
// indexed from 1 (entry 0 unused) and sized by the limits at start-up;
// nothing grows while the cards are read.
//
// The program's input was described three times under different names;
// this data model keeps one name per quantity. The other names, for a
// reader who meets them:
//
//   here            also called
//   BATAB           BANAME (table), BANAM
//   IBA             IBANEU (the key in hand, 0 = none)
//   KBLOCK          IBAKT, IBAAKT, IBA (the block being read)
//   NBAZAE          NBA, NBLOCK
//   MELDW           MARKE 1-11;  ZIFF1, ZIFF2 = MARKE 12, 13 = EINS, ZWEI
//   ELTXT           ELWORT, ELEMW
//   KNKENN          KBUCH, KENNBU
//   ELKENN          LWORT, TYPBU
//   GADTAB          GADKEY, GASNAM, GADNAM
//   REDTAB          REDKEY, SIMNAM, REDNAM
//   ZUSTW           ZUWORT, ZUSWRT
//   KANNET KANPRN   KNET, NET;  KPRN, PRN, NPRN
//   KANLOG KANBIL   KLOG, LOG, NLOG;  KKON, KONS, NBILD
//   KNAME NKNOT     KNAM, NK
//   NROHR NELEM     NR;  NE
//   NKGRP           NKBLK; NSKNOT NNKNOT NRKNOT NKKNOT NVKNOT
//   SPTYP           KSART
//   ROHDAT          RDAT
//   NPROF           NOSI, NNORM (norm profiles)
//   PROFNA PROFWT   NPNAM; NPWERT (24 values per norm profile)
//   ZFZEIG          IZFU, IFU (first point and number of points per function)
//   ZFZEIT ZFWERT   TZFU, TFU; WZFU, WFU (the points of the node time functions)
//   QPROF           PROFIL (the hourly node profiles)
//   NOMI            NPROF (the count of hourly profile slots)
//   NGRFLG          NGRUEB (one flag per limit here)
//   PMIN PMAX       PKMIN PKMAX
//   KNZFKT          KZFU, KNOFU
//   IPROF           KPROF
//   KHOEH RSTEIG    IHGEO; SINNEI
//   IREFH           IGEO
//   SPQMAX SPQMIN   SQMAX QSPEI; SQMIN QSPEI2
//   SPPHIN SPPVOR   SPSOLL PSPEI; SPMIN PSPEI2
//   NKOMPG          NKOMG
//   QUNBEG          QBIG, GROSS
//   PMINDF PMAXDF   PMINV PMAXV
//   RTGAS           RT
//   PSMIN           PGRENZ
//   DTPROF          TVERS
//   FAKNPV          FNPV
//   IREDFL          IREDDA, IREDZU
//   INETZ           NETAUS
//   KQVL            LQVL
//   PMAXDF          PUNBEG (the pressure that stands for no limit)
//   HGEO            KHOEHE
//   RSTEIG          RONEIG
//   ROHDAT          RODAT
//   NKGRP(1..5)     NEINSP, NKNABN, NKNREG, NKNKOM, NKNVEN
//   NELGRP(1..3)    NREG, NKOMP, NVENT
//   ELTYP           EART (the element's mode)
//   ELANF ELEND     EKNA; EKNE
//   ELQMAX ELQMIN   EQMAX; EQMIN
//   ELPHIN ELPVOR   EPSOLL; EPVMIN
//   ELDPMN          EDPMIN
//   ELRUEK          EKENN
//   ROKN ELKN       RKNR; ELKNR
//   KNELEM          KELEM
//   KNROHR          KRINZ
//   KNFOLG          KORDER
//   QZUSUM QABSUM   ZUGES; ABGES
//   ZEIT            TAKT
// and in the solver's state (MrxRun.h):
//   SZUA            KSAKT (the feed node's current state)
//   EZUA            ELAKT (the element's current state)
//   KNSCHA          KABZU (1 on; the off-take switched off otherwise)
#pragma once

#include "zlxmrx/MrxLimits.h"
#include "zlxmrx/MrxWord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct MrxRun;

inline constexpr int MRX_KEY_COUNT = 40;
// Places of the printout lists of nodes and of pipes.
inline constexpr int MRX_LIST_MAX = 12;

// Key indexes that the card loop and the program end name.
enum MrxKey : int32_t {
    KEY_KNO = 1,
    KEY_ROR = 2,
    KEY_REG = 3,
    KEY_KOM = 4,
    KEY_VEN = 5,
    KEY_GEO = 7,
    KEY_REM = 10,
    KEY_GAD = 11,
    KEY_RED = 12,
    KEY_NPV = 13,
    KEY_QFK = 14,
    KEY_QPR = 15,
    KEY_QPV = 16,
    KEY_PFK = 17,
    KEY_NET = 21,
    KEY_PVL = 25,
    KEY_RKV = 26,
    KEY_QVL = 27,
    KEY_ICO = 33,
    KEY_SIM = 34,
    KEY_ANF = 35,
    KEY_NEL = 38,
    KEY_CON = 39,
    KEY_END = 40,
};

struct MrxData {
    MrxData();

    // Units of the files.
    int32_t KANNET = 4;    // card file MEROXA.NET
    int32_t KANPRN = 10;   // listing MEROXA.PRN
    int32_t KANLOG = 20;   // log MEROXA.LOG
    int32_t KANBIL = 0;    // console
    static constexpr int32_t KANOUT = 21;   // time series MEROXA.OUT
    static constexpr int32_t KANERR = 22;   // error file CALC.ERR
    int32_t ISTAT = 0;     // status of the last open

    // Date and clock of the start.
    int32_t IDAY = 0, IMON = 0, IYEAR = 0;
    int32_t IHOUR = 0, IMIN = 0, ISEC = 0, IHUND = 0;
    float TSTART = 0;      // start time of day in hundredths of a second
    double TMONO = 0;      // start on the monotonic clock, s
    float VERSIO = 0;

    // Word tables (filled by SVORBE) and the three single words.
    std::array<Word, MRX_KEY_COUNT + 1> BATAB{};
    std::array<Word, 16> ELTXT{};
    std::array<Word, 13> KNKENN{};
    std::array<Word, 7> ELKENN{};
    std::array<Word, 12> MELDW{};
    Word ZIFF1, ZIFF2;
    std::array<Word, 14> GADTAB{};
    std::array<Word, 19> REDTAB{};
    std::array<Word, 12> ZUSTW{};
    Word BLANK, PLUS, MINUS;

    // Card state and counters.
    Word BANAME;           // columns 1-4 of the key card read last
    int32_t IBA = 0;       // key in hand, 0 = none
    int32_t KBLOCK = 0;    // block being read
    int32_t NKARTE = 0;    // cards read so far (never reset)
    int32_t NFEHL = 0;     // errors of the current calculation case
    int32_t NFEHLG = 0;    // errors of all calculation cases of the run
    std::array<int32_t, MRX_KEY_COUNT + 1> NBAZAE{};

    // Limits, their overflow flags and the counts they bound.
    std::array<int32_t, MRX_LIMIT_COUNT + 1> NGRENZ{};
    std::array<int32_t, MRX_LIMIT_COUNT + 1> NGRFLG{};
    int32_t NROHR = 0, NKNOT = 0, NELEM = 0, NPROF = 0, NOMI = 0;
    int32_t NMATZ = 0, NZERZ = 0, NWFU = 0, NIFU = 0;
    std::array<int32_t, 6> NKGRP{};    // the five node groups
    std::array<int32_t, 4> NELGRP{};   // regulators, compressors, valves
    int32_t NKOMPG = 0;

    // Marks of a calculation case.
    int32_t IANFDA = 0, ISIMST = 0, IREDFL = 0, ITOPO = 0;
    int32_t INETZ = 0, IPVL = 0, IQVL = 0, IRKV = 0;
    // The nodes (positions in KNAME) and pipes chosen for the printouts of
    // the time loop, read while IPVL or IQVL is 2.
    int32_t NPVL = 0, NQVL = 0;
    std::array<int32_t, MRX_LIST_MAX + 1> KPVL{}, KQVL{};
    int32_t IANFZU = 0, IREFH = 0;
    float HREF = 0;

    // Gas data.
    float RHON = 0, AKOM = 0, BKOM = 0, TEMP = 0, PATM = 0, ETA = 0, RTGAS = 0;
    int32_t KLAM = 0, KNPV = 0, KFAK = 0;
    double CALO = 0, H2 = 0, C2 = 0, N2 = 0;

    // Calculation data.
    float TEND = 0, DELX = 0, DELT = 0, DTMI = 0, ZEPS = 0;
    float MYBE = 0, MYKO = 0, MYNE = 0, DREP = 0, TANF = 0;
    int32_t ITER = 0, PIVO = 0, KANF = 0;

    // Fixed values set with the defaults.
    float PMINDF = 0, PMAXDF = 0, QUNBEG = 0, PSMIN = 0;
    float TSTNEU = 0, DTPROF = 0, FAKNPV = 0;
    int32_t NDTFAK = 0;
    std::array<float, MRX_NDTFAK + 1> DTFAK{};

    // Node table (NKMAX1), feed table (NSMAX1) and pipe slopes (NRMAX1).
    std::vector<Word> KNAME;
    std::vector<float> PMIN, PMAX, HGEO;
    std::vector<int32_t> KNZFKT, IPROF, KHOEH;
    std::vector<float> SPPHIN, SPQMAX, SPQMIN, SPPVOR;
    std::vector<int32_t> SPTYP;
    std::vector<float> RSTEIG;

    // Pipe table (NRMAX1): end-node names and five values per pipe at
    // 5(j-1)+m: diameter m, length m, roughness m, area m2, friction factor
    // of the fully rough pipe.
    std::vector<Word> RKNA, RKNE;
    std::vector<float> ROHDAT;

    // Norm profiles (NOSIX1): names, and 24 hourly shares in percent per
    // profile, share of hour slot h of profile k at 24(k-1)+h.
    std::vector<Word> PROFNA;
    std::vector<float> PROFWT;

    // Node time functions (NIFUX1) and their points (NWFUX1): first point
    // of function k at 2k-1 and its number of points at 2k; the points'
    // clock times (s) and values (kg/s signed, or Pa absolute).
    std::vector<int32_t> ZFZEIG;
    std::vector<float> ZFZEIT, ZFWERT;

    // Hourly node profiles (NOMIX1): signed mass flow (kg/s) of slot k in
    // hour slot h at 24(k-1)+h; IPROF gives a node its slot.
    std::vector<float> QPROF;

    // Element table (NEMAX1): regulators, then compressors, then valves.
    // Inlet and outlet node, lower and upper flow bound (kg/s), set pressure
    // at the outlet and pressure at the inlet (Pa absolute), least pressure
    // difference (Pa), mode and the reverse-flow mark.
    std::vector<Word> ELANF, ELEND;
    std::vector<float> ELQMIN, ELQMAX, ELPHIN, ELPVOR, ELDPMN;
    std::vector<int32_t> ELTYP, ELRUEK;

    // Topology, built by the initial-state block: end nodes of pipe j at
    // ROKN(2j-1), ROKN(2j) and of element j at ELKN(2j-1), ELKN(2j) as node
    // positions; per node k the element code KNELEM(k) (0, -j inlet, +j
    // outlet of element j, -(1000 m + s) for the s-th node joined to m >= 2
    // elements) and the row KNROHR((NZMAX1+1)(k-1)+1..) of signed pipe
    // numbers (-j leaving, +j arriving) sorted by magnitude, zeros, and the
    // count in the last word; KNFOLG(1..NKNOT) the node positions in
    // ascending order of their numbers.
    std::vector<int32_t> ROKN, ELKN, KNELEM, KNROHR, KNFOLG;

    // Simulated time (s) of the state in hand, kept by the time loop.
    float ZEIT = 0;

    // Balance of the program end (Nm3) and the number of time steps.
    double VANF = 0, VEND = 0, QZUSUM = 0, QABSUM = 0;
    int32_t NZSCHR = 0;
    // Steady iterations and time steps that ended without reaching ZEPS and
    // went on as if converged; the program end reports their number.
    int32_t NZEPSF = 0;
    // Steady initial states that ended their passes without converging and
    // were taken as the initial state all the same.
    int32_t NSTATF = 0;

    // A write to a result file failed; the run cannot report success.
    bool IOFEHL = false;

    // The AGA NX-19 warnings already written in this run: the fall-back to
    // the ideal gas and a pressure beyond the range computed in full.
    bool NX19IDEAL = false, NX19HIGH = false;

    // The solver's state from the initial state through the time loop
    // (MrxRun.h), made when an initial-state block first needs it.
    std::shared_ptr<MrxRun> RUN;
};
