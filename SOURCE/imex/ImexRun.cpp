// One import or export run: the internal side and the partner side of a
// stored configuration (or the built-in SDF exchange), the transfer between
// them under a status window, the counts, the import log with its summary
// (also sent as status e-mail), the network log, the post-import
// processing or the refresh of the time view, and the data file or the
// import log shown afterwards. A kind whose partner cannot be built yet is
// reported and nothing is transferred.
#include "SOURCE/imex/ImexFramework.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/QelaNavigator.h"
#include "SOURCE/dialogs/StatusEmail.h"
#include "SOURCE/editor/EdiDirectDbf.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexDbfTable.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/imex/MapInfoExchange.h"
#include "SOURCE/imex/OdbcExchange.h"
#include "SOURCE/imex/SdfExchange.h"
#include "SOURCE/imex/ShapeImport.h"
#include "SOURCE/imex/ImexStartDlg.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/imex/ZundariExchange.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/views/ResultTextWin.h"

#include <cstdio>
#include <memory>
#include <string>

long gImExLastExportRecCount = 0;

namespace {

constexpr int kLogImport = 9;
constexpr int kLogImportErr = 10;
constexpr int kLogHead = 0x20000;
constexpr int kLogNet = 0x80000;
constexpr int kTxtImport = 2401;
constexpr int kTxtExport = 2402;
constexpr int kTxtRunning = 3180;
constexpr int kTxtDataFile = 3178;
constexpr int kTxtNetwork = 3179;
constexpr int kTxtSummary = 3112;
constexpr int kTxtSummaryImport = 3113;
constexpr int kTxtSummaryExport = 3114;
constexpr int kTxtChanged = 3115;
constexpr int kTxtNetLogImport = 2557;
constexpr int kCmdImexRun = 20311;
constexpr int kTxtBuiltinSdf = 2400;
constexpr size_t kNetLogPathMax = 50;
constexpr const char* kBuiltinSdfName = "ZOLVEX-SDF";

const char kRule[] = "============================================================================";

// A watch-folder job runs: an import it started, or any run while the
// watch folders are processed.
bool InWatchJob()
{
    return gImExFromWatchFolder || gApplState.WatchFolderRunning;
}

// The configuration object and the list record of Index (none for -1).
struct RunConf {
    CIMEXConfig* conf = nullptr;
    unsigned char* desc = nullptr;
    std::string name = kBuiltinSdfName;
};

RunConf FindRunConf(int Index)
{
    RunConf rc;
    if (Index < 0 || !gIMEXConfList || Index >= gIMEXConfList->Count())
        return rc;
    rc.conf = dynamic_cast<CIMEXConfig*>(gIMEXConfList->StructArr(Index));
    rc.desc = static_cast<unsigned char*>(gIMEXConfList->Data(Index));
    rc.name = gIMEXConfList->Name(Index);
    return rc;
}

std::string JoinPath(const std::filesystem::path& Dir, const char* Name)
{
    return (Dir / (Name ? Name : "")).string();
}

void TraceRunStart(CLogFile& Log, int IsImport, int Kind, const std::string& Name, const std::string& DataPath,
                   const std::string& NetPath)
{
    TraceMsg(-1, "\n%s\n", kRule);
    TraceMsg(-1, ">>>>> Running  \"%s\" \"%s\"\n", IsImport ? "IMPORT" : "EXPORT", Name.c_str());
    // The texts carry no line end: every entry ends its line here.
    Log.Printf(kLogHead, GetStr1(kTxtRunning), GetStr2(IsImport ? kTxtImport : kTxtExport), Name.c_str());
    Log.Printf(kLogHead, "\n");
    if (Kind != IMEXKIND_ODBC) {
        TraceMsg(-1, ">>>>> Datafile \"%s\"\n", DataPath.c_str());
        Log.Printf(kLogHead, GetStr1(kTxtDataFile), DataPath.c_str());
        Log.Printf(kLogHead, "\n");
    }
    TraceMsg(-1, ">>>>> Network  \"%s\"\n", NetPath.c_str());
    Log.Printf(kLogNet, GetStr1(kTxtNetwork), NetPath.c_str());
    Log.Printf(kLogNet, "\n");
}

// The partner side of Kind; none for a kind this program cannot exchange
// yet (traced) and for a kind that is none (an internal error).
std::unique_ptr<CIMEXNetWork> BuildPartner(int Kind, int IsImport, const RunConf& Rc,
                                           const std::filesystem::path& DataDir, const char* DataFile)
{
    // An ODBC partner works on its data source and has no directory.
    if (Kind == IMEXKIND_ODBC && Rc.conf)
        return std::unique_ptr<CIMEXNetWork>(BuildODBCObj(Rc.conf, Rc.desc));
    std::unique_ptr<CIMEXNetWork> net;
    if (Kind == IMEXKIND_DBF && Rc.conf)
        net.reset(BuildDBASEIMexObj(Rc.conf, Rc.desc));
    else if (Kind == IMEXKIND_SHAPE && Rc.conf)
        net.reset(BuildArcInfoObj(Rc.conf, Rc.desc));
    else if (Kind == IMEXKIND_MAPINFO && Rc.conf)
        net.reset(BuildMapInfoObj(Rc.conf, Rc.desc));
    else if (Kind == IMEXKIND_TEXT && Rc.conf)
        net.reset(BuildTEXTObj(Rc.conf, Rc.desc));
    else if (Kind == IMEXKIND_SDF)
        net.reset(BuildZLIMSDFObj(IsImport));
    else if (Kind == IMEXKIND_ZUNDARI)
        net.reset(BuildZUNDARIObj());
    else if (Kind < IMEXKIND_TEXT || Kind > IMEXKIND_SDF)
        InternalError("Case Invalid", Kind, __FILE__, __LINE__);
    else
        TraceMsg(0, "RunImex: the exchange of kind %d is not available\n", Kind);
    if (net) {
        net->SetDir(DataDir.c_str());
        net->SetFileName(DataFile);
    }
    return net;
}

uint32_t InternalAttribs(int UseCurrent, const RunConf& Rc)
{
    uint32_t attribs = InteractiveRun;
    if (UseCurrent)
        attribs |= UseCurrentNetwork;
    if (Rc.desc && ImexRecI16(Rc.desc, IMEXCONF_REC_SIZE, IMEXNET_DIRECTFILES_AT))
        attribs |= DirectNetworkFiles;
    return attribs;
}

// The transfer in the run's direction; fills the counts of the receiver.
int TransferSides(int IsImport, CZLIMEXNetWork& Own, CIMEXNetWork& Partner, int& NewRecs, int& Changed)
{
    CIMEXNetWork& recv = IsImport ? static_cast<CIMEXNetWork&>(Own) : Partner;
    CIMEXNetWork& send = IsImport ? Partner : static_cast<CIMEXNetWork&>(Own);
    const int result = recv.Transfer(&send);
    NewRecs = recv.NewRecCount();
    Changed = recv.ChangedRecCount();
    return result;
}

std::string WriteSummary(CLogFile& Log, int IsImport, int NewRecs, int Changed)
{
    char text[256];
    std::snprintf(text, sizeof text, GetStr1(kTxtSummary), NewRecs, GetStr2(IsImport ? kTxtSummaryImport : kTxtSummaryExport));
    std::string line = text;
    if (Changed) {
        std::snprintf(text, sizeof text, GetStr1(kTxtChanged), Changed);
        line += ' ';
        line += text;
    }
    Log.Printf(kLogHead, "%s", line.c_str());
    Log.Printf(kLogHead, "\n");
    return line;
}

std::string WriteFailure(CLogFile& Log, int Result)
{
    char text[256];
    const std::string line = GetImexErrorMessage(Result, text);
    Log.Printf(kLogHead, "%s", line.c_str());
    Log.Printf(kLogHead, "\n");
    return line;
}

// The run's status window, when none is open yet: 1 when it was opened
// for the run.
bool OpenRunStatus(int IsImport, const RunConf& Rc)
{
    if (IsStatusWinOpen())
        return false;
    const std::string name = Rc.desc ? Rc.name : std::string(GetStr2(kTxtBuiltinSdf));
    return StatusWinOpen(1, 0, 1, 0, "%s %s", GetStr1(IsImport ? kTxtImport : kTxtExport), name.c_str()) == 0;
}

// A run outside the watch folders starts the logs of the open network
// afresh (not when it works on the loaded network). This happens before
// the run's own import log is opened, so that the log moved aside is the
// previous run's and the new one stays where it is shown from.
void RotateRunLogs(int UseCurrent)
{
    if (!InWatchJob() && IsNetworkOpen() && UseCurrent <= 0)
        RotateAllLogFiles();
}

// No table editor keeps an element table open during the transfer; a run
// outside the watch folders records its command.
void PrepareWindows()
{
    CloseDbfEdiWins();
    if (!InWatchJob())
        LogMenuAction(kCmdImexRun);
}

// The network-log record of a finished import.
void LogImportInNet(int Kind, const RunConf& Rc, const std::filesystem::path& NetDir, const char* NetName,
                    const std::string& DataPath, const char* DataFile)
{
    std::string data;
    if (Kind == IMEXKIND_TEXT || Kind == IMEXKIND_SDF)
        data = DataPath.size() > kNetLogPathMax ? std::string(DataFile ? DataFile : "") : DataPath;
    WriteNetLog(NetName, NetDir, "IMPORT", GetStr1(kTxtNetLogImport), data.c_str(), Rc.name.c_str());
}

// After a successful or accepted import: the network log and, when asked,
// the post-import processing, whose result replaces the run's.
int AfterImport(int Result, int UseCurrent, int Kind, const RunConf& Rc, const std::filesystem::path& NetDir,
                const char* NetName, const std::string& DataPath, const char* DataFile)
{
    if (!InWatchJob())
        LogImportInNet(Kind, Rc, NetDir, NetName, DataPath, DataFile);
    if (UseCurrent > 0) {
        RefreshQelaTime();
        return Result;
    }
    if (!Rc.desc || ImexRecI16(Rc.desc, IMEXCONF_REC_SIZE, IMEXNET_POSTPROCESS_AT)) {
        const int processed = ImportPostProcess(NetDir, NetName, Rc.desc);
        if (processed == 0)
            ApplyFieldListChoice(Rc.conf);
        return processed;
    }
    return Result;
}

} // namespace

int RunImex(int defIndex, int import, int keep, int kind, const std::filesystem::path& netDir, const char* netName,
            const std::filesystem::path& fileDir, const char* fileName)
{
    RotateRunLogs(keep);
    CLogFile log(kLogImport, kLogImportErr, 0);
    const RunConf rc = FindRunConf(defIndex);
    const std::string dataPath = JoinPath(fileDir, fileName);
    TraceRunStart(log, import, kind, rc.name, dataPath, JoinPath(netDir, netName));
    if (rc.conf)
        rc.conf->SaveRunOptions(import);
    auto own = BuildZLIMEXObj(InternalAttribs(keep, rc));
    own->SetDir(netDir.c_str());
    own->SetFileName(netName);
    auto partner = BuildPartner(kind, import, rc, fileDir, fileName);
    const bool ownStatus = OpenRunStatus(import, rc);
    PrepareWindows();
    int result = IMEX_NOT_AVAILABLE;
    int newRecs = 0;
    int changed = 0;
    if (partner)
        result = TransferSides(import, *own, *partner, newRecs, changed);
    (import ? gImExLastRecCount : gImExLastExportRecCount) = newRecs + changed;
    own.reset();
    partner.reset();
    if (rc.conf)
        rc.conf->RestoreRunOptions(import);
    int goOn = 0;
    if (result != IMEX_OK)
        ShowImexError(result, &goOn);
    // A failed run ends its log with its error, not with a count of records
    // that looks like a finished run.
    const std::string summary =
        result != IMEX_OK && !goOn ? WriteFailure(log, result) : WriteSummary(log, import, newRecs, changed);
    log.Close();
    if (!InWatchJob())
        SendLogStatusEmail(kLogImport, "%s", summary.c_str());
    if (import && (result == IMEX_OK || goOn))
        result = AfterImport(result, keep, kind, rc, netDir, netName, dataPath, fileName);
    if (ownStatus)
        CloseStatusWin(0);
    if (!import && result == IMEX_OK && (kind == IMEXKIND_TEXT || kind == IMEXKIND_SDF) && !gBatchMode)
        (void)OpenTextFileWin(fileName, fileDir, 0, 1, 0);
    if (import)
        log.CloseAndShow(0, 0);
    gImExFileSelected = 0;
    TraceMsg(0, "<<<<< Import/Export Done \n%s\n", kRule);
    return result;
}
