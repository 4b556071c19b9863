// Transient gas simulation: gas data cards /GAD and calculation data cards
// /RED. Each card is a four-character key and one value with four implied
// decimals; a known key replaces one setting, an unknown key is warned and
// ignored. The gas data refuse values that would leave the gas constant
// undefined, and keep the earlier value then.
#include "zlxmrx/MrxBlocks.h"

#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"
#include "zlxmrx/MrxTimes.h"

#include <cmath>

namespace {

constexpr const char* kGasValue = "(4X,G15.4)";
constexpr const char* kCalcValue = "(4X,F15.4)";
constexpr const char* kEchoLine = "(1X,A4,G12.5)";
constexpr const char* kUnknownLine =
    "(/,1X,4A4,4X,'DATENEINGABE',3X,'KENNUNG ',A4,' UNBEKANNT * DATENKARTE IGNORIERT',20X,2A4,"
    "2X,A4,4X,2A4,2X,I4)";
constexpr const char* kNoEffectLine =
    "(/,1X,4A4,4X,'DATENEINGABE',3X,'KENNUNG ',A4,' OHNE WIRKUNG * DATENKARTE IGNORIERT',17X,"
    "2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kRefusedLine =
    "(/,1X,4A4,4X,'DATENEINGABE',3X,'KENNUNG ',A4,' WERT UNZULAESSIG * DATENKARTE IGNORIERT',"
    "13X,2A4,2X,A4,4X,2A4,2X,I4)";

constexpr int32_t GAS_KEYS = 13;
constexpr int32_t CALC_KEYS = 18;

template <class... Values>
void LogLine(MrxData& d, const MrxMarks& m, const char* format, const Values&... values)
{
    MrxWrite(d, d.KANLOG, format, m.m1, m.m2, m.m3, m.m4, values..., m.betr1, m.betr2,
             A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
}

// The option value of a card: the value plus 0.1, truncated toward zero.
int32_t Option(float value)
{
    return static_cast<int32_t>(std::trunc(value + 0.1f));
}

// True when density and temperature give a positive, finite gas constant.
bool GasConstantDefined(float density, float temperature)
{
    return density > 0.0f && temperature > 0.0f && std::isfinite(RT_NORM / density * temperature);
}

// Stores a gas setting unless the value is refused; false when refused.
bool StoreGas(MrxData& d, int32_t key, float value)
{
    switch (key) {
    case 1:
        if (!GasConstantDefined(value, d.TEMP))
            return false;
        d.RHON = value;
        return true;
    case 2:
        if (value == 0.0f)
            return false;
        d.AKOM = value;
        return true;
    case 3: d.BKOM = value * BKOM_FACTOR; return true;
    case 4:
        if (!GasConstantDefined(d.RHON, value + CELSIUS_TO_K))
            return false;
        d.TEMP = value + CELSIUS_TO_K;
        return true;
    case 5: d.PATM = value * BAR_TO_PA; return true;
    case 6: d.KLAM = Option(value); return true;
    case 7: d.KNPV = Option(value); return true;
    case 8: d.ETA = value * ETA_FACTOR; return true;
    case 9: d.CALO = value; return true;
    case 11: d.C2 = value; return true;
    case 12: d.N2 = value; return true;
    case 13: d.KFAK = Option(value); return true;
    default: return true;
    }
}

void GasCard(MrxData& d, const Word& key, float value)
{
    const int32_t k = LISUCH(d.GADTAB, key, 1, GAS_KEYS);
    if (k == 0) {
        LogLine(d, WarningMarks(d), kUnknownLine, A4(key));
    } else if (k == 10) {
        LogLine(d, WarningMarks(d), kNoEffectLine, A4(key));
    } else if (!StoreGas(d, k, value)) {
        LogLine(d, ErrorMarks(d), kRefusedLine, A4(key));
        ++d.NFEHL;
    }
}

void CalcCard(MrxData& d, const Word& key, float value)
{
    const int32_t k = LISUCH(d.REDTAB, key, 1, CALC_KEYS);
    const float seconds = RZEITB(value);
    switch (k) {
    case 0: LogLine(d, WarningMarks(d), kUnknownLine, A4(key)); break;
    case 1: d.TEND = seconds; break;
    case 2: d.DELX = value; break;
    case 3: d.DELT = seconds; break;
    case 4: d.DTMI = seconds; break;
    case 5: d.ZEPS = value * BAR_TO_PA; break;
    case 6: d.ITER = Option(value); break;
    case 7: d.PIVO = Option(value); break;
    case 8: d.MYBE = value; break;
    case 9: d.MYKO = value; break;
    case 10: d.MYNE = value == 0.0f ? 1.0f : value; break;
    case 11: d.TANF = seconds; break;
    case 14: d.KANF = static_cast<int32_t>(std::trunc(value)); break;
    case 18: d.DREP = value; break;
    default: break;   // accepted without effect
    }
}

// Reads the cards of a key-and-value block until its blank card or a key
// card; `atBlank` runs at the blank card, `store` for every data card.
template <class AtBlank, class Store>
bool ValueCards(MrxData& d, MrxCardFile& cards, const char* format, AtBlank atBlank, Store store)
{
    std::string card;
    for (;;) {
        if (!ReadBlockCard(d, cards, card))
            return false;
        if (d.KBLOCK == KEY_RED)
            d.IREDFL = 1;
        const Word key = CardWord(card, 0);
        if (key == d.BLANK) {
            atBlank();
            return true;
        }
        float value = 0;
        if (const int status = MrxReadFields(card, format, "%f", &value)) {
            CardFieldError(d, status);
            return false;
        }
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kEchoLine, A4(key), value);
        if (const int32_t block = CardKey(d, key)) {
            d.IBA = block;
            ++d.NFEHL;
            return true;
        }
        store(key, value);
    }
}

} // namespace

bool GasCards(MrxData& d, MrxCardFile& cards)
{
    d.IBA = 0;
    d.KBLOCK = KEY_GAD;
    return ValueCards(
        d, cards, kGasValue, [&d] { d.RTGAS = RT_NORM / d.RHON * d.TEMP; },
        [&d](const Word& key, float value) { GasCard(d, key, value); });
}

bool CalculationCards(MrxData& d, MrxCardFile& cards)
{
    d.IBA = 0;
    d.KBLOCK = KEY_RED;
    return ValueCards(
        d, cards, kCalcValue, [] {},
        [&d](const Word& key, float value) { CalcCard(d, key, value); });
}
