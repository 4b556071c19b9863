// The street index: the pipes of the network by the key of their street.
#include "SOURCE/tools/StreetIndex.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/loadprof/PressZone.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <cstdlib>

CStreetIndex gStreetIndex;
bool gStreetIndexBuilt = false;

std::string StreetNoKey(const char* StreetNo)
{
    char text[256] = {};
    StrCopyN(text, StreetNo ? StreetNo : "", sizeof text);
    TrimBlanks(text);
    if (!gOptnVer.StraNoIsNum || text[0] == 0)
        return text;
    char number[32];
    std::snprintf(number, sizeof number, "%ld", std::strtol(text, nullptr, 10));
    return number;
}

int BuildStreetIndex(CStreetIndex& Index, int Mode)
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(LEIMNGR) : nullptr;
    CKyxDbObj* db = arr ? arr->DB() : nullptr;
    if (!db || !db->HasFile())
        return -1;
    int16_t col = arr->mFldMap ? (*arr->mFldMap)[CFldMap::kStraNum].GetFldNoInDB(db) : int16_t(0);
    if (col <= 0)
        col = db->FldNo("STRANUM");
    const LeiHausNoCols nos = FindLeiHausNoCols(db);
    Index.clear();
    for (int32_t i = 0; col > 0 && i < db->RecCount(); ++i) {
        if (db->ReadRec(i) < 0)
            return -1;
        if (db->GetDel())
            continue;
        char street[256] = {};
        db->GetText(col, street);
        const std::string key = StreetNoKey(street);
        if (key.empty())
            continue;
        const std::string full = (Mode & STREETINDEX_NOZONE) ? key : AppendPressZone(db, "PZONE", key);
        Index.emplace(full, StreetSegment{i + 1, ReadLeiHausNos(db, nos, i + 1)});
    }
    return 0;
}

void ReleaseStreetIndex()
{
    gStreetIndex.clear();
    gStreetIndexBuilt = false;
}
