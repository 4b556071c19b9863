// Loading a key map from a DBF table, and the walk over a table's keys
// that it and other key passes share.
#include "SOURCE/tables/KeyMap.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/tables/CDbObj.h"

int ForEachKey(CDbObj& Table, int16_t KeyFld, const std::function<int(int32_t, const std::string&)>& Fn)
{
    if (KeyFld <= 0 || Table.FldCount() < KeyFld)
        return -1;
    for (int32_t rec = 0; rec < Table.RecCount(); ++rec) {
        if (Table.ReadRec(rec) < 0)
            return -1;
        if (Table.GetDel())
            continue;
        char text[256] = {};
        const std::string key = TrimBlanks(OemUmlautsToAnsi(Table.GetText(KeyFld, text)));
        if (!key.empty() && Fn(rec, key) != 0)
            return -1;
    }
    return 0;
}

int LoadKeyMap(CKeyMap& Map, const char* Path, int16_t KeyFld, int Append, KeyMapDup* Dup)
{
    if (!Append)
        Map.clear();
    CDbObj table;
    if (!Path || table.Open(Path, 1) != 0)
        return -1;
    return ForEachKey(table, KeyFld, [&](int32_t rec, const std::string& key) {
        const auto [at, added] = Map.emplace(key, rec);
        if (!added && Dup && Dup->DupRec < 0) {
            Dup->DupRec = rec;
            Dup->OtherRec = at->second;
            Dup->Key = key;
        }
        return 0;
    });
}
