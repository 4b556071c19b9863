// The grading dialog's creation defaults, its resets and the routines that
// show the grading data in its controls and read them back.
#include "qzv32/grading/Vantoril_Dialog.h"

#include "platform/forms/CommaText.h"
#include "platform/os/LocaleInfo.h"
#include "platform/os/NumberFormat.h"
#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Text_Lib.h"
#include "qzv32/shell/Optionen.h"

#include <chrono>
#include <cmath>
#include <complex>

namespace {

void Fehler(std::string_view text)
{
    MeldungAusgeben(text, kMeldungFehler, forms::Btn::OK, 0, 0, "");
}

// A preset index out of use (-grenze..-1) becomes `ersatz`.
void Reparieren(int32_t& index, int32_t grenze, int32_t ersatz)
{
    if (index >= -grenze && index <= -1)
        index = ersatz;
}

void Kopfzeilen(forms::TStringGrid& g, std::string_view art)
{
    g.Groesse(10, 9);
    g.Cell(0, 0) = " ";
    for (int stufe = 0; stufe < 3; ++stufe) {
        g.Cell(1 + 3 * stufe, 0) = "Stufe " + std::to_string(stufe + 1);
        for (int k = 0; k < 3; ++k)
            g.Cell(1 + 3 * stufe + k, 1) = std::string(1, "ZXR"[k]) + "1" + std::string(art);
    }
    for (int l = 1; l <= 3; ++l) {
        g.Cell(0, 1 + l) = "LTG" + std::to_string(l) + " A";
        g.Cell(0, 5 + l) = "LTG" + std::to_string(l) + " B";
    }
}

// Columns and rows share the grid's area, less 2 pixels each.
void Einteilen(forms::TStringGrid& g)
{
    for (auto& w : g.ColWidths)
        w = g.Width / g.ColCount - 2;
    for (auto& h : g.RowHeights)
        h = g.Height / g.RowCount - 2;
}

void Waehlen(forms::TComboBox& c, const std::string& liste, int32_t index)
{
    c.Items = forms::SplitCommaText(liste);
    c.ItemIndex = index >= 0 && index < int32_t(c.Items.size()) ? index : -1;
    c.Text = c.ItemIndex >= 0 ? c.Items[size_t(c.ItemIndex)] : std::string();
}

float Betrag(float r, float x)
{
    return float(std::abs(std::complex<double>(r, x)));
}

} // namespace

TStaffelRelais& TVantoril_Dialog::Relais(int r)
{
    TStaffelLeitung& l = RelaisLeitung(r);
    return r < 3 ? l.RelaisA : l.RelaisB;
}

TStaffelLeitung& TVantoril_Dialog::RelaisLeitung(int r)
{
    return Leitung(r % 3 + 1);
}

TVantoril_Dialog::TVantoril_Dialog()
{
    ErgGridpri.Width = ErgGridsek.Width = 620;
    ErgGridpri.Height = ErgGridsek.Height = 230;
    Stationsgeraden.Groesse(9, 3);
    Stationsgeraden.Width = 620;
    Stationsgeraden.Height = 80;
    SGEinstellblatt.Groesse(12, 8);
    RGStaffelmuster.Items = {"frei", "M 01", "M 02", "M 03", "M 04", "M 05", "M 06", "M 07",
                             "M 08", "M 09"};
    RGStaffelrichtungx.Items = {"A --> B", "B --> A", "A< -> B "};
    RGMitWea.Items = {"ohne Kundenanlage", "mit Kundenanlage"};
    RGMitWea.ItemIndex = 0;
    RGErd_Wandler.Items = {"60/1"};
    RadioGroupAuf_Plan.ItemIndex = 1;
    for (auto* g : {&RGRit4DSRA, &RGRit5DSRA, &RGRit4DSRB, &RGRit5DSRB})
        g->Items = {"vorw.", "r\xFC" "ckw.", "unger."};
    EHinweis.Caption = "Hinweis Dieser Staffelstrang wurde mit einer \xE4lteren Version "
                       "gespeichert. Bitte Rechenvorschrift pr\xFC" "fen.";
    FormCreate();
}

void TVantoril_Dialog::FormCreate()
{
    EWEA.Text = "KA";
    ErgebnisseSichtbar = ZwischenergebnisseAnzeigen;
    Reparieren(Optionen.StandardStromWandler, 4, 1);
    Reparieren(Optionen.StandardSpannWandler, 4, 0);
    Reparieren(Optionen.StandardRelais, 6, 1);
    Reparieren(Optionen.StandardNachkomma, 3, 1);
    Reparieren(Optionen.StandardSchrift, 3, 1);
    ZahlMaske = ZahlMaskeVon(Optionen.StandardNachkomma);
    Kopfzeilen(ErgGridpri, "pri");
    Kopfzeilen(ErgGridsek, "sek");
    for (auto* g : {&ErgGridpri, &ErgGridsek, &Stationsgeraden})
        Einteilen(*g);
    for (TRelaisFelder& f : RelaisFeld) {
        Waehlen(f.UWandler, SpannungswandlerTypen, Optionen.StandardSpannWandler);
        Waehlen(f.IWandler, StromwandlerTypen, Optionen.StandardStromWandler);
        Waehlen(f.RelaisTyp, RelaisTypen, Optionen.StandardRelais);
    }
    for (int n = 1; n <= 5; ++n)
        LeitungInit(Leitung(n));
    Standards(true);
    ActivePage = VantorilSeite::Leitungsdaten;
}

void TVantoril_Dialog::Standards(bool mitStationen)
{
    Berechnet = false;
    StrangInit(Strang);
    for (int n = 1; n <= 5; ++n)
        LeitungInit(Leitung(n));
    if (mitStationen) {
        for (int n = 1; n <= 3; ++n) {
            Leitung(n).KPA = "K" + std::to_string(n);
            Leitung(n).KPB = "K" + std::to_string(n + 1);
            Leitung(n).NameLTG = "LTG_" + std::to_string(n);
        }
    }
    Strang.Rechenvorschrift = StandardRechenvorschrift[0];
    StatusPanel0.clear();
    for (int n = 1; n <= 4; ++n) {
        Ltg[size_t(n)].UWA.SetChecked(false);
        Ltg[size_t(n)].UWB.SetChecked(false);
    }
    StrangDateiName = "?";
    InfoText.fill(">");
    SetzeRechenvorschrift(Strang.Musterindex);
    SetzeStaffelzeiten(Strang.Musterindex);
    DateninDialog();
    Btn_Staffelmuster_setzen.Enabled = false;
}

void TVantoril_Dialog::DateninDialog()
{
    Berechnet = false;
    try {
        EGespeichert.Text = DatumUmZeit(Strang.Datum, Strang.Zeit);
        ESSName.Text = StrangDateiName;
        EVersion.Text = std::to_string(Strang.SchutzVersion);
        EVantoBearbeiter.Text = Strang.Bearbeiter;
        EBerechnet.Text = DatumUmZeit(std::floor(Strang.BerechnetAm),
                                      Strang.BerechnetAm - std::floor(Strang.BerechnetAm));
        for (size_t i = 0; i < Info.size(); ++i)
            Info[i].Text = InfoText[i];
        EHinweis.Visible = Strang.SchutzVersion != kSchutzVersion;
        for (int r = 0; r < 6; ++r) {
            TRelaisFelder& f = RelaisFeld[size_t(r)];
            const TStaffelRelais& rel = Relais(r);
            f.FreierWandler.Text = rel.FreierWandler;
            Waehlen(f.IWandler, StromwandlerTypen, rel.IWandlerIndex);
            Waehlen(f.UWandler, SpannungswandlerTypen, rel.UWandlerIndex);
            Waehlen(f.RelaisTyp, RelaisTypen, rel.RelaisTyp);
            f.InRechnung.SetChecked(rel.MitRL);
            f.RLi.Text = FormatFloat("0.00", rel.RLi);
            const long double t[5] = {rel.T1, rel.T2, rel.T3, rel.T4, rel.T5};
            for (size_t i = 0; i < 5; ++i)
                f.Zeit[i].Text = FormatFloat("0.00", t[i]);
        }
        RGRit4DSRA.ItemIndex = Ltg1.RelaisA.RiT4;
        RGRit5DSRA.ItemIndex = Ltg1.RelaisA.RiT5;
        RGRit4DSRB.ItemIndex = Ltg1.RelaisB.RiT4;
        RGRit5DSRB.ItemIndex = Ltg1.RelaisB.RiT5;
        for (int n = 1; n <= 5; ++n) {
            TLeitungsFelder& f = Ltg[size_t(n)];
            const TStaffelLeitung& l = Leitung(n);
            f.StationA.Text = l.KPA;
            f.StationB.Text = l.KPB;
            f.NameLTG.Text = l.AUS;
            if (n <= 3)
                f.WEA.Text = FormatFloat("0.00", l.WEA);
            if (n <= 4)
                f.Fiktiv.SetChecked(l.Status == 4);
        }
        RGStaffelmuster.ItemIndex = Strang.Musterindex;
        EDie.Text = FormatFloat("##0.000", Strang.IeinA);
        Ed_Einstellwert_Ir.Text = "0.00";
        RGErd_Wandler.ItemIndex = Strang.Wandler;
        RechenvorschriftAnzeigen(Strang.Rechenvorschrift, true);
        DatenInLtgGrid();
        RelaisFelderFreigeben();
    } catch (const std::exception&) {
        Fehler("TStaffeldialog_01.DateninDialog");
    }
}

void TVantoril_Dialog::DatenInLtgGrid()
{
    Berechnet = false;
    try {
        for (int n = 1; n <= 5; ++n) {
            TLeitungsFelder& f = Ltg[size_t(n)];
            const TStaffelLeitung& l = Leitung(n);
            f.StationA.Text = l.KPA;
            f.StationB.Text = l.KPB;
            f.NameLTG.Text = f.N.Text = l.AUS;
            f.R.Text = FormatFloat(ZahlMaske, l.RL);
            f.X.Text = FormatFloat(ZahlMaske, l.XL);
            f.Z.Text = FormatFloat(ZahlMaske, Betrag(l.RL, l.XL));
        }
        // Per cent of line 1; without an impedance of line 1 no share.
        const float z1 = Betrag(Ltg1.RL, Ltg1.XL);
        for (int n = 1; n <= 5; ++n) {
            const TStaffelLeitung& l = Leitung(n);
            Ltg[size_t(n)].Zp.Text =
                z1 > 0 ? FormatFloat(ProzentFormat, n == 1 ? 100 : Betrag(l.RL, l.XL) / z1 * 100)
                       : "--.--";
        }
        for (int r = 0; r < 6; ++r) {
            TRelaisFelder& f = RelaisFeld[size_t(r)];
            const TStaffelLeitung& l = RelaisLeitung(r);
            f.GBLeitung.Caption = "Leitung: " + l.NameLTG;
            f.EKp.Text = f.ERKp.Text = r < 3 ? l.KPA : l.KPB;
        }
        UWserkennenClick();
    } catch (const std::exception&) {
        Fehler("TStaffeldialog_01.DateninLtgGrid");
    }
}

void TVantoril_Dialog::DatenAusLtgGrid()
{
    try {
        for (int n = 1; n <= 5; ++n) {
            TStaffelLeitung& l = Leitung(n);
            l.RL = TextZuSingle(Ltg[size_t(n)].R.Text, l.RL);
            l.XL = TextZuSingle(Ltg[size_t(n)].X.Text, l.XL);
        }
    } catch (const std::exception&) {
        Fehler("Exception in TStaffeldialog_01.DatenHolen");
    }
}

void TVantoril_Dialog::RechenvorschriftAnzeigen(const TRechenvorschrift& Regel, bool ruecksetzen)
{
    // The factors that the rule with customer installation derives.
    static constexpr int kAbgeleitet[] = {0, 2, 5, 6, 8, 11, 14, 17, 19, 22, 24, 27};
    if (ruecksetzen)
        for (int i : kAbgeleitet)
            Faktor[size_t(i)].Color = forms::kFensterFarbe;
    TRechenvorschrift regel = Regel;
    for (int r = 0; r < 6; ++r) {
        BerR[size_t(r)].SetChecked(regel.Berechnen(r));
        RelaisFeld[size_t(r)].Panel.Visible = regel.Berechnen(r);
    }
    for (int i = 0; i < TRechenvorschrift::kFaktoren; ++i)
        Faktor[size_t(i)].Text = os::FormatC("%4.2f", double(regel.Faktor(i)));
}

void TVantoril_Dialog::RechenvorschriftHolen()
{
    TRechenvorschrift& regel = Strang.Rechenvorschrift;
    for (int r = 0; r < 6; ++r) {
        const bool an = BerR[size_t(r)].Checked();
        (r < 3 ? RelaisLeitung(r).BerechnenA : RelaisLeitung(r).BerechnenB) = an;
        regel.Berechnen(r) = an;
    }
    for (int i = 0; i < TRechenvorschrift::kFaktoren; ++i)
        regel.Faktor(i) = TextZuSingle(Faktor[size_t(i)].Text, StandardRechenvorschrift[0].Faktor(i));
}

void TVantoril_Dialog::RelaisFelderFreigeben()
{
    for (TRelaisFelder& f : RelaisFeld) {
        const bool an = f.Panel.Visible;
        f.FreierWandler.Enabled = f.IWandler.Enabled = f.UWandler.Enabled = f.RelaisTyp.Enabled = an;
        f.GBZeit.Visible = f.GBZeit.Enabled = an;
        f.GBLB.Visible = f.GBLB.Enabled = an;
    }
}

void TVantoril_Dialog::UWserkennenClick()
{
    for (int n = 1; n <= 4; ++n) {
        Ltg[size_t(n)].UWA.SetChecked(Leitung(n).KPA.find("UW") != std::string::npos);
        Ltg[size_t(n)].UWB.SetChecked(Leitung(n).KPB.find("UW") != std::string::npos);
    }
}

void TVantoril_Dialog::StationDblClick(int n)
{
    TStaffelLeitung& l = Leitung(n);
    std::swap(l.KPA, l.KPB);
    DatenInLtgGrid();
}

bool TVantoril_Dialog::Ftest(forms::TEdit& Sender)
{
    return ZahlPruefen(Sender);
}

double JetztAlsDatumszahl()
{
    using namespace std::chrono;
    const auto jetzt = system_clock::now();
    const std::time_t t = system_clock::to_time_t(jetzt);
    std::tm lokal{};
    localtime_r(&t, &lokal);
    // Local days since 30 December 1899 and the fraction of the day.
    const auto tage = sys_days{year{lokal.tm_year + 1900} / (lokal.tm_mon + 1) / lokal.tm_mday}
                          .time_since_epoch()
                          .count()
        + 25569;
    return tage + (lokal.tm_hour * 3600 + lokal.tm_min * 60 + lokal.tm_sec) / 86400.0;
}

std::string DatumUmZeit(double Datum, double Zeit)
{
    using namespace std::chrono;
    const year_month_day tag{sys_days{days{static_cast<long>(std::floor(Datum)) - 25569}}};
    std::tm d{};
    d.tm_year = int(tag.year()) - 1900;
    d.tm_mon = int(unsigned(tag.month())) - 1;
    d.tm_mday = int(unsigned(tag.day()));
    const long sekunden = std::lround((Zeit - std::floor(Zeit)) * 86400) % 86400;
    return os::UserShortDate(d) + " um: "
        + os::FormatC("%02ld:%02ld:%02ld", sekunden / 3600, sekunden / 60 % 60, sekunden % 60);
}
