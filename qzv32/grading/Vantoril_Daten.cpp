// The grading data, the built-in calculation rules, the resets of a line
// and of the strand, and the number conversions and masks of the dialog.
#include "qzv32/grading/Vantoril_Daten.h"

#include "platform/os/NumberFormat.h"
#include "qzv32/model/Text_Lib.h"
#include "qzv32/shell/Optionen.h"

#include <cmath>
#include <stdexcept>

TStaffelLeitung Ltg1, Ltg2, Ltg3, Ltg4, Ltg5;
TStaffelStrang Strang;
std::array<std::array<TStationsmarke, 5>, 3> Stationsmarken;

std::string ZahlMaske = "#0.00", ProzentFormat = "#000", StrangDateiName, UebergabeDatei;
bool Berechnet = false, ZwischenergebnisseAnzeigen = false;
std::array<std::string, 8> InfoText;
std::array<float, 4> UWandlerPrimKV{20, 15, 10, 30}, UWandlerSekKV{0.1f, 0.1f, 0.1f, 0.1f};
int32_t FaktorR1KZ4a = 0;
float EinstellblattSeitenverhaeltnis = 0;
const std::string RelaisTypen =
    "\"SD 14\",\"SD 36\",7SA511,\"PD 531\",R1KZ4a(K),R1KZ4a(Z),P433,7SA611,P439";
const std::string StromwandlerTypen = "200|5,250|5,500|5,Frei";
const std::string SpannungswandlerTypen = "20|01,15|01,10|01,30|01";

// The factors of each entry in the order of TRechenvorschrift, then the
// flags of the relays 1A, 2A, 3A, 1B, 2B, 3B.
const std::array<TRechenvorschrift, 9> StandardRechenvorschrift{
    // entry 0
    TRechenvorschrift{0.90f, 0.85f, 0.90f, 0.85f, 0.85f, 0.90f, 0.90f,
                      0.85f, 0.90f, 0.85f, 1.20f, 0.90f, 1.20f, 1.20f,
                      0.90f, 1.20f, 1.20f, 0.90f, 0.85f, 0.90f, 0.85f,
                      1.20f, 0.90f, 0.85f, 0.90f, 0.85f, 0.85f, 0.90f,
                      true, true, true, true, true, true},
    // entry 1
    TRechenvorschrift{0.90f, 0.85f, 0.90f, 0.85f, 0.85f, 0.90f, 0.90f,
                      0.85f, 0.90f, 0.85f, 0.85f, 0.90f, 0.85f, 1.20f,
                      0.90f, 1.20f, 1.20f, 0.90f, 0.85f, 0.90f, 0.85f,
                      1.20f, 0.90f, 0.85f, 0.90f, 0.85f, 0.85f, 0.90f,
                      true, true, true, true, true, true},
    // entry 2
    TRechenvorschrift{0.90f, 0.85f, 0.90f, 0.85f, 0.85f, 0.90f, 0.90f,
                      0.85f, 1.00f, 0.85f, 1.00f, 0.90f, 1.20f, 1.20f,
                      0.90f, 1.20f, 1.20f, 0.90f, 0.85f, 0.90f, 0.85f,
                      1.20f, 0.90f, 0.85f, 0.90f, 0.85f, 0.85f, 0.90f,
                      true, true, false, true, true, false},
    // entry 3
    TRechenvorschrift{0.90f, 0.85f, 0.90f, 0.85f, 0.85f, 1.00f, 0.90f,
                      0.85f, 1.00f, 1.20f, 1.00f, 0.90f, 1.20f, 1.20f,
                      0.90f, 1.20f, 1.20f, 0.90f, 0.85f, 0.90f, 0.85f,
                      1.20f, 0.90f, 0.85f, 0.90f, 0.85f, 0.85f, 0.90f,
                      true, true, false, true, true, false},
    // entry 4
    TRechenvorschrift{0.90f, 0.85f, 1.00f, 0.85f, 1.00f, 1.00f, 0.90f,
                      0.85f, 0.90f, 0.85f, 1.20f, 0.90f, 1.20f, 1.20f,
                      0.90f, 1.20f, 1.20f, 0.90f, 0.85f, 0.90f, 0.85f,
                      1.20f, 0.90f, 0.85f, 0.90f, 0.85f, 0.85f, 0.90f,
                      true, false, false, true, false, false},
    // entry 5
    TRechenvorschrift{0.90f, 0.85f, 1.00f, 0.85f, 1.00f, 1.20f, 0.90f,
                      0.85f, 0.90f, 0.85f, 1.20f, 0.90f, 1.20f, 1.20f,
                      0.90f, 1.20f, 1.20f, 0.90f, 0.85f, 0.90f, 0.85f,
                      1.20f, 0.90f, 0.85f, 1.00f, 0.85f, 1.00f, 0.90f,
                      true, false, true, true, false, true},
    // entry 6
    TRechenvorschrift{0.90f, 0.85f, 0.90f, 0.85f, 1.20f, 0.0f, 0.90f,
                      1.20f, 0.0f, 1.20f, 0.0f, 0.90f, 1.20f, 1.20f,
                      0.90f, 1.20f, 1.20f, 0.90f, 0.85f, 0.90f, 0.85f,
                      1.20f, 0.90f, 0.85f, 0.90f, 0.85f, 0.85f, 0.90f,
                      true, true, false, true, true, false},
    // entry 7
    TRechenvorschrift{0.90f, 0.85f, 1.00f, 1.20f, 1.00f, 0.0f, 0.90f,
                      0.85f, 0.90f, 0.85f, 1.20f, 0.90f, 1.20f, 1.20f,
                      0.90f, 1.20f, 1.20f, 0.90f, 0.85f, 0.90f, 0.85f,
                      1.20f, 0.90f, 0.85f, 0.90f, 0.85f, 0.85f, 0.90f,
                      true, false, false, true, false, false},
    // entry 8
    TRechenvorschrift{0.90f, 1.20f, 0.90f, 1.20f, 0.85f, 0.90f, 0.90f,
                      0.85f, 0.90f, 0.85f, 1.20f, 0.90f, 1.20f, 1.20f,
                      0.90f, 1.20f, 1.20f, 0.90f, 0.85f, 0.90f, 0.85f,
                      1.20f, 0.90f, 0.85f, 0.90f, 0.85f, 0.85f, 0.90f,
                      true, false, false, true, false, false},
};

namespace {

constexpr const char* kFaktorNamen[TRechenvorschrift::kFaktoren] = {
    "F1A11", "F1A21", "F1A22", "F1A31", "F1A32", "F1A33", "F2A11", "F2A21", "F2A22", "F2A31",
    "F2A32", "F3A11", "F3A21", "F3A31", "F1B11", "F1B21", "F1B31", "F2B11", "F2B21", "F2B22",
    "F2B31", "F2B32", "F3B11", "F3B21", "F3B22", "F3B31", "F3B32", "F3B33"};

} // namespace

float& TRechenvorschrift::Faktor(int i)
{
    float* const f[kFaktoren] = {&F1A11, &F1A21, &F1A22, &F1A31, &F1A32, &F1A33, &F2A11,
                                 &F2A21, &F2A22, &F2A31, &F2A32, &F3A11, &F3A21, &F3A31,
                                 &F1B11, &F1B21, &F1B31, &F2B11, &F2B21, &F2B22, &F2B31,
                                 &F2B32, &F3B11, &F3B21, &F3B22, &F3B31, &F3B32, &F3B33};
    return *f[static_cast<size_t>(i)];
}

const char* TRechenvorschrift::FaktorName(int i)
{
    return kFaktorNamen[static_cast<size_t>(i)];
}

bool& TRechenvorschrift::Berechnen(int i)
{
    bool* const b[6] = {&BerR1A, &BerR2A, &BerR3A, &BerR1B, &BerR2B, &BerR3B};
    return *b[static_cast<size_t>(i)];
}

TStaffelLeitung& Leitung(int n)
{
    switch (n) {
    case 1: return Ltg1;
    case 2: return Ltg2;
    case 3: return Ltg3;
    case 4: return Ltg4;
    case 5: return Ltg5;
    default: throw std::out_of_range("strand line " + std::to_string(n));
    }
}

void LeitungInit(TStaffelLeitung& Ltg)
{
    Ltg = TStaffelLeitung{};
    TStaffelRelais& r = Ltg.RelaisA;
    const auto& t = Optionen.Staffelzeit;
    r.T1 = t[0] / 1000.0L;
    r.T2 = t[1] / 1000.0L;
    r.T3 = t[2] / 1000.0L;
    r.T4 = t[3] / 1000.0L;
    r.T5 = t[4] / 1000.0L;
    // The values of the choices 250/5 A and 20/0.1 kV whatever the indexes
    // say; the next transformer evaluation brings them into line.
    r.IWPrim = 250;
    r.IWSek = 5;
    r.UWPrim = 20;
    r.UWSek = 0.1L;
    r.Ue = 4.0L;
    r.Ue1A = 0.8L;
    r.RLi = 2.0L;
    r.RiT5 = 2;
    r.RiT4 = 0;
    r.Variante = 1;
    r.RelaisTyp = Optionen.StandardRelais;
    r.IWandlerIndex = Optionen.StandardStromWandler;
    r.UWandlerIndex = Optionen.StandardSpannWandler;
    r.FreierWandler = " 600\\5 ";
    Ltg.RelaisB = r;
}

void StrangInit(TStaffelStrang& S)
{
    S.MusterName = "?";
    S.Musterindex = 1;
    S.Staffelrichtung = 2;
    S.IeinA = 0;
    S.Wandler = 0;
    S.Datum = S.BerechnetAm = kStandardDatum;
    S.Zeit = 0;
    S.SchutzVersion = kSchutzVersion;
    S.Bearbeiter = "?";
    StrangDateiName = "???";
}

int32_t TextZuGanzzahl(std::string_view Text, int32_t Default)
{
    return TextZuIntDef(Text, Default);
}

float TextZuSingle(std::string_view Text, long double Default)
{
    try {
        return TextZuSingleDef(Text, static_cast<float>(Default));
    } catch (const std::exception&) {
        return static_cast<float>(Default);
    }
}

std::string FormatFloat(std::string_view Maske, long double Wert)
{
    const size_t punkt = Maske.find('.');
    const std::string_view vorne = Maske.substr(0, punkt);
    const int stellen = punkt == std::string_view::npos ? 0 : int(Maske.size() - punkt - 1);
    int nullen = 0;
    for (char c : vorne)
        nullen += c == '0';
    std::string text = os::FormatNumberC(static_cast<double>(Wert), stellen);
    const bool negativ = !text.empty() && text[0] == '-';
    if (negativ)
        text.erase(0, 1);
    const size_t ganz = std::min(text.find('.'), text.size());
    if (int(ganz) < nullen)
        text.insert(0, size_t(nullen) - ganz, '0');
    if (ganz == 1 && text[0] == '0' && nullen == 0)
        text.erase(0, 1); // "#.00" leaves no zero before the point
    return negativ ? "-" + text : text;
}

std::string ZahlMaskeVon(int32_t Nachkomma)
{
    return Nachkomma == 0 ? "#0.0000" : Nachkomma == 1 ? "#0.000" : "#0.00";
}
