// The element-data report: columns, row selection and the cells of a row.
#include "qzv32/shell/QZVQR_Data01.h"

#include "qzv32/model/Bm_class.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"

namespace {

struct DatenSpalte {
    const char* zelle;
    const char* kopf;
    double left, width;
};

constexpr DatenSpalte kSpalten[] = {
    {"QRLName", "Betriebsmittelname", 0, 32}, {"QRLKA", "Knoten A", 32, 20},
    {"QRLKB", "Knoten B", 52, 20},            {"QRLKennz", "Kennz. in Bib.", 72, 30},
    {"QRLTyp", "Typ", 102, 10},               {"QRLSKA", "SKA", 112, 8},
    {"QRLSKB", "SKB", 120, 8},                {"QRLUKA", "UKA", 128, 14},
    {"QRLUKB", "UKB", 142, 14},               {"QRLinB", "In Berechnung einbezogen: *", 156, 14}};

} // namespace

std::array<std::string, 10> DatenZellen(std::string_view zeile)
{
    std::array<std::string, 40> woerter;
    int32_t anzahl = 0;
    WoerterZerlegen(zeile, woerter, anzahl);
    std::array<std::string, 10> zellen;
    if (anzahl < 4) {
        zellen.fill("...");
        return zellen;
    }
    for (size_t i = 0; i < 9 && int32_t(i) < anzahl; ++i)
        zellen[i] = woerter[i];
    if (anzahl == 10)
        zellen[9] = woerter[9];
    return zellen;
}

TQR_Data01::TQR_Data01()
{
    Bericht("Data_01", 10, 10, 30, 10);
    ColumnHeader.Height = 10;
    ColumnHeader.Add(forms::Beschriftung("QRLSchalter", "Schalter", 112, 16));
    ColumnHeader.Add(forms::Beschriftung("QRLNetznennspannung", "Netznennspannung", 128, 28));
    for (const DatenSpalte& s : kSpalten) {
        ColumnHeader.Add(forms::Beschriftung(std::string(s.zelle) + "Kopf", s.kopf, s.left,
                                             s.width, 4.5));
        Detail.Add(forms::Beschriftung(s.zelle, "", s.left, s.width));
    }
    Detail.Height = 4.5;
}

void TQR_Data01::QuickRepBeforePrint()
{
    TQuickReportQZV32::QuickRepBeforePrint();
    Title.Label("QRLAusgabeShort").Caption = "Ausgabe der Netzstruktur";
    mImBericht.assign(size_t(PlanListe.Count()), false);
    PlanListe.AusgabeIndex = PlanListe.Count();
    for (int32_t i = PlanListe.Count() - 1; i >= 0; --i) {
        const uint8_t art = PlanListe.GetBM(i)->Rec.Typ();
        mImBericht[size_t(i)] = art <= 31 && (PlanListe.AusgabeArten >> art & 1u);
        if (mImBericht[size_t(i)])
            PlanListe.AusgabeIndex = i;
    }
}

bool TQR_Data01::QuickRepNeedData()
{
    const int32_t n = std::min(PlanListe.Count(), int32_t(mImBericht.size()));
    if (PlanListe.AusgabeIndex >= n)
        return false;
    std::string zeile;
    PlanListe.GetBM(PlanListe.AusgabeIndex)->ListenZeile(zeile);
    const auto zellen = DatenZellen(zeile);
    for (size_t i = 0; i < zellen.size(); ++i)
        Detail.Label(kSpalten[i].zelle).Caption = zellen[i];
    do
        ++PlanListe.AusgabeIndex;
    while (PlanListe.AusgabeIndex < n && !mImBericht[size_t(PlanListe.AusgabeIndex)]);
    return true;
}
