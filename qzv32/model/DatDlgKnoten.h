// The data dialogs of the single-ended elements: busbars (with the load
// calculator), connections, external networks, synchronous and
// asynchronous machines. They use node A only; the busbar and the
// connection have no switch.
#pragma once

#include "qzv32/model/DatDlg.h"

// Busbar.
class TDatDlgKtn : public TDatDlg {
public:
    explicit TDatDlgKtn(BMRecord& satz);
    // Choosing a node type enables only its group and fields.
    void RTypKPClick();
    // Shows the load calculator and takes its P and Q when accepted.
    void BtnPQClick();
    forms::TEdit Euslack, Edeltaslack, Eugenkp, Epgenkp, Eplaskp, Eqlaskp, Eexpplaskp, Eexpqlaskp;
    forms::TRadioGroup RTypKP;
    forms::TGroupBox GBSlack, GBPQ, GBPV, GBSpannung;
    forms::TLabel LKnoten, LName{"Sammelschienen - Name (optional):"}, LExpP, LExpQ, LSpannung,
        LP, LQ;
    forms::TButton BtnPQ{"P && Q"};

protected:
    void Zeigen() override;
    void Schreiben() override;
};

// Connection: its name and node A.
class TDatDlgVer : public TDatDlg {
public:
    explicit TDatDlgVer(BMRecord& satz);

protected:
    void Zeigen() override {}
    void Schreiben() override {}
};

// External network.
class TDatDlgNtz : public TDatDlg {
public:
    explicit TDatDlgNtz(BMRecord& satz);
    // The zero-sequence ratios are enabled only while the star point is earthed.
    void CBSpeNtzClick();
    forms::TEdit EUnNtz, ESk2Ntz, ER1X1Ntz, ER0R1Ntz, EX0X1Ntz;
    forms::TCheckBox CBSpeNtz;
    forms::TGroupBox GBErdung{"Erdung"};
    forms::TRadioGroup RModell;

protected:
    void Zeigen() override;
    void Schreiben() override;
};

// Synchronous machine.
class TDatDlgGen : public TDatDlg {
public:
    TDatDlgGen(BMRecord& satz, BibRecord& typ);
    // Impedance after DIN (choices 2, 3) or from the library (0, 1).
    void RGZGenClick();
    // The earthing impedance is enabled only while the star point is earthed.
    void CBEClick();
    forms::TEdit XME, RME, EXGDIN, ERGDIN;
    forms::TCheckBox CBW, CBE;
    forms::TRadioGroup RModell, RGZGen;
    forms::TGroupBox GBZGDIN{"ZG nach DIN vorgeben"}, GBErdung{"Erdung"}, GBDynamik{"Dynamik"};

protected:
    void Zeigen() override;
    void Schreiben() override;
    bool TypLaden() const override { return true; }

private:
    void Fuehrung();
};

// Asynchronous machine.
class TDatDlgDam : public TDatDlg {
public:
    TDatDlgDam(BMRecord& satz, BibRecord& typ);
    // "P / Q zur SS übertragen" (both buttons).
    void PQZurSSClick();
    forms::TEdit EditAuslastung, EditPIntra, EditQintra, EditUAusAM, EditTausAM, EditUWzuAM,
        EditTWzuAM, EditPr, EditQR;
    forms::TRadioGroup RModell, RadioBetrieb, RLastAbW, RWiederZU;
    forms::TCheckBox CheckVorgange, CBErgAM;

protected:
    void Zeigen() override;
    void Schreiben() override;
    bool TypLaden() const override { return true; }
};
