// The steady-state calculation of netinfo.
#include "SOURCE/tools/NetCalc.h"

#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcctl/CalcReport.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/os/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Every field of every open table is kept in the caches, which the
// calculation binds its arrays to; closing the network writes them back.
// The records are read in order through the table's read-ahead window.
int HoldTablesInMemory(CNetzManager& Netz)
{
    for (uint16_t m = 1; m <= Netz.mMaxObj; ++m) {
        CKyxObjArr* mngr = Netz.Obj(m);
        if (!mngr || !mngr->HasOwnTableFile())
            continue;
        CKyxDbObj* db = mngr->DB();
        db->SetCachingMode(CACHE_FULL, int16_t(m));
        if (db->InitCaches() != 0)
            return -1;
        db->StartBigRead(0);
        int result = 0;
        for (int32_t i = 0; i < db->RecCount() && result == 0; ++i) {
            if (db->ReadRec(i) < 0)
                result = -1;
            else
                db->RecToCaches(nullptr);
        }
        db->EndBigRead();
        if (result != 0)
            return -1;
    }
    return 0;
}

// A node by its name, a link by the names of its start and end node.
std::string ObjectName(CKyxObjArr& Mngr, CGraficObjwDB& Obj)
{
    char name[256] = {};
    std::string text = Obj.GetName(name);
    CFldMap* map = Mngr.IsStrek() ? Mngr.FldMap() : nullptr;
    if (map) {
        char end[256] = {};
        text += "-";
        text += Obj.GetStr(map->EndName(), end);
    }
    return text;
}

// Prints two result fields of every object of a manager, read from its
// table through the read-ahead window (nothing is written meanwhile),
// under a heading.
void PrintResults(CNetzManager& Netz, uint16_t Mngr, const char* Heading, const char* First, const char* Second)
{
    CKyxObjArr* mngr = Netz.Obj(Mngr);
    if (!mngr || !Netz.IsTableOpen(Mngr))
        return;
    std::printf("%s\n", Heading);
    CFldRef first(First, 0);
    CFldRef second(Second, 0);
    CKyxDbObj* db = mngr->DB();
    db->StartBigRead(0);
    for (int32_t k = 1; k <= mngr->Count(); ++k) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(mngr->GetObj(k));
        if (!obj)
            continue;
        std::printf("  %-12s %12.4f %12.4f\n", os::Cp1252ToUtf8(ObjectName(*mngr, *obj)).c_str(),
                    obj->dGetFld(first), obj->dGetFld(second));
    }
    db->EndBigRead();
}

// The most lines of the solver log printed.
constexpr size_t kLogLinesShown = 20;

std::filesystem::path SolverFile(const char* Name)
{
    return gApplSetup.TEMPDir / Name;
}

// The lines of a solver file without trailing blanks, blank lines left out.
std::vector<std::string> Lines(const std::filesystem::path& Path)
{
    std::vector<std::string> lines;
    std::ifstream in(Path);
    for (std::string line; std::getline(in, line);) {
        const size_t end = line.find_last_not_of(" \r");
        if (end != std::string::npos)
            lines.push_back(line.substr(0, end + 1));
    }
    return lines;
}

// What the solver reported: the lines of its log that it also wrote into
// its result text (errors and warnings go to both, its progress lines
// only to the log), without the run time and the closing line that end
// both.
std::vector<std::string> SolverMessages()
{
    const std::vector<std::string> text = Lines(SolverFile("BER.TXT"));
    const std::set<std::string> inText(text.begin(), text.end());
    std::vector<std::string> log = Lines(SolverFile("BER.LOG"));
    log.erase(log.end() - std::ptrdiff_t(std::min<size_t>(log.size(), 2)), log.end());
    std::vector<std::string> messages;
    for (std::string& line : log)
        if (inText.count(line))
            messages.push_back(std::move(line));
    return messages;
}

void PrintSolverMessages()
{
    const std::vector<std::string> lines = SolverMessages();
    for (size_t k = 0; k < lines.size() && k < kLogLinesShown; ++k)
        std::printf("solver: %s\n", os::Cp1252ToUtf8(lines[k]).c_str());
    if (lines.size() > kLogLinesShown)
        std::printf("solver: ... %zu more lines in the log\n", lines.size() - kLogLinesShown);
}

// The solver log of a failed run is copied beside the network, whose
// temporary directory goes with the end of netinfo.
void KeepSolverLog(CNetzManager& Netz)
{
    const std::filesystem::path kept =
        Netz.NetFilePath(GRAFFILEMNGR).parent_path() / ("BER_" + std::string(Netz.NetName()) + ".LOG");
    std::error_code ec;
    std::filesystem::copy_file(SolverFile("BER.LOG"), kept, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        std::printf("solver log: can not be kept as %s: %s\n", os::Cp1252ToUtf8(kept.string()).c_str(),
                    ec.message().c_str());
    else
        std::printf("solver log: kept as %s\n", os::Cp1252ToUtf8(kept.string()).c_str());
}

void PrintNodeList(const char* What, const CalcNodeList& List)
{
    if (List.Count > 0)
        std::printf("%s: %ld nodes (%s)\n", What, long(List.Count), os::Cp1252ToUtf8(List.Names()).c_str());
}

// The nodes the run could not calculate, the doubtful pressures and the
// values that did not fit their columns.
void PrintReport(const CalcRunReport& Report)
{
    PrintNodeList("incomplete: without a connection to a fixed pressure", Report.NoFixedPressure);
    PrintNodeList("incomplete: drawing without a pipe", Report.NoPipe);
    PrintNodeList("warning: pressure below vacuum", Report.BelowVacuum);
    for (const std::string& value : Report.Unfit)
        std::printf("incomplete: too large for its column, not stored: %s\n", os::Cp1252ToUtf8(value).c_str());
}

} // namespace

int RunNetCalculation(CNetzManager& Netz)
{
    if (HoldTablesInMemory(Netz) != 0) {
        std::printf("calculation: the tables can not be held in memory\n");
        return 1;
    }
    RemoveCalcErrFiles();
    (void)ExecCalc();
    const int failed = CalcFailed();
    std::printf("calculation: %s (CalcFailed %d)\n", failed ? "failed" : "done", failed);
    std::printf("iterations: %ld\n", long(gBerCom.iterations));
    PrintSolverMessages();
    if (failed) {
        KeepSolverLog(Netz);
        return 1;
    }
    const CalcRunReport& report = LastCalcReport();
    PrintReport(report);
    PrintResults(Netz, KNOMNGR, "node               PRECH bar         HP m", "PRECH", "HP");
    char heading[128];
    std::snprintf(heading, sizeof heading, "pipe              FLUSS %-9s  VM m/s", UnitPlaceholderText("StrLsm3"));
    PrintResults(Netz, LEIMNGR, heading, "FLUSS", "VM");
    return report.Incomplete() ? 2 : 0;
}
