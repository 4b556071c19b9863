// The house index: the houses by key, from the keys of all houses built
// anew.
#include "SOURCE/tools/HouseIndex.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/loadprof/HouseKey.h"
#include "SOURCE/loadprof/PressZone.h"

namespace {

double Num(CDbObj* db, const char* name)
{
    const int16_t no = db->FldNo(name);
    return no > 0 ? db->GetDouble(no) : 0.0;
}

MeterTarget HouseTarget(CDbObj* db, int32_t house)
{
    MeterTarget t;
    t.House = house;
    t.Node = int32_t(Num(db, "KNONUM"));
    t.Pipe = int32_t(Num(db, "PIPENO"));
    t.Point = CWorldPoint(Num(db, "XRECHTS"), Num(db, "YHOCH"));
    return t;
}

// Record recNo (0-based) as the house's target under its key with its
// zone; its meter count reset when asked.
int AddHouse(CHouseIndex& index, CDbObj* db, const std::string& key, int32_t recNo, int mode)
{
    if (db->ReadRec(recNo) < 0)
        return -1;
    if (const int16_t no = db->FldNo("ZAEHLERANZ"); no > 0 && (mode & HOUSEINDEX_RESETCOUNT)) {
        db->PutDouble(no, 0.0);
        if (db->Flush() < 0)
            return -1;
    }
    const std::string full = AppendPressZone(db, "PZONE", key);
    if (index.find(full) == index.end())
        index.emplace(full, HouseTarget(db, recNo + 1));
    return 0;
}

} // namespace

int BuildHouseIndex(CHouseIndex& Index, int Mode)
{
    CKyxDbObj* db = ElementTable(HAUMNGR);
    Index.clear();
    if (!db)
        return 0;
    std::multimap<std::string, int32_t> keys;
    if (UpdateAllHouseKeys(keys) != 0)
        return -1;
    for (auto it = keys.begin(); it != keys.end(); it = keys.upper_bound(it->first))
        if (!it->first.empty() && AddHouse(Index, db, it->first, it->second, Mode) != 0)
            return -1;
    return 0;
}

MeterTarget* FindHouseTarget(CHouseIndex& Index, const std::string& Key)
{
    const auto it = Index.lower_bound(Key);
    return it != Index.end() && it->first == Key ? &it->second : nullptr;
}
