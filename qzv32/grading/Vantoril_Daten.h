// The program-wide data of the distance-protection grading: the strand of
// up to four lines in grading order plus one memory line, each with the
// relays at its two ends; the strand's settings and active calculation
// rule; the built-in rules of the ten grading patterns; the station marks
// of the grading plan; and the display settings and choice lists of the
// grading dialog. One strand at a time; the dialog, the grading plan, the
// strand file and the reports all work on these globals.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One relay: zone reaches (ohm, primary), grading times (s), current and
// voltage transformers and their overall ratios, arc resistance, the
// directions of t4 and t5 (0 forward, 1 backward, 2 undirected) and the
// choices of the dialog.
struct TStaffelRelais {
    long double R1 = 0, R2 = 0, R3 = 0, X1 = 0, X2 = 0, X3 = 0, Z1 = 0, Z2 = 0, Z3 = 0;
    long double T1 = 0, T2 = 0, T3 = 0, T4 = 0, T5 = 0;
    long double IWPrim = 0, IWSek = 0, UWPrim = 0, UWSek = 0;
    long double Ue = 0;  // (UWPrim / UWSek) / (IWPrim / IWSek): primary / secondary impedance
    long double Ue1A = 0; // the same for a secondary current of 1 A
    long double Z1sek = 0, Z2sek = 0, Z3sek = 0;
    long double RLi = 0; // arc resistance, ohm
    int32_t RiT5 = 0, RiT4 = 0, Variante = 0, RelaisTyp = 0, IWandlerIndex = 0, UWandlerIndex = 0;
    bool MitRL = false; // the arc resistance enters the secondary R values
    std::string FreierWandler; // the free current transformer: "primary\secondary"
};

// One line of the strand from station A to station B. Status: 0 no line,
// 1 taken from the plan with |Z| below 1 ohm, 2 real line, 3 combined line
// with |Z| below 1 ohm, 4 fictive line.
struct TStaffelLeitung {
    std::string KPA, KPB, NameLTG, NameBib; // at most 16 characters each
    std::string AUS;                        // display name
    uint8_t Status = 0;
    int32_t Anz = 0;
    float linkm = 0, RL = 0, XL = 0, RBib = 0, XBib = 0, RA = 0, XA = 0, RB = 0, XB = 0;
    float WEA = 1.0f; // position of a customer installation along the line, p.u.; 1 none
    bool BerechnenA = false, BerechnenB = false;
    TStaffelRelais RelaisA, RelaisB;
};

// A calculation rule: FnEzk is factor k of zone z of the relay at end E of
// line n; the six flags say which relays are calculated.
struct TRechenvorschrift {
    float F1A11 = 0, F1A21 = 0, F1A22 = 0, F1A31 = 0, F1A32 = 0, F1A33 = 0, F2A11 = 0, F2A21 = 0,
          F2A22 = 0, F2A31 = 0, F2A32 = 0, F3A11 = 0, F3A21 = 0, F3A31 = 0, F1B11 = 0, F1B21 = 0,
          F1B31 = 0, F2B11 = 0, F2B21 = 0, F2B22 = 0, F2B31 = 0, F2B32 = 0, F3B11 = 0, F3B21 = 0,
          F3B22 = 0, F3B31 = 0, F3B32 = 0, F3B33 = 0;
    bool BerR1A = false, BerR2A = false, BerR3A = false, BerR1B = false, BerR2B = false,
         BerR3B = false;

    static constexpr int kFaktoren = 28;
    // The factors in their order and the names of their edits.
    float& Faktor(int i);
    float Faktor(int i) const { return const_cast<TRechenvorschrift&>(*this).Faktor(i); }
    static const char* FaktorName(int i);
    // The flags of relays 1A, 2A, 3A, 1B, 2B, 3B.
    bool& Berechnen(int i);
};

// The strand's settings. Staffelrichtung: 0 A to B, 1 B to A, 2 both.
struct TStaffelStrang {
    std::string MusterName;
    float IeinA = 0, EinstellwertIr = 0, Datum = 0, Zeit = 0, BerechnetAm = 0;
    int32_t Musterindex = 0, Wandler = 0, SchutzVersion = 0, Staffelrichtung = 0;
    std::string Bearbeiter;
    TRechenvorschrift Rechenvorschrift, RechenvorschriftKA;
};

// A station mark of the grading plan at impedance distance Z from the start.
struct TStationsmarke {
    bool Gueltig = false;
    float Z = 0;
    std::string Station, Leitung; // at most 15 characters each
};

inline constexpr int32_t kSchutzVersion = 2005000;
inline constexpr float kStandardDatum = 38353.0f; // 1 January 2005 in the date-time count

extern TStaffelLeitung Ltg1, Ltg2, Ltg3, Ltg4, Ltg5;
extern TStaffelStrang Strang;
// Entry 0 serves patterns 0 and 1, entry n - 1 pattern n (2..9).
extern const std::array<TRechenvorschrift, 9> StandardRechenvorschrift;
// Rows 1 to 3 (index 0 to 2) of five entries: stations with their line,
// customer installations, stations without line names.
extern std::array<std::array<TStationsmarke, 5>, 3> Stationsmarken;

extern std::string ZahlMaske, ProzentFormat, StrangDateiName, UebergabeDatei;
extern bool Berechnet, ZwischenergebnisseAnzeigen;
extern std::array<std::string, 8> InfoText;
extern std::array<float, 4> UWandlerPrimKV, UWandlerSekKV;
extern int32_t FaktorR1KZ4a;
extern float EinstellblattSeitenverhaeltnis;
extern const std::string RelaisTypen, StromwandlerTypen, SpannungswandlerTypen;

// Line n (1..5) of the strand.
TStaffelLeitung& Leitung(int n);

void LeitungInit(TStaffelLeitung& Ltg);
void StrangInit(TStaffelStrang& S);

// Conversions with a default: the text as a number with "." as decimal
// separator, else the default; they never fail.
int32_t TextZuGanzzahl(std::string_view Text, int32_t Default);
float TextZuSingle(std::string_view Text, long double Default);

// A number by a format mask of the forms "#0.00", "#000" or "##0.000":
// the digits after the point as many as the mask's, at least as many
// before it as the mask has zeros there.
std::string FormatFloat(std::string_view Maske, long double Wert);
// The mask of R, X and Z by the number of decimals chosen in the presets:
// 0 four, 1 three, others two.
std::string ZahlMaskeVon(int32_t Nachkomma);
