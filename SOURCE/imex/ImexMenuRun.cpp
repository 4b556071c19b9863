// The interactive run of a configuration or of the built-in SDF exchange:
// the network and the data file of the run, asked for in dialogs or taken
// from the command line in unattended runs, the confirmation of the run,
// the summary protocol and status e-mails around it, and the run itself.
#include "SOURCE/imex/ImexFramework.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/CloseTypeTables.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusEmail.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/imex/ImexStartDlg.h"
#include "SOURCE/imex/ImexTypeNames.h"
#include "SOURCE/imex/OdbcSamples.h"
#include "SOURCE/imex/RunProtocol.h"
#include "SOURCE/netfiles/NetCreate.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netfiles/NetName.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/OptionVarsTool.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

std::filesystem::path gImExLastDataDir;
int gImExDataDirChosen = 0;

namespace {

constexpr size_t kNameSize = 257;
constexpr int kTxtChooseDataFile = 2396;
constexpr int kTxtChooseExportFile = 2399;
constexpr int kTxtImport = 2401;
constexpr int kTxtExport = 2402;
constexpr int kTxtIntoOpenNet = 2555;
constexpr int kTxtBtnNo = 221;
constexpr int kTxtBtnYes = 220;
constexpr int kTxtNoSuchNet = 1590;
constexpr int kTxtRunning = 3180;
constexpr int kTxtDataFile = 3178;
constexpr int kTxtNetwork = 3179;
constexpr int kTxtSourceNet = 3447;
constexpr int kTxtMedium = 3164;
constexpr int kTxtErrLogs = 3420;
constexpr int kTxtErrLog = 3419;
constexpr int kCmdImexRun = 20311;
constexpr int kLogSummary = 23;
constexpr int kLayoutSeparateFiles = 4;
constexpr int kAnswerOpenNet = 1;

unsigned char* ConfRecord(int ConfIndex)
{
    if (ConfIndex < 0 || !gIMEXConfList || ConfIndex >= gIMEXConfList->Count())
        return nullptr;
    return static_cast<unsigned char*>(gIMEXConfList->Data(ConfIndex));
}

std::string ConfName(int ConfIndex)
{
    return ConfRecord(ConfIndex) ? gIMEXConfList->Name(ConfIndex) : "ZOLVEX-SDF";
}

// Text and SDF runs name their data file; a text configuration whose
// tables have files of their own does not.
bool NamesDataFile(int ConfIndex, int Kind)
{
    if (Kind == IMEXKIND_SDF)
        return true;
    const unsigned char* rec = ConfRecord(ConfIndex);
    return Kind == IMEXKIND_TEXT && rec &&
           ImexRecI16(rec, IMEXCONF_REC_SIZE, IMEXNET_TEXTFORMAT_AT) != kLayoutSeparateFiles;
}

// Shapefile, MapInfo and dBASE runs, and text runs whose tables have files
// of their own, ask for a data file per table: the start dialog offers to
// keep it.
bool AsksFilePerTable(int ConfIndex, int Kind)
{
    if (Kind == IMEXKIND_SHAPE || Kind == IMEXKIND_MAPINFO || Kind == IMEXKIND_DBF)
        return true;
    const unsigned char* rec = ConfRecord(ConfIndex);
    return Kind == IMEXKIND_TEXT && rec &&
           ImexRecI16(rec, IMEXCONF_REC_SIZE, IMEXNET_TEXTFORMAT_AT) == kLayoutSeparateFiles;
}

void CopyName(char* Out, const char* Name)
{
    std::snprintf(Out, kNameSize, "%s", Name ? Name : "");
}

// The directory and file of command-line option Opt; -1 without the
// command line or the option.
int FromCmdLine(int Opt, std::filesystem::path& Dir, char* File)
{
    if (!gCmndLine) {
        AssertFailed("gCmndLine", __FILE__, __LINE__);
        return -1;
    }
    if (!gCmndLine->IsGiven(Opt))
        return -1;
    const std::filesystem::path path = gCmndLine->GetPath(Opt);
    Dir = path.parent_path();
    CopyName(File, path.filename().c_str());
    return 0;
}

// The stored data path of a list configuration proposes directory and
// file while no data directory was chosen in this program run.
void ProposeStoredPath(int ConfIndex, std::filesystem::path& DataDir, char* DataFile)
{
    const unsigned char* rec = ConfRecord(ConfIndex);
    if (!rec || gImExDataDirChosen)
        return;
    char stored[129] = {};
    std::memcpy(stored, rec + IMEXNET_FILENAME_AT, sizeof stored - 1);
    if (!stored[0])
        return;
    std::filesystem::path dir;
    if (PathToDirAndName(stored, dir, DataFile, kNameSize) != 0)
        return;
    std::error_code ec;
    if (!dir.empty() && std::filesystem::is_directory(dir, ec))
        DataDir = dir;
}

// The data file of an import: option F unattended, else the open dialog;
// the network is proposed under the file's name in its directory.
int AskImportDataFile(std::filesystem::path& NetDir, char* NetName, std::filesystem::path& DataDir, char* DataFile)
{
    if (gBatchMode)
        return FromCmdLine(CMDOPT_F, DataDir, DataFile);
    if (AskFileOpenName(DataFile, DataDir, "*", GetStr1(kTxtChooseDataFile)) != 0)
        return -1;
    if (CanReadFile((DataDir / DataFile).c_str(), 0) == 0)
        return -1;
    CopyName(NetName, DataFile);
    NetDir = DataDir;
    gImExLastDataDir = DataDir;
    gImExDataDirChosen = 1;
    return 0;
}

// The open network as the import's target: the user agrees to close it
// with its views (the import works on its files), it must exist, and its
// medium is the one the import fills.
int TakeOpenNetwork(std::filesystem::path& NetDir, char* NetName)
{
    NetDir = gNetzMngr->NetDir();
    CopyName(NetName, gNetzMngr->NetName());
    if (CloseNetIfOpen(NetName, NetDir, 1) != 0)
        return -1;
    if (!NetExists(NetName, NetDir)) {
        MessageDlog(GetStr1(kTxtNoSuchNet), NetName);
        return -1;
    }
    char medium = 0;
    if (GetNetMedium(NetName, NetDir, &medium) != 0)
        return -1;
    gCurMedium = medium;
    return 0;
}

// A new network of the proposed name up to its first '.' (the network's
// own extension follows it).
int PrepareNewNetwork(std::filesystem::path& NetDir, char* NetName)
{
    if (char* dot = std::strchr(NetName, '.'))
        *dot = 0;
    if (NewNetDialog(NetName, &NetDir, 0) != 0)
        return -1;
    StripNetExtension(NetName);
    gCurMedium = gNewNetMedium;
    return 0;
}

int ImportTarget(std::filesystem::path& NetDir, char* NetName)
{
    if (gBatchMode) {
        if (FromCmdLine(CMDOPT_N, NetDir, NetName) != 0)
            return -1;
        return gCmndLine->IsGiven(CMDOPT_A) ? 0 : PrepareNewNetwork(NetDir, NetName);
    }
    if (IsNetworkOpen()) {
        char no[64];
        char yes[64];
        LoadResString(kTxtBtnNo, no, sizeof no);
        LoadResString(kTxtBtnYes, yes, sizeof yes);
        if (Ask4Dlog(no, yes, nullptr, nullptr, "%s", GetStr1(kTxtIntoOpenNet)) == kAnswerOpenNet)
            return TakeOpenNetwork(NetDir, NetName);
    }
    return PrepareNewNetwork(NetDir, NetName);
}

// The proposed export file: the network's name with ".TXT", or for SDF
// with the type's tag after "_" when one type is written, and ".CSV" or
// ".SDF".
std::string ExportProposal(int Kind, const char* NetName, const char*& Ext)
{
    std::string name = NetName;
    Ext = "TXT";
    if (Kind == IMEXKIND_SDF) {
        if (gIMEXRunOptions.Get(SDF_ONE_TYPE_AT))
            name += std::string("_") + ImexTypeName(gIMEXRunOptions.Get(SDF_TYPE_AT), 1);
        Ext = gIMEXRunOptions.Get(SDF_DELIMITED_AT) ? "CSV" : "SDF";
    }
    return name + "." + Ext;
}

int ExportFiles(int Kind, char* NetName, std::filesystem::path& DataDir, char* DataFile)
{
    CopyName(NetName, gNetzMngr ? gNetzMngr->NetName() : "");
    if (Kind != IMEXKIND_TEXT && Kind != IMEXKIND_SDF)
        return 0;
    if (gBatchMode)
        return FromCmdLine(CMDOPT_E, DataDir, DataFile);
    const char* ext = nullptr;
    CopyName(DataFile, ExportProposal(Kind, NetName, ext).c_str());
    return AskFileSaveName(DataFile, DataDir, ext, GetStr1(kTxtChooseExportFile));
}

// The confirmation text of the run.
std::string RunText(int ConfIndex, int IsImport, int Kind, const std::filesystem::path& NetDir, const char* NetName,
                    const std::filesystem::path& DataDir, const char* DataFile)
{
    char line[1024];
    std::snprintf(line, sizeof line, GetStr1(kTxtRunning), GetStr2(IsImport ? kTxtImport : kTxtExport),
                  ConfName(ConfIndex).c_str());
    std::string text = line;
    if (NamesDataFile(ConfIndex, Kind)) {
        std::snprintf(line, sizeof line, GetStr1(kTxtDataFile), (DataDir / DataFile).c_str());
        text += std::string("\n") + line;
    }
    std::snprintf(line, sizeof line, GetStr1(IsImport ? kTxtNetwork : kTxtSourceNet), (NetDir / NetName).c_str());
    text += std::string("\n") + line;
    if (IsImport) {
        const char* medium = GetMediumName(gCurMedium);
        std::snprintf(line, sizeof line, "%s: %s", GetStr1(kTxtMedium), medium ? medium : "");
        text += std::string("\n") + line;
    }
    return text;
}

// The error logs the run left, listed in the summary protocol, which is
// then closed and shown. It stays on disk for the closing status e-mail.
void EndSummaryProtocol(CLogFile& Summary)
{
    bool headed = false;
    for (int i = 1; i < MAXLOGTYPES; ++i) {
        const LogTypeDef* def = gLogTypes[size_t(i)].get();
        if (!def || i == kLogSummary || !(def->Flags() & LOGTYPE_ERRORLOG) || !def->Exists())
            continue;
        if (!std::exchange(headed, true))
            Summary.Printf(LOG_MAIN, "%s", GetStr1(kTxtErrLogs));
        char path[512];
        Summary.Printf(LOG_MAIN, GetStr1(kTxtErrLog), TempFilePath(def->FileName(), path, sizeof path));
    }
    Summary.CloseAndShow(0, 0);
}

int RunConfirmed(int ConfIndex, int IsImport, int UseCurrent, int Kind, const std::filesystem::path& NetDir,
                 const char* NetName, const std::filesystem::path& DataDir, const char* DataFile)
{
    std::unique_ptr<CLogFile> summary;
    if (gBatchMode) {
        summary = std::make_unique<CLogFile>(kLogSummary, 0, LOGF_NOTCURRENT);
        gRunProtocol = summary.get();
    }
    if (gOptnTool.SendStatusEmail)
        (void)SendStatusEmail(MenuCommandName(kCmdImexRun).c_str(), 1, nullptr, "%s", ConfName(ConfIndex).c_str());
    const int batch = gBatchMode.load();
    const int result = RunImex(ConfIndex, IsImport, UseCurrent, Kind, NetDir, NetName, DataDir, DataFile);
    gBatchMode = batch;
    gRunProtocol = nullptr;
    char message[256] = {};
    if (result != IMEX_OK)
        GetImexErrorMessage(result, message);
    if (summary)
        EndSummaryProtocol(*summary);
    (void)SendRunEndEmail(kCmdImexRun, summary ? summary->MainPath() : nullptr, "%s", message);
    if (!IsImport && Kind == IMEXKIND_ODBC)
        FreeODBCSampleData();
    return result;
}

} // namespace

int GetImexFiles(int confIndex, int isImport, int& useCurrent, int& kind, std::filesystem::path& netDir,
                 char* netName, std::filesystem::path& dataDir, char* dataFile)
{
    netDir = gNetzMngr ? gNetzMngr->NetDir() : std::filesystem::path();
    dataDir = gImExDataDirChosen ? gImExLastDataDir : netDir;
    netName[0] = dataFile[0] = 0;
    kind = confIndex < 0 ? IMEXKIND_SDF : (gIMEXConfList ? gIMEXConfList->Kind(confIndex) : -1);
    if (kind < 0)
        return -1;
    if (NamesDataFile(confIndex, kind)) {
        ProposeStoredPath(confIndex, dataDir, dataFile);
        if (isImport && AskImportDataFile(netDir, netName, dataDir, dataFile) != 0)
            return -1;
    }
    if (isImport)
        return ImportTarget(netDir, netName);
    useCurrent = 1;
    return ExportFiles(kind, netName, dataDir, dataFile);
}

int RunImexFromMenu(int confIndex, int isImport, CStructArrDlg* dialog)
{
    TraceMsg(0, "RunImexFromMenu: the %s of configuration %d\n", isImport ? "import" : "export", confIndex);
    const int busy = std::exchange(gImexBusy, 1);
    if (isImport)
        CloseAllTypeTables();
    gImExFileSelected = 0;
    int useCurrent = 0;
    int kind = 0;
    std::filesystem::path netDir;
    std::filesystem::path dataDir;
    char netName[kNameSize] = {};
    char dataFile[kNameSize] = {};
    int result = -1;
    if (GetImexFiles(confIndex, isImport, useCurrent, kind, netDir, netName, dataDir, dataFile) == 0) {
        if (dialog)
            CloseListDlog(dialog, 1, 0);
        const std::string text = RunText(confIndex, isImport, kind, netDir, netName, dataDir, dataFile);
        if (AskRunStart(text.c_str(), AsksFilePerTable(confIndex, kind), isImport, confIndex))
            result = RunConfirmed(confIndex, isImport, useCurrent, kind, netDir, netName, dataDir, dataFile);
    }
    gImexBusy = busy;
    return result;
}
