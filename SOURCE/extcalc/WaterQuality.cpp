// The water-quality run and its results.
#include "SOURCE/extcalc/WaterQuality.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcrun/ResultArchive.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/extcalc/EpanetExport.h"
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/ResultTextWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kWQDir = "WQUALITY";
constexpr const char* kWQInput = "WQUALITY.INP";
constexpr const char* kWQProgram = "KIRVEL.EXE";
constexpr const char* kWQProblems = "WQ-FEHLER.TXT";
constexpr const char* kResultFiles[] = {"WATERG.TXT", "CALERG.TXT"};
constexpr uint16_t kTimeResultMngr = 63;
constexpr int kTxtBadDir = 2653;
constexpr int kTxtNoProgram = 2655;
constexpr int kTxtNoWorkDir = 2120;
constexpr int kTxtCalcFailed = 1309;
constexpr int kTxtProblemsCaption = 2392;
constexpr int kTxtReading = 3107;
constexpr int kTxtReadProgress = 3108;
constexpr size_t kMaxLine = 32768;

std::filesystem::path sWQDir;

std::optional<std::filesystem::path> FindWQDir()
{
    std::optional<std::filesystem::path> dir = os::FindFileNoCase(gApplSetup.ZOLVEXDir, kWQDir);
    std::error_code ec;
    if (dir && !std::filesystem::is_directory(*dir, ec))
        return std::nullopt;
    return dir;
}

// The time-series result table's manager, null when the network has none.
CKyxObjArr* SeriesMngr()
{
    return gNetzMngr->mMaxObj >= kTimeResultMngr ? gNetzMngr->Obj(kTimeResultMngr) : nullptr;
}

std::filesystem::path InWQDir(const char* Name)
{
    return os::FindFileNoCase(sWQDir, Name).value_or(sWQDir / Name);
}

// The value columns of a result file, in the order of its fields after
// time and node.
std::vector<std::string> ValueColumns(int Kind, CKyxObjArr& Target)
{
    if (Kind == 1)
        return {"PHTB", "PHCA", "DCA"};
    std::string temp = "TEMP";
    if (Target.mFldMap) {
        const char* mapped = (*Target.mFldMap)[CFldMap::kTemp].Name();
        if (mapped && *mapped)
            temp = mapped;
    }
    return {temp, "WQAGE"};
}

struct ResultLine {
    std::string time, id;
    double values[3] = {};
    int fields = 0;
};

ResultLine ParseLine(const char* Text)
{
    ResultLine r;
    char time[256] = {}, id[256] = {};
    r.fields = std::sscanf(Text, "%255s %255s %lf %lf %lf", time, id, &r.values[0], &r.values[1], &r.values[2]);
    r.time = time;
    r.id = id;
    std::replace(r.id.begin(), r.id.end(), '$', ' ');
    return r;
}

void PutValues(CKyxDbObj& Db, const std::vector<std::string>& Columns, const ResultLine& Line)
{
    for (size_t i = 0; i < Columns.size() && int(i) + 2 < Line.fields; ++i)
        if (const int16_t no = Db.FldNo(Columns[i].c_str()); no > 0)
            Db.PutDouble(no, Line.values[i]);
}

// One line into record C of the time-series table (appended, or matched
// when the table held records before the pass): 0, 1 to end the pass,
// -1 when the record belongs to another node.
int PutSeriesLine(CKyxDbObj& Db, CKyxObjArr& Series, bool Match, int32_t C, CGraficObjwDB& Node,
                  const std::vector<std::string>& Columns, const ResultLine& Line)
{
    CClientID ref(&Node);
    if (Match) {
        char text[256] = {};
        const int16_t idFld = Db.FldNo("CLIENTID");
        if (Db.ReadRec(C) < 0 || idFld <= 0 || std::strcmp(ref.Name(), TrimBlanks(Db.GetText(idFld, text))) != 0) {
            AssertFailed("! strcmp(theID.Name(), txx)", __FILE__, __LINE__);
            return -1;
        }
    } else if (Db.Append(0, 1) != 0) {
        return 1;
    }
    (void)ref.ReadWriteRec(&Db, Series.mFldMap.get(), 1, 0);
    CFldRef timeRef("TIME", &Db);
    (void)SetTimeFieldHHMM(&Db, timeRef, float(std::atof(Line.time.c_str())), 0);
    PutValues(Db, Columns, Line);
    if (Match)
        return Db.Flush() < 0 ? 1 : 0;
    return Db.WriteNewRec() != 0 ? 1 : 0;
}

void PutNodeLine(CGraficObjwDB& Node, const std::vector<std::string>& Columns, const ResultLine& Line)
{
    CKyxDbObj* db = Node.DB();
    if (!db || Node.GoToRec() != 0)
        return;
    PutValues(*db, Columns, Line);
    (void)Node.FlushRec();
}

} // namespace

long WQProgressMaximum(long Nodes, int32_t StepMinutes, float Hours)
{
    long steps = StepMinutes > 0 ? 60 / StepMinutes : 0;
    if (steps == 0)
        steps = 1;
    return Nodes * 2 * steps * (long(Hours) + 1);
}

int32_t PrepareWQRun()
{
    if (!gNetzMngr)
        return -1;
    const std::optional<std::filesystem::path> dir = FindWQDir();
    if (!dir) {
        MessageDlog(GetStr1(kTxtBadDir), (gApplSetup.ZOLVEXDir / kWQDir).string().c_str());
        return -1;
    }
    sWQDir = *dir;
    // The windows that show the earlier run's input or results.
    gSubWinMgr.CloseSubs(TEXTWIN);
    gSubWinMgr.CloseSubs(TIMECHARTWIN);
    gWQExportFlag = 1;
    const int result = ExportEPANET(sWQDir.string().c_str(), kWQInput);
    gWQExportFlag = 0;
    if (gTraceLevel >= 1 || result != 0)
        (void)OpenTextFileWin(kWQInput, sWQDir, 0, 1, 0);
    return result;
}

// The program is started with an argument vector in its directory; the
// marker is this instance's own, by its absolute path, so that a second
// running copy with its own temporary directory waits for its own run.
int32_t RunWQ()
{
    std::error_code ec;
    if (sWQDir.empty() || !std::filesystem::is_directory(sWQDir, ec)) {
        AssertFailed(epa::TextOrEmpty(kTxtNoWorkDir), __FILE__, __LINE__);
        return -1;
    }
    const std::optional<std::filesystem::path> program = os::FindFileNoCase(sWQDir, kWQProgram);
    if (!program) {
        const std::string path = (sWQDir / kWQProgram).string();
        TraceMsg(0, "RunWQ: the water-quality program %s is missing\n", path.c_str());
        if (ResStrExists(kTxtNoProgram))
            MessageDlog(GetStr1(kTxtNoProgram), path.c_str(), __FILE__, __LINE__);
        return -1;
    }
    const std::vector<std::string> argv = {program->string(), "WQUALITY.inp",
                                           std::filesystem::absolute(CalcTempFile(kCalcMemFile)).string()};
    std::string error;
    const int pid = os::StartProcess(argv, sWQDir, &error);
    if (pid <= 0) {
        TraceMsg(0, "RunWQ: the water-quality program cannot be started: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int ReadWQResultPass(std::FILE* File, int Pass, int Kind, long* BlockStart)
{
    CKyxObjArr* nodes = gNetzMngr->Obj(KNOMNGR);
    CKyxObjArr* series = SeriesMngr();
    CKyxObjArr* target = Pass == 0 ? series : nodes;
    CKyxDbObj* db = target ? target->DB() : nullptr;
    if (!nodes || !target || !db || !db->HasFile())
        return 0;
    const std::vector<std::string> columns = ValueColumns(Kind, *target);
    const bool match = Pass == 0 && db->RecCount() > 0;
    std::vector<char> text(kMaxLine + 1);
    std::string lastTime;
    for (int32_t c = 0;; ++c) {
        if (c % 100 == 0 && StatusProgress(0, 0, 0, 0, "%s", epa::TextOrEmpty(kTxtReadProgress)) != 0)
            return 0;
        const long at = std::ftell(File);
        if (!std::fgets(text.data(), int(text.size()), File))
            return 0;
        const ResultLine line = ParseLine(text.data());
        if (line.fields < 2)
            return 0;
        if (line.time != lastTime) {
            lastTime = line.time;
            *BlockStart = at;
        }
        CGraficObjwDB* node = nodes->FindObjByName(line.id.c_str());
        if (!node) {
            InternalError("theKno", c, __FILE__, __LINE__);
            continue;
        }
        if (Pass == 1) {
            PutNodeLine(*node, columns, line);
            continue;
        }
        const int put = PutSeriesLine(*db, *series, match, c, *node, columns, line);
        if (put != 0)
            return put < 0 ? -1 : 0;
    }
}

int ReadWQResultFile(int Kind)
{
    const std::filesystem::path path = InWQDir(kResultFiles[Kind]);
    std::FILE* file = std::fopen(path.string().c_str(), "r");
    if (!file) {
        ReportFileError(nullptr, path.string().c_str());
        return -1;
    }
    const GenFileParams& g = *gNetzMngr->GenData();
    (void)StatusWinText(0, int(WQProgressMaximum(gNetzMngr->Obj(KNOMNGR)->Count(), g.QELASTEP, g.QELALEN)), "%s",
                        epa::TextOrEmpty(kTxtReading));
    long blockStart = 0;
    int result = ReadWQResultPass(file, 0, Kind, &blockStart);
    if (CKyxObjArr* series = SeriesMngr())
        if (series->DB() && series->DB()->HasFile())
            StatusAddPos(series->DB()->RecCount());
    if (result == 0 && std::fseek(file, blockStart, SEEK_SET) == 0)
        result = ReadWQResultPass(file, 1, Kind, &blockStart);
    std::fclose(file);
    CloseStatusWinIfTemp();
    return result;
}

// A result file that cannot be read fails the hook, so that the front end
// reports the calculation as failed; the other file is still read.
int32_t ShowWQResults()
{
    if (!gNetzMngr)
        return -1;
    // Each run replaces the results of earlier runs.
    if (DeleteQelaResults() != 0)
        TraceMsg(0, "ShowWQResults: the earlier results could not all be deleted\n");
    if (gNetzMngr->mMaxObj >= kTimeResultMngr)
        (void)PrepareMngr(kTimeResultMngr, 1, 0, 0, nullptr);
    const int water = ReadWQResultFile(0);
    const int lime = ReadWQResultFile(1);
    UpdateAllEdiWins(0);
    std::error_code ec;
    const std::filesystem::path problems = InWQDir(kWQProblems);
    if (std::filesystem::exists(problems, ec) && std::filesystem::file_size(problems, ec) > 0 && !ec) {
        MessageDlogTxt(kTxtCalcFailed);
        (void)OpenResultTextWin(sWQDir, problems.filename().string().c_str(), GetStr1(kTxtProblemsCaption), 0, 1, 0);
    }
    return water == 0 && lime == 0 ? 0 : -1;
}
