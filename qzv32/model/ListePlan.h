// The open network: one ordered list of element objects that owns them, the
// searches by position on the plan grid and by node name, the plan extents
// with their normalisation, rows and columns put in and taken out, the node
// list that numbers the nodes, and the import of the main program's
// exchange file.
#pragma once

#include "qzv32/model/Bm_class.h"
#include "qzv32/model/PlanFensterDaten.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TListPlan {
public:
    // A list that owns its elements frees them; a referencing list (the
    // marked elements, the undo list) only holds elements owned elsewhere.
    explicit TListPlan(bool besitzt = true) : mBesitzt(besitzt) {}
    TListPlan(const TListPlan&) = delete;
    TListPlan& operator=(const TListPlan&) = delete;
    ~TListPlan() { FreeAllBM(); }

    // List operations; a position outside 0..Count()-1 throws std::out_of_range.
    TBetriebsmittel* GetBM(int32_t i) const;
    int32_t AddBM(std::unique_ptr<TBetriebsmittel> bm);
    // Takes the element at i out of the list and hands it to the caller; a
    // referencing list hands back nothing (the element's owner keeps it).
    std::unique_ptr<TBetriebsmittel> DeleteBM(int32_t i);
    int32_t IndexOfBM(const TBetriebsmittel* bm) const;
    std::unique_ptr<TBetriebsmittel> RemoveBM(const TBetriebsmittel* bm);
    void FreeBM(int32_t i);
    // Frees every element from the last to the first; a referencing list
    // only lets go of them.
    void FreeAllBM();
    // Appends a reference to an element that another list owns; only for a
    // referencing list (std::logic_error otherwise).
    int32_t AddRef(TBetriebsmittel* bm);
    int32_t Count() const { return int32_t(mElemente.size()); }

    // Searches by grid position: the first match in list order, -1 when none.
    int32_t FindeBM(int32_t Zei1, int32_t Spa1, int32_t Zei2, int32_t Spa2, bool IsNode) const;
    int32_t FindeBMAnfang(int32_t Zei, int32_t Spa, int32_t NodesFirst) const;
    int32_t FindeBMEnde(int32_t Zei, int32_t Spa, int32_t NodesFirst) const;
    int32_t FindeLetztesBM(int32_t Zei1, int32_t Spa1, int32_t Zei2, int32_t Spa2) const;
    std::optional<std::string> KnotenNameAnPunkt(int32_t Zei, int32_t Spa) const;
    // Opens the data dialog of the element lying exactly there; -1 when none.
    int32_t DatenBMAnzeigen(int32_t Zei1, int32_t Spa1, int32_t Zei2, int32_t Spa2);

    // Plan extents; the row and column operations throw std::range_error
    // when a coordinate would leave the 16-bit range.
    bool PlanGroesse(int32_t& MaxZei, int32_t& MaxSpa) const;
    void PlanNormieren(bool Verschieben);
    void SpalteEinschieben(int32_t n);
    void ZeileEinschieben(int32_t n);
    void SpalteEntfernen(int32_t n);
    void ZeileEntfernen(int32_t n);

    // The node list (numbers, voltages and types of every element end).
    int32_t Knotenliste_Neu(int32_t& Count);
    bool FindemaxKPNr();
    float KnotenSpannung(std::string_view name) const;
    void KnotenName(int32_t nummer, std::string& name) const;
    // After a node list: names on a warning line of the protocol every
    // busbar with a load or a feed that no infeed reaches and every element
    // terminal at a node that no busbar carries; their number. The lines go
    // to the protocol only.
    int32_t NichtErreichteMelden() const;
    // Whether the network holds a busbar and a switched-on infeed (network
    // feed or machine), without which no calculation has a result; what is
    // missing goes to the protocol as an error line.
    bool BerechenbarMelden() const;

    // Pre-checks of the load flow and the short circuit: true when the
    // calculation may start; the first failing check is reported.
    bool PowerTest();
    bool ShortTest();
    // Type data from the library for the elements taking part in a load
    // flow, a short circuit, or for every element; false when the library
    // file is missing or the user cancelled at a missing type.
    bool PowerRecBibLaden();
    bool ShortRecBibLaden();
    bool AlleRecBibLaden();
    // Clears every element's label lines and result colour.
    void AnzeigeZuruecksetzen();
    // Busbar loads and switch states in bulk; each returns the number of
    // elements changed minus one.
    int32_t LastenNullSetzen(bool Lasten, bool Einspeisungen);
    int32_t LastenEinlesen(const std::filesystem::path& datei);
    int32_t SchalterEinlesen(const std::filesystem::path& datei);
    // Resets the short-circuit model fields for a calculation per DIN EN 60909-0.
    int32_t InitialisierenDIN();

    // The binary network file. Writing throws std::range_error, before it
    // writes anything, when the network holds more than 65535 elements.
    // Reading appends the elements of a whole, undamaged file, normalises
    // the plan and builds the node list; a damaged file is reported and
    // adds nothing. Saving refuses too many elements with a message and
    // replaces the file only once the new one is written whole.
    [[nodiscard]] bool SchreibenEES(std::ostream& out) const;
    bool LesenEES(std::istream& in);
    bool SpeichernEES(const std::filesystem::path& datei) const;
    bool OeffnenEES(const std::filesystem::path& datei);

    // The text network file. Writing gives nodes and infeeds without a node
    // name the generated name it writes; false when the file is read-only
    // or could not be written. Reading appends the elements of a whole file
    // and is true when a line followed the information line; a value too
    // large for its field is reported and adds nothing.
    bool TextNetzSchreiben(const std::filesystem::path& pfad);
    bool TextNetzLesen(const std::filesystem::path& pfad);

    // The main program's network text file; false when it could not be
    // read whole, and then the network holds nothing of it.
    bool NEReadTXT_ZOLVEX_TXT(const std::filesystem::path& pfad);

    // The main program's exchange file; false when it could not be read
    // whole, and then the network holds nothing of it.
    bool NEReadTXT_Zolvex_CSV(const std::filesystem::path& pfad);

    // Placing a new element from the plan window's drag: the tool kind, the
    // drag rectangle and the tool's record. 1 placed (or a busbar extended)
    // and confirmed, 2 nothing kept, 7 the place is taken or invalid (also
    // beyond the grid's 16-bit rows and columns). Clears KnotenlisteGueltig.
    int32_t NeuesElement(int32_t Werkzeug, TRasterRechteck Rechteck, BMRecord Vorlage);
    // Draws every element on Planausgabe's canvas: busbars first, then the
    // others over them, each transformer and line moved past the busbars it
    // crosses after its first cell; pens and brushes follow the colour mode.
    void PlanZeichnen();
    // Draws every element's label block (nothing in label mode 0).
    void BeschriftungZeichnen();
    // The busbars a transformer or line crosses right after its first row,
    // and the vertical busbars after its first column when it lies in a row.
    int32_t VersatzZeilenZaehlen(const TBetriebsmittel& bm) const;
    int32_t VersatzSpaltenZaehlen(const TBetriebsmittel& bm) const;

    // The element placed last, while it is in the list; nullptr otherwise.
    const TBetriebsmittel* ZuletztPlatziert() const { return mZuletzt; }

    int32_t AusgabeIndex = 0;     // the element the data report shows next
    uint32_t AusgabeArten = 1407; // kinds the data report lists (bit k = kind k)

private:
    void Verschieben(int32_t dZei, int32_t dSpa, int32_t abZei, int32_t abSpa);
    std::vector<std::unique_ptr<TBetriebsmittel>> mElemente;
    const TBetriebsmittel* mZuletzt = nullptr;
    bool mBesitzt = true;
};

// The open network that the plan window shows.
extern TListPlan PlanListe;
// The undo list (references; elements that a delete or cut took out of
// PlanListe are kept alive by their command), the elements marked in the
// plan (references into PlanListe) and the clipboard's copies (owned).
extern TListPlan RueckgaengigListe, MarkierListe, KopierListe;


// Results of the last node list: nodes, load, generator and slack nodes.
extern int32_t AnzahlKnoten, AnzahlPQ, AnzahlPV, AnzahlSlack;
// The highest number of an automatic node name "K_<n>".
extern int32_t ZaehlerKP;

// Names a new node "K_<n>" with the next number when automatic node names
// are on and the record's name field at `at` is empty.
void KnotenNameVergeben(BMRecord& rec, size_t at);

// One node of the last node list: its number, name and type.
struct TKnotenZeile {
    int32_t Nr = 0;
    std::string Name;
    uint8_t Typ = 0;
};
// The nodes of the last node list by number (1..AnzahlKnoten), as the
// element ends carry them.
std::vector<TKnotenZeile> KnotenUebersicht(const TListPlan& plan);
