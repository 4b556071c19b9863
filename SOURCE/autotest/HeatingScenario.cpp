// The heating network built by simulated input with undo and redo on the
// way: ten columns of pipes, each ending in a consumer and carrying a
// branch of four bends, undone and redone in fixed columns; then the return
// network with its condensate traps, two heat generators, the network
// parameters, the read-only options and the calculation, and at the end
// the check of the network's element count.
#include "SOURCE/autotest/Scenarios.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/EventTypist.h"
#include "SOURCE/autotest/HeldSetting.h"
#include "SOURCE/autotest/KeyInput.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/InputPalette.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/WinState.h"

#include <cstdlib>
#include <cstring>

using autotest::ProcessPendingEvents;
using autotest::TestSleep;

namespace {

constexpr int kHeatCmdPipeInput = 20276;
constexpr int kHeatCmdStandardMode = 20200;
constexpr int kHeatCmdReturnNetwork = 20253;
constexpr int kHeatCmdNetParams = 20212;
constexpr int kHeatCmdReadOnlyOptions = 20412;
constexpr int kHeatCmdCalculate = 20001;
constexpr int kHeatCmdUndo = 32041;
constexpr int kHeatCmdRedo = 20418;
constexpr int kHeatModeConsumer = 5;
constexpr int kHeatModeGenerator = 50;

constexpr int kHeatColumns = 10;
constexpr int kHeatRows = 10;
constexpr int kHeatExpectedElements = 453;
// The screen symbol scale the scenario draws with. The first link of every
// column is 20 pixels long; at the default scale a node's data box and its
// standard symbol both need more room than that, so the node size pass
// finds the link too short and, nodes not being sized one by one, takes
// every node's symbol away, after which the heat generators' clicks find
// no node. At this scale the data box fits the short links.
constexpr float kHeatSymbolScale = 0.4f;

// A run of the test program may ask for one redo fewer (the check must
// catch the lost step); the program itself never sets this.
constexpr const char* kHeatDropRedoEnv = "ZLX_AUTOTEST_HEATING_DROP_REDO";

void HeatQueue(int type, const char* text)
{
    gAutoTest->EventList->Add(CDlgEvent(type, text));
}

void HeatQueue(int type, int value = 0)
{
    gAutoTest->EventList->Add(CDlgEvent(type, value));
}

void HeatRepeat(int command, int times)
{
    for (int i = 0; i < times; ++i)
        TestMenuCommand(command);
}

bool HeatDropsRedo()
{
    const char* value = std::getenv(kHeatDropRedoEnv);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

void HeatRepeatKey(int type, int times)
{
    for (int i = 0; i < times; ++i)
        (void)PressNavKey(type);
}

// Four steps back and four forward again; a redo to drop is dropped here,
// once.
void HeatUndoRedoFour(bool& dropRedo)
{
    HeatRepeat(kHeatCmdUndo, 4);
    HeatRepeat(kHeatCmdRedo, dropRedo ? 3 : 4);
    dropRedo = false;
}

// The graphic window takes the keyboard and comes to the front.
void HeatFocusGraphic()
{
    if (gApplWin.GrafWin == NULL_WIN)
        return;
    xvt_scr_set_focus_vobj(gApplWin.GrafWin);
    xvt_vobj_raise(gApplWin.GrafWin);
}

// The input palette of the pipe input: its pipe type and the supply switch.
void HeatPreparePalette()
{
    if (InputPaletteWin != NULL_WIN)
        RaiseInputPalette();
    ProcessPendingEvents();
    HeatRepeatKey(TYPE_TAB, 2);
    (void)TypeKeys("100 St");
    HeatRepeatKey(TYPE_TAB, 6);
    (void)PressNavKey(TYPE_NUM_PLUS);
    ProcessPendingEvents();
    HeatFocusGraphic();
    TestSleep(2000);
}

// The branch of a column: a right click on its first pipe, then four
// bends clicked with Shift.
void HeatBranch(int x, int y0)
{
    ClickAt(x, y0 + 2, MOUSE_RIGHT);
    ClickAt(x + 2, y0 + 2, MOUSE_SHIFT);
    ClickAt(x + 2, y0 - 5, MOUSE_SHIFT);
    ClickAt(x + 8, y0 - 5, MOUSE_SHIFT);
    ClickAt(x + 8, y0 + 2, MOUSE_SHIFT);
}

// The answers of the consumer dialog of column i.
void HeatQueueConsumer(int i)
{
    if (i % 3 == 0) {
        HeatQueue(TYPE_CHARS, "1000.00");
        HeatQueue(TYPE_TAB);
    } else {
        HeatQueue(TYPE_CHARS, "20.00");
        HeatQueue(TYPE_TAB);
        HeatQueue(TYPE_UP);
    }
    HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_CHARS, i < 2 ? "tar" : "gew");
    HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_CHARS_AND_RETURN, i < 3 ? "50" : "60");
}

void HeatColumn(int i, bool& dropRedo)
{
    const bool undoInPoints = i == 2 || i == 7;
    const bool undoAfterBranch = i == 6 || i == 8;
    const int undoAfterConsumer = i == 3 ? 8 : i == 7 ? 7 : 0;

    (void)SetInputFields("150 ST", nullptr, nullptr, nullptr);
    const int x = 10 * i + 5;
    const int y0 = 2 * i + 5;
    const int n = kHeatRows - i / 3;
    for (int j = 0; j < n; ++j) {
        ClickAt(x, y0 + 5 * j, 0);
        if (j != 1)
            continue;
        (void)SetInputFields("100 ST", nullptr, nullptr, nullptr);
        if (undoInPoints) {
            HeatUndoRedoFour(dropRedo);
            ClickAt(x, y0 + 5, MOUSE_RIGHT);
        }
    }
    SetOpMode(kHeatModeConsumer);
    HeatQueueConsumer(i);
    ClickAt(x, y0 + 5 * (n - 1), 0);
    HeatRepeat(kHeatCmdUndo, undoAfterConsumer);
    TestMenuCommand(kHeatCmdPipeInput);
    HeatBranch(x, y0);
    if (undoAfterBranch) {
        HeatUndoRedoFour(dropRedo);
        HeatBranch(x, y0);
    }
}

void HeatReturnNetwork()
{
    gAutoTest->Printf("ConRu");
    HeatQueue(TYPE_CHARS, "50");
    HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_CHARS_AND_RETURN, " ");
    TestMenuCommand(kHeatCmdReturnNetwork);
}

// The two heat generators, entered like links between two clicked points;
// in a network measured in kilometres both clicks fall on one point.
void HeatGenerators()
{
    const double unit = gNetzMngr != nullptr && gNetzMngr->mLengthInMetres ? 1.0 : 0.001;
    const int d = static_cast<int>(50 * unit) / 10;

    SetOpMode(kHeatModeGenerator);
    HeatQueue(TYPE_CHARS, "EINSP 1");
    HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_CHARS, "160");
    HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_SPACE);
    HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_SPACE);
    HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_CHARS, "5");
    HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_CHARS_AND_RETURN, "3");
    ClickAt(5, 5, 0);
    ClickAt(5 + d, 5, 0);

    SetOpMode(kHeatModeGenerator);
    HeatQueue(TYPE_CHARS, "EINSP 2");
    HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_CHARS, "140");
    HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_DOWN);
    HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_CHARS_AND_RETURN, "65");
    const int x = (kHeatColumns - 1) * 10 + 5;
    const int y = 2 * kHeatColumns + 3;
    ClickAt(x, y, 0);
    ClickAt(x + d, y, 0);
}

// The network parameters, page by page, and the read-only options.
void HeatParameters()
{
    HeatQueue(TYPE_ALT_CHAR, 'O');
    for (int i = 0; i < 4; ++i)
        HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_CHARS, "1");
    HeatQueue(TYPE_OK);
    for (const int letter : {'R', 'S', 'M', 'K'}) {
        HeatQueue(TYPE_ALT_CHAR, letter);
        HeatQueue(TYPE_OK);
    }
    for (const int letter : {'E', 'N', 'V'})
        HeatQueue(TYPE_ALT_CHAR, letter);
    for (int i = 0; i < 10; ++i) {
        HeatQueue(TYPE_PAUSE, 300);
        HeatQueue(TYPE_DOWN);
    }
    HeatQueue(TYPE_OK);
    HeatQueue(TYPE_OK);
    TestMenuCommand(kHeatCmdNetParams);

    HeatQueue(TYPE_OK);
    TestMenuCommand(kHeatCmdReadOnlyOptions);
}

void HeatCalculate()
{
    gAutoTest->Printf("Simulation");
    HeatQueue(TYPE_ALT_CHAR, 'M');
    HeatQueue(TYPE_TAB);
    HeatQueue(TYPE_CHARS, "12");
    HeatQueue(TYPE_OK);
    TestMenuCommand(kHeatCmdCalculate);
}

} // namespace

int TestCreateHeating(const std::filesystem::path& dir)
{
    if (gAutoTest == nullptr || gAutoTest->EventList == nullptr)
        return 0;
    gAutoTest->StartTest("Create Heating-Network");
    TestNewNetwork(dir, "CREATE_HEATING", "F", "AutoTest FW");
    const CHeldSetting<float> symbolScale(gUserSizes.ScalStnd, kHeatSymbolScale);
    ApplyDisplaySettings();
    TestMenuCommand(kHeatCmdPipeInput);
    HeatPreparePalette();

    bool dropRedo = HeatDropsRedo();
    for (int i = 0; i < kHeatColumns; ++i)
        HeatColumn(i, dropRedo);

    TestMenuCommand(kHeatCmdStandardMode);
    HeatReturnNetwork();
    HeatGenerators();
    HeatParameters();
    HeatCalculate();
    gAutoTest->CheckElementCount(kHeatExpectedElements);
    return 0;
}
