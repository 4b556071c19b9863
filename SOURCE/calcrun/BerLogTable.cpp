// The calculation log table of a network that has none, where the
// installation gives no master for it: made in the program's own layout,
// in a temporary file beside it that is renamed into place, so that the
// messages of a run are kept instead of dropped.
#include "SOURCE/calcrun/BerLog.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/DbfRebuild.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/Dbf.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct Column {
    const char* name;
    char type;
    int len;
    int dec;
};

constexpr std::array<Column, 16> kColumns = {{
    {"TIMEUTC", 'C', 14, 0},  {"TIMEMEZ", 'C', 14, 0},  {"TIMEMESZ", 'C', 14, 0}, {"TEXT", 'C', 254, 0},
    {"CLASS", 'C', 3, 0},     {"CLIENTID", 'C', 32, 0}, {"CLIENTTYP", 'N', 6, 0}, {"CLIENTNO", 'N', 11, 0},
    {"TARGET", 'C', 2, 0},    {"MODUL", 'C', 2, 0},     {"SOURCE", 'C', 32, 0},   {"NETZNR", 'N', 6, 0},
    {"NUMVAL", 'N', 20, 6},   {"UNIT", 'C', 16, 0},     {"EXTCODE", 'N', 11, 0},  {"QUALBAR", 'N', 6, 0},
}};

bool HasMaster()
{
    char name[64];
    std::snprintf(name, sizeof name, "%s", GetElementDesc(BERLOGMNGR)->Master());
    std::string found;
    return FindMediumMasterFile(gNetzMngr->Medium(), name, found, 1) != nullptr;
}

int WriteEmptyTable(const std::filesystem::path& temp)
{
    dfile table;
    int recSize = 1;
    for (const Column& c : kColumns)
        recSize += c.len;
    if (dbfalloc(&table, int(kColumns.size()), recSize) != 0)
        return -1;
    for (size_t i = 0; i < kColumns.size(); ++i)
        if (dbfldtake(&table, int(i + 1), kColumns[i].name, kColumns[i].type, kColumns[i].len, kColumns[i].dec) != 0)
            return -1;
    if (CreateTempDbf(&table, temp.c_str()) != 0)
        return -1;
    return dbfclose(&table);
}

} // namespace

int MakeBerLogTableIfMissing()
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen || gNetzMngr->IsReadOnly())
        return -1;
    const std::filesystem::path path = gNetzMngr->NetFilePath(BERLOGMNGR);
    std::error_code ec;
    if (path.empty() || std::filesystem::exists(path, ec) || HasMaster())
        return 0;
    std::filesystem::path temp = path;
    temp += ".tmp";
    if (WriteEmptyTable(temp) != 0) {
        std::filesystem::remove(temp, ec);
        TraceMsg(0, "MakeBerLogTableIfMissing: \"%s\" could not be made\n", temp.c_str());
        return -1;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        TraceMsg(0, "MakeBerLogTableIfMissing: \"%s\" could not be put in place\n", path.c_str());
        return -1;
    }
    TraceMsg(1, "MakeBerLogTableIfMissing: \"%s\" made in the program's own layout\n", path.c_str());
    return 0;
}
