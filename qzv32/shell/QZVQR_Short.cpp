// The short-circuit report forms: headings, row selection and cells.
#include "qzv32/shell/QZVQR_Short.h"

#include "platform/os/Dirs.h"
#include "platform/os/TempFile.h"

#include "qzv32/calc/BM_Short.h"
#include "qzv32/calc/GS_Short.h"
#include "qzv32/calc/ListeShort.h"
#include "qzv32/calc/MathLib.h"
#include "qzv32/calc/ShortOptionen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Text_Lib.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kZeile = 4.5; // mm per header line
constexpr uint32_t kSammelschienen = 1u << Art::KTN;
constexpr uint32_t kZweige = (1u << Art::TRA) | (1u << Art::LTG);

std::string Kopf(int nr)
{
    std::string text;
    KopfText(uint8_t(nr), text);
    return text;
}

std::string Fest(const char* format, double x)
{
    char text[64];
    std::snprintf(text, sizeof text, format, x);
    return text;
}

std::string BerichtName(const TBMShort& m)
{
    return Programmeinstellungen.KPstattNamen ? m.BM->Rec.KA() : m.BM->Rec.Name();
}

double Un(const TBMShort& m)
{
    return m.BM->KnotenUnA;
}

const TKtnSho* FehlerElement()
{
    if (!ShortListe || FehlerElementIndex < 0 || FehlerElementIndex >= ShortListe->Count())
        return nullptr;
    return dynamic_cast<const TKtnSho*>(ShortListe->GetBMShort(FehlerElementIndex));
}

// Every busbar with the results of a fault at itself.
class TQR_Short01 : public TQRShort {
public:
    TQR_Short01() : TQRShort(1)
    {
        ZielUndStrom(0, ":");
        const double k = 3 * kZeile;
        Spalte("QRLName", "Fehlerstelle", 0, 32, k);
        Spalte("QRLUn", "Un/kV ", 32, 14, k);
        Spalte("QRLIk", "Ik\"/kA ", 46, 16, k);
        Spalte("QRLip", "ip/kA ", 62, 16, k);
        Spalte("QRLSk", "Sk\"/MVA", 78, 20, k);
        Spalte("QRLKappa", "Kappa", 98, 12, k);
        Spalte("QRLRX", "R/X", 110, 18, k);
        Spalte("QRLZk", "Zk/mOhm", 128, 22, k);
        Spalte("QRLc", "c", 150, 10, k);
        ColumnHeader.Label("QRLNameKopf").Name = "QRLFehlerort";
    }

protected:
    void QuickRepBeforePrint() override
    {
        TQRShort::QuickRepBeforePrint();
        const bool erde = FehlerShort <= 1;
        const char* kopf[2][2] = {{"R/X", erde ? "Zk0/mOhm" : "Zk/mOhm"},
                                  {erde ? "Rk0 " : "Rk ", erde ? "Xk0/mOhm" : "Xk/mOhm"}};
        const int v = ShortOptionen.AusgabeBericht01 == 1 ? 1 : 0;
        ColumnHeader.Label("QRLRXKopf").Caption = kopf[v][0];
        ColumnHeader.Label("QRLZkKopf").Caption = kopf[v][1];
        ZeilenWaehlen(kSammelschienen);
    }
    void ZeileFuellen(const TBMShort& m) override
    {
        Setzen("QRLName", BerichtName(m));
        Setzen("QRLUn", Fest("%6.2f", Un(m)));
        Setzen("QRLIk", Fest("%6.2f", m.Ik));
        Setzen("QRLip", Fest("%6.2f", m.ip));
        Setzen("QRLSk", Fest("%6.2f", m.Sk));
        Setzen("QRLKappa", Fest("%4.2f", m.Kappa));
        const bool erde = FehlerShort <= 1;
        if (ShortOptionen.AusgabeBericht01 == 1) {
            Setzen("QRLRX", erde ? " " : Fest("%8.2f", std::fabs(m.ZkRe) * 1000));
            Setzen("QRLZk", erde ? " " : Fest("%8.2f", std::fabs(m.ZkIm) * 1000));
        } else {
            Setzen("QRLRX", Fest("%4.2f", m.RX));
            Setzen("QRLZk", Fest("%8.2f", (erde ? m.Zk0 : double(KomplexBetrag(m.Zk1))) * 1000));
        }
        Setzen("QRLc", Fest("%4.2f", m.CShort));
    }
};

// The branch currents of a three-phase fault at one busbar.
class TQR_Short02 : public TQRShort {
public:
    TQR_Short02() : TQRShort(2)
    {
        ColumnHeader.Add(forms::Beschriftung("QRLAusgabe", "", 0, 170));
        ZielUndStrom(kZeile, ": ");
        Fehlerelement(3 * kZeile);
        const double t = 5 * kZeile;
        const auto rechts = forms::Ausrichtung::Rechts;
        ColumnHeader.Add(forms::Beschriftung("QRLTaKopf", " Ta / s ", 0, 20, t));
        ColumnHeader.Add(forms::Beschriftung("QRLTa", "", 20, 20, t, rechts));
        ColumnHeader.Add(
            forms::Beschriftung("QRLIthFehlerKopf", "ith / kA", 50, 20, t));
        ColumnHeader.Add(
            forms::Beschriftung("QRLIthFehler", "", 70, 22, t, rechts));
        const double k = 7 * kZeile;
        Spalte("QRLName", "Name", 0, 32, k);
        Spalte("QRLUn", "Un/kV", 32, 22, k);
        Spalte("QRLIk", "Ik\"/kA", 54, 22, k);
        Spalte("QRLip", "ip/kA", 76, 22, k);
        Spalte("QRLSk", "Sk\"/MVA", 98, 22, k);
        Spalte("QRLith", "ith/kA", 120, 22, k);
        Spalte("QRLIkId", "Ik\"/id", 142, 22, k);
    }

protected:
    void QuickRepBeforePrint() override
    {
        TQRShort::QuickRepBeforePrint();
        const auto& o = ShortOptionen;
        ColumnHeader.Label("QRLAusgabe").Caption = Kopf(19);
        ColumnHeader.Label("QRLTa").Caption = BerichtZahl(o.KurzschlussdauerTk);
        const TKtnSho* f = FehlerElement();
        ColumnHeader.Label("QRLIthFehler").Caption =
            f ? IthText(o.FaktorNIth, f->Kappa, o.KurzschlussdauerTk, f->Ik) : "....";
        ZeilenWaehlen(kZweige, [](const TBMShort& m) {
            const auto* z = dynamic_cast<const TZweigSho*>(&m);
            return z && z->IkL1 > NullSchwelleKurz;
        });
    }
    void ZeileFuellen(const TBMShort& m) override
    {
        const auto& z = dynamic_cast<const TZweigSho&>(m);
        const auto& o = ShortOptionen;
        Setzen("QRLName", m.BM->Rec.Name());
        Setzen("QRLUn", BerichtZahl(Un(m)));
        Setzen("QRLIk", BerichtZahl(z.IkL1));
        Setzen("QRLip", BerichtZahl(z.ipA));
        Setzen("QRLSk", BerichtZahl(z.SkA));
        Setzen("QRLith", IthText(o.FaktorNIth, z.KappaA, o.KurzschlussdauerTk, z.IkL1));
        Setzen("QRLIkId", z.IkId > 0 ? BerichtZahl(z.IkId) : "");
    }
};

// The busbar voltages of a three-phase fault at one busbar.
class TQR_Short03 : public TQRShort {
public:
    TQR_Short03() : TQRShort(3)
    {
        ColumnHeader.Add(forms::Beschriftung("QRLAusgabe", "", 0, 170));
        Fehlerelement(kZeile);
        const double k = 4 * kZeile;
        Spalte("QRLName", "Sammelschiene", 0, 32, k);
        Spalte("QRLUn", "Un/kV", 32, 22, k);
        Spalte("QRLUUn", "U/Un p.u.", 54, 22, k);
        Spalte("QRLU", "U/kV", 76, 22, k);
        Spalte("QRLFehlerstelle", "", 100, 30, k);
        Detail.Label("QRLFehlerstelle").Alignment = forms::Ausrichtung::Links;
    }

protected:
    void QuickRepBeforePrint() override
    {
        TQRShort::QuickRepBeforePrint();
        ColumnHeader.Label("QRLAusgabe").Caption = Kopf(15);
        ZeilenWaehlen(kSammelschienen);
    }
    void ZeileFuellen(const TBMShort& m) override
    {
        Setzen("QRLName", BerichtName(m));
        Setzen("QRLUn", BerichtZahl(Un(m)));
        Setzen("QRLUUn", BerichtZahl(m.UL1));
        Setzen("QRLU", BerichtZahl(m.UL1 * Un(m)));
        Setzen("QRLFehlerstelle", m.BM->KnotenNrA == FehlerknotenNr ? "Fehlerstelle" : " ");
    }
};

// The phase-to-earth voltages of an unbalanced fault at one busbar.
class TQR_Short04 : public TQRShort {
public:
    TQR_Short04() : TQRShort(4)
    {
        ColumnHeader.Add(forms::Beschriftung("QRLAusgabe", "", 0, 170));
        ColumnHeader.Add(forms::Beschriftung("QRlSpannungen", "", 0, 170, kZeile));
        Fehlerelement(2 * kZeile);
        const double k = 5 * kZeile;
        Spalte("QRLName", "Sammelschiene", 0, 32, k);
        Spalte("QRLUn", "Un/kV", 32, 19, k);
        Spalte("QRLU1Un", "U(L1)/Un", 51, 19, k);
        Spalte("QRLU1", "U(L1)/kV", 70, 19, k);
        Spalte("QRLU2Un", "U(L2)/Un", 89, 19, k);
        Spalte("QRLU2", "U(L2)/kV", 108, 19, k);
        Spalte("QRLU3Un", "U(L3)/Un", 127, 19, k);
        Spalte("QRLU3", "U(L3)/kV", 146, 19, k);
    }

protected:
    void QuickRepBeforePrint() override
    {
        TQRShort::QuickRepBeforePrint();
        ColumnHeader.Label("QRLAusgabe").Caption = Kopf(15);
        ColumnHeader.Label("QRlSpannungen").Caption = Kopf(18);
        ZeilenWaehlen(kSammelschienen);
    }
    void ZeileFuellen(const TBMShort& m) override
    {
        const double un = Un(m) / std::sqrt(3.0);
        Setzen("QRLName", BerichtName(m));
        Setzen("QRLUn", BerichtZahl(un));
        Setzen("QRLU1Un", BerichtZahl(m.UL1));
        Setzen("QRLU1", BerichtZahl(m.UL1 * un));
        Setzen("QRLU2Un", BerichtZahl(m.UL2));
        Setzen("QRLU2", BerichtZahl(m.UL2 * un));
        Setzen("QRLU3Un", BerichtZahl(m.UL3));
        Setzen("QRLU3", BerichtZahl(m.UL3 * un));
    }
};

// The branch currents in the three phases of an unbalanced fault.
class TQR_Short05 : public TQRShort {
public:
    TQR_Short05() : TQRShort(5)
    {
        ColumnHeader.Add(forms::Beschriftung("QRLAusgabe", "", 0, 170));
        ZielUndStrom(kZeile, ": ");
        Fehlerelement(3 * kZeile);
        const double l = 5 * kZeile, k = 6 * kZeile;
        ColumnHeader.Add(forms::Beschriftung("QRLL1", "Leiter L1", 54, 22, l));
        ColumnHeader.Add(forms::Beschriftung("QRLL2", "Leiter L2", 76, 22, l));
        ColumnHeader.Add(forms::Beschriftung("QRLL3", "Leiter L3", 98, 22, l));
        Spalte("QRLName", "Name", 0, 32, k);
        Spalte("QRLUn", "Un/kV", 32, 22, k);
        Spalte("QRLIkL1", "Ik\"/kA", 54, 22, k);
        Spalte("QRLIkL2", "Ik\"/kA", 76, 22, k);
        Spalte("QRLIkL3", "Ik\"/kA", 98, 22, k);
        Spalte("QRLIkId", "Ik\"/id", 120, 22, k);
    }

protected:
    void QuickRepBeforePrint() override
    {
        TQRShort::QuickRepBeforePrint();
        ColumnHeader.Label("QRLAusgabe").Caption = Kopf(19);
        ZeilenWaehlen(kZweige);
    }
    void ZeileFuellen(const TBMShort& m) override
    {
        const auto* z = dynamic_cast<const TZweigSho*>(&m);
        Setzen("QRLName", m.BM->Rec.Name());
        Setzen("QRLUn", BerichtZahl(Un(m)));
        Setzen("QRLIkL1", BerichtZahl(z ? z->IkL1 : 0));
        Setzen("QRLIkL2", BerichtZahl(z ? z->IkL2 : 0));
        Setzen("QRLIkL3", BerichtZahl(z ? z->IkL3 : 0));
        Setzen("QRLIkId", z && z->IkId > 0 ? BerichtZahl(z->IkId) : "");
    }
};

} // namespace

TQRShort::TQRShort(int nr)
{
    Bericht("Short_0" + std::to_string(nr), 10, 10, 30, 10);
    Detail.Height = 4.5;
}

void TQRShort::Spalte(std::string_view name, std::string_view kopf, double left, double width,
                      double kopfTop)
{
    const bool text = name == "QRLName";
    const auto ausrichtung = text ? forms::Ausrichtung::Links : forms::Ausrichtung::Rechts;
    ColumnHeader.Add(forms::Beschriftung(std::string(name) + "Kopf", std::string(kopf), left, width, kopfTop, ausrichtung));
    ColumnHeader.Height = std::max(ColumnHeader.Height, kopfTop + kZeile + 1);
    Detail.Add(forms::Beschriftung(std::string(name), "", left, width, 0, ausrichtung));
}

void TQRShort::ZielUndStrom(double top, std::string_view trenner)
{
    mTrenner = trenner;
    ColumnHeader.Add(forms::Beschriftung("QRShortZiel", "", 0, 170, top));
    ColumnHeader.Add(forms::Beschriftung("QRShortStrom", "", 0, 170, top + kZeile));
}

void TQRShort::Fehlerelement(double top)
{
    const char* namen[] = {"QRLUn3pol", "QRLIk23pol", "QRLip3pol", "QRLsk23pol", "QRLKappa"};
    const char* koepfe[] = {"Un/kV", "Ik\"/kA", "ip/kA", "Sk\"/MVA", "Kappa"};
    ColumnHeader.Add(forms::Beschriftung("QRLFehlerort", "", 0, 32, top));
    ColumnHeader.Add(forms::Beschriftung("QRLFehlerName", "", 0, 32, top + kZeile));
    for (int i = 0; i < 5; ++i) {
        const double left = 32 + 22 * i;
        ColumnHeader.Add(forms::Beschriftung(std::string(namen[i]) + "Kopf", koepfe[i], left, 22, top, forms::Ausrichtung::Rechts));
        ColumnHeader.Add(forms::Beschriftung(namen[i], "", left, 22, top + kZeile, forms::Ausrichtung::Rechts));
    }
}

void TQRShort::QuickRepBeforePrint()
{
    TQuickReportQZV32::QuickRepBeforePrint();
    Title.Enabled = true;
    for (auto& l : ColumnHeader.Labels) {
        if (l.Name == "QRLFehlerort")
            l.Caption = Kopf(32);
        else if (l.Name == "QRShortZiel")
            l.Caption = Kopf(ZielShort ? 9 : 8) + mTrenner + Kopf(10 + (FehlerShort & 3));
        else if (l.Name == "QRShortStrom")
            l.Caption = Kopf(28 + (FehlerShort & 3));
    }
    const TKtnSho* f = FehlerElement();
    for (auto& l : ColumnHeader.Labels) {
        if (l.Name == "QRLFehlerName")
            l.Caption = f ? BerichtName(*f) : "";
        else if (l.Name == "QRLUn3pol")
            l.Caption = f ? BerichtZahl(Un(*f)) : "";
        else if (l.Name == "QRLIk23pol")
            l.Caption = f ? BerichtZahl(f->Ik) : "";
        else if (l.Name == "QRLip3pol")
            l.Caption = f ? BerichtZahl(f->ip) : "";
        else if (l.Name == "QRLsk23pol")
            l.Caption = f ? BerichtZahl(f->Sk) : "";
        else if (l.Name == "QRLKappa")
            l.Caption = f ? BerichtZahl(f->Kappa) : "";
    }
}

void TQRShort::ZeilenWaehlen(uint32_t arten, bool (*zeigen)(const TBMShort&))
{
    if (!ShortListe)
        return;
    TListeShort& l = *ShortListe;
    l.AusgabeArten = arten;
    l.AusgabeIndex = l.Count();
    for (int32_t i = l.Count() - 1; i >= 0; --i) {
        TBMShort& m = *l.GetBMShort(i);
        const uint8_t art = m.Art();
        m.ImBericht = art < 32 && (arten >> art & 1u) && (!zeigen || zeigen(m));
        if (m.ImBericht)
            l.AusgabeIndex = i;
    }
}

bool TQRShort::QuickRepNeedData()
{
    if (!ShortListe)
        return false;
    TListeShort& l = *ShortListe;
    if (l.AusgabeIndex >= l.Count())
        return false;
    ZeileFuellen(*l.GetBMShort(l.AusgabeIndex));
    do
        ++l.AusgabeIndex;
    while (l.AusgabeIndex < l.Count() && !l.GetBMShort(l.AusgabeIndex)->ImBericht);
    return true;
}

int ShortBerichtNummer()
{
    const auto& o = ShortOptionen;
    const bool dreipol = FehlerShort == 3;
    if (o.ShortAusgabeFehlerWandert)
        return 1;
    if (o.ShortAusgabeKnoten)
        return dreipol ? 3 : 4;
    if (o.ShortAusgabeZweige)
        return dreipol ? 2 : 5;
    return 0;
}

std::unique_ptr<TQRShort> ShortBerichtErzeugen()
{
    switch (ShortBerichtNummer()) {
    case 1:
        return std::make_unique<TQR_Short01>();
    case 2:
        return std::make_unique<TQR_Short02>();
    case 3:
        return std::make_unique<TQR_Short03>();
    case 4:
        return std::make_unique<TQR_Short04>();
    case 5:
        return std::make_unique<TQR_Short05>();
    default:
        return nullptr;
    }
}

namespace {

bool BerichtSchreiben()
{
    const auto bericht = ShortBerichtErzeugen();
    if (!bericht)
        return false;
    if (GlobalDaten.BatchModus == 0) {
        const auto pdf = os::MakeUniqueTempFile(os::TempDir(), "QZV");
        if (pdf && bericht->Vorschau(*pdf))
            return true;
        MeldungAusgeben("", kMeldungFehler, 0, 0, 16, pdf ? pdf->string() : os::TempDir().string());
        return false;
    }
    bool ok = true;
    if (!AusgabeQZVBatch) {
        const std::filesystem::path pdf = std::filesystem::path(ErgShort).replace_extension(".pdf");
        if (!bericht->AlsPdfSpeichern(pdf)) {
            MeldungAusgeben("", kMeldungFehler, 0, 0, 16, pdf.string());
            ok = false;
        }
    }
    if (!bericht->AlsTextExportieren(ErgShort)) {
        MeldungAusgeben("", kMeldungFehler, 0, 0, 16, ErgShort.string());
        ok = false;
    }
    return ok;
}

} // namespace

bool ReportShort()
{
    MeldungAusgeben("TWinPlan.ReportShort", kMeldungInfo, 0, 0, 1, "");
    const bool ok = BerichtSchreiben();
    MeldungAusgeben("TWinPlan.ReportShort", kMeldungInfo, 0, 0, 2, "");
    return ok;
}
