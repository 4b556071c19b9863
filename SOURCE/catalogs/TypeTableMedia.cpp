// Which catalogue tables serve which medium.
#include "SOURCE/catalogs/TypeTableMedia.h"

#include "SOURCE/netmodel/MediaPredicates.h"

int TypeTableServesMedium(int index, char medium)
{
    const bool electric = IsElectricMedium(medium) != 0;
    const bool storm = IsSWMMMedium(medium) != 0;
    switch (index) {
    case 2:
    case 3:
    case 13:
        return !electric && !storm ? 1 : 0;
    case 4:
        return !storm ? 1 : 0;
    case 5:
    case 6:
    case 7:
        return electric ? 1 : 0;
    case 8:
        return storm ? 1 : 0;
    case 10:
        return IsWaterMedium(medium) ? 1 : 0;
    default:
        return 1;
    }
}
