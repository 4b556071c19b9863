// The import tests' configurations: the nodes and pipes of the data
// files, one text configuration per list name; the multi-file rows read
// each table from a file of its own in the test directory.
#include "SOURCE/autotest/ImportConfigs.h"

#include "SOURCE/autotest/ReImportConfigs.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexNetDesc.h"

#include <cstdio>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace autotestknf {

namespace {

struct ImportConf {
    const char* Name;
    int Layout;
    bool WithPipes;
    // The tables' own files below IMEX_DATA, "%s" the table ("nodes",
    // "pipes"); null for a configuration whose file the import asks for.
    const char* Files = nullptr;
};

constexpr ImportConf kImportConfigs[] = {
    {"Text W1", IMEXNET_FORMAT_TAGGED, true},
    {"Files W2", IMEXNET_FORMAT_FILES, true, "files_w2/w2_%s.txt"},
    {"Files G3", IMEXNET_FORMAT_FILES, true, "files_g3/g3_%s.txt"},
    {"Logger W4", IMEXNET_FORMAT_TAGGED, true},
    {"Logger W5", IMEXNET_FORMAT_TAGGED, true},
    {"Logger W6", IMEXNET_FORMAT_TAGGED, true},
    {"Csv F7", IMEXNET_FORMAT_TAGGED, true},
    {"Csv F8", IMEXNET_FORMAT_TAGGED, true},
    {"Values F*9", IMEXNET_FORMAT_FILES, false, "measure_f/f9_%s.txt"},
    {"Gis D10", IMEXNET_FORMAT_TAGGED, true},
    // Not an ODBC configuration yet: the row types no path for it, so its
    // import finds no file and the row fails its count.
    {"Odbc W13", IMEXNET_FORMAT_TAGGED, true},
    {"Text W14", IMEXNET_FORMAT_TAGGED, true},
    {"Text W15", IMEXNET_FORMAT_TAGGED, true},
    {"Text W16", IMEXNET_FORMAT_TAGGED, true},
    {"Text W17", IMEXNET_FORMAT_TAGGED, true},
    {"Gis W18 pipes", IMEXNET_FORMAT_TAGGED, true},
    {"Gis W18 houses", IMEXNET_FORMAT_TAGGED, true},
    {"Gis W18 meters", IMEXNET_FORMAT_TAGGED, true},
    {"Gis W18 valves", IMEXNET_FORMAT_TAGGED, true},
    {"Gis W18 hydrants", IMEXNET_FORMAT_TAGGED, true},
};

std::vector<std::string> TableFiles(const fs::path& dir, const ImportConf& conf)
{
    if (conf.Files == nullptr)
        return {};
    std::vector<std::string> files;
    for (const char* table : {"nodes", "pipes"}) {
        char name[256];
        std::snprintf(name, sizeof name, conf.Files, table);
        files.push_back((dir / "IMEX_DATA" / name).string());
    }
    return files;
}

} // namespace

bool AddImportConfigs(const fs::path& dir)
{
    if (gIMEXConfList == nullptr)
        return false;
    for (const ImportConf& conf : kImportConfigs)
        if (!AddNodePipeTextConfig(conf.Name, conf.Layout, conf.WithPipes, TableFiles(dir, conf)))
            return false;
    return true;
}

} // namespace autotestknf
