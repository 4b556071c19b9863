// Loading a configuration file with a part selection.
#include "SOURCE/shell/KonfigLoad.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/shell/OptionVarsMisc.h"

#include <cstdio>
#include <cstring>

KnfPartFlags gKnfLoadParts;

namespace {

constexpr int kTxtReplaceReports = 2226;
constexpr int kTxtReplaceImex = 2413;

// Asks before a non-empty list is replaced; true to go on.
bool AskReplace(int textNo)
{
    return BaseAsk(GetStr1(1), GetStr1(2), nullptr, nullptr, "%s", GetStr1(textNo)) == 0;
}

} // namespace

int LoadKonfigFile(const std::filesystem::path& path, const KnfPartFlags* parts)
{
    TraceMsg(0, "Loading Konfig File \"%s\"\n", path.c_str());
    if (std::FILE* f = std::fopen(path.c_str(), "rb"))
        std::fclose(f);
    else
        return KNF_MISSING;
    if (gReportList != nullptr && gReportList->Count() > 0 && (parts == nullptr || parts->Reports == 0) &&
        !AskReplace(kTxtReplaceReports))
        return KNF_OK;
    if (gIMEXConfList.Count() > 0 && (parts == nullptr || parts->ImExConfigs == 0) && !AskReplace(kTxtReplaceImex))
        return KNF_OK;
    if (BackupIni() != 0)
        TraceMsg(0, "LoadKonfigFile: ZOLVOLD.INI not refreshed\n");
    const int r = ReadWriteConfigFileSel(path, 0, parts);
    if (r == 0)
        TraceMsg(1, "LoadKonfigFile: vector fonts, styles, windows and views are not refreshed: not available yet\n");
    return r;
}

int LoadKonfigEntry(const std::filesystem::path& spec, const KnfPartFlags& parts)
{
    const int r = LoadKonfigFile(spec, &parts);
    if (r != 0)
        return r;
    const std::string dir = spec.parent_path().string();
    const std::string name = spec.filename().string();
    std::snprintf(gKonfigFile.LastFileSpec.dirPath, sizeof gKonfigFile.LastFileSpec.dirPath, "%s", dir.c_str());
    std::snprintf(gKonfigFile.LastFileSpec.name, sizeof gKonfigFile.LastFileSpec.name, "%s", name.c_str());
    gKonfigLoaded = 1;
    std::snprintf(gKonfigName, sizeof gKonfigName, "%.31s", name.c_str());
    return 0;
}
