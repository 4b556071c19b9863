// The data dialogs ("Betriebsdaten") of the plan's elements: the rules they
// share. A dialog edits one element record: names, nodes, three-state
// switches, the type chosen from the element library and the values the
// calculations need. OK writes every field back, stores the chosen type
// and clears KnotenlisteGueltig; Cancel leaves the record as it was.
#pragma once

#include "platform/forms/Controls.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/BibRecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TDatDlg {
public:
    virtual ~TDatDlg() = default;

    // Shows the dialog modally and returns 1 (OK) or 2 (Cancel). Headless,
    // `Benutzer` works the controls and presses a button; without one, or
    // when it presses none, the dialog is cancelled.
    int ShowModal();
    static std::function<void(TDatDlg&)> Benutzer;

    // Fills the controls from the record.
    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    // Leaving a number field.
    void FTest(forms::TEdit& feld);
    // "Bibliothek": the library dialog of the element's kind on the chosen
    // type; after its OK the type list is refilled and its last name chosen.
    void BibliothekClick();

    const std::string Caption;
    const int32_t HilfeKontext;            // 0: no help topic
    const std::optional<uint8_t> BibKind;  // the library kind of the type list

    BMRecord& Satz;   // the record being edited
    BibRecord* Typ;   // the element's type data; none for the kinds without

    forms::TEdit NEName, AKName, EKName;
    forms::TComboBox BibList;
    forms::TCheckBox S1, S2;
    forms::TButton OKBtn{"OK"}, CancelBtn{"Abbrechen"}, HelpBtn{"&Hilfe"},
        BibBtn{"Bibliothek"};
    int ModalResult = 0;

protected:
    TDatDlg(std::string caption, int32_t hilfe, std::optional<uint8_t> bibKind, BMRecord& satz,
            BibRecord* typ);

    // What a kind shows beyond the shared controls, and writes back on OK.
    virtual void Zeigen() = 0;
    virtual void Schreiben() = 0;
    // After OK: lines, reactors and machines load the chosen type's data.
    virtual bool TypLaden() const { return false; }
    // The shared controls a kind has.
    bool MitName = true, MitKnotenB = true, MitSchalterA = true, MitSchalterB = true;

    // A 32-bit float of the record in a field, and back.
    void Zahl(forms::TEdit& feld, size_t at);
    void Lesen(const forms::TEdit& feld, size_t at);
    // A stored choice shown in a radio group; `wert` outside the items
    // shows the first item.
    static void Wahl(forms::TRadioGroup& gruppe, int wert);
};

// The earthing of a transformer from its two check boxes: both ticked 2,
// only the high-voltage side 0, only the low-voltage side 1, none 3.
uint8_t ErdungAusHaken(bool oben, bool unten);
void HakenAusErdung(uint8_t erdung, bool& oben, bool& unten);

// Two-winding transformer.
class TDatDlgTra : public TDatDlg {
public:
    TDatDlgTra(BMRecord& satz, BibRecord& typ);
    // Ticking or clearing a side's earthing box enables its two fields.
    void CBoClick();
    void CBUClick();
    forms::TEdit Euak, Euek, EOR, EOX, EUR, EUX, Eidtra, EKTRA;
    forms::TCheckBox CBo, CBU;
    forms::TGroupBox GBErdung{"Erdung"};
    forms::TRadioGroup RModell;

protected:
    void Zeigen() override;
    void Schreiben() override;
};

// Three-winding transformer.
class TDatDlgDTR : public TDatDlg {
public:
    TDatDlgDTR(BMRecord& satz, BibRecord& typ);
    forms::TEdit TKName, Euak, Euek, EutK, ERMEOS, EXMEOS, ERMEUS, EXMEUS, EidDTR;
    forms::TCheckBox CBSPEOS, CBSPEUS;
    forms::TGroupBox GBErdung{"Erdung"};
    forms::TRadioGroup RModell;

protected:
    void Zeigen() override;
    void Schreiben() override;
};

// Line.
class TDatDlgLtg : public TDatDlg {
public:
    TDatDlgLtg(BMRecord& satz, BibRecord& typ);
    // The name field is yellow while it has the focus.
    void NENameEnter();
    void NENameExit();
    forms::TEdit Elltg, Eidltg, Eanzpltg;
    forms::TGroupBox GBId{"zul. Dauerstrom"};
    forms::TRadioGroup RModell, RGLTGFlag;

protected:
    void Zeigen() override;
    void Schreiben() override;
    bool TypLaden() const override { return true; }
};

// Reactor.
class TDatDlgDro : public TDatDlg {
public:
    TDatDlgDro(BMRecord& satz, BibRecord& typ);
    forms::TEdit Eiddro;

protected:
    void Zeigen() override;
    void Schreiben() override;
    bool TypLaden() const override { return true; }
};

// Coupler: one switch, no library.
class TDatDlgKup : public TDatDlg {
public:
    explicit TDatDlgKup(BMRecord& satz);
    forms::TEdit EZaufr, EZaufx, EZzur, EZzux;
    forms::TRadioGroup RG_Pos;

protected:
    void Zeigen() override;
    void Schreiben() override;
};
