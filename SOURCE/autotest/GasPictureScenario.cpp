// The gas network over background pictures: a new gas network with a
// series of drawings and two raster pictures under it, pipes, bends,
// consumers, on-pipe valves, houses with meters, their connection pipes
// and a regulator entered by clicks; then a shortest path, a
// reorganisation, a calculation, a copy and a comparison, the table
// editor's replace, filter, statistics and grouping, the pipe-data update,
// zoom, pan, layers and the recent views, a walk through the pipe table
// and three routing runs, and the check of the network's record count.
#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/EventTypist.h"
#include "SOURCE/autotest/KeyInput.h"
#include "SOURCE/autotest/Scenarios.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/WinState.h"

#include <initializer_list>
#include <string>
#include <thread>

namespace {

// The records the network holds at the end: its own elements and the
// pictures of the series and of the two single inserts (the test data's
// pictures are counted where the test directory is made).
constexpr int kGasPictureRecords = 112;

constexpr int kCmdPictureSeries = 20275;
constexpr int kCmdInsertPicture = 20274;
constexpr int kCmdZoomAll = 20208;
constexpr int kCmdZoomOut = 20206;
constexpr int kCmdZoomIn = 20207;
constexpr int kCmdPipeInput = 20276;
constexpr int kCmdSnapToDxf = 20342;
constexpr int kCmdSelect = 20200;
constexpr int kCmdHousePipes = 20252;
constexpr int kCmdShortestPath = 20303;
constexpr int kCmdNetworkFiles = 20211;
constexpr int kCmdCalculate = 20001;
constexpr int kCmdReplace = 20107;
constexpr int kCmdFilter = 20104;
constexpr int kCmdStatistics = 20102;
constexpr int kCmdGrouping = 20103;
constexpr int kCmdUpdatePipes = 20249;
constexpr int kCmdRegroup = 20319;
constexpr int kCmdZoomMode = 20205;
constexpr int kCmdPanMode = 20337;
constexpr int kCmdLayers = 20002;
constexpr int kCmdViewBack = 20413;
constexpr int kCmdViewForward = 20414;
constexpr int kCmdRouting = 20320;

constexpr int kModeConsumer = 5;
constexpr int kModeRegulator = 7;
constexpr int kModeHouse = 8;
constexpr int kModePipeValve = 11;
constexpr int kModeMeter = 36;
constexpr int kNodeType = 1;
constexpr int kPipeType = 2;
constexpr int kMeterType = 36;
constexpr int kCtrlModifier = 23;

void GpQueueKeys(std::initializer_list<int> types)
{
    for (const int typ : types)
        gAutoTest->EventList->Add(CDlgEvent(typ, 0));
}

void GpQueueTimes(int typ, int times)
{
    for (int i = 0; i < times; ++i)
        GpQueueKeys({typ});
}

void GpQueueText(int typ, const char* text)
{
    gAutoTest->EventList->Add(CDlgEvent(typ, text));
}

void GpQueueAlt(char letter)
{
    gAutoTest->EventList->Add(CDlgEvent(TYPE_ALT_CHAR, letter));
}

void GpQueuePath(const std::filesystem::path& dir, const char* name)
{
    char path[1024] = {};
    GpQueueText(TYPE_CHARS_AND_RETURN, BuildPath(name, dir, path, sizeof path));
}

void GpCommands(std::initializer_list<int> commands)
{
    for (const int command : commands)
        TestMenuCommand(command);
}

void GpFocusGraphic()
{
    if (gApplWin.GrafWin == NULL_WIN)
        return;
    xvt_scr_set_focus_vobj(gApplWin.GrafWin);
    xvt_vobj_raise(gApplWin.GrafWin);
}

void GpCtrlKey(int typ, int times)
{
    for (int i = 0; i < times; ++i)
        (void)PressNavKeyEx(typ, kCtrlModifier);
}

struct GpClick {
    int x;
    int y;
    int flags;
};

void GpClicks(std::initializer_list<GpClick> clicks)
{
    for (const GpClick& c : clicks)
        ClickAt(c.x, c.y, c.flags);
}

// The network and its backgrounds: the series of dir\DXF chosen in the
// multi-select file dialog, then the two raster pictures, each inserted
// after a move of the view.
void GpNetworkAndPictures(const std::filesystem::path& dir)
{
    TestNewNetwork(dir, "CREATE_GAS", "G", "Auto TestGas");
    GpQueueKeys({TYPE_RETURN});
    GpQueuePath(dir, "DXF");
    GpQueueKeys({TYPE_SHIFT_TAB});
    gAutoTest->EventList->Add(CDlgEvent(TYPE_CTRL_KEY, 'A'));
    GpQueueKeys({TYPE_RETURN, TYPE_ESCAPE});
    TestMenuCommand(kCmdPictureSeries);
    GpCommands({kCmdZoomAll, kCmdZoomAll, kCmdZoomOut});
    GpFocusGraphic();
    GpCtrlKey(TYPE_DOWN, 2);
    GpQueuePath(dir, "TIFF\\361929GS.TIF");
    GpQueueKeys({TYPE_RETURN});
    TestMenuCommand(kCmdInsertPicture);
    GpFocusGraphic();
    GpCtrlKey(TYPE_RIGHT, 1);
    GpQueuePath(dir, "TIFF\\DGK5_T1.TIF");
    GpQueueKeys({TYPE_RETURN});
    TestMenuCommand(kCmdInsertPicture);
    TestMenuCommand(kCmdZoomAll);
}

void GpPipesAndBends()
{
    TestMenuCommand(kCmdPipeInput);
    (void)SetInputFields("125 PVC", "110", "K1000", nullptr);
    GpClicks({{10, 10, 0}, {20, 10, 0}, {30, 10, 0}, {40, 10, 0}, {50, 10, 0}});
    TestMenuCommand(kCmdSnapToDxf);
    GpClicks({{0, 0, MOUSE_RIGHT}, {10, 10, MOUSE_RIGHT}, {12, 12, 0}, {18, 18, 0}});
    TestMenuCommand(kCmdSnapToDxf);
    GpCommands({kCmdSelect, kCmdPipeInput});
    (void)SetInputFields("100 PVC", "90", nullptr, nullptr);
    autotest::ProcessPendingEvents();
    GpClicks({{0, 0, MOUSE_RIGHT},
              {30, 10, MOUSE_RIGHT},
              {30, 11, MOUSE_SHIFT},
              {28, 12, MOUSE_SHIFT},
              {32, 28, MOUSE_SHIFT},
              {31, 29, MOUSE_SHIFT},
              {30, 29, MOUSE_SHIFT},
              {30, 30, 0},
              {40, 30, 0},
              {40, 10, MOUSE_RIGHT}});
    TestMenuCommand(kCmdSelect);
}

void GpConsumer(const char* demand, int x, int y)
{
    GpQueueText(TYPE_CHARS_AND_RETURN, demand);
    ClickAt(x, y, 0);
}

void GpElementsAndConsumers()
{
    GpQueueKeys({TYPE_UP});
    GpQueueText(TYPE_CHARS_AND_RETURN, "2.00");
    ClickAt(10, 10, MOUSE_DOUBLE);
    SetOpMode(kModeConsumer);
    GpConsumer("10.00", 50, 10);
    GpConsumer("20.00", 40, 30);
    TestMenuCommand(kCmdSelect);
    SetOpMode(kModePipeValve);
    GpQueueKeys({TYPE_SPACE, TYPE_OK});
    ClickAt(35, 10, 0);
    GpQueueKeys({TYPE_OK});
    ClickAt(29, 15, 0);
    TestMenuCommand(kCmdPipeInput);
    GpClicks({{30, 20, MOUSE_RIGHT}, {10, 20, 0}, {0, 0, MOUSE_RIGHT}, {20, 20, MOUSE_RIGHT}, {20, 30, 0}});
    SetOpMode(kModeConsumer);
    GpConsumer("6.00", 10, 20);
    SetOpMode(kModeConsumer);
    GpConsumer("12.00", 20, 30);
    GpCommands({kCmdSelect, kCmdPipeInput});
    GpClicks({{30, 40, 0}, {30, 45, 0}, {50, 45, 0}, {0, 0, MOUSE_RIGHT}, {30, 45, MOUSE_RIGHT}, {10, 45, 0}});
}

// Six houses in a row and six meters below them, the meters' values typed
// into their table editor, each meter dragged onto its house.
void GpHousesAndMeters()
{
    SetOpMode(kModeHouse);
    for (int i = 0; i < 6; ++i)
        ClickAt(15 + 5 * i, 50, 0);
    SetOpMode(kModeMeter);
    for (int i = 0; i < 6; ++i)
        ClickAt(15 + 5 * i, 55, 0);
    (void)PressNavKey(TYPE_RIGHT);
    for (int i = 0; i < 6; ++i) {
        (void)TypeKeys(std::to_string(10 + 2 * i).c_str());
        (void)PressNavKey(TYPE_RETURN);
        (void)PressNavKey(TYPE_UP);
    }
    TestMenuCommand(kCmdSelect);
    autotest::ProcessPendingEvents();
    for (int i = 0; i < 6; ++i)
        DragMouse(15 + 5 * i, 55, 15 + 5 * i, 50, 0);
    autotest::ProcessPendingEvents();
}

void GpHousePipesAndRegulator()
{
    gAutoTest->Printf("HA-Leitungen erzeugen");
    GpQueueText(TYPE_CHARS_AND_RETURN, "200");
    TestMenuCommand(kCmdHousePipes);
    SetOpMode(kModeRegulator);
    GpQueueKeys({TYPE_OK});
    GpQueueText(TYPE_CHARS_AND_RETURN, "0.05");
    GpClicks({{30, 30, 0}, {30, 40, 0}});
}

void GpNetworkOperations()
{
    gAutoTest->Printf("Shortest Path");
    TestMenuCommand(kCmdShortestPath);
    GpClicks({{10, 10, 0}, {10, 45, 0}});
    TestMenuCommand(kCmdShortestPath);
    for (int i = 0; i < 5; ++i)
        (void)PressNavKey(TYPE_TAB);
    (void)PressNavKey(TYPE_RETURN);

    gAutoTest->Printf("Reorganisation");
    GpQueueAlt('R');
    GpQueueKeys({TYPE_OK, TYPE_OK});
    TestMenuCommand(kCmdNetworkFiles);
    autotest::ProcessPendingEvents();

    gAutoTest->Printf("Simulation");
    GpQueueAlt('A');
    GpQueueKeys({TYPE_OK});
    TestMenuCommand(kCmdCalculate);

    gAutoTest->Printf("Copy Network");
    GpQueueAlt('K');
    GpQueueKeys({TYPE_RIGHT});
    if (IsNewerWindows())
        GpQueueTimes(TYPE_BACKSPACE, 4);
    GpQueueText(TYPE_CHARS_AND_RETURN, "_COPY");
    GpQueueKeys({TYPE_OK});
    TestMenuCommand(kCmdNetworkFiles);
}

void GpTableEditor()
{
    gAutoTest->Printf("Replace HA-Meters");
    OpenEdiForInputMenu(kMeterType);
    GpQueueKeys({TYPE_END, TYPE_UP});
    GpQueueAlt('F');
    GpQueueKeys({TYPE_TAB, TYPE_END, TYPE_UP, TYPE_UP, TYPE_TAB});
    GpQueueText(TYPE_CHARS, "*");
    GpQueueKeys({TYPE_TAB});
    GpQueueText(TYPE_CHARS_AND_RETURN, "500");
    GpQueueAlt('A');
    TestMenuCommand(kCmdReplace);
    OpenEdiForInputMenu(kNodeType);

    gAutoTest->Printf("Filter");
    GpQueueText(TYPE_CHARS, "Z");
    GpQueueKeys({TYPE_TAB, TYPE_TAB});
    GpQueueText(TYPE_CHARS, "Z");
    GpQueueKeys({TYPE_TAB});
    GpQueueText(TYPE_CHARS, ">");
    GpQueueText(TYPE_CHARS, ">");
    GpQueueKeys({TYPE_TAB});
    GpQueueText(TYPE_CHARS, "0");
    GpQueueKeys({TYPE_OK});
    TestMenuCommand(kCmdFilter);

    GpQueueKeys({TYPE_OK});
    gAutoTest->Printf("Statistik");
    TestMenuCommand(kCmdStatistics);
    OpenEdiForInputMenu(kPipeType);

    gAutoTest->Printf("Classify");
    GpQueueText(TYPE_CHARS, "Ro");
    GpQueueKeys({TYPE_OK});
    TestMenuCommand(kCmdGrouping);

    gAutoTest->Printf("Compare");
    GpQueueKeys({TYPE_RIGHT});
    GpQueueTimes(TYPE_BACKSPACE, 4);
    GpQueueText(TYPE_CHARS, "_COPY");
    GpQueueAlt('G');
    GpQueueKeys({TYPE_ESCAPE, TYPE_ESCAPE});
    TestMenuCommand(kCmdNetworkFiles);
}

void GpPipeDataAndViews()
{
    gAutoTest->Printf("Update Pipes");
    GpQueueTimes(TYPE_OK, 4);
    TestMenuCommand(kCmdUpdatePipes);
    TestMenuCommand(kCmdRegroup);
    TestMenuCommand(kCmdZoomMode);
    DragMouse(10, 10, 50, 50, 0);
    DragMouse(30, 30, 40, 35, 0);
    TestMenuCommand(kCmdPanMode);
    DragMouse(10, 10, 100, 10, 0);
    GpCommands({kCmdZoomIn, kCmdZoomAll});
    GpQueueText(TYPE_CHARS, "N");
    GpQueueKeys({TYPE_OK});
    TestMenuCommand(kCmdLayers);
    GpCommands({kCmdZoomOut, kCmdViewBack, kCmdViewBack, kCmdViewForward, kCmdViewForward});
}

// Ten rows of the pipe table, each answering what the row's Return opens.
void GpWalkPipeTable()
{
    OpenEdiForInputMenu(kPipeType);
    if (CEdiWin* edi = GetCurEdiWin(); edi != nullptr && edi->mWin != NULL_WIN) {
        xvt_scr_set_focus_vobj(edi->mWin);
        xvt_vobj_raise(edi->mWin);
    }
    GpQueueKeys({TYPE_OK});
    GpCtrlKey(TYPE_HOME, 1);
    for (int i = 0; i < 10; ++i) {
        GpQueueKeys({TYPE_OK});
        (void)PressNavKey(TYPE_RETURN);
        (void)PressNavKey(TYPE_RIGHT);
        (void)PressNavKey(TYPE_DOWN);
        autotest::TestSleep(1000);
    }
    gAutoTest->EventList->Clear();
}

void GpRouting()
{
    gAutoTest->Printf("Routing");
    for (const char letter : {'K', 'R', 'P'}) {
        GpQueueAlt(letter);
        GpQueueKeys({TYPE_OK});
        TestMenuCommand(kCmdRouting);
    }
}

} // namespace

int TestCreateGas(const std::filesystem::path& dir)
{
    if (gAutoTest == nullptr || gAutoTest->EventList == nullptr)
        return 0;
    gAutoTest->StartTest("Create Gas-Network");
    GpNetworkAndPictures(dir);
    GpPipesAndBends();
    GpElementsAndConsumers();
    GpHousesAndMeters();
    GpHousePipesAndRegulator();
    GpNetworkOperations();
    GpTableEditor();
    GpPipeDataAndViews();
    GpWalkPipeTable();
    GpRouting();
    gAutoTest->CheckElementCount(kGasPictureRecords);
    return 0;
}
