// The node-type order of the node list.
#include "qzv32/model/KpElement.h"

#include <algorithm>

int KnotenTypVergleich(const std::vector<TKnotenEintrag>& liste, size_t i, size_t j)
{
    const uint8_t ti = liste[i].Element.KnotenTyp, tj = liste[j].Element.KnotenTyp;
    if (tj < ti)
        return 1;
    if (ti < tj)
        return -1;
    return 0;
}

namespace {

int Klein(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return u + 0x20;
    if (u == 0x8A || u == 0x8C || u == 0x8E)
        return u + 0x10;
    return u == 0x9F ? 0xFF : int(u);
}

} // namespace

int NamenVergleich(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (const int d = Klein(a[i]) - Klein(b[i]); d != 0)
            return d;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}
