// The gas consumption-distribution scenario: a small gas network with main
// pipes, a regulator, three rows of houses with their meters and house-
// connection pipes, built by simulated input; two copies of it, the
// pressure classes, and the consumption distribution in several modes,
// each followed by a calculation whose node inflows are checked.
#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/EventTypist.h"
#include "SOURCE/autotest/Scenarios.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/WindowsLayer.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

constexpr int kCmdOpenNetwork = 32017;
constexpr int kCmdNetworkFiles = 20211;
constexpr int kCmdPipeInput = 20276;
constexpr int kCmdSelect = 20200;
constexpr int kCmdHousePipes = 20273;
constexpr int kCmdPressureClasses = 20322;
constexpr int kCmdDistribution = 20251;
constexpr int kCmdCalculate = 20001;
constexpr int kModeRegulator = 7;
constexpr int kModeHouse = 8;
constexpr int kModeMeter = 36;
constexpr int kNodeManager = 1;
constexpr double kInflowTolerance = 0.01;
constexpr const char* kNetName = "CREATE_GAS_VERBRA";

void GvQueue(const CDlgEvent& event)
{
    if (gAutoTest != nullptr && gAutoTest->EventList != nullptr)
        gAutoTest->EventList->Add(event);
}

void GvQueueKeys(std::initializer_list<int> types)
{
    for (const int typ : types)
        GvQueue(CDlgEvent(typ, 0));
}

void GvQueueText(int typ, const char* text)
{
    GvQueue(CDlgEvent(typ, text));
}

void GvQueueAlt(char letter)
{
    GvQueue(CDlgEvent(TYPE_ALT_CHAR, letter));
}

void GvPress(std::initializer_list<int> types)
{
    for (const int typ : types)
        (void)PressNavKey(typ);
}

std::string GvPathIn(const std::filesystem::path& dir, const char* name)
{
    char path[1024] = {};
    return BuildPath(name, dir, path, sizeof path);
}

// A new object's record in the table editor: the first field from the
// key given, a value, Return, one field back and a letter.
void GvValueAndLetter(int firstKey, const char* value, const char* letter)
{
    GvPress({firstKey});
    (void)TypeKeys(value);
    GvPress({TYPE_RETURN, TYPE_LEFT});
    (void)TypeKeys(letter);
}

// A house's record: its street, Return, two fields on and the number 1.
void GvHouseRecord(const char* street)
{
    GvPress({TYPE_HOME});
    (void)TypeKeys(street);
    GvPress({TYPE_RETURN, TYPE_RIGHT, TYPE_RIGHT});
    (void)TypeKeys("1");
    GvPress({TYPE_RETURN});
}

// A meter's record: street, house number, the pressure-zone letter and its
// consumption of 10.
void GvMeterRecord(const char* street, int number, bool high)
{
    GvPress({TYPE_HOME});
    (void)TypeKeys(street);
    GvPress({TYPE_RETURN, TYPE_RIGHT, TYPE_RIGHT});
    (void)TypeKeys(std::to_string(number).c_str());
    GvPress({TYPE_RETURN, TYPE_RIGHT, TYPE_RIGHT});
    (void)TypeKeys(high ? "H" : "N");
    GvPress({TYPE_RETURN, TYPE_RIGHT});
    (void)TypeKeys("10");
    GvPress({TYPE_RETURN});
}

// The clicks' grid points become exact world coordinates: one world unit
// per view unit, the axes where the fit of the new network put them,
// moved to whole units. The distances between the objects the scenario
// places are then exact, and ties between nearest nodes are ties.
void GvExactGrid()
{
    if (gNetzMngr == nullptr)
        return;
    gWorldView.Scalx = std::copysign(1.0, gWorldView.Scalx);
    gWorldView.Scaly = std::copysign(1.0, gWorldView.Scaly);
    gWorldView.AxisxOff = std::round(gWorldView.AxisxOff);
    gWorldView.AxisyOff = std::round(gWorldView.AxisyOff);
    gNetzMngr->SetVisibles();
}

void GvMainPipes()
{
    TestMenuCommand(kCmdPipeInput);
    ClickAt(10, 10, 0);
    ClickAt(45, 10, 0);
    (void)TypeKeys("100");
    GvPress({TYPE_RETURN, TYPE_LEFT});
    (void)TypeKeys("N");
    ClickAt(50, 10, 0);
    GvValueAndLetter(TYPE_END, "100", "N");
    ClickAt(50, 50, 0);
    GvValueAndLetter(TYPE_END, "100", "N");
    ClickAt(27, 50, 0);
    GvValueAndLetter(TYPE_END, "200", "N");
    ClickAt(10, 50, 0);
    GvValueAndLetter(TYPE_END, "200", "N");
    // Bends of the last pipe back to its start.
    static constexpr int kBends[][2] = {{8, 48}, {9, 45}, {11, 40}, {6, 31}, {15, 29}, {7, 25}, {6, 18}, {5, 15}};
    for (const auto& bend : kBends)
        ClickAt(bend[0], bend[1], MOUSE_SHIFT);
    ClickAt(10, 10, MOUSE_RIGHT);
    GvPress({TYPE_END});
    (void)TypeKeys("N");
    GvPress({TYPE_RETURN});
    ClickAt(1, 1, MOUSE_RIGHT);
    ClickAt(45, 10, MOUSE_RIGHT);
    ClickAt(45, 25, 0);
    (void)TypeKeys("900");
    GvPress({TYPE_RETURN, TYPE_LEFT});
    (void)TypeKeys("N");
    ClickAt(1, 1, MOUSE_RIGHT);
    ClickAt(5, 5, 0);
    ClickAt(10, 5, 0);
    GvPress({TYPE_END});
    (void)TypeKeys("H");
    GvPress({TYPE_RETURN});
    ClickAt(65, 5, 0);
    GvValueAndLetter(TYPE_END, "100", "H");
    ClickAt(65, 65, 0);
    GvValueAndLetter(TYPE_END, "100", "H");
}

void GvSupplyAndRegulator()
{
    TestMenuCommand(kCmdSelect);
    GvQueueKeys({TYPE_UP});
    GvQueueText(TYPE_CHARS_AND_RETURN, "2.00");
    ClickAt(5, 5, MOUSE_DOUBLE);
    SetOpMode(kModeRegulator);
    GvQueueKeys({TYPE_OK});
    GvQueueText(TYPE_CHARS_AND_RETURN, "0.04");
    ClickAt(10, 5, 0);
    ClickAt(10, 10, 0);
}

// Six houses in a row; only the first gets its record typed.
void GvHouseRow(int x0, int y0, int dx, int dy, const char* street)
{
    SetOpMode(kModeHouse);
    for (int i = 0; i < 6; ++i) {
        ClickAt(x0 + dx * i, y0 + dy * i, 0);
        if (i == 0 && street != nullptr)
            GvHouseRecord(street);
    }
}

// Six meters in a row, numbered from firstNumber; high holds the positions
// in the row whose pressure zone is "H".
void GvMeterRow(int x0, int y0, int dx, int dy, const char* street, int firstNumber,
                std::initializer_list<int> high)
{
    SetOpMode(kModeMeter);
    for (int i = 0; i < 6; ++i) {
        ClickAt(x0 + dx * i, y0 + dy * i, 0);
        bool inHigh = false;
        for (const int h : high)
            inHigh = inHigh || h == i;
        GvMeterRecord(street, firstNumber + i, inHigh);
    }
}

// The house pipes' clicks are laid out for nodes sized as the display
// shows them: a node entered since the last size pass still has the
// standard node box, whose hit area reaches two grid points beside the
// node and takes the click meant for the pipe there. One size pass
// gives the nodes the size they are drawn with.
void GvSizeNodes()
{
    if (gNetzMngr != nullptr)
        gNetzMngr->SetVisibles();
}

void GvHousesAndMeters()
{
    GvHouseRow(60, 15, 0, 5, "100");
    GvMeterRow(60, 17, 0, 5, "100", 1, {5});
    GvHouseRow(15, 60, 5, 0, "200");
    GvMeterRow(15, 62, 5, 0, "200", 1, {5});
    GvSizeNodes();
    TestMenuCommand(kCmdHousePipes);
    for (int i = 0; i < 6; ++i) {
        ClickAt(15 + 5 * i, 60, MOUSE_RIGHT);
        ClickAt(15 + 5 * i, 50, MOUSE_RIGHT);
    }
    GvHouseRow(15, 70, 5, 0, nullptr);
    GvMeterRow(15, 72, 5, 0, "200", 7, {0, 5});
    TestMenuCommand(kCmdHousePipes);
    for (int i = 0; i < 3; ++i) {
        ClickAt(15 + 10 * i, 60, MOUSE_RIGHT);
        ClickAt(15 + 10 * i, 70, MOUSE_RIGHT);
        ClickAt(1, 1, MOUSE_RIGHT);
        ClickAt(15 + 10 * i, 60, MOUSE_RIGHT);
        ClickAt(20 + 10 * i, 70, MOUSE_RIGHT);
    }
}

// The copy button of the network file dialog on the open network, the
// copy named by the suffix typed behind the proposed name.
void GvCopyNetwork(const char* suffix)
{
    gAutoTest->Printf("Copy Network");
    GvQueueAlt('K');
    GvQueueKeys({TYPE_RIGHT});
    if (IsNewerWindows())
        GvQueueKeys({TYPE_BACKSPACE, TYPE_BACKSPACE, TYPE_BACKSPACE, TYPE_BACKSPACE});
    GvQueueText(TYPE_CHARS_AND_RETURN, suffix);
    GvQueueKeys({TYPE_OK});
    TestMenuCommand(kCmdNetworkFiles);
}

void GvOpenCopy(const std::filesystem::path& dir, const char* file)
{
    gAutoTest->Printf("Open Copy");
    GvQueueText(TYPE_CHARS_AND_RETURN, GvPathIn(dir, file).c_str());
    TestMenuCommand(kCmdOpenNetwork);
}

// The calculation command with its dialogs' answers: the navigation types
// as keys, TYPE_ALT_CHAR as Alt+A.
void GvCalculate(const char* title, std::initializer_list<int> answers)
{
    gAutoTest->Printf("%s", title);
    for (const int answer : answers) {
        if (answer == TYPE_ALT_CHAR)
            GvQueueAlt('A');
        else
            GvQueueKeys({answer});
    }
    TestMenuCommand(kCmdCalculate);
}

struct GvInflow {
    int Node;
    double Expected;
};

// The checks of one step of the scenario, under a line that names the
// step, so that a failed check's line says where it failed.
void GvCheckInflows(int step, std::initializer_list<GvInflow> inflows)
{
    gAutoTest->Printf("Checks of step %d", step);
    for (const GvInflow& one : inflows)
        gAutoTest->CheckResult(kNodeManager, one.Node, KNOFLDZUFLUSS, one.Expected, kInflowTolerance);
}

// The distribution on pipes and both calculations of the network itself.
void GvDistributeOnPipes()
{
    gAutoTest->Printf("Run Verbra Spatially (Std Mode) -> Pipes");
    GvQueueKeys({TYPE_TAB, TYPE_TAB, TYPE_TAB});
    GvQueueText(TYPE_CHARS, "500");
    GvQueueKeys({TYPE_TAB, TYPE_SPACE, TYPE_OK, TYPE_OK});
    GvQueueAlt('A');
    GvQueueKeys({TYPE_OK});
    TestMenuCommand(kCmdDistribution);
    GvCalculate("Simulate without HA-Pipes and Check Flow",
                {TYPE_OK, TYPE_OK, TYPE_OK, TYPE_OK, TYPE_ALT_CHAR, TYPE_ALT_CHAR, TYPE_OK});
    // K1005 (node 6) supplies meters 200|1 and 200|8: the supplying node of
    // a meter is found by walking on through a house hung on another
    // house, and house 14 hangs on house 7 through a house pipe, so both
    // meters' 10 reach K1005: -20, not the -10 of one meter. Stored
    // networks rely on that walk, so the check expects what it gives.
    GvCheckInflows(30, {{3, -40}, {4, -10}, {5, -70}, {6, -20}, {7, 0}, {11, -30}});
    GvCalculate("Simulate with HA-Pipes and Check Flow",
                {TYPE_ALT_CHAR, TYPE_OK, TYPE_OK, TYPE_OK, TYPE_OK, TYPE_ALT_CHAR, TYPE_ALT_CHAR, TYPE_OK});
    GvCheckInflows(32, {{3, -40}, {4, -10}, {5, -10}, {6, 0}, {7, 0}, {11, -30}});
}

// The distribution on nodes, on the first copy.
void GvDistributeOnNodes(const std::filesystem::path& dir)
{
    GvOpenCopy(dir, "CREATE_GAS_VERBRA_K.ZLX");
    gAutoTest->Printf("Run Verbra Spatially (Std Mode) -> Nnodes");
    GvQueueKeys({TYPE_TAB, TYPE_TAB, TYPE_UP, TYPE_OK});
    TestMenuCommand(kCmdDistribution);
    GvCalculate("Simulate without HA-Pipes and Check Flow",
                {TYPE_OK, TYPE_OK, TYPE_OK, TYPE_OK, TYPE_ALT_CHAR, TYPE_ALT_CHAR, TYPE_OK});
    // K1005 takes both meters here too, as after the first distribution.
    GvCheckInflows(36, {{3, -20}, {5, -70}, {6, -20}, {7, -30}, {11, -30}});
}

// The distribution by house numbers and mode 3, on the second copy.
void GvDistributeByHouseNumbers(const std::filesystem::path& dir)
{
    GvOpenCopy(dir, "CREATE_GAS_VERBRA_2.ZLX");
    gAutoTest->Printf("Run Verbra HausNum Mode 1");
    GvQueueKeys({TYPE_UP, TYPE_OK});
    TestMenuCommand(kCmdDistribution);
    gAutoTest->Printf("Run Verbra Mode 3");
    GvQueueKeys({TYPE_DOWN, TYPE_DOWN, TYPE_TAB, TYPE_SPACE, TYPE_TAB});
    GvQueueText(TYPE_CHARS, "-");
    GvQueueKeys({TYPE_OK});
    TestMenuCommand(kCmdDistribution);
    GvCalculate("Simulate without HA-Pipes and Check Flow", {TYPE_OK, TYPE_OK, TYPE_OK, TYPE_OK});
    GvCheckInflows(41, {{1, 140},
                    {2, -2.78},
                    {3, -25},
                    {4, -48.09},
                    {5, -45},
                    {6, -19.13},
                    {7, 0},
                    {8, 150},
                    {9, -2.39},
                    {10, -5},
                    {11, -2.61}});
}

} // namespace

int TestCreateGasVerbra(const std::filesystem::path& dir)
{
    if (gAutoTest == nullptr)
        return 0;
    gAutoTest->StartTest("Create Verbra-Gas-Network");
    TestNewNetwork(dir, kNetName, "G", "Auto Test Verbra Gas");
    GvExactGrid();
    GvMainPipes();
    GvSupplyAndRegulator();
    GvHousesAndMeters();
    TestMenuCommand(kCmdSelect);
    GvCopyNetwork("_K");
    GvCopyNetwork("_2");
    GvQueueKeys({TYPE_SPACE, TYPE_TAB});
    GvQueueText(TYPE_CHARS_AND_RETURN, "n");
    TestMenuCommand(kCmdPressureClasses);
    GvDistributeOnPipes();
    GvDistributeOnNodes(dir);
    GvDistributeByHouseNumbers(dir);
    gAutoTest->CheckElementCount(88);
    return 0;
}
