// The grading dialog "Berechnung der Einstellwerte für Distanzschutzrelais":
// its controls as far as the grading routines use them, the routines that
// move the grading data between the records and the controls, the resets,
// and the grading calculation (zone reaches, secondary values, grading
// times, station table and marks, result grids and their picture). The
// data themselves are the globals of Vantoril_Daten.h; the dialog only
// shows them.
#pragma once

#include "platform/forms/Controls.h"
#include "qzv32/grading/Vantoril_Daten.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The controls of one relay. Relays are numbered 0..5 in the order 1A, 2A,
// 3A, 1B, 2B, 3B (line, end), as the flags of a rule.
struct TRelaisFelder {
    forms::TEdit FreierWandler;          // SWLTG1DSRA ...
    forms::TComboBox IWandler, UWandler; // CBIWndL1DSRA ..., CBUWndL1DSRA ...
    forms::TComboBox RelaisTyp;
    forms::TCheckBox InRechnung;         // "in Rechnung": the arc resistance counts
    forms::TEdit RLi;                    // EDRLL1A ...
    std::array<forms::TEdit, 5> Zeit;    // Edt1 ... Edt5
    forms::TGroupBox GBZeit, GBLB, GBLeitung; // GBZeitL1A, GBLBL1A and the line's caption
    forms::TLabel LUe, LUe1A;            // LUeL1A, LueL1A_1A
    forms::TEdit EKp, ERKp;              // station of the relay on "Wandler" and "Relais & Zeiten"
    forms::TGroupBox Panel;              // PanR1A ... on "Rechenvorschrift"
};

// The controls of one line (1..5; some exist for lines 1 to 4 or 1 to 3 only).
struct TLeitungsFelder {
    forms::TEdit StationA, StationB, NameLTG;
    forms::TEdit N, R, X, Z, Zp; // EL1N, EL1R, EL1X, EL1Z, EL1Zp
    forms::TCheckBox UWA, UWB, Fiktiv;
    forms::TEdit WEA, dZBib; // EWEA_L1, EdZL1
};

// Pages of PageControl1.
enum class VantorilSeite {
    Leitungsdaten, Rechenvorschrift, Wandler, RelaisZeiten, Ergebnisse, Einstellblatt,
    Bemerkungen, Erdschluss
};

class TVantoril_Dialog {
public:
    // The creation defaults; resets all grading data (Standards with stations).
    TVantoril_Dialog();
    void FormCreate();

    // Resets all data; with stations the first three lines get default names.
    void Standards(bool mitStationen);
    void DateninDialog();
    void DatenInLtgGrid();
    void DatenAusLtgGrid();
    void RechenvorschriftAnzeigen(const TRechenvorschrift& Regel, bool ruecksetzen);
    void RechenvorschriftHolen();
    void RelaisFelderFreigeben();
    void UWserkennenClick();
    // Exchanges the station names of line n (1..5).
    void StationDblClick(int n);
    void PageControl1Enter() { ActivePage = VantorilSeite::Leitungsdaten; }
    // Number check of an edit on leaving it.
    bool Ftest(forms::TEdit& Sender);

    // The calculation.
    void SetzeRechenvorschrift(int Muster);
    void SetzeStaffelzeiten(int Muster);
    void SetzeStaffelrichtung(int Muster);
    void Uegesamt_ausrechnen();
    void BerechneMuster(TRechenvorschrift Regel);
    void ErgprinZeile(const TStaffelLeitung& Ltg, const TStaffelRelais& Relais, int Zeile,
                      std::string_view Zusatz);
    void ErgsekinZeile(const TStaffelLeitung& Ltg, const TStaffelRelais& Relais, int Zeile,
                       std::string_view Zusatz);
    void Schutz_Berechnen(TRechenvorschrift Regel);
    void Staffelplan_Erstellen();
    void BTN_StaffelplanClick();
    // Writes the chosen result grid as the picture ErgGridDatei.
    void Erggridmeta();

    // The strand file (*.ssg): the menu commands "Staffelstrang speichern"
    // and "Staffelstrang laden"; failures go to the protocol.
    void StaffelstrangspeichernClick();
    void Staffelstrangladen1Click();
    // The records of the strand file, saved at the moment Jetzt (days since
    // 30 December 1899), each ended by CR LF.
    std::string StrangDateiSchreiben(double Jetzt) const;
    // The entries of line Ltg as record Typ ("LTG1" ...); false for a line
    // that is not present (no record is written then).
    static bool StrangLeitungSchreiben(const TStaffelLeitung& Ltg, std::string_view Typ,
                                       bool Fiktiv, std::vector<std::string>& Eintraege);
    // Reads the records of a strand file's text into the reset strand (the
    // five passes of loading); an index out of its range is replaced by its
    // default and reported in the protocol.
    void StrangDateiLesen(std::string_view Text);
    // Reads the entries of one line record into Ltg; returns its
    // fictitious flag.
    static bool StrangLeitungLesen(const std::vector<std::string>& Eintraege, TStaffelLeitung& Ltg);

    // Relay r (0..5: 1A, 2A, 3A, 1B, 2B, 3B) and its line.
    static TStaffelRelais& Relais(int r);
    static TStaffelLeitung& RelaisLeitung(int r);

    std::array<TLeitungsFelder, 6> Ltg;      // lines 1..5 at index 1..5
    std::array<TRelaisFelder, 6> RelaisFeld; // relays 0..5
    std::array<forms::TEdit, TRechenvorschrift::kFaktoren> Faktor; // F1A11 ... F3B33
    std::array<forms::TCheckBox, 6> BerR;    // BerR1A ... BerR3B
    std::array<forms::TEdit, 8> Info;        // Info1 ... Info8
    forms::TEdit EGespeichert, ESSName, EVersion, EVantoBearbeiter, EBerechnet, EDie,
        Ed_Einstellwert_Ir, EWEA;
    forms::TLabel EHinweis;
    forms::TRadioGroup RGStaffelmuster, RGStaffelrichtungx, RGMitWea, RGErd_Wandler,
        RadioGroupAuf_Plan;
    forms::TRadioGroup RGRit4DSRA, RGRit5DSRA, RGRit4DSRB, RGRit5DSRB;
    forms::TButton Btn_Staffelmuster_setzen, BtnUebernehmen;
    forms::TStringGrid ErgGridpri, ErgGridsek, Stationsgeraden, SGEinstellblatt;
    std::string StatusPanel0; // panel 0 of StatusBarSchutz
    VantorilSeite ActivePage = VantorilSeite::Leitungsdaten;
    bool ErgebnisseSichtbar = false; // the page "Ergebnisse"

    std::string MusterBildDatei; // the pattern picture looked for last
    std::filesystem::path ErgGridDatei; // the result picture
};

// The transformers of one relay by the choices of current transformer
// (0 200/5, 1 250/5, 2 500/5, 3 free: Text "primary\secondary", a part that
// is no number 600 or 5 A) and voltage transformer (0..3), and the overall
// ratios; a ratio that cannot be formed (a value that is not positive) is 0.
// A choice outside 0..3 throws std::out_of_range.
void WandlerRechnen(int IWahl, int UWahl, TStaffelRelais& Relais, const std::string& Text);

class TListPlan;
// Whether Name is, without regard to case, one of the whole names that a
// strand line's display name joins with "--" (series) or "//" (parallel).
bool NameImAnzeigenamen(std::string_view AUS, std::string_view Name);
// With more than three elements in Plan: every line whose name is part of
// the display name of strand line 1 to 4 gets the grading mark 2.
void StrangImPlanMarkieren(TListPlan& Plan);

// The date-time count of the grading data (days since 30 December 1899,
// the time as fraction) as date text + " um: " + time text.
std::string DatumUmZeit(double Datum, double Zeit);
// The present moment in that count.
double JetztAlsDatumszahl();
