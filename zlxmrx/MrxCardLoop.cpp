// Transient gas simulation: the card loop and its dispatcher. Reads the key
// cards between blocks, echoes them, looks the key up, checks the order of
// the blocks, counts the block and starts its handler; unknown keys and keys
// without a handler are reported and counted, and reading goes on.
#include "zlxmrx/MrxBlocks.h"
#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"
#include "zlxmrx/MrxRun.h"

namespace {

constexpr const char* kEchoLine = "(/,1X,A4)";
constexpr const char* kUnknownLine =
    "(/,1X,4A4,4X,'BETR-ART-NAME ',A4,' UNBEKANNT, *. FALSCHE KARTENFOLGE ODER FOLGEFEHLER',"
    "29X,2A4,2X,I4)";
constexpr const char* kMissingBlankLine =
    "(/,1X,4A4,4X,'IM DATENSATZ NEUE BETR-ART GEFUNDEN, *. BLANK-KARTE FEHLTE',22X,2A4,2X,A4,"
    "4X,2A4,2X,I4)";
constexpr const char* kOrderLine =
    "(/,1X,4A4,4X,2A4,1X,A4,' NICHT NACH ',A4,', *. ERLAUBTE FOLGE ',6(1X,A4),1X,2A4,2X,A4,4X,"
    "2A4,2X,I4)";
constexpr const char* kNotImplementedLine =
    "(/,1X,4A4,4X,2A4,1X,A4,' NICHT IMPLEMENTIERT',65X,2A4,2X,I4)";

void WriteUnknown(MrxData& d)
{
    const MrxMarks m = ErrorMarks(d);
    MrxWrite(d, d.KANLOG, kUnknownLine, m.m1, m.m2, m.m3, m.m4, A4(d.BANAME), m.da1, m.da2, d.NKARTE);
    ++d.NFEHL;
}

void WriteMissingBlank(MrxData& d)
{
    const MrxMarks m = ErrorMarks(d);
    MrxWrite(d, d.KANLOG, kMissingBlankLine, m.m1, m.m2, m.m3, m.m4, m.betr1, m.betr2,
             A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
}

// The order line naming the block begun before; `withGeo` ends the allowed
// order with /GEO.
void WriteOrder(MrxData& d, const Word& before, bool withGeo)
{
    const MrxMarks m = ErrorMarks(d);
    const auto& k = d.BATAB;
    const std::string last = withGeo ? A4(k[KEY_GEO]) : A4(d.BLANK);
    const std::string blank = A4(d.BLANK);
    MrxWrite(d, d.KANLOG, kOrderLine, m.m1, m.m2, m.m3, m.m4, m.betr1, m.betr2, A4(d.BANAME),
             A4(before), A4(k[KEY_GAD]), A4(k[1]), A4(k[2]), A4(k[3]), A4(k[4]), last, blank,
             blank, blank, m.da1, m.da2, d.NKARTE);
    ++d.NFEHL;
}

// The first key in first..last whose block has begun, or 0.
int32_t FirstBegun(const MrxData& d, int32_t first, int32_t last)
{
    for (int32_t i = first; i <= last; ++i) {
        if (d.NBAZAE[i] > 0)
            return i;
    }
    return 0;
}

// The order rules for a key card read by the loop itself.
void CheckOrder(MrxData& d)
{
    if (d.IBA == KEY_GAD) {
        if (const int32_t begun = FirstBegun(d, 1, MRX_KEY_COUNT))
            WriteOrder(d, d.BATAB[begun], false);
    } else if (d.IBA >= KEY_KNO && d.IBA <= KEY_VEN) {
        if (const int32_t begun = FirstBegun(d, KEY_NPV, MRX_KEY_COUNT))
            WriteOrder(d, d.BATAB[begun], false);
        else if (d.NBAZAE[KEY_GEO] > 0)
            WriteOrder(d, d.BATAB[KEY_GEO], true);
    }
}

void WriteNotImplemented(MrxData& d)
{
    const MrxMarks m = ErrorMarks(d);
    MrxWrite(d, d.KANLOG, kNotImplementedLine, m.m1, m.m2, m.m3, m.m4, m.betr1, m.betr2,
             A4(d.BATAB[d.IBA]), m.da1, m.da2, d.NKARTE);
    d.IBA = 0;
    ++d.NFEHL;
}

// Starts the handler of the key in hand; keys without one answer as not
// implemented. False when the run goes to the common end.
bool RunBlock(MrxData& d, MrxCardFile& cards)
{
    switch (d.IBA) {
    case KEY_KNO:
        return NodeCards(d, cards);
    case KEY_ROR:
        return PipeCards(d, cards);
    case KEY_REG:
        return RegulatorCards(d, cards);
    case KEY_KOM:
        return CompressorCards(d, cards);
    case KEY_VEN:
        return ValveCards(d, cards);
    case KEY_GEO:
        return HeightCards(d, cards);
    case KEY_NPV:
        return NormProfileCards(d, cards);
    case KEY_QFK:
        return FlowFunctionCards(d, cards);
    case KEY_PFK:
        return PressureFunctionCards(d, cards);
    case KEY_QPR:
        return HourlyProfileCards(d, cards);
    case KEY_QPV:
        return QuantityCards(d, cards);
    case KEY_REM:
        return RemarkCards(d, cards);
    case KEY_NET:
        return NetworkCards(d, cards);
    case KEY_GAD:
        return GasCards(d, cards);
    case KEY_RED:
        return CalculationCards(d, cards);
    case KEY_PVL:
        return NodeListCards(d, cards);
    case KEY_RKV:
        return RegulatorListCards(d, cards);
    case KEY_QVL:
        return PipeListCards(d, cards);
    case KEY_CON:
        return ContinuationCards(d, cards);
    case KEY_ICO:
    case KEY_ANF:
        return InitialStateCards(d, cards);
    case KEY_SIM:
        return SimulationCards(d, cards);
    default:
        WriteNotImplemented(d);
        return true;
    }
}

// Reads key cards until one starts a block; false at the end of the file.
bool ReadKeyCard(MrxData& d, MrxCardFile& cards)
{
    std::string card;
    while (d.IBA == 0) {
        if (!cards.Next(card))
            return false;
        ++d.NKARTE;
        d.BANAME = Word(std::string_view(card).substr(0, 4));
        MrxWrite(d, d.KANBIL, kEchoLine, A4(d.BANAME));
        MrxWrite(d, d.KANLOG, kEchoLine, A4(d.BANAME));
        if (d.BANAME == d.BLANK)
            continue;
        d.IBA = LISUCH(d.BATAB, d.BANAME, 1, MRX_KEY_COUNT);
        if (d.IBA == KEY_REM) {
            d.IBA = 0;
        } else if (d.IBA == 0) {
            WriteUnknown(d);
        } else {
            CheckOrder(d);
        }
    }
    return true;
}

} // namespace

MrxNext CardLoop(MrxData& d, MrxCardFile& cards)
{
    for (;;) {
        if (d.IBA != 0) {
            // A handler met this key card in place of its closing blank card.
            if (d.IBA != KEY_END)
                WriteMissingBlank(d);
        } else if (!ReadKeyCard(d, cards)) {
            CardFileEnded(d);
            return MrxNext::CommonEnd;
        }
        ++d.NBAZAE[d.IBA];
        if (d.IBA == KEY_END)
            return MrxNext::ProgramEnd;
        if (d.IBA == KEY_NEL) {
            bool restart = false;
            if (!NewCaseCards(d, cards, restart))
                return MrxNext::CommonEnd;
            if (restart)
                return MrxNext::Defaults;
            continue;
        }
        if (!RunBlock(d, cards))
            return MrxNext::CommonEnd;
    }
}
