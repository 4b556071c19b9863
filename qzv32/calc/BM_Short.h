// The short-circuit models of the plan elements after IEC 60909: each
// model stands for one element, computes its positive- and zero-sequence
// admittances (siemens, physical units) with the correction factors from
// the element's and its type's data, enters them into the sequence
// matrices, writes its report lines and keeps the results of the current
// fault. Branches: two- and three-winding transformers, lines, reactors,
// couplers; sources: motors, generators, external grids; the node carries
// the fault calculation; the legend captions the plan's results.
#pragma once

#include "qzv32/calc/GS_Short.h"
#include "qzv32/model/Bm_class.h"

#include <string>

class TBMShort {
public:
    explicit TBMShort(TBetriebsmittel* bm) : BM(bm) {}
    virtual ~TBMShort() = default;

    // Checks the data and computes the admittances; false: not usable.
    virtual bool AdmittanzBerechnen() { return false; }
    virtual void YMatEintragen() {}
    virtual void ZweigAusgeben() {}
    virtual void SpannungAusgeben() {}
    virtual void KnotenAusgeben() {}

    // The sequence currents of the fault for the negated driving-point
    // values Z1, Z0 and the source voltage E (kV), into Fehlerstroeme.
    void FehlerstroemeBerechnen(const TKomplex& Z1, const TKomplex& Z0, float E);
    // All result values 0 and Fehlerort "???".
    void ErgebnisseZuruecksetzen();
    uint8_t Art() const { return BM->Rec.Typ(); }

    TBetriebsmittel* BM; // the plan element, not owned
    uint8_t ImBericht = 0;
    // Results of the fault at a node (zero in every other model).
    double Ik = 0, PhiIk = 0, ip = 0, Sk = 0, Kappa = 0, Zk0 = 0, RX = 0, UL1 = 0, UL2 = 0,
           UL3 = 0, CShort = 0, ZkRe = 0, ZkIm = 0;
    TKomplex Zk1;
    std::string Fehlerort; // the fault node's name (at most 17 characters)
};

// The two-ended branches: their currents during the current fault.
class TZweigSho : public TBMShort {
public:
    using TBMShort::TBMShort;
    virtual bool ZweigStroeme() { return true; }
    // Currents at both ends from the sequence admittances (series, shunts
    // at A and B), Id (kA) and the voltages at B and A (kV).
    bool ZweigStroemeBerechnen(const TKomplex& Y1s, const TKomplex& Y1A, const TKomplex& Y0B,
                               const TKomplex& Y0A, const TKomplex& Y0s, const TKomplex& Y1B,
                               float Id, float UB, float UA);

    double IkL1 = 0, IkL2 = 0, IkL3 = 0, ipA = 0, IkId = 0, SkA = 0, KappaA = 0;
};

class TTraSho : public TZweigSho {
public:
    using TZweigSho::TZweigSho;
    bool AdmittanzBerechnen() override;
    void YMatEintragen() override;
    void ZweigAusgeben() override;
    bool ZweigStroeme() override;
    TKomplex Y1A0, Y1B0, Y0A0, Y0B0, Y1AB, Y0AB;

private:
    bool NullsystemBerechnen(long double t, const TKomplex& Z1);
    // The rated voltages of the windings at A and B.
    float UrA() const;
    float UrB() const;
};

class TDtrSho : public TZweigSho {
public:
    using TZweigSho::TZweigSho;
    bool AdmittanzBerechnen() override;
    void YMatEintragen() override;
    TKomplex Y1A0, Y1B0, Y1C0, Y1AB, Y1AC, Y1BC, Y0A0, Y0B0, Y0C0, Y0AB;

private:
    bool NullsystemBerechnen(long double t1, const TKomplex& Zp, const TKomplex& Zs,
                             const TKomplex& Zt);
};

class TDroSho : public TZweigSho {
public:
    using TZweigSho::TZweigSho;
    bool AdmittanzBerechnen() override;
    void YMatEintragen() override;
    void ZweigAusgeben() override;
    bool ZweigStroeme() override;
    TKomplex Y1AB;
};

class TLtgSho : public TZweigSho {
public:
    using TZweigSho::TZweigSho;
    bool AdmittanzBerechnen() override;
    void YMatEintragen() override;
    void ZweigAusgeben() override;
    bool ZweigStroeme() override;
    TKomplex Y1A0, Y1B0, Y0A0, Y0B0, Y1AB, Y0AB;

private:
    float IdStern() const; // the library's current with IdAusBib, else the element's
};

class TKupSho : public TZweigSho {
public:
    using TZweigSho::TZweigSho;
    bool AdmittanzBerechnen() override;
    void YMatEintragen() override;
    void ZweigAusgeben() override;
    TKomplex Y1AB;
};

class TDamSho : public TBMShort {
public:
    using TBMShort::TBMShort;
    bool AdmittanzBerechnen() override;
    void YMatEintragen() override;
    TKomplex Y1A0;
};

class TGenSho : public TBMShort {
public:
    using TBMShort::TBMShort;
    bool AdmittanzBerechnen() override;
    void YMatEintragen() override;
    TKomplex Y1A0, Y0A0;
};

class TNtzSho : public TBMShort {
public:
    using TBMShort::TBMShort;
    bool AdmittanzBerechnen() override;
    void YMatEintragen() override;
    TKomplex Y1A0, Y0A0;
};

class TKtnSho : public TBMShort {
public:
    using TBMShort::TBMShort;
    bool AdmittanzBerechnen() override { return true; }
    void SpannungAusgeben() override;
    void KnotenAusgeben() override;
    // The fault at this node: false when a substitution fails.
    bool FehlerBerechnen();
    // This node's phase voltages during the current fault.
    bool SpannungBerechnen();
};

class TLegSho : public TBMShort {
public:
    using TBMShort::TBMShort;
    bool AdmittanzBerechnen() override { return true; }
    void ZweigAusgeben() override;
    void SpannungAusgeben() override;
    void KnotenAusgeben() override;
};

// The matrix entries of the models: a series admittance between i and k
// (+y on the pair's entry, -y on both diagonals) in the positive sequence,
// answering the entry's number; the zero-sequence series admittance on the
// same entry; shunts (-y on the diagonal).
int32_t SerieMitEintragen(int32_t i, int32_t k, const TKomplex& y);
void SerieNullEintragen(int32_t e, int32_t i, int32_t k, const TKomplex& y);
void GleicheSerieEintragen(int32_t i, int32_t k, const TKomplex& y);
void QuerMitEintragen(int32_t i, const TKomplex& y);
void QuerNullEintragen(int32_t i, const TKomplex& y);

// A branch's report line(s) for the current fault type: the name cut to 15
// characters, the sequence admittances (shunt at B, at A, series), Id (kA)
// and the voltages at B and A (kV).
void ZweigZeileAusgeben(TBetriebsmittel& bm, std::string_view typ, uint8_t einwertig,
                        const TKomplex& Y0B, const TKomplex& Y0A, const TKomplex& Y0s,
                        const TKomplex& Y1B, const TKomplex& Y1A, const TKomplex& Y1s, float Id,
                        float UB, float UA);

// Protocol traces of the admittance calculation (with ProtokollAdmittanzen).
void ShortSpur(std::string_view text);
void ShortSpur(const TKomplex& z, std::string_view text);
// A numbered error (or warning) with its detail.
void ShortMeldung(int32_t nr, const std::string& detail, bool warnung = false);
// 1 / z, throwing std::domain_error for z = 0.
TKomplex Kehrwert(const TKomplex& z);
// A node result: "0" below NullSchwelleKurz, else 5 (the fifth only when
// not 0), 3, 2 or 1 decimals by magnitude, right-aligned in breite.
std::string KnotenZahlFormat(long double x, int32_t breite);
// The voltage factor c of the options for Un (kV).
long double ShortSpannungsfaktor(long double Un);
