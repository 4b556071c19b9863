// Transient gas simulation: the initial-state block /ICO or /ANF. It builds
// the topology once per calculation case, numbers the nodes, reads the
// start pressures, hands the tables to the solver and runs the steady
// initial state. Start pressures are held in Pa absolute throughout: only
// the values of the pressure cards are converted, so that a later block
// starts from the last initial state as it was and not from a value that
// is converted a second time.
#include "zlxmrx/MrxRun.h"

#include "zlxmrx/MrxBlocks.h"
#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"
#include "zlxmrx/MrxTopology.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr const char* kTitleLine = "(/,/,1X,28('*'),' Stationaerer Anfangszustand',24('*'))";
constexpr const char* kPressureFields = "(4X,F10.2)";
constexpr const char* kPressureEcho = "(1X,A4,G11.3)";
constexpr const char* kNewKeyLine =
    "(/,1X,4A4,4X,'IM DATENSATZ NEUE BETR-ART GEFUNDEN, *. BLANK-KARTE FEHLTE',22X,2A4,2X,A4,"
    "4X,2A4,2X,I4)";
constexpr const char* kUnknownNodeLine =
    "(/,1X,4A4,4X,'KNOTENNAME ',A4,' UNBEKANNT, * NICHT BERUECKSICHTIGT',30X,2A4,2X,A4,4X,2A4,"
    "2X,I4)";
constexpr const char* kNoPressureLine =
    "(1X,4A4,4X,'AM KNOTEN',1X,A4,1X,'KEIN DRUCK GEGEBEN',47X,2A4,2X,A4)";
constexpr const char* kNoCardLine =
    "(/,1X,4A4,4X,'AN KEINEM KNOTEN DRUCK GEGEBEN',50X,2A4,2X,A4,4X,2A4,2X,I4)";

// A line with the marker before and the usual tail after the values, to
// the console and then to the log.
template <class... Values>
void TailLine(MrxData& d, const MrxMarks& m, const char* format, const Values&... values)
{
    for (int32_t unit : {d.KANBIL, d.KANLOG})
        MrxWrite(d, unit, format, m.m1, m.m2, m.m3, m.m4, values..., m.betr1, m.betr2,
                 A4(d.BATAB[KEY_ICO]), m.da1, m.da2, d.NKARTE);
}

enum class CardsEnd { Done, Failed, FileFailed };

// Reads the pressure cards up to their blank card; the card values (bar
// gauge) of the nodes named, NaN for the others.
CardsEnd ReadPressureCards(MrxData& d, MrxCardFile& cards, std::vector<float>& values)
{
    std::string card;
    for (;;) {
        if (!ReadBlockCard(d, cards, card))
            return CardsEnd::FileFailed;
        const Word name = CardWord(card, 0);
        float value = 0;
        if (const int status = MrxReadFields(card, kPressureFields, "%f", &value)) {
            CardFieldError(d, status);
            return CardsEnd::FileFailed;
        }
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kPressureEcho, A4(name), value);
        if (CardKey(d, name) != 0) {
            TailLine(d, ErrorMarks(d), kNewKeyLine);
            return CardsEnd::Failed;
        }
        if (name == d.BLANK)
            return CardsEnd::Done;
        if (const int32_t k = LISUCH(d.KNAME, name, 1, d.NKNOT))
            values[k] = value;
        else
            TailLine(d, WarningMarks(d), kUnknownNodeLine, A4(name));
    }
}

void WriteNoPressure(MrxData& d, int32_t k)
{
    const MrxMarks m = WarningMarks(d);
    for (int32_t unit : {d.KANLOG, d.KANBIL})
        MrxWrite(d, unit, kNoPressureLine, m.m1, m.m2, m.m3, m.m4, A4(d.KNAME[k]), m.betr1,
                 m.betr2, A4(d.BATAB[KEY_ICO]));
}

// The start pressures (Pa absolute): a card's gauge value converted, else
// atmospheric pressure at the first block of a calculation case and the
// last initial state's pressure at a later one. False when no card gave a
// pressure in a first block.
bool StartPressures(MrxData& d, MrxRun& r, const std::vector<float>& values)
{
    const bool first = d.IANFZU != 1;
    bool given = false;
    for (int32_t k = 1; k <= d.NKNOT; ++k) {
        const float v = values[k];
        const bool card = !std::isnan(v);
        given = given || card;
        if ((card && !(v > 0.0f)) || (!card && first))
            WriteNoPressure(d, k);
        if (card)
            r.PK[k] = v * 1.0e5f + d.PATM;
        else
            r.PK[k] = first ? d.PATM : r.PKSAV[k];
    }
    if (!given && first) {
        TailLine(d, ErrorMarks(d), kNoCardLine);
        return false;
    }
    if (given)
        d.IANFZU = 1;
    return true;
}

// Everything from the error test to the steady state; false when the
// block fails with its abort line, `fileFailed` when the run goes to the
// common end at once.
bool InitialState(MrxData& d, MrxCardFile& cards, bool& fileFailed)
{
    if (d.NFEHL != 0)
        return false;
    if (d.ITOPO == 0) {
        if (!BuildTopology(d))
            return false;
        d.ITOPO = 1;
    }
    if (!NumberNodes(d)) {
        fileFailed = true;
        return false;
    }
    MrxRun& r = KernelState(d);
    HandOver(d, r);
    std::vector<float> values(static_cast<size_t>(d.NKNOT) + 2,
                              std::numeric_limits<float>::quiet_NaN());
    const CardsEnd end = ReadPressureCards(d, cards, values);
    if (end != CardsEnd::Done) {
        fileFailed = end == CardsEnd::FileFailed;
        return false;
    }
    if (!StartPressures(d, r, values) || !PressureInEveryPart(d, r.SZU, r.EZU))
        return false;
    r.TREP = d.TANF;
    const MrxSteadyEnd steady = SteadyState(d, r);
    if (steady != MrxSteadyEnd::Converged && steady != MrxSteadyEnd::NotConverged)
        return false;
    WarnSteadyFlowLimits(d, r);
    r.PKSAV = r.PKN;
    return true;
}

} // namespace

bool InitialStateCards(MrxData& d, MrxCardFile& cards)
{
    d.IBA = 0;
    d.KBLOCK = KEY_ICO;
    for (int32_t unit : {d.KANBIL, d.KANPRN, d.KANLOG})
        MrxWrite(d, unit, kTitleLine);
    d.IREDFL = 0;
    d.IANFDA = 1;
    d.ISIMST = 0;
    bool fileFailed = false;
    if (InitialState(d, cards, fileFailed))
        return true;
    if (fileFailed)
        return false;
    d.IBA = KEY_END;
    WriteAbortLine(d);
    return true;
}
