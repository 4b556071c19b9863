// The output choice before the network data listing ("Betriebsmittel für
// Ausgabe"): which elements (all, marked, active), which kinds of element,
// and the format (text, CSV, report portrait or landscape).
#pragma once

#include "platform/forms/Controls.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TFAusgabe {
public:
    TFAusgabe();
    // Shows the form modally until "Weiter" or its close box. Headless,
    // `Benutzer` works the controls; without one "Weiter" is pressed.
    void ShowModal();
    static std::function<void(TFAusgabe&)> Benutzer;
    // 1 once "Weiter" closed the form; 0 while it is open or when it was
    // closed by its close box.
    int ModalResult = 0;
    // The element choice at once (on a click and on leaving the group).
    void RG_BMWahlExit();
    // "Weiter": the element choice, the kinds and the format taken; a
    // report gets the title "Ausgabe der Netzdaten"; the form closes.
    void Button1Click();
    // The set of kinds ticked, one bit per kind.
    uint32_t AusgabeBMArten() const;

    forms::TRadioGroup RG_BMWahl, RGCSVkonform;
    // The boxes of "Welche BM ausgeben" with their bits.
    forms::TCheckBox CBNetz, CBASY, CBSYN, CBTRA, CBLTG, CBDRO, CDTR, CBKTN, CBKUP;
    std::vector<std::pair<forms::TCheckBox*, uint32_t>> Arten() const;
};
