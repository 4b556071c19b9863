// The library dialogs of asynchronous and synchronous machines.
#include "qzv32/model/BibDlg.h"

#include "qzv32/model/Header.h"
#include "qzv32/model/Text_Lib.h"

#include <cmath>

namespace {

bool KurzschlussOderLastfluss()
{
    return GlobalDaten.AssistentDateneingabe == 1 || GlobalDaten.AssistentDateneingabe == 3;
}

} // namespace

// Asynchronous machine.

TBibDlgDam::TBibDlgDam()
    : TBibDlg("Asynchronmaschine - Bibliothek", kBibAsynchron, 925, 15, Unbekannt::FelderBleiben)
{
    Werte = {{"Ur", "EUr", &EUr, "Spannung in kV:"},
             {"Ir", "EIr", &EIr, "Strom in kA:"},
             {"cos", "Ecos", &Ecos, "Leistungsfaktor:"},
             {"eta", "Eeta", &Eeta, "Wirkungsgrad in p.u.:"},
             {"n", "En", &En, "Drehzahl pro min:"},
             {"ia", "EIaIr", &EIaIr, "Anlaufstromverh\xE4ltnis:"},
             {"RA", "Era", &Era, "Ankerwiderstand in mOhm:"},
             {"sk", "Editsk", &Editsk, "Kippschlupf in p.u."},
             {"ma", "Ema", &Ema, "Bezogenes Anlaufmoment:"},
             {"ms", "Ems", &Ems, "Bezogenes Sattelmoment:"},
             {"Tm", "Etm", &Etm, "Anlauf-Zeitkonstante in s:"},
             {"mw(s=0.5)", "Emw1AM", &Emw1AM, "linearer Anteil in p.u.:"},
             {"mw(s=1)", "Emw0AM", &Emw0AM, "konstanter Anteil in p.u.:"},
             {"mw(s=0)", "Emw2AM", &Emw2AM, "quadratischer Anteil in p.u.:"}};
    EditPN.Enabled = false;
}

void TBibDlgDam::EUrChange()
{
    const double ur = EditZahl(EUr), ir = EditZahl(EIr), cosphi = EditZahl(Ecos),
                 eta = EditZahl(Eeta);
    const double p = ur > 0 && cosphi > 0 && eta > 0 ? std::sqrt(3.0) * ur * ir * cosphi * eta : 0.0;
    ZahlInEdit(EditPN, p);
}

void TBibDlgDam::BTN_StandardClick()
{
    const std::pair<forms::TEdit*, double> standard[] = {
        {&EUr, 0.4},  {&EIr, 0.25}, {&EIaIr, 5},   {&Era, 70},   {&Ecos, 0.95},
        {&Eeta, 0.98}, {&En, 2895}, {&Editsk, 0.05}, {&Ema, 0},   {&Ems, 0},
        {&Etm, 1.95}, {&Emw0AM, 0}, {&Emw1AM, 0},  {&Emw2AM, 1}};
    for (const auto& [edit, wert] : standard)
        ZahlInEdit(*edit, wert);
}

void TBibDlgDam::Pruefen()
{
    struct Grenze {
        const char* feld;
        const char* label;
        long double min, max, standard;
    };
    static constexpr Grenze kGrenzen[] = {
        {"Ur", "Ur", 0.11L, 40, 10},         {"Ir", "Ir", 0.001L, 5, 0.083L},
        {"cos", "Cos", 0.7L, 0.99L, 0.9L},   {"eta", "Eta", 0.7L, 0.99L, 0.97L},
        {"n", "Die Drehzahl", 48, 3999, 2984}, {"ia", "ia", 2, 12, 5.3L},
        {"RA", "RA", 0, 100, 70},            {"sk", "sk", 0.03L, 0.08L, 0.05L},
        {"Tm", "Tm", 1, 30, 1.93L},          {"mw(s=1)", "Der konst. Anteil", 0, 1, 0},
        {"mw(s=0.5)", "Der lin. Anteil", 0, 1, 0}, {"mw(s=0)", "Der quadr. Anteil", 0, 1, 1}};
    for (const auto& g : kGrenzen) {
        float& wert = *Rec.Feld(g.feld);
        wert = float(BereichPruefen(g.label, wert, g.min, g.max, g.standard));
    }
    float& konstant = *Rec.Feld("mw(s=1)");
    float& linear = *Rec.Feld("mw(s=0.5)");
    float& quadratisch = *Rec.Feld("mw(s=0)");
    const long double summe = (long double)konstant + linear + quadratisch;
    if (BereichPruefen("Die Summe der einz. Anteile", summe, 0, 1.0001L, -1) < 0) {
        konstant = linear = 0;
        quadratisch = 1;
    }
}

void TBibDlgDam::Sperren()
{
    GBKennlinie.Enabled = true;
    for (auto* e : {&Ecos, &Eeta, &En, &Editsk, &Etm, &Emw1AM, &Emw0AM, &Emw2AM})
        e->Enabled = true;
    Ema.Enabled = Ems.Enabled = false;
    if (!KurzschlussOderLastfluss())
        return;
    GBKennlinie.Enabled = false;
    for (auto* e : {&Ecos, &Eeta, &En, &Editsk, &Etm, &Emw1AM, &Emw0AM, &Emw2AM})
        e->Enabled = false;
}

// Synchronous machine.

TBibDlgGen::TBibDlgGen()
    : TBibDlg("Synchronmaschine - Bibliothek", kBibGenerator, 927, 15, Unbekannt::RecordZeigen)
{
    Werte = {{"Ur", "EUr", &EUr, "Spannung in kV:"},
             {"Sr", "ESr", &ESr, "Scheinleistung in MVA:"},
             {"n", "En", &En, "Drehzahl pro min:"},
             {"xd2", "Exd2", &Exd2, "xd'':"},
             {"xd1", "Exd1", &Exd1, "xd':"},
             {"xd", "Exd", &Exd, "xd:"},
             {"xq2", "Exq2", &Exq2, "xq'':"},
             {"xq", "Exq", &Exq, "xq:"},
             {"xs", "Exs", &Exs, "xs:"},
             {"xsL", "Exsl", &Exsl, "xsL:"},
             {"x0", "Ex0", &Ex0, "x0:"},
             {"Td2", "ETd2", &ETd2, "Td'':"},
             {"Tq2", "ETq2", &ETq2, "Tq'':"},
             {"Td1", "ETd1", &ETd1, "Td':"},
             {"RA", "ERA", &ERA, "Ankerwiderstand in mOhm:"},
             {"Tm", "ETm", &ETm, "Tm:"},
             {"cos", "Ecos", &Ecos, "cos"}};
}

void TBibDlgGen::Einlesen()
{
    TBibDlg::Einlesen();
    Rec.Kind = kBibGenerator;
}

void TBibDlgGen::Sperren()
{
    const bool nurKurzschluss = GlobalDaten.AssistentDateneingabe == 1;
    for (const auto& w : Werte)
        w.edit->Enabled = !nurKurzschluss;
    for (auto* e : {&EUr, &ESr, &ERA, &Ecos, &Exd2})
        e->Enabled = true;
}
