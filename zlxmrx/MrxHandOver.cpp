// Transient gas simulation: the hand-over of the card tables to the
// solver's state, and the argument lists of the solver routines on it.
#include "zlxmrx/MrxRun.h"

#include "zlxmrx/MrxNodeCodes.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxSetValues.h"
#include "zlxmrx/MrxTimes.h"

#include <algorithm>
#include <cmath>

namespace {

template <class T>
void Size(std::vector<T>& v, int32_t count)
{
    v.resize(static_cast<size_t>(count) + 2);
}

// Copies entries 1..count of a card table into the state.
template <class T>
void CopyTable(std::vector<T>& to, const std::vector<T>& from, int32_t count)
{
    Size(to, count);
    std::copy_n(from.begin(), static_cast<size_t>(count) + 1, to.begin());
}

constexpr const char* kZepsLine =
    "(/,1X,4A4,4X,'ZEIT ',1X,F6.2,' UHR : ','VORGEG. GENAUIGKEIT ZEPS = ',F7.5,' [BAR] ',"
    "'NICHT ERREICHT!  ',3X,2A4,2X,A4,4X,2A4,2X,I4,/,/,40X,' Max. Abweichung an Knoten',5X,"
    "'[BAR]')";
constexpr const char* kZepsNodeLine = "(40X,1X,A4,21X,F10.5)";
constexpr const char* kPressureLine =
    "(/,1X,4A4,4X,'DRUCK AN KNOTEN ',A4,' P = ',E10.3,' VORGABE PMIN = ',F6.2,' PMAX = ',F6.2,"
    "9X,2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kAbortLine =
    "(/,/,/,/,1X,2('*'),4X,'P R O G R A M M A B B R U C H WEGEN FEHLER * SIEHE "
    "FEHLERMELDUNGEN',14X,2A4,2X,A4)";

} // namespace

MrxRun& KernelState(MrxData& d)
{
    if (!d.RUN)
        d.RUN = std::make_shared<MrxRun>();
    return *d.RUN;
}

void HandOver(const MrxData& d, MrxRun& r)
{
    const int32_t nodes = d.NKNOT, feeds = d.NKGRP[1], elements = d.NELEM;
    for (auto* v : {&r.PKN, &r.QKN, &r.PKNALT, &r.QKNALT, &r.QKNZF, &r.PKNZF, &r.KNSOLL, &r.PK})
        Size(*v, nodes);
    Size(r.KNKODE, nodes);
    Size(r.KNSCHA, nodes);
    Size(r.PKSAV, nodes);
    Size(r.QRO1, d.NROHR);
    Size(r.QRO2, d.NROHR);
    Size(r.QEL, elements);
    Size(r.QELALT, elements);
    Size(r.EZUA, elements);
    Size(r.ELAEND, elements);
    CopyTable(r.EZU, d.ELTYP, elements);
    CopyTable(r.ELRICH, d.ELRUEK, elements);
    CopyTable(r.ELQN, d.ELQMAX, elements);
    CopyTable(r.ELQGR, d.ELQMIN, elements);
    CopyTable(r.ELPH, d.ELPHIN, elements);
    CopyTable(r.ELPV, d.ELPVOR, elements);
    CopyTable(r.ELDP, d.ELDPMN, elements);
    Size(r.SZUA, feeds);
    Size(r.SPAEND, feeds);
    CopyTable(r.SZU, d.SPTYP, feeds);
    CopyTable(r.SPQN, d.SPQMAX, feeds);
    CopyTable(r.SPQGR, d.SPQMIN, feeds);
    CopyTable(r.SPP, d.SPPHIN, feeds);
    CopyTable(r.SPPMIN, d.SPPVOR, feeds);
}

MrxStepArrays StepArrays(MrxRun& r)
{
    return {r.QKN, r.PKN, r.QRO1, r.QEL, r.QRO2, r.QKNZF, r.KNSOLL,
            r.QKNALT, r.PKNALT, r.QELALT, r.KNKODE};
}

SkovorArgs SetValueArgs(const MrxData& d, MrxRun& r)
{
    return {r.SZU,  r.EZU,   r.SZUA, r.EZUA, r.QKNZF, r.PKNZF,  r.SPQN,   r.SPQGR,
            r.SPP,  r.SPPMIN, r.ELQN, r.ELQGR, r.ELPH, r.ELPV,  r.ELDP,   d.ELKN,
            d.KNZFKT, d.IPROF, r.KNSOLL, r.ELRICH, r.KNSCHA};
}

SaenzuArgs SwitchArgs(const MrxData& d, MrxRun& r)
{
    return {r.SZU,   r.EZU,    r.SZUA,   r.EZUA,  r.SPQN,   r.SPQGR, r.SPP,
            r.SPPMIN, r.ELQN,  r.ELQGR,  r.ELPH,  r.ELPV,   r.ELDP,  r.PKN,
            r.QKN,   r.QEL,    r.QKNALT, r.QELALT, d.ELKN,  r.QKNZF, r.PKNZF,
            d.IPROF, d.KNZFKT, r.SPAEND, r.ELAEND, r.ELRICH};
}

SaunetArgs NetListArgs(const MrxData& d, const MrxRun& r)
{
    return {d.KNAME, d.KNROHR, d.KNELEM, r.KNKODE, r.PKN,  r.QKN,   r.QRO2,
            d.ROKN,  d.ROHDAT, r.QRO1,   d.ELKN,   r.EZUA, r.QEL,   d.HGEO,
            d.RSTEIG, r.EZU,   r.ELQN,   r.ELQGR,  r.ELPH, r.ELPV,  r.ELDP};
}

void PrepareSolution(const MrxData& d, MrxRun& r)
{
    SRABEM(d, d.ZEIT - d.DTPROF, r.QKNZF);
    SRABEF(d, d.ZEIT, r.QKNZF, r.PKNZF);
    SUKOZU(d, r.KNKODE, r.SZUA, r.EZUA, d.ELKN);
    SKOVOR(d, SetValueArgs(d, r));
}

void WriteStateLists(MrxData& d, MrxRun& r)
{
    if (d.IPVL != 0)
        SAUPVL(d, r.PKN, d.KNAME, r.QKN, d.KNFOLG);
    if (d.IQVL != 0)
        SAUQVL(d, d.KNAME, d.ROKN, d.ROHDAT, r.QRO1, r.QRO2, r.PKN);
    if (d.IRKV != 0)
        SAURKV(d, r.PKN, r.QKN, r.QEL, d.ELKN, d.KNAME, r.SZU, r.SZUA, r.EZU, r.EZUA);
}

void AcceptState(MrxRun& r)
{
    r.QKNALT = r.QKN;
    r.PKNALT = r.PKN;
    r.QELALT = r.QEL;
}

void WriteZepsWarning(MrxData& d, const MrxRun& r)
{
    const MrxMarks m = WarningMarks(d);
    const float clock = RZEITA(d.ZEIT);
    const float zeps = d.ZEPS * 1.0e-5f;
    const MrxStep& s = r.step;
    for (int32_t unit : {d.KANBIL, d.KANLOG}) {
        MrxWrite(d, unit, kZepsLine, m.m1, m.m2, m.m3, m.m4, clock, zeps, m.betr1, m.betr2,
                 A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
        for (int32_t k = 1; k <= d.NKNOT; ++k) {
            const size_t row = static_cast<size_t>(s.NPRO) + static_cast<size_t>(k);
            if (r.KNKODE[k] > 6 || row >= s.B.size())
                continue;
            const double deviation = std::fabs(s.B[row]);
            if (deviation > d.ZEPS)
                MrxWrite(d, unit, kZepsNodeLine, A4(d.KNAME[k]),
                         static_cast<float>(deviation * 1.0e-5));
        }
    }
    ++d.NZEPSF;
}

void WriteAbortLine(MrxData& d)
{
    const MrxMarks m = ErrorMarks(d);
    // The simulation block writes it to the log first, the others to the
    // console first.
    const bool logFirst = d.KBLOCK == KEY_SIM;
    for (int32_t unit : {logFirst ? d.KANLOG : d.KANBIL, logFirst ? d.KANBIL : d.KANLOG})
        MrxWrite(d, unit, kAbortLine, m.betr1, m.betr2, A4(d.BATAB[d.KBLOCK]));
    ++d.NFEHL;
}

bool PressuresInLimits(MrxData& d, const MrxRun& r, bool lower)
{
    const MrxMarks m = ErrorMarks(d);
    bool valid = true;
    for (int32_t k = 1; k <= d.NKNOT; ++k) {
        const float p = r.PKN[k];
        const bool aboveLow = lower ? p >= d.PMIN[k] : p > 0.0f;
        if (aboveLow && p <= d.PMAX[k])
            continue;
        valid = false;
        const float low = (d.PMIN[k] - d.PATM) * 1.0e-5f, high = (d.PMAX[k] - d.PATM) * 1.0e-5f;
        for (int32_t unit : {d.KANBIL, d.KANLOG, d.KANPRN})
            MrxWrite(d, unit, kPressureLine, m.m1, m.m2, m.m3, m.m4, A4(d.KNAME[k]),
                     (p - d.PATM) * 1.0e-5f, low, high, m.betr1, m.betr2,
                     A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
    }
    return valid;
}
