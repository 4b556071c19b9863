// The load flow's result file: a header, the network balance, the node
// table and the branch tables of powers and currents. In the balance mode
// of the batch run its line structure is what the main program reads back:
// 23 lines of header, balance and an empty line, the node section, then
// after one empty line each the branch powers and the branch currents.
#include "qzv32/calc/ListePower.h"

#include "platform/os/NumberFormat.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Text_Lib.h"

namespace {

constexpr const char* kCrLf = "\r\n";

std::string Kopf(uint8_t nr)
{
    std::string t;
    KopfText(nr, t);
    return t;
}

std::string Dialog(uint8_t nr)
{
    std::string t;
    DialogText(nr, t);
    return t;
}

std::string Rechts15(const std::string& t)
{
    return t.size() < 15 ? std::string(15 - t.size(), ' ') + t : t;
}

std::string Verfahren()
{
    switch (VerfahrenPower) {
    case 1: return "NEWTON-RAPHSON";
    case 2: return "GAUSS-SEIDEL";
    default: return "Direkte L\xF6sung (Z-Bus)";
    }
}

void Kopfzeilen(std::string& d)
{
    const bool batch = GlobalDaten.BatchModus != 0;
    const TGS_Power& s = *PowerSpeicher;
    d += Kopf(5) + kCrLf;
    d += Kopf(2) + ", " + Kopf(3) + DatumZeit() + kCrLf;
    d += Kopf(0) + (batch ? Austauschdatei.string() : Programmeinstellungen.NetzDatei) + kCrLf;
    d += Kopf(1) + (batch ? std::string(" ") : GlobalDaten.BibPfad) + kCrLf;
    d += Kopf(6) + std::to_string(s.NPower) + ",  " + Kopf(7) + std::to_string(s.MPower) + kCrLf;
    d += Dialog(20) + Verfahren() + ", " + Dialog(21) + s.IterationsText + kCrLf;
}

void Bilanz(std::string& d)
{
    const TGS_Power& s = *PowerSpeicher;
    long double pe = 0, pa = 0, qe = 0, qa = 0;
    for (int32_t k = 1; k <= s.NPower; ++k) {
        const TKomplex& sk = s.Sk1Power.at(size_t(k));
        if (sk.re < 0)
            pe -= sk.re; // infeed
        else
            pa += sk.re;
        if (sk.im < 0)
            qe -= sk.im;
        else
            qa += sk.im;
    }
    const TKomplex& slack = s.Sk1Power.at(size_t(s.SlackKnoten()));
    const int32_t stunden = PowerOptionen.Jahresverluststunden;
    auto zeile = [&](uint8_t nr, long double x) {
        d += Kopf(nr) + os::FormatC("%10.4f", double(x)) + kCrLf;
    };
    d += kCrLf + Kopf(33) + kCrLf + kCrLf + Kopf(34) + kCrLf;
    zeile(36, pe);
    zeile(38, -slack.re);
    zeile(39, pa);
    zeile(40, pe - pa);
    d += Kopf(44) + os::FormatC("%10d", stunden) + kCrLf;
    zeile(45, (pe - pa) * stunden);
    d += kCrLf + Kopf(35) + kCrLf;
    zeile(37, qe);
    zeile(43, -slack.im);
    zeile(41, qa);
    zeile(42, qe - qa);
}

} // namespace

void TListePower::KopfBilanzAusgeben(std::string& datei)
{
    const auto& o = PowerOptionen;
    if (o.KopfAusgeben)
        Kopfzeilen(datei);
    if (o.LastflussBilanz)
        Bilanz(datei);
    if (o.KnotenErgebnisse)
        datei += Kopf(46) + kCrLf + Rechts15(Kopf(16))
            + (o.AusgabevarianteKnoten == 2
                   ? "    Un/kV     U/kV  U/Un/\xB1% Delta/grd    P/MW   Q/MVar    S/MVA"
                   : "    Un/kV     U/kV     U/Un Delta/grd    P/MW   Q/MVar    S/MVA")
            + kCrLf;
    if (o.ZweigErgebnisse)
        datei += (o.AusgabevarianteZweige == 2 ? Kopf(48) : Kopf(47)) + kCrLf + Rechts15(Kopf(17))
            + (o.AusgabevarianteZweige == 2
                   ? " Typ   Iw12/kA  Ib12/kA   I12/kA  Iw21/kA  Ib21/kA   I21/kA  IOS/Id"
                   : " Typ    P12/MW Q12/MVar   P21/MW Q21/MVar    PZ/MW  QZ/MVar   UKA/kV  UKB/kV")
            + kCrLf;
}

void TListePower::PowerAusgeben(std::string& datei)
{
    MeldungAusgeben("TListePower.PowerAusgeben", kMeldungInfo, 0, 0, 1, "");
    for (auto& m : mModelle) {
        m->BM->ErgebnisFarbe = 0;
        m->ErgebnisAusgeben(datei);
    }
    MeldungAusgeben("TListePower.PowerAusgeben", kMeldungInfo, 0, 0, 2, "");
}

std::string TListePower::ErgebnisText()
{
    auto& o = PowerOptionen;
    std::string d;
    if (o.LastflussBilanz) {
        o.KnotenErgebnisse = o.ZweigErgebnisse = false;
        KopfBilanzAusgeben(d);
        d += kCrLf;
        o.KopfAusgeben = false;
        o.KnotenErgebnisse = true;
        o.LastflussBilanz = false;
        KopfBilanzAusgeben(d);
        PowerAusgeben(d);
        d += kCrLf;
        o.KnotenErgebnisse = false;
        o.ZweigErgebnisse = true;
        for (int32_t variante : {1, 2}) {
            o.AusgabevarianteZweige = variante;
            KopfBilanzAusgeben(d);
            PowerAusgeben(d);
            d += kCrLf;
        }
        o.KopfAusgeben = true;
        o.LastflussBilanz = true;
        o.ZweigErgebnisse = false;
        o.KnotenErgebnisse = false;
    } else {
        KopfBilanzAusgeben(d);
        PowerAusgeben(d);
    }
    return d + kCrLf + Kopf(50) + kCrLf;
}

std::string TListePower::KopfAllein()
{
    std::string d;
    Kopfzeilen(d);
    return d;
}
