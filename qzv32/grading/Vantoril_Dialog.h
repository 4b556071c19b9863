// The grading dialog "Berechnung der Einstellwerte für Distanzschutzrelais":
// its controls as far as the grading routines use them, the routines that
// move the grading data between the records and the controls, the resets,
// and the grading calculation (zone reaches, secondary values, grading
// times, station table and marks, result grids and their picture). The
// data themselves are the globals of Vantoril_Daten.h; the dialog only
// shows them.
#pragma once

#include "platform/forms/Canvas.h"
#include "platform/forms/Controls.h"
#include "qzv32/grading/Vantoril_Daten.h"
#include "qzv32/grading/Vantoril_Dialog_Voreinstellungen.h"
#include "qzv32/grading/Vantoril_Staffelplan.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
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
    forms::TGroupBox PIW;                // "Freier Wandler": PIW1A ...
};

// The pattern picture of the line page: the file it shows while visible.
struct TMusterBild {
    bool Visible = false;
    std::filesystem::path Datei;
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
    // The grading-plan window made last; none before the first plan.
    TStaffelplanForm* Staffelplan() const;

    // The settings sheet: one row for each calculated relay A, the
    // separator "..", one row for each calculated relay B, in 8 rows;
    // faults are reported and leave the rest of their row empty.
    void Datenin_SGEinstellblatt();
    // "Anzeigen" (0) shows the sheet, "Editieren" (1) lets every cell,
    // the heading too, be edited.
    void RadioGroupMasterClick();
    // "Änderungen übernehmen": the sheet as it stands into the picture of
    // the grading plan.
    void BTN_AenderungenClick();
    // The visible dialog page on the printer, and as the picture
    // "Formular.svg" in the temporary folder.
    void Dialogseitedrucken1Click();
    void DialogseitealsFormularwmf1Click();
    // The page control's drawing of itself: its tabs, the active one
    // raised, and the grids of the active page; its size in `breite`,
    // `hoehe`.
    forms::TCanvas SeiteMalen(int& breite, int& hoehe) const;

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

    // The transfer file (UebergabeDatei) for the outside protection-data
    // system: "Übergabedatei öffnen" chooses it and creates it with its
    // header, "An Übergabedatei anfügen" appends a line for each calculated
    // relay (all or none), "Übergabedatei anzeigen" shows it.
    void UeDateiAnlegen();
    void Anbergabedateianfgen1Click();
    void bergabedateianzeigen1Click();
    // One relay's line of 26 fields separated by ";", ended by CR LF.
    static std::string UeZeile(std::string_view Station, std::string_view Name, const TStaffelRelais& Relais,
                               std::string_view Zeit);

    // Strand lines from the marked line of the plan (PlanListe and the
    // plan position marked last). Each button handler takes line n
    // (1..4, 5 the memory line) and ends by showing the line grid.
    void LeitungHolen(TStaffelLeitung& Ltg);
    void LeitungKombinieren(TStaffelLeitung& Ltg);
    // True when nothing was joined.
    bool LeitungMitMKombinieren(TStaffelLeitung& Ltg);
    void LeitungMark_Aus(const TStaffelLeitung& Ltg);
    void BTN_LTGClick(int n);        // "Leitung 1" ... "Leitung M"
    void BTN_L_fiktivClick(int n);   // "Parallel / Reihe"
    void Btn_DEL_LClick(int n);      // "Entf"
    void BTN_LmitL5Click(int n);     // "MR", lines 1..4
    void BTN_SDtrukturtestClick();   // "Strukturtest"
    // The plan's normal cursor: plan input reset, plan repainted.
    void ZeigerNormal();

    // Grading patterns: recognition, the pattern picture, and the pattern
    // library file (StaffelmusterDatei). Loading a pattern lets a read
    // error of the library through as std::runtime_error.
    void BTN_Staffelmuster_ErkennenClick();
    void MusterBildLaden(int Muster);
    void BTN_MusterLoeschenClick();
    void MusterDateiTest();
    void Musterdateiffnen1Click();
    void Btn_MusterAnzeigenClick();
    void BTN_MusterSpeichernClick();
    void BTN_MusterLadenClick();

    // Input handlers of the pages. Relays r as in Relais(r); lines n 1..3
    // or 1..4 as the page has them.
    void BerRClick(int r);
    void TabRelaisExit();
    void CBRLiExit();
    void EDRLiExit();
    void EWEA_LExit(int n);
    void RGMitWeaClick();
    // The rule with customer installation (Strang.RechenvorschriftKA).
    void Mit_WEA_rechnen();
    void RV_WEA_InfoClick();
    void Btn_Staffelmuster_setzenClick();
    void RGStaffelmusterExit() { Btn_Staffelmuster_setzen.Enabled = true; }
    void RGStaffelrichtungxExit() { Btn_Staffelmuster_setzen.Enabled = true; }
    void CBIWndChange(int r);
    void TabWandlerShow();
    void PIW1AClick() { BtnUebernehmen.Enabled = true; }
    void GroupBox32Click() { BtnUebernehmen.Enabled = true; }
    void EL1RExit(forms::TEdit& Sender);
    void BZmitBibVergleichenClick();
    void BTN_Erd_7SA511Click();
    void TabSheet5Exit();
    void BtnKommentareloeschenClick();
    void VoreinstellungenClick();
    void BTN_HilfeClick();
    void BTN_StandardsClick() { Standards(true); }
    void Button2Click() { Offen = false; }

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

    forms::TEdit MuName;             // the pattern name typed
    forms::TComboBox ComboBoxMuster; // the patterns of the library
    forms::TLabel LabelSTAMU, LMetaname;
    forms::TButton Btn_Staffelmuster_Erkennen;
    TMusterBild Bild;
    std::unique_ptr<TVantorilVor_Dia> Vorgaben; // the presets dialog while open
    bool Offen = true;               // until "Ende"
    // Repaints the plan window after a line's grading mark changed; set by
    // whoever opens the dialog over a plan.
    std::function<void()> PlanNeuZeichnen;
    // Shows a text file in the program's editor window; set by the opener.
    std::function<void(const std::filesystem::path&)> EditorZeigen;

    std::string MusterBildDatei; // the pattern picture looked for last
    std::filesystem::path ErgGridDatei; // the result picture
    // The drawing of the result picture and its size.
    std::shared_ptr<const forms::TCanvas> ErgGridBild;
    int ErgGridBreite = 0, ErgGridHoehe = 0;
    forms::TRadioGroup RadioGroupMaster; // "Tabelle": "Anzeigen", "Editieren"
    // The grading-plan windows, each made by a plan; the last is current.
    std::vector<std::unique_ptr<TStaffelplanForm>> Staffelplaene;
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

// A grid's cells as the picture of its window, from `oben` down; the
// width or height of a grid of those column widths or row heights.
void GridMalen(const forms::TStringGrid& g, forms::TCanvas& c, int oben = 0);
int Ausdehnung(const std::vector<int>& teile, int linie);

// A number of the transfer file: `Stellen` decimals, or scientific with
// `Praezision` significant digits when it has more integer digits than that.
std::string UeZahl(long double Wert, int Praezision, int Stellen);

// The date-time count of the grading data (days since 30 December 1899,
// the time as fraction) as date text + " um: " + time text.
std::string DatumUmZeit(double Datum, double Zeit);
// The present moment in that count.
double JetztAlsDatumszahl();
