// The calculation options: "Vorgaben POWER" for the load flow (method,
// weights, iteration limits, output forms, planning factors, and three
// commands on the page "Daten einlesen" that change the network data at
// once) and "Vorgaben SHORT" for the short circuit (fault kind, target,
// tolerance, output forms, thermal current, report). Shown, they read the
// variables; OK takes the controls back.
#pragma once

#include "platform/forms/Controls.h"

#include <functional>

class TOptDlgPow {
public:
    TOptDlgPow();
    // 1 OK (the settings taken), 2 Cancel; headless as TOptDlgAlg.
    int ShowModal();
    static std::function<void(TOptDlgPow&)> Benutzer;
    int ModalResult = 0;
    void FormShow();
    void OKBtnClick();
    // The checks on leaving a number field: a real number (the field
    // refocused after the message when it is none) or a whole number (the
    // field "0" when it is none).
    static void FTest(forms::TEdit& feld);
    static void ITest(forms::TEdit& feld);
    // "&Hilfe" (help context 941).
    static void HelpBtnClick();
    // "P && Q = 0.00 setzen !": loads (P > 0) and infeeds (P < 0) of the
    // busbars to 0 as the two boxes say, with the count reported.
    void BTKPLastenClick();
    // "P && Q einlesen" and "Schalter einlesen": a text file chosen and
    // read into the busbars' powers or the switches, with the count.
    void Button1Click();
    void BTNSchaltzustandClick();

    // "Berechnung"
    forms::TRadioGroup RV;
    forms::TEdit Egsr, Egsi, Egsmax, Edif, Edimax, Enrmax, Eeps;
    // "Ausgabe"
    forms::TEdit EminAusgabe;
    forms::TRadioGroup RK, RZ, RGZwAus, RGKpAus;
    // "Planungsoptionen"
    forms::TEdit ELP, ELQ, EEP, EEQ, Ehzahl;
    forms::TCheckBox CLTG80, CB_P0LTG, CB_P0TRA, CBMaxIterAus;
    // "Daten einlesen"
    forms::TCheckBox CBLastenloeschen, CBEinspeisloschen;
    int AktiveSeite = 0;
};

class TOptDlgSho {
public:
    TOptDlgSho();
    int ShowModal();
    static std::function<void(TOptDlgSho&)> Benutzer;
    int ModalResult = 0;
    void FormShow();
    void OKBtnClick();
    static void FTest(forms::TEdit& feld) { TOptDlgPow::FTest(feld); }
    // "&Hilfe" (help context 940).
    static void HelpBtnClick();
    // "Initialisieren für Rechnung nach DIN EN 60909-0": the elements'
    // short-circuit data preset; the dialog's values stay.
    void BTiniDINClick();

    forms::TRadioGroup RK, RA, RGToleranzNS, RZS, RZU, RSS, RSU, RG_B01;
    forms::TEdit Evde, Emin, En, Etk;
    int AktiveSeite = 0;
};
