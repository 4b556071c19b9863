// The calculator of a busbar's load: active and reactive power in the
// consumer reference-arrow system (positive for consumption) from a node
// current or from an apparent power and cos phi. One form object for the
// whole program; it keeps its inputs between uses.
#pragma once

#include "platform/forms/Controls.h"

#include <functional>

// Colours of the result fields (0x00BBGGRR).
inline constexpr int32_t kHellgruen = 14155735, kPQScheinFarbe = 10473471;

class TPQForm {
public:
    TPQForm();

    // Shows the form modally; afterwards Uebernommen tells whether P and Q
    // were taken. Headless, `Benutzer` presses its buttons; without one, or
    // when it presses none, the form is cancelled.
    void ShowModal();
    static std::function<void(TPQForm&)> Benutzer;

    // "Berechne P && Q" of the current-based and of the apparent-power part.
    void BerechneAusStromClick();
    void BerechneAusScheinleistungClick();
    // The fourth button, captioned "Hilfe", calculates from the apparent power.
    void HilfeClick() { BerechneAusScheinleistungClick(); }
    void UebernehmenClick();
    void AbbrechenClick();
    // True once "Übernehmen" or "Abbrechen" ended the showing.
    bool Fertig() const { return Geschlossen; }
    void FTest(forms::TEdit& feld);

    static constexpr const char* Caption = "Wirk- & Blindleistung im Verbraucher-Z\xE4hlpfeil-System [VZS]";
    forms::TEdit EditI, EditU, EditCosI, EditS, EditCosS, EditP, EditQ;
    forms::TRadioGroup RGRichtung, RGArt;
    bool Uebernommen = false;
    long double P = 0, Q = 0; // MW and Mvar

private:
    void Berechnen(long double scheinleistungMVA, long double cosphi);
    void Vorbereiten(int32_t farbe);
    bool Geschlossen = false;
};

extern TPQForm PQForm;
