// The export scenario: the open network is exported once in each of the
// four outside formats, MapInfo, ArcView shapefiles, EPANET and DXF, each
// through its menu command into a file of the test directory named after
// the format. The tests check nothing; the files they leave are read back
// by the tools of those formats after the run.
#include "SOURCE/autotest/Scenarios.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/ImexTestHelpers.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <iterator>
#include <string>

namespace {

struct ExportFormat {
    const char* Name;
    int Command;
};

constexpr ExportFormat kFormats[] = {
    {"MapInfo", 20306},
    {"ArcInfo", 20308},
    {"Epanet", 20307},
    {"DXF", 20215},
};

} // namespace

int ExportTest(const std::filesystem::path& dir, int command, const char* format)
{
    gAutoTest->EventList->Clear();
    gAutoTest->StartTest("Test Export %s", format);
    std::string name = "PRESET_" + std::string(format);
    char path[1024];
    BuildPath(MakeTestFileName(name).c_str(), dir, path, sizeof path);
    gAutoTest->EventList->Add(CDlgEvent(TYPE_CHARS_AND_RETURN, path));
    gAutoTest->EventList->Add(CDlgEvent(TYPE_OK, 0));
    TestMenuCommand(command);
    gAutoTest->DoneNoCheck();
    return 0;
}

int RunExportTests(const std::filesystem::path& dir)
{
    if (gAutoTest == nullptr || gAutoTest->EventList == nullptr)
        return 0;
    if (gNetzMngr == nullptr || !IsNetworkOpen()) {
        MessageDlog("No Network Open");
        return -1;
    }
    gAutoTest->TestCount += int32_t(std::size(kFormats));
    for (const ExportFormat& format : kFormats)
        (void)ExportTest(dir, format.Command, format.Name);
    return 0;
}
