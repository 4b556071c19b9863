// The per-medium settings list.
#include "SOURCE/conflists/MediumSettings.h"

CMediumSettings gMediumSettings;

int LayerTipsOffForMedium(char medium)
{
    const auto it = gMediumSettings.LayerTipsOff.find(medium);
    return it != gMediumSettings.LayerTipsOff.end() && it->second ? 1 : 0;
}
