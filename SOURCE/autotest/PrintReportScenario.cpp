// The print and report scenario: on the network that is open when it
// starts, the reports of the import/export configurations and of the
// object definitions go into text files, the print view gets its layout
// and a picture, the network is plotted, the node table is printed into a
// file and then to the printer, and the report list prints. It checks no
// result: the run counts it as one test whatever the prints produce.
#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/EventTypist.h"
#include "SOURCE/autotest/KeyInput.h"
#include "SOURCE/autotest/Scenarios.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/StartPicture.h"

#include <initializer_list>
#include <string>

namespace {

constexpr int kCmdImexConfList = 20214;
constexpr int kCmdObjectDefList = 20239;
constexpr int kCmdPrintView = 20267;
constexpr int kCmdPrintLayout = 20268;
constexpr int kCmdZoomToBorder = 20208;
constexpr int kCmdPrintNetwork = 32023;
constexpr int kCmdEdiPrint = 20110;
constexpr int kCmdReportList = 20213;
constexpr int kNodeType = 1;
constexpr int kEdiPrintTabs = 9;

void PrQueueEvent(const CDlgEvent& event)
{
    if (gAutoTest != nullptr && gAutoTest->EventList != nullptr)
        gAutoTest->EventList->Add(event);
}

void PrQueue(int typ) { PrQueueEvent(CDlgEvent(typ)); }

void PrQueue(int typ, const std::string& text) { PrQueueEvent(CDlgEvent(typ, text)); }

void PrQueueAlt(char letter) { PrQueueEvent(CDlgEvent(TYPE_ALT_CHAR, letter)); }

void PrQueueTimes(int typ, int times)
{
    for (int i = 0; i < times; ++i)
        PrQueue(typ);
}

std::string PrPathIn(const std::filesystem::path& dir, const char* name)
{
    char path[1024] = {};
    return BuildPath(name, dir, path, sizeof path);
}

// Waits, presses Esc once whether or not a dialog is still open, redraws
// the main window and lets the program catch up.
void PrSettle(long ms)
{
    autotest::ProcessPendingEvents();
    autotest::TestSleep(ms);
    (void)PressNavKey(TYPE_ESCAPE);
    InvalidateMainWin();
    autotest::ProcessPendingEvents();
}

// A list dialog whose report button writes the report into `file`, then
// `oks` OK answers.
void PrListReport(const std::filesystem::path& dir, const char* file, int oks, int command)
{
    PrQueueAlt('R');
    PrQueue(TYPE_CHARS_AND_RETURN, PrPathIn(dir, file));
    PrQueueTimes(TYPE_OK, oks);
    TestMenuCommand(command);
}

// The print view with its layout (picture ICON.BMP of the test data), the
// whole network and its plot.
void PrPlotNetwork(const std::filesystem::path& dir)
{
    PrQueue(TYPE_OK);
    TestMenuCommand(kCmdPrintView);
    PrQueueAlt('D');
    PrQueue(TYPE_OK);
    PrQueueAlt('T');
    PrQueue(TYPE_OK);
    PrQueueAlt('L');
    PrQueueAlt('N');
    PrQueue(TYPE_CHARS_AND_RETURN, PrPathIn(dir, "TIFF/ICON.BMP"));
    PrQueueTimes(TYPE_OK, 2);
    TestMenuCommand(kCmdPrintLayout);
    TestMenuCommand(kCmdZoomToBorder);
    TestMenuCommand(kCmdPrintNetwork);
    PrSettle(3000);
    TestMenuCommand(kCmdPrintView);
}

// The node table printed: first into the file EdiPrint.txt (the tab steps
// reach the print-to-file switch), then once more with two tab steps from
// where the dialog opens, which switch printing to a file off again: the
// table goes to the printer.
void PrPrintNodeTable(const std::filesystem::path& dir)
{
    OpenEdiForInputMenu(kNodeType);
    autotest::ProcessPendingEvents();
    gOptnEdi.PrnToFile = 0;
    PrQueueTimes(TYPE_TAB, kEdiPrintTabs);
    PrQueue(TYPE_SPACE);
    PrQueue(TYPE_OK);
    PrQueue(TYPE_CHARS_AND_RETURN, PrPathIn(dir, "EdiPrint.txt"));
    TestMenuCommand(kCmdEdiPrint);
    PrQueueTimes(TYPE_TAB, 2);
    PrQueue(TYPE_SPACE);
    PrQueueTimes(TYPE_OK, 2);
    TestMenuCommand(kCmdEdiPrint);
    PrSettle(2000);
}

} // namespace

int TestPrintReport(const std::filesystem::path& dir)
{
    if (gAutoTest == nullptr || gAutoTest->EventList == nullptr)
        return 0;
    gAutoTest->StartTest("Print & Report");
    PrListReport(dir, "ImExReport.txt", 3, kCmdImexConfList);
    PrListReport(dir, "ObDefReport.txt", 2, kCmdObjectDefList);
    PrPlotNetwork(dir);
    PrPrintNodeTable(dir);
    PrQueueAlt('B');
    PrQueueTimes(TYPE_OK, 3);
    TestMenuCommand(kCmdReportList);
    PrSettle(2000);
    gAutoTest->DoneNoCheck();
    return 0;
}
