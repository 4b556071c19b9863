// The zone list: lookup by name and adding zones.
#include "SOURCE/conflists/ZoneList.h"

#include <cstdio>
#include <strings.h>

CDgStringList gSEZoneList;

int CDgStringList::Find(const char* name) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (strcasecmp(mEntries[i].Name, name) == 0)
            return int(i);
    return -1;
}

int CDgStringList::Add(const char* name, int32_t value)
{
    Entry e;
    std::snprintf(e.Name, sizeof e.Name, "%s", name);
    e.Value = value;
    mEntries.push_back(e);
    return int(mEntries.size()) - 1;
}
