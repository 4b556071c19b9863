// The link's medium entries and the starts of the optimiser and its
// database front end: the configured program path, the argument vectors
// (each argument handed over whole, so a blank or a quote in a path or an
// identifier never splits it), the runs with an entry in force and the
// menu commands with their tests.
#include "SOURCE/tools/OptLink.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MenuItemDef.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/netfiles/NetViewsReset.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/shell/SysCommand.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/os/Files.h"
#include "platform/os/IniFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtEntryName = 2633;
constexpr int kTxtNotConfigured = 3099;
constexpr int kTxtCloseNetwork = 2418;

MediumDef MakeEntry(int16_t text, char medium, const char* key, MediumHook write, MediumHook run, MediumHook read,
                    int32_t flags)
{
    MediumDef d;
    d.TextNo = text;
    d.Medium = medium;
    std::snprintf(d.Key, sizeof d.Key, "%s", key);
    std::snprintf(d.Ext, sizeof d.Ext, "%s", "DBF");
    d.WriteInput = write;
    d.Run = run;
    d.ReadResults = read;
    d.Flags = flags;
    return d;
}

// The configured path of `program`; empty without an entry.
std::string ConfiguredAppPath(const char* program)
{
    const fs::path file = os::FindFileNoCase(gApplSetup.CONFIGDir, kAppPathsFile).value_or(fs::path());
    os::IniFile ini;
    if (file.empty() || !ini.Load(file))
        return {};
    return ini.ReadString(kAppPathsSection, program, "");
}

std::string NetworkArg()
{
    return "/N=" + (gNetzMngr->NetDir() / gNetzMngr->NetName()).string();
}

// The optimiser identifier of the one selected pipe; empty unless exactly
// one pipe is selected and the pipe table has DRUMAXID.
std::string SelectedPipeId()
{
    CKyxObjArr* pipes = gNetzMngr->Obj(LEIMNGR);
    if (!pipes || pipes->SelectCount() != 1 || !pipes->DB() || pipes->DB()->FldNo("DRUMAXID") <= 0)
        return {};
    CFldRef id("DRUMAXID");
    for (int32_t i = 1; i <= pipes->Count(); ++i) {
        auto* pipe = dynamic_cast<CGraficObjwDB*>(pipes->GetObj(i));
        if (!pipe || !pipe->Selected() || pipe->IsDeleted() || pipe->IsStateHidden() || pipe->GoToRec() != 0)
            continue;
        char text[256] = {};
        pipe->GetStr(id, text);
        TrimBlanks(text);
        return text;
    }
    return {};
}

// Starts argv in the optimiser's directory and lets the end of the
// calculation watch it: 0, or non-zero when it did not start.
int32_t StartWatched(const std::vector<std::string>& argv, const fs::path& dir)
{
    int pid = 0;
    if (RunSysArgvIn(argv, dir.c_str(), &pid) != 0)
        return 1;
    WatchCalcProgram(pid);
    return 0;
}

// The front end's argument vector in `argv`: 0, or -1 when the optimiser
// is not configured.
int DatabaseArgv(std::vector<std::string>& argv, fs::path& dir)
{
    std::string program;
    if (FindAppPath(kOptProgram, program) != 0)
        return -1;
    dir = fs::path(program).parent_path();
    if (dir.empty()) {
        AssertFailed("p = strrchr(Path, '/')", __FILE__, __LINE__);
        return -1;
    }
    const fs::path database = os::FindFileNoCase(dir, kOptDatabase).value_or(dir / kOptDatabase);
    argv = {database.string(), NetworkArg()};
    return 0;
}

bool OptimiserNetworkOpen()
{
    return IsNetworkOpen() && IsOptimisationMedium(gNetzMngr->Medium());
}

} // namespace

const MediumDef& OptMediumDef(OptEntry entry)
{
    static const MediumDef entries[] = {
        MakeEntry(kTxtEntryName, 'O', "DRUMAX", OptWriteTables, OptStartDatabase, OptReadTables, 1),
        MakeEntry(kTxtEntryName, 'O', "DRUMAX", nullptr, OptStartProgram, nullptr, 1),
        MakeEntry(kTxtEntryName, 'P', "DRUMAXGS", OptWriteTables, OptStartDatabase, OptReadTables, 1),
        MakeEntry(kTxtEntryName, 'P', "DRUMAXGS", nullptr, OptStartProgram, nullptr, 1),
        MakeEntry(0, '#', "DRUMAX", OptWriteEditFile, OptHandOverEditFile, OptEditDone, 0),
    };
    return entries[static_cast<int>(entry)];
}

int FindAppPath(const char* program, std::string& out)
{
    out = ConfiguredAppPath(program);
    if (out.empty()) {
        MessageDlog(GetStr1(kTxtNotConfigured), program);
        return -1;
    }
    if (!os::PathExists(out)) {
        ReportFileError(nullptr, out.c_str());
        return -1;
    }
    return 0;
}

int32_t OptStartProgram()
{
    std::string program;
    if (FindAppPath(kOptProgram, program) != 0)
        return -1;
    std::vector<std::string> argv = {program, NetworkArg()};
    if (const std::string id = SelectedPipeId(); !id.empty())
        argv.push_back("/ID=" + id);
    return StartWatched(argv, fs::path(program).parent_path());
}

int32_t OptStartDatabase()
{
    // The calculation has released the network's tables for the front end;
    // the network stays open, so that the read hook finds its objects.
    std::vector<std::string> argv;
    fs::path dir;
    if (DatabaseArgv(argv, dir) != 0)
        return -1;
    return StartWatched(argv, dir);
}

int OptStartDatabaseDirect()
{
    std::vector<std::string> argv;
    fs::path dir;
    if (DatabaseArgv(argv, dir) != 0)
        return -1;
    if (AskOkCancelTxt(kTxtCloseNetwork) != 1)
        return 1;
    (void)ResetNetViews();
    return RunSysArgvIn(argv, dir.c_str());
}

int RunWithOptEntry(OptEntry entry)
{
    SetMediumOverride(&OptMediumDef(entry));
    const int result = CalcNetwork();
    if (result != 0)
        SetMediumOverride(nullptr);
    return result;
}

namespace {

bool GasNetwork()
{
    return gNetzMngr && IsGasMedium(gNetzMngr->Medium());
}

} // namespace

void MenuOptStart(MenuItemDef*)
{
    (void)RunWithOptEntry(GasNetwork() ? OptEntry::StartGas : OptEntry::StartWater);
}

void MenuOptDatabase(MenuItemDef*)
{
    (void)OptStartDatabaseDirect();
}

void MenuOptExchange(MenuItemDef*)
{
    (void)RunWithOptEntry(GasNetwork() ? OptEntry::ExchangeGas : OptEntry::ExchangeWater);
}

void MenuOptDelete(MenuItemDef*)
{
    OptDeleteSelected();
}

void MenuOptEdit(MenuItemDef*)
{
    (void)RunWithOptEntry(OptEntry::EditHandOver);
}

int MenuHideUnlessOptimiser(int)
{
    return OptimiserNetworkOpen() && !ConfiguredAppPath(kOptProgram).empty() ? 0 : 1;
}

int MenuOptEditDisabled(int arg)
{
    if (MenuDisableIfNoNetwork(arg) || !IsSingleSelect())
        return 1;
    const CObjRef& last = gStndMode.LastFoundObj;
    if (!last.Valid())
        return 1;
    switch (last.mTyp) {
    case LEIMNGR: case HYSMNGR: case HYDMNGR: case PIPE_DEFECTMNGR: return 0;
    default: return 1;
    }
}
