// The import tests' configurations: the nodes and pipes of the data
// files, one text configuration per list name; the multi-file rows read
// each table from a file of its own.
#include "SOURCE/autotest/ImportConfigs.h"

#include "SOURCE/autotest/ReImportConfigs.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexNetDesc.h"

namespace autotestknf {

namespace {

struct ImportConf {
    const char* Name;
    int Layout;
    bool WithPipes;
};

constexpr ImportConf kImportConfigs[] = {
    {"Text W1", IMEXNET_FORMAT_TAGGED, true},
    {"Files W2", IMEXNET_FORMAT_FILES, true},
    {"Files G3", IMEXNET_FORMAT_FILES, true},
    {"Logger W4", IMEXNET_FORMAT_TAGGED, true},
    {"Logger W5", IMEXNET_FORMAT_TAGGED, true},
    {"Logger W6", IMEXNET_FORMAT_TAGGED, true},
    {"Csv F7", IMEXNET_FORMAT_TAGGED, true},
    {"Csv F8", IMEXNET_FORMAT_TAGGED, true},
    {"Values F*9", IMEXNET_FORMAT_FILES, false},
    {"Gis D10", IMEXNET_FORMAT_TAGGED, true},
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

} // namespace

bool AddImportConfigs()
{
    if (gIMEXConfList == nullptr)
        return false;
    for (const ImportConf& conf : kImportConfigs)
        if (!AddNodePipeTextConfig(conf.Name, conf.Layout, conf.WithPipes))
            return false;
    return true;
}

} // namespace autotestknf
