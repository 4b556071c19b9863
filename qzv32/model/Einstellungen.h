// The program's settings that the model reads besides the drawing settings
// of Planeinstellungen: switching off isolated elements, node names, the
// marking of elements, node numbers in listings, the line current from the
// library, the network folder and file, and the listing's element filter.
// The shell fills them at start from its settings file and changes them in
// its option dialogs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct TProgrammeinstellungen {
    bool IsolierteBMAusschalten = false; // isolated elements are switched off
    bool KnotennamenAutomatisch = false; // node names are made automatically
    bool NEKennzeichnen = false;         // elements are marked in the plan
    bool KPstattNamen = true;            // node numbers instead of busbar names
    bool IdAusBib = false;               // line current from the library
    std::string Netzverzeichnis;         // first folder of the file dialogs
    std::string NetzDatei = "NONAME.EES"; // the plan file
    int32_t ListenFilter = 0;            // listing: 0 all, 1 selected, 2 in operation
    std::array<bool, 21> ListenArten{    // listing: kinds to list, by kind code
        true, true, true, true, true, true, true, true, true, true, true,
        true, true, true, true, true, true, true, true, true, true};
};

extern TProgrammeinstellungen Programmeinstellungen;
