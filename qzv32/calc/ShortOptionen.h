// The short circuit's report options with their initial values: the
// variants of the branch-current and voltage lines, the report sections
// the caller selects, whether the fault node was found, and the options of
// the printed reports. The fault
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
    // The printed reports: R/X and Zk (0) or Rk and Xk (1) in the report of
    // every busbar; the thermal current's fault duration Tk (s) and factor n.
    int32_t AusgabeBericht01 = 0;
    double KurzschlussdauerTk = 0.5, FaktorNIth = 1.0;
};

extern TShortOptionen ShortOptionen;
