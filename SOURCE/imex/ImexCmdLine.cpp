// The import and export that the command line asks for: the configuration
// named by X or Y (a built-in exchange, the built-in SDF or a stored
// configuration), its data file (F, FILEDSN or E) and, for an import, the
// network of N, which is made anew unless A asks for the existing one.
// Every option is checked before anything is changed or written.
#include "SOURCE/imex/ImexFramework.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/EpanetExport.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/imex/SdfExchange.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netfiles/NetCreate.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netfiles/NetName.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplGlobals.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <strings.h>
#include <string>

namespace {

constexpr int kTxtImportUnknown = 2558;
constexpr int kTxtNoImportFile = 2559;
constexpr int kTxtImportFileMissing = 2560;
constexpr int kTxtNoNetwork = 2561;
constexpr int kTxtExportUnknown = 3027;
constexpr int kTxtNoExportFile = 3028;
constexpr int kTxtBadExportFile = 3029;
constexpr int kTxtNoFileDsn = 3535;
constexpr int kNotInList = -2;
constexpr const char* kBuiltinSdfWord = "ZOLVEX SDF";
constexpr const char* kEpanetWord = "$EpaNet";

// What a command-line name stands for: a built-in exchange, the built-in
// SDF (-1), a configuration of the list, or nothing (kNotInList).
struct CmdTarget {
    bool builtin = false;
    int index = kNotInList;
    int kind = IMEXKIND_SDF;
};

CmdTarget FindCmdTarget(const char* Name, int IsImport)
{
    CmdTarget t;
    if (BuiltinImex(Name, IsImport, 1) == 1) {
        t.builtin = true;
        return t;
    }
    if (strcasecmp(Name, kBuiltinSdfWord) == 0) {
        t.index = -1;
        return t;
    }
    const int at = gIMEXConfList ? gIMEXConfList->Find(Name, -1) : -1;
    if (at >= 0) {
        t.index = at;
        t.kind = gIMEXConfList->Kind(at);
    }
    return t;
}

bool Found(const CmdTarget& T) { return T.builtin || T.index != kNotInList; }

// The import's data file: F (existing) for every kind but ODBC, FILEDSN
// for ODBC. 0 or -1 after the message.
int CheckImportSource(CCmdLineInfo& Cmd, const CmdTarget& T)
{
    if (!T.builtin && T.kind == IMEXKIND_ODBC) {
        if (Cmd.IsGiven(CMDOPT_FILEDSN))
            return 0;
        MessageDlogTxt(kTxtNoFileDsn);
        return -1;
    }
    if (!Cmd.IsGiven(CMDOPT_F)) {
        MessageDlogTxt(kTxtNoImportFile);
        return -1;
    }
    std::error_code ec;
    const std::string path = Cmd.GetPath(CMDOPT_F);
    if (!Cmd.IsValid(CMDOPT_F) || !std::filesystem::is_regular_file(path, ec)) {
        MessageDlog(GetStr1(kTxtImportFileMissing), path.c_str());
        return -1;
    }
    return 0;
}

// The target network: with A the existing one (its medium becomes the new
// network medium), else an existing one is moved aside and a new one of
// the medium made. 0 or -1.
int PrepareTargetNet(CCmdLineInfo& Cmd, const char* Name, const std::filesystem::path& Dir)
{
    if (Cmd.IsGiven(CMDOPT_A)) {
        char medium = 0;
        if (CheckNetFiles(Name, Dir, 0) != 0 || GetNetMedium(Name, Dir, &medium) != 0)
            return -1;
        gNewNetMedium = medium;
        return 0;
    }
    if (NetExists(Name, Dir)) {
        int yesToAll = 1;
        if (MoveNetToOld(Name, Dir, &yesToAll) != 0)
            return -1;
    }
    return CreateNet(Name, Dir, 0);
}

// M's letter; without M, the medium an SDF or CSV file of the built-in
// commands stores, else 'W'.
char ImportMedium(CCmdLineInfo& Cmd, const char* Name)
{
    if (Cmd.IsGiven(CMDOPT_M) && Cmd.Text(CMDOPT_M)[0])
        return Cmd.Text(CMDOPT_M)[0];
    char medium = 0;
    const std::filesystem::path file = Cmd.GetPath(CMDOPT_F);
    if ((!strcasecmp(Name, "$ZolvexSDF") || !strcasecmp(Name, "$ZolvexCSV")) &&
        GetSDFFileMedium(file.parent_path().c_str(), file.filename().c_str(), &medium) && medium)
        return medium;
    return 'W';
}

// A run from the command line is a batch job, whether a built-in exchange
// or a stored configuration of any kind: its file questions take the files
// of options F, N and E (or the configuration's stored table paths), its
// other questions their first answer, and nothing waits for a display.
class CCmdLineBatchJob {
public:
    CCmdLineBatchJob() : mSaved(gBatchMode.exchange(std::max(1, gBatchMode.load()))) {}
    ~CCmdLineBatchJob() { gBatchMode = mSaved; }
    CCmdLineBatchJob(const CCmdLineBatchJob&) = delete;
    CCmdLineBatchJob& operator=(const CCmdLineBatchJob&) = delete;

private:
    int mSaved;
};

} // namespace

int CmdLineExport()
{
    if (!gCmndLine || !gCmndLine->IsGiven(CMDOPT_Y)) {
        TraceMsg(0, "CmdLineExport: no export is asked for\n");
        return -1;
    }
    CCmdLineInfo& cmd = *gCmndLine;
    const char* name = cmd.Text(CMDOPT_Y);
    TraceMsg(0, "CmdLineExport: \"%s\"\n", name);
    const CmdTarget t = FindCmdTarget(name, 0);
    if (!Found(t)) {
        MessageDlog(GetStr1(kTxtExportUnknown), name);
        return -1;
    }
    if (!cmd.IsGiven(CMDOPT_E)) {
        MessageDlogTxt(kTxtNoExportFile);
        return -1;
    }
    const std::filesystem::path file = cmd.GetPath(CMDOPT_E);
    std::error_code ec;
    if (!cmd.IsValid(CMDOPT_E) || file.filename().empty() || !std::filesystem::is_directory(file.parent_path(), ec)) {
        MessageDlog(GetStr1(kTxtBadExportFile), "");
        return -1;
    }
    // The EPANET file goes where E names it, without a file dialog.
    if (t.builtin && strcasecmp(name, kEpanetWord) == 0)
        return ExportEPANET(file.parent_path().c_str(), file.filename().c_str());
    const CCmdLineBatchJob batch;
    if (t.builtin)
        return BuiltinImex(name, 0, 0);
    if (!gNetzMngr || !IsNetworkOpen()) {
        TraceMsg(0, "CmdLineExport: no network is open to export\n");
        return -1;
    }
    return RunImex(t.index, 0, 1, t.kind, gNetzMngr->NetDir(), gNetzMngr->NetName(), file.parent_path(),
                   file.filename().c_str());
}

int CmdLineImport()
{
    if (!gCmndLine || !gCmndLine->IsGiven(CMDOPT_X)) {
        TraceMsg(0, "CmdLineImport: no import is asked for\n");
        return -1;
    }
    CCmdLineInfo& cmd = *gCmndLine;
    const char* name = cmd.Text(CMDOPT_X);
    TraceMsg(0, "CmdLineImport: \"%s\"\n", name);
    const CmdTarget t = FindCmdTarget(name, 1);
    if (!Found(t)) {
        MessageDlog(GetStr1(kTxtImportUnknown), name);
        return -1;
    }
    if (CheckImportSource(cmd, t) != 0)
        return -1;
    const bool odbc = !t.builtin && t.kind == IMEXKIND_ODBC;
    const std::string dataPath = odbc ? std::string() : cmd.GetPath(CMDOPT_F);
    if (!cmd.IsGiven(CMDOPT_N) || !cmd.Text(CMDOPT_N)[0]) {
        MessageDlog(GetStr1(kTxtNoNetwork), dataPath.c_str());
        return -1;
    }
    char netName[260];
    std::snprintf(netName, sizeof netName, "%s", cmd.Text(CMDOPT_N));
    const std::filesystem::path netDir = cmd.Option(CMDOPT_N).Dir;
    gNewNetMedium = ImportMedium(cmd, name);
    if (PrepareTargetNet(cmd, netName, netDir) != 0)
        return -1;
    gCurMedium = gNewNetMedium;
    StripNetExtension(netName);
    const CCmdLineBatchJob batch;
    if (t.builtin)
        return BuiltinImex(name, 1, 0);
    const std::filesystem::path file = dataPath;
    return RunImex(t.index, 1, 0, t.kind, netDir, netName, file.parent_path(), file.filename().c_str());
}
