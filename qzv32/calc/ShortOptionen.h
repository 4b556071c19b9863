// The short circuit's report options with their initial values: the
// variants of the branch-current and voltage lines, the report sections
// the caller selects, and whether the fault node was found. The fault
// type, the target (largest or smallest currents), the peak factor's
// safety factor and the low-voltage tolerance are the batch settings
// FehlerShort, ZielShort, ip_mit_Sicherheit and Spannungstoleranz_gross.
#pragma once

#include <cstdint>

struct TShortOptionen {
    int32_t AusgabeZweigstroemeSym = 1;   // 1..2
    int32_t AusgabeZweigstroemeUnsym = 1; // 1..4
    int32_t AusgabeSpannungenSym = 1;     // 1..2
    int32_t AusgabeSpannungenUnsym = 1;   // 1..2
    bool ShortAusgabeZweige = false, ShortAusgabeKnoten = false, ShortAusgabeFehlerstelle = true,
         ShortAusgabeFehlerWandert = false;
    bool FehlerknotenGefunden = false;
};

extern TShortOptionen ShortOptionen;
