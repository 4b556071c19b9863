// Line sections merged into one fictitious line ("LTG Zusammenfassen"):
// the line marked last in the plan is taken as the start, and each further
// marked line that joins it in series or in parallel is combined into it.
// The result is only shown, never written into the network. Also the
// plan-line helpers that the grading's strand lines use.
#pragma once

#include "platform/forms/Controls.h"

#include <complex>
#include <cstdint>
#include <string>

class TBetriebsmittel;
struct BibRecord;

// The line element marked last in the plan, or none, after the warning
// "Ein Element muß markiert sein" or "Ein Leitung muß markiert sein".
TBetriebsmittel* MarkierteLeitung();
// The number of parallel systems; a line without systems counts as one.
int32_t Systeme(const TBetriebsmittel& bm);
// The element's type data per km, loaded from the library when the
// element does not hold its own type yet.
BibRecord TypProKm(TBetriebsmittel& bm);
// R + jX of a line element: length / systems × R1, X1 of its type.
std::complex<long double> LeitungsImpedanz(TBetriebsmittel& bm);
// Z parallel to Zp; two impedances that sum to 0 give 0.
std::complex<long double> Parallelschaltung(std::complex<long double> z, std::complex<long double> zp);

class TLTG_Zusammen {
public:
    TLTG_Zusammen();
    // "Erste Leitung": the fictitious line becomes a copy of the marked
    // one, named "NeuerName".
    void BtnBeginnenClick();
    // "Nächste Leitung": the marked line joined in series at either end or
    // in parallel, or "Gewählte LTG paßt nicht ".
    void BtnNaechsteLeitungClick();
    // Says that the fictitious line is not stored, and hides the form.
    void FormClose();

    struct Leitung {
        std::string Name, KA, KB;
        float R = 0, X = 0;
    } Fiktiv;
    forms::TEdit Name_ge, KA_ge, KB_ge, R_ge, X_ge, Z_ge;
    forms::TEdit Name_neu, KA_neu, KB_neu, R_neu, X_neu, Z_neu;
    bool Visible = true;

private:
    // The marked line into the left column; false (nothing changed) when
    // none is marked or it has no systems.
    bool Angewaehlt(Leitung& l);
    void Zeigen();
};
