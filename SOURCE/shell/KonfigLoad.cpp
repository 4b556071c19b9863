// Loading a configuration file with a part selection.
#include "SOURCE/shell/KonfigLoad.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/dialogs/ViewRefresh.h"
#include "SOURCE/draw/VectorFont.h"
#include "SOURCE/imex/ImexConfigBlocks.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

KnfPartFlags gKnfLoadParts;
int gKnfKeepSubWins = 0;

namespace {

constexpr int kTxtReplaceReports = 2226;
constexpr int kTxtReplaceImex = 2413;

// Asks before a non-empty list is replaced; true to go on.
bool AskReplace(int textNo)
{
    return BaseAsk(gButtonTexts.Ok, gButtonTexts.Cancel, nullptr, nullptr, "%s", GetStr1(textNo)) == 0;
}

// File names compare without regard to case, as the file system of the
// stored configurations did.
bool SameFileName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

// The names of the two vector fonts.
struct VectorFontNames {
    std::string Fach;
    std::string Label;
    bool operator==(const VectorFontNames& o) const
    {
        return SameFileName(Fach, o.Fach) && SameFileName(Label, o.Label);
    }
};

VectorFontNames CurrentVectorFonts()
{
    return {std::string(gOptnGraf.FachDatVect, strnlen(gOptnGraf.FachDatVect, sizeof gOptnGraf.FachDatVect)),
            std::string(gOptnGraf.LabelVect, strnlen(gOptnGraf.LabelVect, sizeof gOptnGraf.LabelVect))};
}

// What the settings just read change: the vector fonts when their names
// changed, the settings refresh, the visible objects, the styles unless
// they were kept, the windows, the graphic window and the status bar.
void RefreshAfterLoad(const KnfPartFlags* parts, const VectorFontNames& before)
{
    if (!(CurrentVectorFonts() == before)) {
        TraceMsg(0, "LoadKonfigFile: the vector fonts changed; loading them again\n");
        FreeVectorFont(gApplSetup.VfFach);
        FreeVectorFont(gApplSetup.VfLbl);
        LoadVectorFonts();
    }
    TraceMsg(1, "LoadKonfigFile: the TrueType options of the text layer and the table editor windows are not "
                "refreshed: not available yet\n");
    (void)RefreshAfterDlog(0);
    if (gNetzMngr != nullptr)
        gNetzMngr->SetVisibles();
    if (parts == nullptr || parts->Styles != 1) {
        (void)UpdateStyleMenu();
        gStyleMngr.UpdateFldStyles(0, 0, 0);
    }
    gSubWinMgr.ArrangeAll(0, 0, nullptr, 1);
    gSubWinMgr.UpdateSubs(0);
    InvalidateGrafWin();
    xvt_app_process_pending_events();
    gSubWinMgr.UpdateSubs(MESSWIN);
}

} // namespace

int LoadKonfigFile(const std::filesystem::path& path, const KnfPartFlags* parts)
{
    (void)SaveViewStateBeforeDlog();
    const VectorFontNames vectorFonts = CurrentVectorFonts();
    TraceMsg(0, "Loading Konfig File \"%s\"\n", path.c_str());
    if (std::FILE* f = std::fopen(path.c_str(), "rb"))
        std::fclose(f);
    else
        return KNF_MISSING;
    if (gReportList != nullptr && gReportList->Count() > 0 && (parts == nullptr || parts->Reports == 0) &&
        !AskReplace(kTxtReplaceReports))
        return KNF_OK;
    if (ImexConfCount() > 0 && (parts == nullptr || parts->ImExConfigs == 0) && !AskReplace(kTxtReplaceImex))
        return KNF_OK;
    if (BackupIni() != 0)
        TraceMsg(0, "LoadKonfigFile: ZOLVOLD.INI not refreshed\n");
    const int r = ReadWriteConfigFileSel(path, 0, parts);
    if (r == 0)
        RefreshAfterLoad(parts, vectorFonts);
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
