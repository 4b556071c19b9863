// The output choice before the network data listing, so far its text format:
// the radio group "Textformat" whose item index becomes CSVkonform.
#pragma once

#include "platform/forms/Controls.h"

class TFAusgabe {
public:
    TFAusgabe();
    // "Weiter": CSVkonform := the item index of RGCSVkonform.
    void Button1Click();

    forms::TRadioGroup RGCSVkonform;
};
