// The element classes of the kinds and the factory that makes the element of
// a record's kind. Each class holds its kind's record and overrides the
// operations of the base class that its kind needs.
#pragma once

#include "qzv32/model/Bm_class.h"

#include <memory>

// Branch elements: two nodes A and B (a three-winding transformer a third, C).
class TTra : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
    bool Zeichnen() override;
    int Bearbeiten() override;
    void Beschriften() override;
    int Abschalten() override;
    bool FarbeSetzen() override;
    bool RecBibLaden() override;
    void ListenZeile(std::string& zeile) override;
};
class TDTr : public TBetriebsmittel {
public:
    // EbeneC starts as the colour value of drawing colour 0.
    explicit TDTr(const BMRecord& rec);
    bool Zeichnen() override;
    int Bearbeiten() override;
    bool FarbeSetzen() override;
    bool RecBibLaden() override;
    std::optional<KnotenName> KnotenAnPunkt(int32_t zeile, int32_t spalte) const override;
    void ListenZeile(std::string& zeile) override;
    int32_t EbeneC = 0;
};
class TDro : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
    bool Zeichnen() override;
    int Bearbeiten() override;
    void Beschriften() override;
    int Abschalten() override;
    bool FarbeSetzen() override;
    bool RecBibLaden() override;
    void ListenZeile(std::string& zeile) override;
};
class TLtg : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
    bool Zeichnen() override;
    int Bearbeiten() override;
    void Beschriften() override;
    int Abschalten() override;
    bool FarbeSetzen() override;
    bool RecBibLaden() override;
    void ListenZeile(std::string& zeile) override;
    // The pen of the whole symbol: a special colour 1 to 6, else StiftA.
    int Stift() const;
};
class Tkup : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
    bool Zeichnen() override;
    int Bearbeiten() override;
    void Beschriften() override;
    int Abschalten() override;
    bool FarbeSetzen() override;
    void ListenZeile(std::string& zeile) override;
};

// Busbars, connections, infeeds and machines.
class TKtn : public TBetriebsmittel {
public:
    // A busbar's KB is always a copy of its node name KA.
    explicit TKtn(const BMRecord& rec);
    bool Zeichnen() override;
    int Bearbeiten() override;
    void Beschriften() override;
    bool FarbeSetzen() override;
    std::optional<KnotenName> KnotenAnPunkt(int32_t zeile, int32_t spalte) const override;
    void ListenZeile(std::string& zeile) override;
};
class TVER : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
    bool Zeichnen() override;
    int Bearbeiten() override;
    bool FarbeSetzen() override;
};
// The single-ended elements: one node (KA) at end 1 (Ri 1) or end 2 (Ri 0)
// and one switch (SKA).
class TEinpol : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
    int Abschalten() override;
    bool FarbeSetzen() override;
    std::optional<KnotenName> KnotenAnPunkt(int32_t zeile, int32_t spalte) const override;

protected:
    // The stem with its switch and, when vertical, the connection dot; the
    // symbol spans S(nah) to S(fern) of the cell from end 1.
    void Stiel(int32_t nah, int32_t fern);
};
class TNtz : public TEinpol {
public:
    using TEinpol::TEinpol;
    bool Zeichnen() override;
    int Bearbeiten() override;
    void Beschriften() override;
    void ListenZeile(std::string& zeile) override;
};
class TGen : public TEinpol {
public:
    using TEinpol::TEinpol;
    bool Zeichnen() override;
    int Bearbeiten() override;
    void Beschriften() override;
    bool RecBibLaden() override;
    void ListenZeile(std::string& zeile) override;
};
class TDAM : public TEinpol {
public:
    using TEinpol::TEinpol;
    bool Zeichnen() override;
    int Bearbeiten() override;
    void Beschriften() override;
    bool RecBibLaden() override;
    void ListenZeile(std::string& zeile) override;
    // P = sqrt(3) Ur Ir cos eta in MW; 0 unless the node has a voltage.
    double Wirkleistung() const;
};

// Notes and legends.
class TNotiz : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
    bool Zeichnen() override;
    int Bearbeiten() override;
    void Beschriften() override;
    bool FarbeSetzen() override;
    std::optional<KnotenName> KnotenAnPunkt(int32_t, int32_t) const override { return {}; }
};
// The legend's three columns of five texts (10 characters each).
inline constexpr size_t kLegendeSpalte = 80, kLegendeSpaltenLaenge = 55, kLegendeText = 11;
class TLegende : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
    std::string Text(size_t spalte, size_t zeile) const;
    void SetText(size_t spalte, size_t zeile, std::string_view text);
    bool Zeichnen() override;
    int Bearbeiten() override { return 1; }
    void Beschriften() override;
    bool FarbeSetzen() override;
    std::optional<KnotenName> KnotenAnPunkt(int32_t, int32_t) const override { return {}; }
};

// The element of the record's kind (kind 16 a busbar that keeps its code);
// nullptr for the kinds without a class (7, 9, 12, 17 and above), whose
// records the readers skip.
std::unique_ptr<TBetriebsmittel> NeuesBetriebsmittel(const BMRecord& rec);
