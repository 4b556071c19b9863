// The element base class: every element of the plan holds its record and
// the state derived from it at run time (type data, node numbers, pens,
// screen points, label lines), places itself on the plan, chooses its pens
// and marks its selection. The kind classes override the nine operations.
#pragma once

#include "qzv32/model/BMRecord.h"
#include "qzv32/model/BibRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// A name field inside an element's record: read through it, a caller sees
// later changes of the name.
struct KnotenName {
    const BMRecord* rec;
    size_t at;
    std::string Text() const { return rec->Text(at); }
};

class TBetriebsmittel {
public:
    explicit TBetriebsmittel(const BMRecord& rec);
    virtual ~TBetriebsmittel() = default;

    // Computes X1, Y1, X2, Y2 and tells whether the element is drawn now.
    bool Sichtbar();
    // The label block of Beschriften: the name and the non-empty data lines
    // at the label offset plus (dx, dy), on a white frame when the setting
    // asks for one; h is the label font's (negative) height.
    void BeschriftungsBlock(int32_t dx, int32_t dy);
    // The same block with its top left corner given.
    void BlockZeichnen(int32_t links, int32_t oben);
    // Draws (true) or erases (false) the four selection marks.
    void Markieren(bool markiert, double groesse);

    virtual bool Zeichnen();
    virtual int Bearbeiten() { return 0; }
    virtual void Beschriften() {}
    virtual int Abschalten() { return 0; }
    virtual bool FarbeSetzen() { return false; }
    virtual bool RecBibLaden() { return true; }
    // After a data dialog: the type data of the element's type from the
    // library. An element whose type the library does not hold keeps the
    // data it carries (an imported one's from its file) while its type name
    // is the one it had before the dialog (`typ`, with the data `daten`).
    void TypNachDialogLaden(const std::string& typ, const BibRecord& daten);
    virtual std::optional<KnotenName> KnotenAnPunkt(int32_t zeile, int32_t spalte) const;
    virtual int DatenSchreiben() { return 0; }
    virtual void ListenZeile(std::string& zeile) { zeile.clear(); }

    BMRecord Rec;
    // The type data of Bib (the 98 bytes of BibRecordZuBytes) and the
    // 16-bit word the element keeps behind them; no operation reads it.
    BibRecord TypDaten;
    uint16_t TypDatenWort = 0;
    int32_t KnotenNrA = 0, KnotenNrB = 0, KnotenNrC = 0;
    float KnotenUnA = 0, KnotenUnB = 0, KnotenUnC = 0;
    uint8_t KnotenTypA = 0, KnotenTypB = 0, KnotenTypC = 0;
    int32_t VersatzZeilen = 0, VersatzSpalten = 0;
    int32_t StiftA = 0, StiftB = 0;
    int32_t ErgebnisFarbe = 0;
    int32_t EbeneA = 0, EbeneB = 0;
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int32_t SymbolVersatzX = 0, SymbolVersatzY = 0;
    std::array<std::string, 5> Beschriftung;
    uint8_t Markiert = 0;
    // Grading mark of a line: 0 none, 1 taken into the grading dialog, 2 a
    // line of the loaded grading strand.
    int32_t StaffelMarke = 0;
    std::array<uint8_t, 3> Marken{}; // working flags of the listing and the node list
    static constexpr size_t kKnotenlistenMarke = 1; // on a busbar: the fault node
};
