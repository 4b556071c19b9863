// Visible layers that do not take part in the calculation.
#include "SOURCE/elemdlg/FlaggedLayers.h"

#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

int InactiveVisibleLayerNames(char* buffer, size_t size)
{
    if (size > 0)
        buffer[0] = '\0';
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    if (!data)
        return 0;
    std::vector<const CProjectRec*> flagged;
    for (const auto& [id, rec] : data->ProjectMap().Projects())
        if ((rec.LoadFlags() & (PRJ_VISIBLE | PRJ_ACTIVE)) == PRJ_VISIBLE)
            flagged.push_back(&rec);
    std::sort(flagged.begin(), flagged.end(), [](auto* a, auto* b) { return a->mID < b->mID; });
    std::string names;
    for (const CProjectRec* rec : flagged)
        names += (names.empty() ? "\"" : "; \"") + std::string(rec->mTitle) + "\"";
    if (size > 0)
        std::snprintf(buffer, size, "%s", names.c_str());
    return int(flagged.size());
}
