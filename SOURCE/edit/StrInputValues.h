// The current input values of the link input mode: the switch-state,
// diameter, roughness and network-number texts that a new link record
// takes. The input palette edits them while links are entered.
#pragma once

#include <string>

struct StrInputValues {
    std::string Switch;
    std::string Dm;
    std::string Rau;
    std::string NetzNr;
};
extern StrInputValues gStrInputValues;
