// Project records by number and project titles of the open network.
#include "SOURCE/netfiles/ProjectMap.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <cstdio>
#include <cstdlib>

CProjectRec* CProjectMap::FindID(int16_t No)
{
    for (CProjectRec& rec : mRecs)
        if (rec.mNo == No)
            return &rec;
    return nullptr;
}

void CProjectMap::Add(int16_t No, const char* Name)
{
    CProjectRec rec;
    rec.mNo = No;
    std::snprintf(rec.mName, sizeof rec.mName, "%s", Name ? Name : "");
    mRecs.push_back(rec);
}

int ProjectIdToTitle(char* text)
{
    char copy[64];
    std::snprintf(copy, sizeof copy, "%s", text);
    TrimBlanks(copy);
    const int16_t no = int16_t(std::atoi(copy));
    if (no == 0) {
        text[0] = 0;
        return 1;
    }
    if (!gNetzMngr || !gNetzMngr->Data())
        return 0;
    const CProjectRec* rec = gNetzMngr->Data()->ProjectMap().FindID(no);
    if (!rec)
        return 0;
    std::snprintf(text, 64, "%s", rec->mName);
    OemUmlautsToAnsi(text);
    return 1;
}
