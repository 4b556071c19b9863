// Merging line sections into a fictitious line.
#include "qzv32/shell/LTG_Zus_fassen.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/Text_Lib.h"
#include "qzv32/shell/fenster.h"

namespace {

using Komplex = std::complex<long double>;
constexpr size_t kNamensLaenge = 16;

void Meldung(forms::BoxKind art, std::string_view text)
{
    forms::ShowMessageBox(art, forms::Btn::OK, text, 0);
}

// Node names compared without regard to the case of ASCII letters.
bool Gleich(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (klein(a[i]) != klein(b[i]))
            return false;
    }
    return true;
}

} // namespace

TBetriebsmittel* MarkierteLeitung()
{
    const TRasterRechteck& lm = PlanFensterDaten.LetzteMarkierung;
    const bool markiert = lm.Zei1 != 0 || lm.Spa1 != 0 || lm.Zei2 != 0 || lm.Spa2 != 0;
    const int32_t index = markiert ? PlanListe.FindeBM(lm.Zei1, lm.Spa1, lm.Zei2, lm.Spa2, false) : -1;
    if (index < 0) {
        Meldung(forms::BoxKind::Warning, "Ein Element mu\xDF markiert sein");
        return nullptr;
    }
    TBetriebsmittel* bm = PlanListe.GetBM(index);
    if (bm->Rec.Typ() != Art::LTG) {
        Meldung(forms::BoxKind::Warning, "Ein Leitung mu\xDF markiert sein");
        return nullptr;
    }
    return bm;
}

int32_t Systeme(const TBetriebsmittel& bm)
{
    const int32_t anz = bm.Rec.U8(BM::Ltg::Anzahl);
    return anz > 0 ? anz : 1;
}

BibRecord TypProKm(TBetriebsmittel& bm)
{
    if (bm.Rec.Bib().empty() || !BibNameGleich(bm.TypDaten.Name, bm.Rec.Bib()))
        bm.RecBibLaden();
    return bm.TypDaten;
}

Komplex LeitungsImpedanz(TBetriebsmittel& bm)
{
    const BibRecord typ = TypProKm(bm);
    const long double faktor = bm.Rec.F32(BM::Ltg::L) / (long double)Systeme(bm);
    return {faktor * typ.Wert("R1"), faktor * typ.Wert("X1")};
}

Komplex Parallelschaltung(Komplex z, Komplex zp)
{
    const Komplex summe = z + zp;
    return std::abs(summe) == 0 ? Komplex{} : z * zp / summe;
}

TLTG_Zusammen::TLTG_Zusammen()
{
    // Each edit shows its own name until it is filled.
    for (auto [e, name] : {std::pair{&Name_ge, "Name_ge"}, {&KA_ge, "KA_ge"}, {&KB_ge, "KB_ge"}, {&R_ge, "R_ge"},
                           {&X_ge, "X_ge"}, {&Z_ge, "Z_ge"}, {&Name_neu, "Name_neu"}, {&KA_neu, "KA_neu"},
                           {&KB_neu, "KB_neu"}, {&R_neu, "R_neu"}, {&X_neu, "X_neu"}, {&Z_neu, "Z_neu"}})
        e->Text = name;
}

bool TLTG_Zusammen::Angewaehlt(Leitung& l)
{
    TBetriebsmittel* bm = MarkierteLeitung();
    if (!bm)
        return false;
    // A line without systems has no finite impedance: it cannot be merged.
    if (bm->Rec.U8(BM::Ltg::Anzahl) == 0) {
        Meldung(forms::BoxKind::Warning, "Leitung ohne Systeme: " + bm->Rec.Name());
        return false;
    }
    const Komplex z = LeitungsImpedanz(*bm);
    l = {bm->Rec.Name().substr(0, kNamensLaenge), bm->Rec.KA().substr(0, kNamensLaenge),
         bm->Rec.KB().substr(0, kNamensLaenge), float(z.real()), float(z.imag())};
    Name_ge.Text = l.Name;
    KA_ge.Text = l.KA;
    KB_ge.Text = l.KB;
    ZahlInEdit(R_ge, l.R);
    ZahlInEdit(X_ge, l.X);
    ZahlInEdit(Z_ge, double(std::abs(Komplex(l.R, l.X))));
    return true;
}

void TLTG_Zusammen::Zeigen()
{
    Name_neu.Text = Fiktiv.Name;
    KA_neu.Text = Fiktiv.KA;
    KB_neu.Text = Fiktiv.KB;
    ZahlInEdit(R_neu, Fiktiv.R);
    ZahlInEdit(X_neu, Fiktiv.X);
    ZahlInEdit(Z_neu, double(std::abs(Komplex(Fiktiv.R, Fiktiv.X))));
}

void TLTG_Zusammen::BtnBeginnenClick()
{
    Leitung l;
    if (!Angewaehlt(l))
        return;
    Fiktiv = l;
    Fiktiv.Name = "NeuerName";
    Zeigen();
}

void TLTG_Zusammen::BtnNaechsteLeitungClick()
{
    Leitung l;
    if (!Angewaehlt(l))
        return;
    Leitung& f = Fiktiv;
    bool passt = false;
    if (Gleich(f.KB, l.KA) && !Gleich(f.KA, l.KB)) {
        Meldung(forms::BoxKind::Information, "Reihenschaltung L1-> LNeu ");
        f.KB = l.KB;
        f.R += l.R;
        f.X += l.X;
        passt = true;
    }
    if (Gleich(f.KA, l.KB) && !Gleich(f.KB, l.KA)) {
        Meldung(forms::BoxKind::Information, "Reihenschaltung LNeu ->L1 ");
        f.KA = l.KA;
        f.R += l.R;
        f.X += l.X;
        passt = true;
    }
    if ((Gleich(f.KA, l.KA) && Gleich(f.KB, l.KB)) || (Gleich(f.KA, l.KB) && Gleich(f.KB, l.KA))) {
        const Komplex z = Parallelschaltung({f.R, f.X}, {l.R, l.X});
        f.R = float(z.real());
        f.X = float(z.imag());
        Meldung(forms::BoxKind::Information, "Parallelschaltung LNeu ->L1 ");
        passt = true;
    }
    if (!passt)
        Meldung(forms::BoxKind::Warning, "Gew\xE4hlte LTG pa\xDFt nicht ");
    Zeigen();
}

void TLTG_Zusammen::FormClose()
{
    Meldung(forms::BoxKind::Information, " fiktive Leitung nicht speichert");
    Visible = false;
}
