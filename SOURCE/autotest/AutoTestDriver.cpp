// The automatic test run from the check list to the final error count.
#include "SOURCE/autotest/AutoTestDriver.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/HeldSetting.h"
#include "SOURCE/autotest/KeyInput.h"
#include "SOURCE/autotest/Scenarios.h"
#include "SOURCE/autotest/TestDir.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/shell/KonfigLoad.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "res/Bundle.h"
#include "platform/kit/App.h"
#include "platform/kit/FileDialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDriverSource = "KYXTEST";
constexpr const char* kTestDirName = "AUTO_TEST";
constexpr const char* kKnfDirName = "KNF";
constexpr const char* kKnfFileName = "AUTO_TEST.KNF";
constexpr int kTxtDirUnreachable = 2608;
constexpr int kCloseNetworkCommand = 32018;
constexpr size_t kMaxPathText = 511;
constexpr int kFinalBeeps = 6;
constexpr long kBeepPauseMs = 500;

int RunUnitTestSlot(const fs::path&)
{
    return RunUnitTests();
}

const std::array<AutoTestSlot, kAutoTestSlotCount> kSlots = {{
    {"Unit Tests (ONLY)", RunUnitTestSlot},
    {"VOSK Steam State Estimator", TestVoskWatchFolder},
    {"Create && Simulate GAS-Network", TestCreateGas},
    {"Create && Simulate GAS-Verbra-Network", TestCreateGasVerbra},
    {"Create && Simulate Heating Network + Undo", TestCreateHeating},
    {"Create && Simulate Electricity Network", TestCreateElectricity},
    {"Create && Simulate WATER-Fireflow-Network", TestCreateWaterFireflow},
    {"Test Dialogs", TestDialogs},
    {"Create && Simulate WATER-QELA-Network", TestCreateWater},
    {"Copy && Paste Network", TestPasteWater},
    {nullptr, RunExportTests},
    {nullptr, RunExportReImportTests},
    {nullptr, RunImportTests},
    {nullptr, TestPrintReport},
}};

// An internal error during the run: nobody is there to answer its
// questions, so it is counted as an error of the test and the run goes on.
void CountInternalError(const char* report)
{
    if (gAutoTest != nullptr)
        gAutoTest->Error("### ERROR: %s", report);
}

// gAutoTest points at the run's status while the run owns it, the file
// dialogs take typed answers under every backend and internal errors are
// counted instead of asked about; every way out (an exception included)
// ends all three.
struct StatusOwner {
    std::unique_ptr<CTestStatus> Status;
    InternalErrorAnswer Before = nullptr;
    StatusOwner()
    {
        kit::SetTypedFileDialogs(true);
        Before = SetInternalErrorAnswer(&CountInternalError);
    }
    ~StatusOwner()
    {
        (void)SetInternalErrorAnswer(Before);
        kit::SetTypedFileDialogs(false);
        gAutoTestRunning = 0;
        gAutoTest = nullptr;
        Status.reset();
    }
};

bool HasTestKonfig(const fs::path& dir)
{
    std::error_code ec;
    return fs::exists(dir / kKnfDirName / kKnfFileName, ec);
}

// Loads KNF/AUTO_TEST.KNF of the test directory, keeping the open
// sub-windows.
void LoadTestKonfig(const fs::path& dir)
{
    fs::path knf;
    if (MakeSubDir(dir, kKnfDirName, &knf, 0, 0) != 0)
        return;
    struct KeepSubWins {
        int Saved = gKnfKeepSubWins;
        KeepSubWins() { gKnfKeepSubWins = 1; }
        ~KeepSubWins() { gKnfKeepSubWins = Saved; }
    } keep;
    KnfPartFlags parts;
    InitKnfPartFlags(parts, 0);
    const fs::path path = knf / kKnfFileName;
    std::error_code ec;
    if (!fs::exists(path, ec))
        InternalError("access(Path, 00) == 0", 0, kDriverSource, __LINE__);
    (void)LoadKonfigEntry(path, parts);
}

// Steps from the closed network to the final message: gives the number of
// errors, or -1 when the run did not start.
int RunPreparedTests(const fs::path& dir, const std::array<int32_t, 64>& flags)
{
    TestMenuCommand(kCloseNetworkCommand);
    if (DeleteTestFiles(dir) != 0) {
        MessageDlog("Error Deleting Files");
        return -1;
    }
    StatusOwner owner;
    owner.Status = std::make_unique<CTestStatus>();
    gAutoTest = owner.Status.get();
    gAutoTest->PrintDir = dir;
    gAutoTest->TestDir = dir;
    if (!gAutoTest->LogOpened()) {
        std::printf("Autotest: the test log %s cannot be opened: the tests do not start\n", kAutoTestLogName);
        std::fflush(stdout);
        MessageDlog("Autotest: the test log %s cannot be opened: the tests do not start", kAutoTestLogName);
        return -1;
    }
    gAutoTestRunning = 1;
    // Without a test configuration the setting the scenarios rely on is held
    // for the run: no log comment is asked when a network closes (the
    // answers queued for the next command's dialogs would go to it).
    std::optional<CHeldSetting<int32_t>> noLogComment;
    if (!HasTestKonfig(dir))
        noLogComment.emplace(gOptn.ShowLogEntryDlog, 0);
    LoadTestKonfig(dir);
    // Networks the scenarios open, also from the recent-networks list, open
    // in this instance, whatever the configuration says: a new instance
    // would run beside the test, outside its log and its answers. The
    // user's setting comes back after the run.
    const CHeldSetting<int32_t> openHere(gOptn.UseMDI, 0);
    for (int slot = 0; slot < kAutoTestSlotCount; ++slot) {
        if (flags[size_t(slot)] != 0)
            (void)kSlots[size_t(slot)].Run(dir);
    }
    gAutoTestRunning = 0;
    const int errors = gAutoTest->Errors;
    gAutoTest->CloseAndShowLog();
    for (int i = 0; i < kFinalBeeps; ++i) {
        xvt_scr_beep();
        autotest::TestSleep(kBeepPauseMs);
    }
    MessageDlog("Tests Finished: %d Errors", errors);
    return errors;
}

// The path text of the directory; false (after message 2608) when it is
// too long to be shown.
bool PathText(const fs::path& dir, std::string& text)
{
    text = dir.string();
    if (text.size() <= kMaxPathText)
        return true;
    MessageDlog(GetStr1(kTxtDirUnreachable), text.substr(0, kMaxPathText).c_str());
    return false;
}

// The scenarios type the German texts of the German library's lists and
// dialogs; under another language library they would type into the wrong
// entries, so they do not start (the unit tests alone still run). False,
// after a message, when scenarios are chosen under another library.
bool ScenariosCanRun(const std::array<int32_t, 64>& flags)
{
    const bool german = gResourceLib != nullptr ? gResourceLib->Language() == "de" : gLanguage == 0;
    const bool scenarios = std::any_of(flags.begin() + 1, flags.begin() + kAutoTestSlotCount,
                                       [](int32_t on) { return on != 0; });
    if (german || !scenarios)
        return true;
    MessageDlog("Autotest: the test scenarios type German texts and run only with the German language library "
                "ZLXRESDE (in use: %s). Choose ZLXRESDE in LangDll.INI, or run the unit tests (slot 0) alone.",
                gResourceLib != nullptr ? gResourceLib->Stem().c_str() : "another one");
    return false;
}

} // namespace

const std::array<AutoTestSlot, kAutoTestSlotCount>& AutoTestSlots()
{
    return kSlots;
}

NameList AutoTestCheckListTexts()
{
    NameList names;
    for (int slot = 0; slot < kAutoTestListedSlots; ++slot)
        names.emplace_back(kSlots[size_t(slot)].Title);
    return names;
}

void RunAutoTests()
{
    gAutoTest = nullptr;
    std::vector<int32_t> listed(Autotest, Autotest + kAutoTestListedSlots);
    if (!CheckListDlog(AutoTestCheckListTexts(), listed, "Select Autotests")) {
        TraceMsg(0, "Autotest: the selection was cancelled\n");
        return;
    }
    std::copy(listed.begin(), listed.end(), Autotest);
    TraceMsg(0, "Autotest: the selection was confirmed\n");
    std::array<int32_t, 64> flags{};
    std::copy(Autotest, Autotest + 64, flags.begin());
    if (!ScenariosCanRun(flags))
        return;
    const fs::path dir = gApplSetup.ZOLVEXDir / kTestDirName;
    const bool made = GetTestDirState(dir) == TestDirState::Missing;
    fs::path made_dir;
    if (MakeSubDir(gApplSetup.ZOLVEXDir, kTestDirName, &made_dir, 1, 0) != 0)
        return;
    if (GetTestDirState(dir) == TestDirState::Refused) {
        MessageDlog("%s is no directory of its own (a symbolic link?): no files are deleted there", dir.c_str());
        return;
    }
    std::string text;
    if (!PathText(dir, text))
        return;
    if (made)
        (void)MarkTestDir(dir);
    xvt_scr_beep();
    if (AskOkCancel("ACHTUNG: Alle Dateien im Verzeichnis %s werden gel\xF6scht", text.c_str()) != 1)
        return;
    // The user confirmed this directory: it is marked as the test directory.
    if (GetTestDirState(dir) != TestDirState::Marked && MarkTestDir(dir) != 0) {
        MessageDlog("Error Deleting Files");
        return;
    }
    (void)RunPreparedTests(dir, flags);
}

bool ParseAutoTestSlots(const char* slots, std::array<int32_t, 64>& flags)
{
    flags.fill(0);
    std::string list = slots != nullptr ? slots : "";
    size_t pos = 0;
    while (pos <= list.size()) {
        const size_t end = std::min(list.find(',', pos), list.size());
        const std::string word = list.substr(pos, end - pos);
        char* rest = nullptr;
        const long slot = std::strtol(word.c_str(), &rest, 10);
        if (word.empty() || *rest != '\0' || slot < 0 || slot >= kAutoTestSlotCount)
            return false;
        flags[size_t(slot)] = 1;
        pos = end + 1;
    }
    return true;
}

int RunAutoTestsIn(const fs::path& dir, const char* slots)
{
    gAutoTest = nullptr;
    std::array<int32_t, 64> flags{};
    if (slots != nullptr && slots[0] != '\0') {
        if (!ParseAutoTestSlots(slots, flags)) {
            MessageDlog("Autotest: the slot list \"%s\" is not valid (slot numbers 0 to %d, separated by commas)",
                        slots, kAutoTestSlotCount - 1);
            return -1;
        }
    } else {
        std::copy(Autotest, Autotest + 64, flags.begin());
    }
    if (!ScenariosCanRun(flags))
        return -1;
    switch (GetTestDirState(dir)) {
    case TestDirState::Missing:
        if (MarkTestDir(dir) != 0) {
            MessageDlog(GetStr1(kTxtDirUnreachable), dir.c_str());
            return -1;
        }
        break;
    case TestDirState::Marked: break;
    case TestDirState::Unmarked:
    case TestDirState::Refused:
        MessageDlog("Autotest: %s was not made by a test run (no %s in it): no files are deleted there",
                    dir.c_str(), kTestDirMarker);
        return -1;
    }
    std::string text;
    if (!PathText(dir, text))
        return -1;
    TraceMsg(0, "Autotest: test directory %s\n", text.c_str());
    return RunPreparedTests(dir, flags);
}
