// The water fire-flow scenario: builds the water network CREATE_FIREFLOW by
// simulated input only (layers, a pipe grid on two layers with two pipe
// types, a tank, consumers, elevation points with the height
// interpolation, hydrants), runs the fire-flow analyses, enters measuring
// points and their data, exports and re-imports them as an exchange text,
// calculates with the measured values, edits the layers and ends with the
// network's element count.
#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/EventTypist.h"
#include "SOURCE/autotest/HeldSetting.h"
#include "SOURCE/autotest/Scenarios.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/App.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// The element count the finished network holds.
constexpr int kFireflowElements = 144;

// Menu commands the scenario gives.
constexpr int kCmdLayers = 20002;
constexpr int kCmdFieldLists = 20003;
constexpr int kCmdStandardMode = 20200;
constexpr int kCmdPipeInput = 20276;
constexpr int kCmdGrid = 20237;
constexpr int kCmdHeightInterpolation = 20250;
constexpr int kCmdFireFlow = 20261;
constexpr int kCmdExchangeExport = 20309;
constexpr int kCmdExchangeReImport = 20310;
constexpr int kCmdCalculate = 20001;
constexpr int kCmdMeasure = 20340;
constexpr int kCmdRelatedObjects = 20209;

// Input modes set directly, by element type.
constexpr int kModeConsumer = 5;
constexpr int kModeTank = 6;
constexpr int kModeElevPoint = 9;
constexpr int kModeHydrant = 32;
constexpr int kModeMeasurePoint = 69;

// Element types of the table editors the scenario opens.
constexpr int kTypeNode = 1;
constexpr int kTypeHydrant = 32;
constexpr int kTypeMeasureData = 75;

constexpr const char* kExchangeFile = "messdata.txt";

CDlgEvent FfChars(const char* text) { return CDlgEvent(TYPE_CHARS, text); }
CDlgEvent FfCharsOk(const char* text) { return CDlgEvent(TYPE_CHARS_AND_RETURN, text); }
CDlgEvent FfKey(int type) { return CDlgEvent(type, 0); }
CDlgEvent FfAlt(char letter) { return CDlgEvent(TYPE_ALT_CHAR, letter); }
const CDlgEvent kFfOk = FfKey(TYPE_OK);
const CDlgEvent kFfTab = FfKey(TYPE_TAB);
const CDlgEvent kFfUp = FfKey(TYPE_UP);
const CDlgEvent kFfDown = FfKey(TYPE_DOWN);

void FfQueue(std::initializer_list<CDlgEvent> events)
{
    for (const CDlgEvent& e : events)
        gAutoTest->EventList->Add(e);
}

void FfPressTimes(int typ, int times)
{
    for (int i = 0; i < times; ++i)
        (void)PressNavKey(typ);
}

void FfTypeInt(int value)
{
    const std::string text = std::to_string(value);
    (void)TypeKeys(text.c_str());
}

void FfPump() { xvt_app_process_pending_events(); }

// The pipe input mode afresh, leaving a chain that may be open.
void FfRestartPipeInput()
{
    TestMenuCommand(kCmdStandardMode);
    TestMenuCommand(kCmdPipeInput);
}

// The three layers of the new network.
void FfNewLayers()
{
    FfQueue({FfAlt('N'), FfCharsOk("Upper Class"), FfAlt('N'), FfCharsOk("Middle Class"), FfAlt('N'),
             FfCharsOk("Black Layer"), kFfOk});
    TestMenuCommand(kCmdLayers);
}

// Three rows of five nodes, the rows joined by vertical pipes; from row 50
// on the pipes go on the black layer with the other pipe type.
void FfPipeGrid()
{
    TestMenuCommand(kCmdPipeInput);
    (void)SetInputFields("100 PVC", nullptr, "K1000", "Upper");
    int y = 30;
    for (; y <= 70; y += 20) {
        FfRestartPipeInput();
        if (y > 30)
            ClickAt(10, y - 20, MOUSE_RIGHT);
        for (int x = 10; x <= 90; x += 20)
            ClickAt(x, y, 0);
        if (y == 30)
            continue;
        if (y == 50)
            (void)SetInputFields("120 PVC", nullptr, "K1000", "Black");
        for (int x = 30; x <= 70; x += 20) {
            FfRestartPipeInput();
            ClickAt(x, y - 20, MOUSE_RIGHT);
            ClickAt(x, y, MOUSE_RIGHT);
        }
    }
    // The tail starts where the loop leaves the row value.
    ClickAt(70, y - 20, MOUSE_RIGHT);
    TestMenuCommand(kCmdGrid);
    ClickAt(70, y, 0);
    ClickAt(80, y, 0);
    ClickAt(80, y + 10, 0);
    TestMenuCommand(kCmdGrid);
    TestMenuCommand(kCmdStandardMode);
}

void FfNodeTankAndConsumers()
{
    FfQueue({kFfUp, FfCharsOk("3.00")});
    ClickAt(10, 30, MOUSE_DOUBLE);

    SetOpMode(kModeTank);
    FfQueue({kFfTab, FfChars("50.00"), kFfTab, FfChars("5.00"), kFfTab, FfCharsOk("1.00")});
    ClickAt(90, 30, 0);
    FfPump();
    FfQueue({FfAlt('S'), kFfOk});
    TestMenuCommand(kCmdFieldLists);
    FfPressTimes(TYPE_RIGHT, 5);
    (void)TypeKeys("1");
    (void)PressNavKey(TYPE_RETURN);
    (void)PressNavKey(TYPE_RIGHT);
    (void)TypeKeys("4.5");
    (void)PressNavKey(TYPE_RETURN);
    FfPressTimes(TYPE_RIGHT, 4);
    (void)TypeKeys("HOCH1");
    (void)PressNavKey(TYPE_RETURN);
    FfPump();

    OpenEdiForInputMenu(kTypeNode);
    FfQueue({FfAlt('S'), kFfOk});
    TestMenuCommand(kCmdFieldLists);
    FfPump();
    ClickAt(90, 30, 0);
    (void)PressNavKey(TYPE_HOME);
    FfPressTimes(TYPE_RIGHT, 5);
    (void)TypeKeys("125");
    (void)PressNavKey(TYPE_RETURN);

    SetOpMode(kModeConsumer);
    struct Consumer {
        const char* Value;
        int X, Y;
    };
    for (const Consumer& c : {Consumer{"50.00", 10, 70}, Consumer{"30.00", 50, 70}, Consumer{"20.00", 90, 70},
                              Consumer{"30.00", 90, 50}}) {
        FfQueue({FfCharsOk(c.Value)});
        ClickAt(c.X, c.Y, 0);
    }
}

// 71 elevation points: one at the top left with 140, then seven per column
// on a slanting line, their heights falling towards the bottom and rising
// to the right; then the heights of the network from them.
void FfElevationPoints()
{
    SetOpMode(kModeElevPoint);
    ClickAt(5, 20, 0);
    FfPump();
    (void)PressNavKey(TYPE_HOME);
    FfPressTimes(TYPE_RIGHT, 2);
    (void)TypeKeys("140");
    for (int x = 100; x >= 10; x -= 10) {
        for (int k = -5; k <= 1; ++k) {
            const int y = 75 + 10 * k;
            ClickAt(x + k, 75 + 9 * k, 0);
            FfPump();
            FfTypeInt(120 + x / 10 - (y - 40) / 5);
        }
    }
    gAutoTest->Printf("Hipol");
    FfQueue({kFfTab, kFfTab, kFfUp, kFfTab, FfChars("H"), kFfOk});
    TestMenuCommand(kCmdHeightInterpolation);
}

void FfHydrants()
{
    SetOpMode(kModeHydrant);
    FfQueue({kFfOk});
    ClickAt(20, 30, 0);
    OpenEdiForInputMenu(kTypeHydrant);
    FfQueue({FfAlt('S'), kFfOk});
    TestMenuCommand(kCmdFieldLists);
    FfPump();
    (void)PressNavKey(TYPE_HOME);
    FfPressTimes(TYPE_RIGHT, 4);
    (void)TypeKeys("120");
    for (int x = 10; x <= 70; x += 20) {
        for (int y = 40; y <= 60; y += 20) {
            FfQueue({kFfOk});
            ClickAt(x, y, 0);
            FfPump();
            FfTypeInt(x / 2 + y / 2);
        }
    }
}

// The three hydrants picked by a click and two Ctrl clicks.
void FfPickHydrants()
{
    ClickAt(10, 40, 0);
    ClickAt(30, 40, MOUSE_CTRL);
    ClickAt(30, 60, MOUSE_CTRL);
}

void FfFireFlow()
{
    TestMenuCommand(kCmdStandardMode);
    gAutoTest->Printf("Fire Flow (4 Types)");
    FfQueue({kFfTab, kFfUp, kFfOk});
    TestMenuCommand(kCmdFireFlow);
    for (int run = 0; run < 3; ++run) {
        FfQueue({kFfDown, kFfOk});
        TestMenuCommand(kCmdFireFlow);
    }
    FfPickHydrants();
    FfQueue({kFfUp, kFfUp, kFfUp, kFfTab, kFfTab, kFfDown, kFfOk});
    TestMenuCommand(kCmdFireFlow);
    FfQueue({kFfTab, kFfDown, kFfOk});
    TestMenuCommand(kCmdFireFlow);
}

void FfMeasurementData()
{
    gAutoTest->Printf("Measurement data");
    SetOpMode(kModeMeasurePoint);
    ClickAt(16, 70, 0);
    FfPump();
    // A removed column leaves the focus on OK: Alt+T takes it back to the
    // editor's columns before the second one is removed.
    FfQueue({FfAlt('S'), FfChars("G"), FfChars("G"), FfAlt('A'), kFfTab, kFfTab, kFfTab, kFfTab, kFfTab,
             FfChars("A"), FfAlt('L'), FfAlt('T'), FfChars("A"), FfAlt('L'), kFfOk});
    TestMenuCommand(kCmdFieldLists);
    (void)PressNavKey(TYPE_END);
    for (const auto& [x, y] : {std::pair{56, 70}, std::pair{96, 70}, std::pair{96, 50}}) {
        FfQueue({kFfOk});
        (void)TypeKeys("F");
        ClickAt(x, y, 0);
    }
    FfQueue({kFfOk});
    (void)TypeKeys("F");

    TestMenuCommand(kCmdStandardMode);
    OpenEdiWithTable(kTypeMeasureData);
    FfPump();
    TestMenuCommand(kCmdStandardMode);
    gAutoTest->EventList->Clear();

    FfQueue({FfAlt('E'), kFfTab, FfChars("Messstellen"), kFfTab, FfChars("+"), kFfTab, FfChars("Messdaten"),
             FfAlt('F'), kFfOk, FfCharsOk(kExchangeFile), kFfOk, kFfOk, kFfOk});
    TestMenuCommand(kCmdExchangeExport);
    for (int run = 0; run < 3; ++run) {
        FfQueue({FfCharsOk(kExchangeFile), FfAlt('J'), kFfOk});
        TestMenuCommand(kCmdExchangeReImport);
    }

    (void)PressNavKey(TYPE_ESCAPE);
    gIMEXRunOptions.Reset();
    OpenEdiForInputMenu(kTypeMeasureData);
    (void)PressNavKey(TYPE_RIGHT);
    // Twelve rows: four each of 10 at 10:00, 15 at 12:00 and 20 at 14:00.
    for (int i = 0; i < 3; ++i) {
        for (int row = 0; row < 4; ++row) {
            FfTypeInt(10 + 5 * i);
            (void)PressNavKey(TYPE_RETURN);
            (void)PressNavKey(TYPE_RIGHT);
            char time[16];
            std::snprintf(time, sizeof time, "%d:00", 10 + 2 * i);
            (void)TypeKeys(time);
            (void)PressNavKey(TYPE_RETURN);
            (void)PressNavKey(TYPE_DOWN);
            (void)PressNavKey(TYPE_LEFT);
        }
    }
}

void FfCalculations()
{
    gAutoTest->Printf("Simulation with Metering Points");
    for (const char* hour : {"12", "14"}) {
        FfQueue({FfAlt('M'), kFfTab, FfChars(hour), FfAlt('W'), FfChars("+"), kFfOk});
        TestMenuCommand(kCmdCalculate);
    }
}

// The layer dialog: a layer picked by its first letters and edited, its
// visibility field set by "-" or "+".
void FfLayers()
{
    gAutoTest->Printf("Layers");
    FfQueue({FfChars("Upp"), FfAlt('B'), kFfTab, kFfTab, kFfTab, kFfTab, FfChars("-"), kFfOk, kFfOk});
    TestMenuCommand(kCmdLayers);
    FfQueue({FfChars("Bla"), FfAlt('B'), kFfTab, kFfTab, kFfTab, kFfTab, FfChars("-"), kFfOk, kFfTab, kFfTab,
             kFfTab, kFfTab, kFfTab, FfChars("Upp"), FfAlt('B'), kFfTab, kFfTab, kFfTab, kFfTab, FfChars("+"), kFfOk,
             kFfOk});
    TestMenuCommand(kCmdLayers);
    FfQueue({FfChars("Bla"), FfAlt('B'), kFfTab, kFfTab, kFfTab, kFfTab, FfChars("+"), kFfOk, kFfOk});
    TestMenuCommand(kCmdLayers);
}

void FfMeasureAndRelatedObjects()
{
    TestMenuCommand(kCmdMeasure);
    FfPickHydrants();
    gAutoTest->Printf("Related Objects");
    TestMenuCommand(kCmdStandardMode);
    ClickAt(20, 30, 0);
    TestMenuCommand(kCmdRelatedObjects);
    (void)PressNavKey(TYPE_ESCAPE);
}

} // namespace

int TestCreateWaterFireflow(const std::filesystem::path& dir)
{
    if (gAutoTest == nullptr || gAutoTest->EventList == nullptr)
        return 0;
    gAutoTest->StartTest("Create Water Fireflow Network");
    TestNewNetwork(dir, "CREATE_FIREFLOW", "W", "AutoTest Fireflow");
    // The measuring points are clicked one grid point beside the consumers'
    // nodes, where the standard symbol scale of 5 places the consumers: the
    // scale is held for the scenario on its new network and given back
    // afterwards.
    const CHeldSetting<float> symbolScale(gUserSizes.ScalStnd, 5.0f);
    ApplyDisplaySettings();
    FfNewLayers();
    FfPipeGrid();
    FfNodeTankAndConsumers();
    FfElevationPoints();
    FfHydrants();
    FfFireFlow();
    FfMeasurementData();
    FfCalculations();
    FfLayers();
    FfMeasureAndRelatedObjects();
    gAutoTest->CheckElementCount(kFireflowElements);
    return 0;
}
