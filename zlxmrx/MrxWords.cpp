// Transient gas simulation: the fixed word tables (SVORBE).
#include "zlxmrx/MrxRoutines.h"

#include <algorithm>

namespace {

constexpr std::array<std::string_view, MRX_KEY_COUNT> kKeys{
    "/KNO", "/ROR", "/REG", "/KOM", "/VEN", "***6", "/GEO", "***8", "***9", "/REM",
    "/GAD", "/RED", "/NPV", "/QFK", "/QPR", "/QPV", "/PFK", "**18", "**19", "**20",
    "/NET", "/PGR", "/SPA", "/QEA", "/PVL", "/RKV", "/QVL", "**28", "**29", "**30",
    "**31", "**32", "/ICO", "/SIM", "/ANF", "**36", "/IPR", "/NEL", "/CON", "/END"};
constexpr std::array<std::string_view, 15> kElements{
    "KNOT", "EN  ", "ROHR", "    ", "REGL", "ER  ", "KOMP", "RES.",
    "VENT", "IL  ", "EINS", "PEIS", "PROF", "IL  ", "NORM"};
constexpr std::array<std::string_view, 12> kCodes{
    "    ", "P   ", "X   ", "Q   ", "S   ", "V   ", "G   ", "O   ", "0   ", "Z   ", "    ", "    "};
constexpr std::array<std::string_view, 6> kLists{"INT ", "R   ", "K   ", "V   ", "S   ", "A   "};
constexpr std::array<std::string_view, 11> kMarks{
    "****", "*FEH", "LER*", "****", "*WAR", "NUNG", "****", "BETR", "-ART", "DA-K", "ARTE"};
constexpr std::array<std::string_view, 13> kGas{
    "RHON", "AKOM", "BKOM", "TEMP", "PATM", "KLAM", "KNPV", "ETA ", "CALO", "H2  ", "C2  ", "N2  ", "KFAK"};
constexpr std::array<std::string_view, 18> kCalc{
    "TEND", "DELX", "DELT", "DTMI", "ZEPS", "ITER", "PIVO", "MYBE", "MYKO",
    "MYNE", "TANF", "DTAU", "ZEPS", "KANF", "IPRI", "VERS", "LMIN", "DREP"};
constexpr std::array<std::string_view, 11> kStates{
    "EIN ", " AUS", "OFFE", "N   ", "  ZU", "PH  ", "PV  ", "DP  ", "QN  ", "QE  ", " -- "};

// Copies the words into table(1..n).
template <size_t N, size_t M>
void Fill(std::array<Word, M>& table, const std::array<std::string_view, N>& words)
{
    static_assert(M == N + 1);
    std::copy(words.begin(), words.end(), table.begin() + 1);
}

} // namespace

void SVORBE(MrxData& d, Word& blank, Word& plus, Word& minus)
{
    Fill(d.BATAB, kKeys);
    Fill(d.ELTXT, kElements);
    Fill(d.KNKENN, kCodes);
    Fill(d.ELKENN, kLists);
    Fill(d.MELDW, kMarks);
    d.ZIFF1 = Word("1");
    d.ZIFF2 = Word("2");
    Fill(d.GADTAB, kGas);
    Fill(d.REDTAB, kCalc);
    Fill(d.ZUSTW, kStates);
    blank = Word();
    plus = Word("+");
    minus = Word("-");
}
