// The load calculator of the busbar dialog.
#include "qzv32/model/PQForm.h"

#include "qzv32/model/PlanScale.h"
#include "qzv32/model/Text_Lib.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

TPQForm PQForm;
std::function<void(TPQForm&)> TPQForm::Benutzer;

namespace {

std::string Format(const char* format, long double wert)
{
    char text[64];
    std::snprintf(text, sizeof text, format, double(wert));
    return text;
}

// Every input must be a whole number with the point as decimal separator.
bool AlleZahlen(std::initializer_list<std::pair<const forms::TEdit*, long double*>> felder)
{
    for (const auto& [feld, wert] : felder)
        if (ZahlLesen(feld->Text, *wert) != 0)
            return false;
    return true;
}

} // namespace

TPQForm::TPQForm()
{
    EditI.Text = "100";
    EditU.Text = "0.4";
    EditCosI.Text = "0.95";
    EditS.Text = "100";
    EditCosS.Text = "0.95";
    RGRichtung = {"Richtung", {"Abnahme", "Einspeisung"}, 0};
    RGArt = {"Blindleistung", {"induktiv", "kapazitiv"}, 0};
}

void TPQForm::ShowModal()
{
    Geschlossen = false;
    if (Benutzer)
        Benutzer(*this);
    if (!Geschlossen)
        AbbrechenClick();
}

void TPQForm::Vorbereiten(int32_t farbe)
{
    EditP.Text = EditQ.Text = Format("%5.3f", 0);
    P = Q = 0;
    EditP.Color = EditQ.Color = farbe;
}

void TPQForm::Berechnen(long double scheinleistungMVA, long double cosphi)
{
    // A power factor beyond 1 has no angle: nothing is computed.
    if (std::fabs(cosphi) > 1)
        return;
    P = scheinleistungMVA * cosphi;
    Q = scheinleistungMVA * std::sin(std::acos(cosphi));
    if (RGRichtung.ItemIndex == 1)
        P = -P;
    if (RGArt.ItemIndex == 1)
        Q = -Q;
    EditP.Text = Format("%7.3f", P);
    EditQ.Text = Format("%7.3f", Q);
}

void TPQForm::BerechneAusStromClick()
{
    Vorbereiten(kHellgruen);
    long double i = 0, u = 0, cosphi = 0;
    if (AlleZahlen({{&EditI, &i}, {&EditU, &u}, {&EditCosI, &cosphi}}))
        Berechnen(Wurzel3 * u * i / 1000, cosphi);
}

void TPQForm::BerechneAusScheinleistungClick()
{
    Vorbereiten(kPQScheinFarbe);
    long double s = 0, cosphi = 0;
    if (AlleZahlen({{&EditS, &s}, {&EditCosS, &cosphi}}))
        Berechnen(s / 1000, cosphi);
}

void TPQForm::UebernehmenClick()
{
    Uebernommen = true;
    Geschlossen = true;
}

void TPQForm::AbbrechenClick()
{
    Uebernommen = false;
    Geschlossen = true;
}

void TPQForm::FTest(forms::TEdit& feld)
{
    ZahlPruefen(feld);
}
