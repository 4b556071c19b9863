// The node-type order of the node list.
#include "qzv32/model/KpElement.h"

int KnotenTypVergleich(const std::vector<TKnotenEintrag>& liste, size_t i, size_t j)
{
    const uint8_t ti = liste[i].Element.KnotenTyp, tj = liste[j].Element.KnotenTyp;
    if (tj < ti)
        return 1;
    if (ti < tj)
        return -1;
    return 0;
}
