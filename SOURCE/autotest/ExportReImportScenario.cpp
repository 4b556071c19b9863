// The export and re-import scenario: the open network is exported as the
// program's exchange text, in its SDF and its CSV form, and through three
// named text configurations, and each export is imported again into a new
// network, which must hold as many elements as were exported. Each test
// works on the network the previous one re-imported and leaves its own
// open.
#include "SOURCE/autotest/Scenarios.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/ImexTestHelpers.h"
#include "SOURCE/autotest/ReImportConfigs.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/imex/SdfOptionsDlg.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kCmdExchangeExport = 20309;
constexpr int kCmdExchangeReImport = 20310;
constexpr int kCmdImexConfList = 20214;
// A count no network has: the check of a test that opened no new network.
constexpr int kNoNewNetwork = -99;
constexpr int kReImportTests = 5;

const char* const kConfigTests[] = {autotestknf::kReImportTagged, autotestknf::kReImportHeaded,
                                    autotestknf::kReImportSeparated};

using imextest::Queue;
using imextest::QueueAlt;
using imextest::QueueDowns;

// The open network's own file: it changes whenever another network opens.
fs::path OpenNetPath() { return gNetzMngr != nullptr && IsNetworkOpen() ? gNetzMngr->NetFilePath(0) : fs::path(); }

// The records of every element type that takes part in the exchange text.
int ExchangedRecords()
{
    int sum = 0;
    const int types = gElementMngr != nullptr ? gElementMngr->Count() : 0;
    for (int typ = 1; typ <= types; ++typ) {
        if (!IsSDFElementType(typ, 0))
            continue;
        if (const CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(typ)))
            sum += mngr->RecCount();
    }
    return sum;
}

// The check of a test: a test that left the old network open fails.
void CheckReImported(const fs::path& before, int expected)
{
    gAutoTest->CheckElementCount(OpenNetPath() == before ? kNoNewNetwork : expected);
}

std::string TestPath(const fs::path& dir, const std::string& name) { return (dir / name).string(); }

} // namespace

int ExportReImportTest(const fs::path& dir, int form)
{
    const std::string f = form == 1 ? "CSV" : "SDF";
    gIMEXRunOptions.Set(SDF_DELIMITED_AT, form == 1 ? 1 : 0);
    gIMEXRunOptions.Set(SDF_LISTED_ONLY_AT, 0);
    gAutoTest->EventList->Clear();
    gAutoTest->StartTest("Test Export and ReImport ZOLVEX-%s", f.c_str());
    const int expected = ExchangedRecords();
    const std::string exported = TestPath(dir, "EXPORT_" + f + ".txt");
    Queue(TYPE_OK);
    Queue(TYPE_CHARS_AND_RETURN, exported);
    Queue(TYPE_OK);
    const fs::path before = OpenNetPath();
    TestMenuCommand(kCmdExchangeExport);

    Queue(TYPE_CHARS_AND_RETURN, exported);
    Queue(TYPE_OK);
    Queue(TYPE_CHARS_AND_RETURN, TestPath(dir, "REIMPORT_" + f));
    Queue(TYPE_OK);
    Queue(TYPE_OK);
    TestMenuCommand(kCmdExchangeReImport);
    CheckReImported(before, expected);
    return 0;
}

int ConfigExportReImportTest(const fs::path& dir, const char* name)
{
    gAutoTest->EventList->Clear();
    const int expected = gNetzMngr->Obj(KNOMNGR)->Count() + gNetzMngr->Obj(LEIMNGR)->Count() + 1;
    gAutoTest->StartTest("Test Export and ReImport Configuration \"%s\"", name);
    const int line = FindImexConfLine(name);
    if (line == -1)
        return -1;
    std::string exported = "EXPORT_" + std::string(name);
    exported = TestPath(dir, MakeTestFileName(exported) + ".txt");
    QueueDowns(line);
    QueueAlt('E');
    Queue(TYPE_CHARS_AND_RETURN, exported);
    Queue(TYPE_OK);
    const fs::path before = OpenNetPath();
    TestMenuCommand(kCmdImexConfList);

    std::string network = "IMPORT_" + std::string(name);
    network = TestPath(dir, MakeTestFileName(network));
    QueueDowns(line);
    QueueAlt('I');
    Queue(TYPE_CHARS_AND_RETURN, exported);
    Queue(TYPE_OK);
    Queue(TYPE_CHARS_AND_RETURN, network);
    Queue(TYPE_OK);
    Queue(TYPE_OK);
    QueueAlt('N');
    TestMenuCommand(kCmdImexConfList);
    CheckReImported(before, expected);
    return 0;
}

int RunExportReImportTests(const fs::path& dir)
{
    if (gAutoTest == nullptr || gAutoTest->EventList == nullptr)
        return 0;
    if (gNetzMngr == nullptr || !IsNetworkOpen()) {
        MessageDlog("No Network Open");
        return -1;
    }
    gAutoTest->TestCount += kReImportTests;
    (void)ExportReImportTest(dir, 0);
    (void)ExportReImportTest(dir, 1);
    for (const char* name : kConfigTests)
        (void)ConfigExportReImportTest(dir, name);
    return 0;
}
