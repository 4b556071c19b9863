// The element library dialogs: one modal dialog per kind with library data
// (transformers, lines, reactors, asynchronous and synchronous machines,
// three-winding transformers). A dialog shows one entry at a time, chosen by
// name in BibList: the user switches entries, changes values and saves,
// creates an entry by typing a new name and saving, and deletes one by
// clearing its name. The library file is read afresh for every list fill
// and lookup; the dialog keeps no copy of it.
#pragma once

#include "platform/forms/Controls.h"
#include "qzv32/model/BibRecord.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TBibDlg {
public:
    // What the dialog shows for a name the library does not hold.
    enum class Unbekannt { FelderBleiben, RecordZeigen, NeuerDTR };

    virtual ~TBibDlg() = default;

    // The name of the element's type, before the dialog is shown.
    void Setup(std::string_view name);
    // Shows the dialog modally and returns its result (1 OK, 2 Cancel).
    // Headless, `Benutzer` works the controls and presses a button; without
    // one, or when it presses none, the dialog is cancelled.
    int ShowModal();
    static std::function<void(TBibDlg&)> Benutzer;

    void FormShow();
    void FormUpdate();
    void BibListChange();
    void FTest(forms::TEdit& feld);
    void SaveBtnClick();
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

    // A value field by its control name; nullptr when the dialog has none.
    forms::TEdit* Feld(std::string_view control);
    // The value fields' control names, in the dialog's order.
    std::vector<std::string_view> FeldNamen() const;
    // The label shown beside a value field.
    std::string_view Beschriftung(std::string_view control) const;

    const std::string Caption;
    const uint8_t Kind;
    const int32_t HilfeKontext; // 0: the help button does nothing

    forms::TComboBox BibList;
    forms::TButton OKBtn{"OK"}, CancelBtn{"Abbrechen"}, HelpBtn{"&Hilfe"}, SaveBtn{"Speichern"};
    BibRecord Rec;
    std::string Name;    // the current entry name, up to 255 characters
    std::string BibName; // the same name as the library takes it, 16 characters
    int ModalResult = 0;

protected:
    struct Wert {
        std::string_view feld;    // the record field
        std::string_view control; // the edit's name
        forms::TEdit* edit;
        std::string_view label;
    };
    TBibDlg(std::string caption, uint8_t kind, int32_t hilfe, int namenLaenge, Unbekannt unbekannt);

    // Record into fields, fields into record, and what the kinds add.
    virtual void Anzeigen();
    virtual void Einlesen();
    virtual void Pruefen() {}
    virtual void Sperren() {}
    virtual void NachShow() {}
    virtual bool DarfSpeichern() { return true; }
    // Shows a stored choice in a radio group (none when out of its range).
    static void Zeigen(forms::TRadioGroup& gruppe, int32_t wert);

    std::vector<Wert> Werte;
    int NamenLaenge;
    // How much of the list's text becomes the current name.
    size_t ListenNamenTeil = 255;

private:
    void NameSetzen(std::string_view name);
    Unbekannt NichtGefunden;
};

// Two-winding transformer.
class TBibDlgTra : public TBibDlg {
public:
    TBibDlgTra();
    forms::TEdit Eurostra, Eurustra, Esrtra, Euktra, Epvktra;
    forms::TRadioGroup RK, RY;

protected:
    void Anzeigen() override;
    void Einlesen() override;
    void Pruefen() override;
    void Sperren() override;
};

// Line or cable.
class TBibDlgLtg : public TBibDlg {
public:
    TBibDlgLtg();
    void FormCreate();
    forms::TEdit Er1ltg, Ex1ltg, Ec1ltg, Er0ltg, Ex0ltg, Ec0ltg, Etan, Edit_Id;

protected:
    void Sperren() override;
    bool DarfSpeichern() override;
};

// Reactor.
class TBibDlgDro : public TBibDlg {
public:
    TBibDlgDro();
    forms::TEdit EUrdro, EIrdro, EukDro, Erxdro;
};

// Asynchronous machine.
class TBibDlgDam : public TBibDlg {
public:
    TBibDlgDam();
    // Shows the rated active power of the shown values in EditPN.
    void EUrChange();
    // Fills the fields with a standard low-voltage motor; saves nothing.
    void BTN_StandardClick();
    forms::TEdit EUr, EIr, Ecos, Eeta, En, EIaIr, Era, Editsk, Ema, Ems, Etm, Emw1AM, Emw0AM,
        Emw2AM, EditPN;
    forms::TGroupBox GBKennlinie{"Drehmomenten-Kennlinie  Arbeitsmaschine"};
    forms::TButton BTN_Standard{"Standard"};

protected:
    void Pruefen() override;
    void Sperren() override;
    void NachShow() override { EUrChange(); }
};

// Synchronous machine.
class TBibDlgGen : public TBibDlg {
public:
    TBibDlgGen();
    forms::TEdit EUr, ESr, En, Exd2, Exd1, Exd, Exq2, Exq, Exs, Exsl, Ex0, ETd2, ETq2, ETd1, ERA,
        ETm, Ecos;

protected:
    void Einlesen() override;
    void Sperren() override;
};

// Three-winding transformer.
class TBibDlgDTR : public TBibDlg {
public:
    TBibDlgDTR();
    forms::TEdit Euros, Eurus, EurMS, ESrOSUS, ESRUSMS, ESrOSMS, EUKOSUS, EUKUSMS, EukOSMS,
        EpvkOSUS, EPVKUSMS, EPvkOSMS;
    forms::TRadioGroup RKern, RSG;

protected:
    void Anzeigen() override;
    void Einlesen() override;
    void Sperren() override;
};

// The library dialog of a library kind (0, 1, 2, 3, 5, 13); nullptr for
// any other kind.
std::unique_ptr<TBibDlg> NeuerBibDlg(uint8_t kind);
