// Log types and protocol objects: the log menu, rotation, menu states,
// the second (error) file, headers and footers, the pending line, error
// counting and one log type open in two protocols at once.
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/CalcStepHook.h"
#include "SOURCE/base/LogTypes.h"

#include "SOURCE/base/MenuItemDef.h"
#include "tests/base/BaseFixture.h"
#include "tests/base/ScopedHooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kImportLog = 9;
constexpr int kImportErr = 10;

class LogFiles : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        InitLogTypes();
    }
    void TearDown() override
    {
        FreeLogTypes();
        BaseFixture::TearDown();
    }
    std::string Read(const char* name) const { return zlxtest::ScratchDir::read(Temp(name)); }
    bool Has(const char* name) const { return std::filesystem::exists(Temp(name)); }
    void Touch(const char* name) const { std::ofstream(Temp(name)) << "x"; }
};

TEST_F(LogFiles, LogMenuEntriesAndSeparators)
{
    MenuItemDef items[LOG_MENU_ITEMS];
    EXPECT_EQ(BuildLogMenuEntries(items), 38);
    std::vector<int> separatorsAfter;
    int entries = 0;
    int lastType = 0;
    for (const MenuItemDef* it = items; MenuItemNotEnd(it); ++it) {
        if (it->Flags & 1) {
            separatorsAfter.push_back(lastType);
            continue;
        }
        ++entries;
        lastType = it->Arg;
        EXPECT_EQ(it->Id, lastType == 4 ? 20011 : 0);
        EXPECT_EQ(it->IntHandler, &ShowLogType);
    }
    EXPECT_EQ(entries, 23);
    EXPECT_EQ(separatorsAfter, (std::vector<int>{2, 3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 19, 20, 21, 22}));
    // Captions lose their "~" and "...".
    EXPECT_STREQ(gLogTypes[4]->Caption(), "Berechnungsprotokoll");
    char op[64];
    EXPECT_STREQ(gLogTypes[kImportLog]->OperationName(op, sizeof op), "Import");
    EXPECT_STREQ(gLogTypes[1]->OperationName(op, sizeof op), "?");
}

TEST_F(LogFiles, RotationMovesFilesAsideOnceAfterRotateNow)
{
    Touch("Import.log");
    Touch("VerBraEr.log");
    RotateAllLogFiles();
    EXPECT_FALSE(Has("Import.log"));
    EXPECT_TRUE(Has("Old-Import.log"));
    EXPECT_FALSE(Has("VerBraEr.log"));

    std::ofstream(Temp("Import.log")) << "second";
    RotateLogFilesNow();
    EXPECT_EQ(Read("Old-Import.log"), "second");
    std::ofstream(Temp("Import.log")) << "third";
    RotateAllLogFiles();
    EXPECT_EQ(Read("Import.log"), "third");
    RotateAllLogFiles();
    EXPECT_EQ(Read("Old-Import.log"), "third");
}

TEST_F(LogFiles, MenuStatesWithoutAnOpenNetwork)
{
    for (int type = 1; type < MAXLOGTYPES; ++type)
        Touch(gLogTypes[type]->FileName());
    for (int type = 1; type < MAXLOGTYPES; ++type)
        EXPECT_EQ(LogTypeMenuDisabled(type), type == 7 ? 0 : 1) << type;

    NetworkHooks open;
    open.IsOpen = [] { return 1; };
    zlxtest::ScopedNetworkHooks network(open);
    EXPECT_EQ(LogTypeMenuDisabled(kImportLog), 0);
    std::filesystem::remove(Temp("Import.log"));
    EXPECT_EQ(LogTypeMenuDisabled(kImportLog), 1);
}

TEST_F(LogFiles, UnusedErrorFileIsDeletedAtClose)
{
    {
        CLogFile log(kImportLog, kImportErr, 0);
        log.Printf(LOG_MAIN, "only the main file\n");
        log.Printf(LOG_MAIN | LOG_NOECHO, "main only, no echo\n");
    }
    EXPECT_TRUE(Has("Import.log"));
    EXPECT_FALSE(Has("Import.err"));
    const std::string text = Read("Import.log");
    EXPECT_NE(text.find("only the main file\nmain only, no echo\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with(" ZOLVEX 8.4.41")) << text;
}

TEST_F(LogFiles, AppendingKeepsFilesWithDatedHeaders)
{
    { CLogFile first(kImportLog, kImportErr, 0); }
    {
        CLogFile log(kImportLog, kImportErr, LOGF_APPEND);
        log.Printf(LOG_MAIN, "appended\n");
    }
    EXPECT_TRUE(Has("Import.err"));
    EXPECT_NE(Read("Import.log").find("\n\n== "), std::string::npos);
    EXPECT_NE(Read("Import.err").find("\n\n == "), std::string::npos);
    EXPECT_EQ(Read("Import.err").find("appended"), std::string::npos);
}

TEST_F(LogFiles, ErrorLinesAreCountedOnce)
{
    CLogFile current(kImportLog, kImportErr, 0);
    current.Printf(LOG_ERROR, "error one\n");
    current.Printf(LOG_ERROR, "error two\n");
    current.Printf(LOG_BOTH, "both, no error\n");
    EXPECT_EQ(current.ErrorCount(), 2);
    CurLogPrintf(LOG_ERROR, "error three\n");
    CurLogPrintf(LOG_ERROR | LOG_NOECHO, "error four\n");
    EXPECT_EQ(current.ErrorCount(), 4);
    EXPECT_STREQ(CurLogErrorText(), "4 Fehler");

    CLogFile side(1, 2, LOGF_NOTCURRENT);
    side.Printf(LOG_ERROR, "x\n");
    side.Printf(LOG_ERROR, "y\n");
    EXPECT_EQ(side.ErrorCount(), 2);
    EXPECT_EQ(current.ErrorCount(), 4);
    current.Close();
    const std::string err = Read("Import.err");
    EXPECT_NE(err.find("error one\nerror two\nboth, no error\nerror three\nerror four\n"), std::string::npos);
}

TEST_F(LogFiles, OnlyErrorKindsReachTheSecondFile)
{
    {
        CLogFile log(kImportLog, kImportErr, LOGF_NOTCURRENT);
        log.Printf(LOG_MAIN | LOG_NOECHO, "main only\n");
        log.Printf(LOG_ERROR | LOG_NOECHO, "error\n");
    }
    EXPECT_EQ(Read("Import.err").find("main only"), std::string::npos);
    EXPECT_NE(Read("Import.err").find("error\n"), std::string::npos);
}

// A section of the calculation protocol is headed with the number of the
// time-dependent calculation's step, counted from 1: the network's step
// number plus 1, and 1 without a network.
TEST_F(LogFiles, SectionHeadersCountTheCalculationSteps)
{
    for (const int step : {-1, 0, 4}) {
        SCOPED_TRACE(step);
        std::filesystem::remove(Temp("Import.log"));
        {
            static int sStep;
            sStep = step;
            const CalcStepHook before = SetCalcStepHook(step >= 0 ? CalcStepHook([] { return sStep; }) : nullptr);
            CLogFile log(kImportLog, kImportErr, LOGF_NOTCURRENT);
            LogSectionHeader(&log, "after\n");
            SetCalcStepHook(before);
        }
        char step1[64];
        std::snprintf(step1, sizeof step1, ", Rechenschritt %d", step > 0 ? step + 1 : 1);
        EXPECT_NE(Read("Import.log").find(step1), std::string::npos) << Read("Import.log");
    }
}

TEST_F(LogFiles, PendingLineAndCurrentProtocol)
{
    CurLogPrintf(LOG_ERROR, "nobody listens\n");
    EXPECT_EQ(gCurLog, nullptr);

    CLogFile log(kImportLog, 0, 0);
    EXPECT_EQ(gCurLog, &log);
    log.Printf(LOG_MAIN, "abc");
    log.Printf(LOG_MAIN, "\n");
    log.Printf(LOG_MAIN, "def");
    EXPECT_EQ(PendingLine(), "def");
    log.Printf(LOG_MAIN, "ghi");
    EXPECT_EQ(PendingLine(), "defghi");
    log.Printf(LOG_MAIN | LOG_NOECHO, "hidden");
    EXPECT_EQ(PendingLine(), "defghi");
    EXPECT_GT(LogFilePos(kImportLog), 0);
    log.Close();
    EXPECT_EQ(gCurLog, nullptr);
    EXPECT_EQ(PendingLine(), "");
    EXPECT_EQ(LogFilePos(kImportLog), 0);
}

TEST_F(LogFiles, OneLogTypeInTwoProtocolsClosesBoth)
{
    OpenTraceFile();
    auto first = std::make_unique<CLogFile>(kImportLog, 0, LOGF_NOTCURRENT | LOGF_NOFOOTER);
    auto second = std::make_unique<CLogFile>(kImportLog, 0, LOGF_NOTCURRENT | LOGF_APPEND | LOGF_NOFOOTER);
    second->Close();
    first->Close();
    EXPECT_EQ(first->MainFile(), nullptr);
    EXPECT_EQ(second->MainFile(), nullptr);
    EXPECT_EQ(TraceText().find("sgCurrentLogs.end()"), std::string::npos);
}

TEST_F(LogFiles, ListOfErrorLogs)
{
    Touch("Import.err");
    Touch("Reor.err");
    {
        CLogFile log(23, 0, LOGF_NOFOOTER);
        ListErrorLogs(&log);
    }
    const std::string text = Read("Summary.log");
    EXPECT_NE(text.find("Vorhandene Fehlerprotokolle:\nFehlerprotokoll: Reorganisationsprotokoll\n"
                        "Fehlerprotokoll: Import\n"),
              std::string::npos);
}

} // namespace
