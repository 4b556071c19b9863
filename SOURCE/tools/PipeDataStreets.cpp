// The street catalogue in the pipe-data update: the maps of the street
// numbers and names and of the old numbers, the removal of records that an
// old number of another record replaces, and the lookup of a street key.
#include "SOURCE/tools/PipeDataPriv.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace pipedata {
namespace {

constexpr int kTxtReading = 1287;
constexpr int kTxtStreets = 3031;
constexpr int kTxtDuplicate = 3261;
constexpr int kTxtNotWritten = 1721;

std::string CataloguePath(CTypeTableDef& def)
{
    char path[512] = {};
    return def.GetFileName(path);
}

// The eight old-number columns into one map; false when the catalogue
// cannot be read.
bool LoadOldNumbers(const std::string& path, CKeyMap& map, KeyMapDup* dup)
{
    const long steps = kLastOldNameFld - kFirstOldNameFld + 1;
    for (int fld = kFirstOldNameFld; fld <= kLastOldNameFld; ++fld) {
        const long step = fld - kFirstOldNameFld + 1;
        (void)StatusProgress(0, 0, step, steps, GetStr1(kTxtReading), step, steps, GetStr2(kTxtStreets));
        if (LoadKeyMap(map, path.c_str(), int16_t(fld), fld != kFirstOldNameFld, dup) != 0)
            return false;
    }
    return true;
}

void ReportDuplicate(const std::string& path, const KeyMapDup& dup)
{
    CDbObj table;
    std::string columns;
    if (table.Open(path.c_str(), 1) == 0 && table.FldCount() >= kLastOldNameFld)
        columns = std::string("<") + table.FldName(kFirstOldNameFld) + ">-<" + table.FldName(kLastOldNameFld) + ">";
    const std::string name = std::filesystem::path(path).filename().string();
    MessageDlog(GetStr1(kTxtDuplicate), columns.c_str(), name.c_str(), dup.Key.c_str(), int(dup.OtherRec + 1),
                int(dup.DupRec + 1));
}

// Marks deleted every record whose own key another record gives as an old
// number: the number of records marked, or -1 when the catalogue could
// not be changed.
int DropReplacedStreets(const std::string& path, int16_t keyFld, const CKeyMap& oldNames)
{
    CDbObj table;
    if (table.Open(path.c_str(), 0) != 0)
        return -1;
    int marked = 0;
    const int walked = ForEachKey(table, keyFld, [&](int32_t rec, const std::string& key) {
        const auto found = oldNames.find(key);
        if (found == oldNames.end() || found->second == rec)
            return 0;
        table.SetDel();
        if (table.Flush() < 0) {
            const int error = errno;
            MessageDlog(GetStr1(kTxtNotWritten), path.c_str(), std::strerror(error));
            return -1;
        }
        ++marked;
        return 0;
    });
    return walked != 0 ? -1 : marked;
}

int32_t Lookup(const KeyMaps& maps, const std::string& key)
{
    for (const CKeyMap* map : {maps.oldLoaded ? &maps.oldNames : nullptr, &maps.street}) {
        if (!map)
            continue;
        const auto found = map->find(key);
        if (found != map->end())
            return found->second;
    }
    return -1;
}

} // namespace

void LoadOldStreetNames(CTypeTableDef& streets, KeyMaps& maps)
{
    const std::string path = CataloguePath(streets);
    KeyMapDup dup;
    maps.oldLoaded = LoadOldNumbers(path, maps.oldNames, &dup);
    if (!maps.oldLoaded)
        return;
    if (dup.DupRec >= 0)
        ReportDuplicate(path, dup);
    if (DropReplacedStreets(path, streets.mIDFld, maps.oldNames) > 0)
        maps.oldLoaded = LoadOldNumbers(path, maps.oldNames, nullptr);
}

void LoadStreetMap(CTypeTableDef& streets, int byName, KeyMaps& maps)
{
    const std::string path = CataloguePath(streets);
    maps.streetLoaded = LoadKeyMap(maps.street, path.c_str(), byName ? streets.mNameFld : streets.mIDFld, 0,
                                   nullptr) == 0;
}

int32_t FindStreet(const KeyMaps& maps, std::string key)
{
    char text[256] = {};
    std::snprintf(text, sizeof text, "%s", key.c_str());
    TrimBlanks(text);
    int32_t rec = Lookup(maps, text);
    if (rec >= 0 || gLanguage != 0)
        return rec;
    rec = Lookup(maps, AnsiUmlautsToOem(text));
    if (rec >= 0)
        return rec;
    return Lookup(maps, OemUmlautsToAnsi(text));
}

} // namespace pipedata
