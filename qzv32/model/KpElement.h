// An entry of the node list: the node's name with its nominal voltage and
// node type, and the comparison that orders the list by node type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TKpElement {
public:
    TKpElement(uint8_t knotenTyp, float spannung) : Spannung(spannung), KnotenTyp(knotenTyp) {}

    float Spannung = 0;    // nominal voltage, kV
    uint8_t KnotenTyp = 0; // 0 load node, 1 generator node, 2 slack node
};

// A name of the node list with the entry attached to it.
struct TKnotenEintrag {
    std::string Name;
    TKpElement Element;
};

// 1 when entry j has the smaller node type, -1 when entry i has, 0 when
// both are equal.
int KnotenTypVergleich(const std::vector<TKnotenEintrag>& liste, size_t i, size_t j);

// Node names compared without regard to case (Windows-1252 letters):
// negative, 0 or positive.
int NamenVergleich(std::string_view a, std::string_view b);
