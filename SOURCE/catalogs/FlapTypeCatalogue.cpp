// Reading the regulator-flap type catalogue into curves.
#include "SOURCE/catalogs/FlapTypeCatalogue.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/tables/CDbObj.h"

#include <algorithm>

namespace {

constexpr int kFlapTypeTable = 13;

} // namespace

std::string FlapTypeCataloguePath()
{
    char path[512] = {};
    GetTypeTableFileName(kFlapTypeTable, path);
    return path;
}

int ReadFlapTypeCatalogue(CFlapTypeMap& Map)
{
    Map.clear();
    const std::string path = FlapTypeCataloguePath();
    CDbObj db;
    if (path.empty() || db.Open(path.c_str(), 1) != 0)
        return 10;
    const int16_t pos = db.FldNo("STELLUNG");
    const int16_t zeta = db.FldNo("ZETA");
    if (pos <= 0 || zeta <= 0) {
        db.Close();
        return 10;
    }
    const int32_t count = db.RecCount();
    for (int32_t rec = 0; rec < count; ++rec) {
        if (db.ReadRec(rec) < 0)
            continue;
        char key[256] = {};
        TrimBlanks(db.GetText(1, key));
        if (!*key)
            continue;
        Map[key].push_back({float(db.GetDouble(pos)), float(db.GetDouble(zeta))});
    }
    db.Close();
    for (auto& [key, curve] : Map)
        std::stable_sort(curve.begin(), curve.end(),
                         [](const CFlapPoint& a, const CFlapPoint& b) { return a.mPos > b.mPos; });
    return 0;
}
