// The output choice before the network data listing ("Betriebsmittel für
// Ausgabe"): which elements (all, marked, active), which kinds of element,
// and the format (text, CSV, report portrait or landscape).
#pragma once

#include "platform/forms/Controls.h"

#include <cstdint>
#include <utility>
#include <vector>

class TFAusgabe {
public:
    TFAusgabe();
    // The element choice at once (on a click and on leaving the group).
    void RG_BMWahlExit();
    // "Weiter": the element choice, the kinds and the format taken; a
    // report gets the title "Ausgabe der Netzdaten".
    void Button1Click();
    // The set of kinds ticked, one bit per kind.
    uint32_t AusgabeBMArten() const;

    forms::TRadioGroup RG_BMWahl, RGCSVkonform;
    // The boxes of "Welche BM ausgeben" with their bits.
    forms::TCheckBox CBNetz, CBASY, CBSYN, CBTRA, CBLTG, CBDRO, CDTR, CBKTN, CBKUP;
    std::vector<std::pair<forms::TCheckBox*, uint32_t>> Arten() const;
};
