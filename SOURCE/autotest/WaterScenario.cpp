// The water network with pumps, valves, a regulator, drawing objects, time
// events and control rules, built from nothing by simulated user input,
// calculated over time and shown in a spatial profile; it ends with a
// check of the network's record count.
#include "SOURCE/autotest/WaterScenario.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/EventTypist.h"
#include "SOURCE/autotest/HeldSetting.h"
#include "SOURCE/autotest/KeyInput.h"
#include "SOURCE/autotest/Scenarios.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/VobjPoints.h"

#include <strings.h>

namespace {

constexpr int kWaterRecords = 1115;
// The screen symbol scale the scenario draws with: at it an object that
// hangs on a standard node moves one pixel per offset unit, so that the
// consumers stand sixty pixels right of their nodes, where the drags of
// the moving step find them, and land where the clicks of the events and
// rules look for them.
constexpr float kWaterSymbolScale = 5.0f;

// The consumers of the new network show their consumption as their value
// text: a consumer without value texts has an empty symbol that no click
// finds. The network's own list is given back at the end.
class WaterConsumerTexts {
public:
    WaterConsumerTexts()
    {
        CKyxObjArr* consumers = gNetzMngr != nullptr ? gNetzMngr->Obj(kConsumerType) : nullptr;
        mTable = consumers != nullptr ? consumers->DB() : nullptr;
        if (mTable == nullptr)
            return;
        mSaved = mTable->GrafFlds();
        mTable->GrafFlds().Clear();
        (void)mTable->GrafFlds().Insert(0, -1, "VERBRAUCH");
    }
    ~WaterConsumerTexts()
    {
        if (mTable != nullptr && gNetzMngr != nullptr && gNetzMngr->Obj(kConsumerType) != nullptr &&
            gNetzMngr->Obj(kConsumerType)->DB() == mTable)
            mTable->GrafFlds() = mSaved;
    }
    WaterConsumerTexts(const WaterConsumerTexts&) = delete;
    WaterConsumerTexts& operator=(const WaterConsumerTexts&) = delete;

private:
    static constexpr uint16_t kConsumerType = 5;
    CKyxDbObj* mTable = nullptr;
    CFldArr mSaved;
};
constexpr int kNodeType = 1;

// The input and select modes and the commands the scenario issues.
constexpr int kCmdPipeInput = 20276;
constexpr int kCmdSelect = 20200;
constexpr int kCmdFieldLists = 20003;
constexpr int kCmdReplace = 20107;
constexpr int kCmdCalculate = 20001;
constexpr int kCmdSpatialChart = 20259;

constexpr int kModePump = 3;
constexpr int kModeValve = 4;
constexpr int kModeConsumer = 5;
constexpr int kModeReservoir = 6;
constexpr int kModeRegulator = 7;
constexpr int kModePipeValve = 11;
constexpr int kModeLabel = 18;
constexpr int kModePolygon = 20;
constexpr int kModeOval = 26;
constexpr int kModeArc = 28;
constexpr int kModeSupport = 41;
constexpr int kModeChart = 45;
constexpr int kModeEvent = 47;
constexpr int kModeRule = 84;

struct WaterPt {
    int x;
    int y;
};

// The pipe path from the reservoir to the first node, whose segments
// take the support objects.
constexpr WaterPt kSupportPath[] = {{50, 10}, {60, 10}, {60, 20}, {60, 30},
                                    {50, 30}, {40, 30}, {30, 30}, {10, 30}};

void WaterQueue(int type, const char* text = nullptr)
{
    if (gAutoTest == nullptr || gAutoTest->EventList == nullptr)
        return;
    if (text != nullptr)
        gAutoTest->EventList->Add(CDlgEvent(type, text));
    else
        gAutoTest->EventList->Add(CDlgEvent(type, 0));
}

void WaterQueueAlt(char letter)
{
    if (gAutoTest != nullptr && gAutoTest->EventList != nullptr)
        gAutoTest->EventList->Add(CDlgEvent(TYPE_ALT_CHAR, letter));
}

void WaterQueueTimes(int type, int times)
{
    for (int i = 0; i < times; ++i)
        WaterQueue(type);
}

void WaterClick(int x, int y) { ClickAt(x, y, 0); }
void WaterRightClick(int x, int y) { ClickAt(x, y, MOUSE_RIGHT); }
void WaterDoubleClick(int x, int y) { ClickAt(x, y, MOUSE_DOUBLE); }

void WaterPress(int type, int times = 1)
{
    for (int i = 0; i < times; ++i)
        (void)PressNavKey(type);
}

// A typed text ended by Return, as a table-editor cell takes it.
void WaterTypeCell(const char* text)
{
    (void)TypeKeys(text);
    WaterPress(TYPE_RETURN);
}

void WaterPipes()
{
    TestMenuCommand(kCmdPipeInput);
    (void)SetInputFields("200 PVC", nullptr, "K1000", nullptr);
    if (!WaterNodePresetIsK1000(gNewObjPrefs.KNam)) {
        InternalError("! stricmp(gNewObjPrefs.KNam, \"K1000\")", 0, "KYXTEST", 1138);
        if (gAutoTest != nullptr)
            gAutoTest->Error("#### ERROR: the name preset of new nodes is \"%s\", not \"K1000\"",
                             gNewObjPrefs.KNam);
    }
    for (const WaterPt p : {WaterPt{10, 30}, {30, 30}, {40, 30}, {50, 30}, {60, 30}, {80, 30}})
        WaterClick(p.x, p.y);
    TestMenuCommand(kCmdSelect);

    TestMenuCommand(kCmdPipeInput);
    (void)SetInputFields("150 PVC", nullptr, nullptr, nullptr);
    struct Step {
        WaterPt p;
        bool right;
    };
    constexpr Step k150[] = {{{30, 30}, true},  {{30, 40}, false}, {{20, 40}, true},  {{20, 40}, false},
                             {{10, 40}, false}, {{30, 50}, true},  {{40, 30}, true},  {{40, 40}, false},
                             {{40, 50}, true},  {{50, 30}, true},  {{50, 40}, false}, {{50, 50}, true},
                             {{60, 30}, true},  {{60, 20}, false}, {{60, 10}, false}};
    for (const Step& s : k150)
        ClickAt(s.p.x, s.p.y, s.right ? MOUSE_RIGHT : 0);
    TestMenuCommand(kCmdSelect);

    TestMenuCommand(kCmdPipeInput);
    (void)SetInputFields("100 PVC", nullptr, nullptr, nullptr);
    WaterRightClick(60, 10);
    WaterClick(50, 10);
    WaterClick(40, 20);
    TestMenuCommand(kCmdSelect);
}

void WaterNodeHeight(int x, int y, const char* height)
{
    WaterQueue(TYPE_UP);
    WaterQueue(TYPE_CHARS_AND_RETURN, height);
    WaterDoubleClick(x, y);
}

void WaterElements()
{
    WaterNodeHeight(10, 30, "2.00");
    WaterNodeHeight(10, 40, "2.50");

    SetOpMode(kModeConsumer);
    struct Consumer {
        WaterPt node;
        const char* demand;
        const char* kind;
    };
    constexpr Consumer kConsumers[] = {
        {{30, 40}, "50.00", "gew"}, {{40, 40}, "30.00", "tar"}, {{50, 40}, "20.00", "tar"}, {{60, 30}, "30.00", "gew"}};
    for (const Consumer& c : kConsumers) {
        WaterQueue(TYPE_CHARS, c.demand);
        WaterQueue(TYPE_TAB);
        WaterQueue(TYPE_CHARS_AND_RETURN, c.kind);
        WaterClick(c.node.x, c.node.y);
    }

    SetOpMode(kModePipeValve);
    WaterQueue(TYPE_OK);
    WaterClick(60, 15);

    SetOpMode(kModeValve);
    WaterQueue(TYPE_OK);
    WaterClick(20, 40);
    WaterClick(30, 40);

    SetOpMode(kModePump);
    WaterQueueTimes(TYPE_DOWN, 3);
    WaterQueue(TYPE_TAB);
    WaterQueue(TYPE_SPACE);
    WaterQueue(TYPE_OK);
    WaterClick(30, 30);
    WaterClick(40, 20);
    autotest::ProcessPendingEvents();

    TestMenuCommand(kCmdPipeInput);
    WaterClick(90, 30);
    TestMenuCommand(kCmdSelect);
    WaterNodeHeight(90, 30, "4.00");

    SetOpMode(kModeRegulator);
    WaterQueue(TYPE_OK);
    WaterQueue(TYPE_CHARS_AND_RETURN, "1.75");
    WaterClick(90, 30);
    WaterClick(80, 30);
    autotest::ProcessPendingEvents();

    SetOpMode(kModeReservoir);
    WaterQueue(TYPE_TAB);
    WaterQueue(TYPE_CHARS, "50.00");
    WaterQueue(TYPE_TAB);
    WaterQueue(TYPE_CHARS, "5.00");
    WaterQueue(TYPE_TAB);
    WaterQueue(TYPE_CHARS_AND_RETURN, "1.00");
    WaterClick(50, 10);
    autotest::ProcessPendingEvents();

    WaterQueueAlt('S');
    WaterQueue(TYPE_OK);
    TestMenuCommand(kCmdFieldLists);
    WaterPress(TYPE_RIGHT, 5);
    WaterTypeCell("1");
    WaterPress(TYPE_RIGHT);
    WaterTypeCell("4.5");
    WaterPress(TYPE_RIGHT, 4);
    WaterTypeCell("HOCH1");
    autotest::ProcessPendingEvents();
}

void WaterDrawing()
{
    SetOpMode(kModeChart);
    WaterQueue(TYPE_OK);
    WaterClick(85, 30);
    DragMouse(95, 20, 95, 15, MOUSE_CTRL);
    WaterQueue(TYPE_OK);
    WaterClick(56, 10);
    DragMouse(66, 2, 76, 2, MOUSE_CTRL);

    SetOpMode(kModeLabel);
    WaterQueue(TYPE_OK);
    WaterClick(65, 35);
    WaterQueue(TYPE_CHARS, "Einspeisedruck %4: %1%2");
    WaterQueue(TYPE_TAB);
    WaterQueue(TYPE_CHARS_AND_RETURN, "Solldruck");
    DragMouse(65, 35, 85, 30, MOUSE_CTRL);

    SetOpMode(kModePolygon);
    WaterQueue(TYPE_END);
    WaterQueue(TYPE_TAB);
    WaterQueueTimes(TYPE_DOWN, 4);
    WaterQueue(TYPE_OK);
    WaterClick(20, 25);
    WaterClick(65, 25);
    WaterClick(65, 45);
    WaterDoubleClick(20, 45);

    SetOpMode(kModeOval);
    WaterQueue(TYPE_HOME);
    WaterQueueTimes(TYPE_DOWN, 5);
    WaterQueue(TYPE_TAB);
    WaterQueue(TYPE_HOME);
    WaterQueue(TYPE_OK);
    DragMouse(5, 25, 15, 45, 0);

    SetOpMode(kModeArc);
    WaterQueue(TYPE_OK);
    DragMouse(15, 35, 25, 45, 0);

    TestMenuCommand(kCmdSelect);
    DragMouse(56, 10, 35, 25, 0);
    DragMouse(56, 10, 46, 5, 0);
    autotest::ProcessPendingEvents();
    DragMouse(36, 40, 26, 45, 0);
    DragMouse(46, 40, 36, 45, 0);
    DragMouse(56, 40, 46, 45, 0);
    DragMouse(66, 30, 56, 35, 0);
    autotest::ProcessPendingEvents();
}

void WaterNodeTable()
{
    OpenEdiForInputMenu(kNodeType);
    WaterQueueAlt('S');
    WaterQueue(TYPE_CHARS, "E");
    WaterQueue(TYPE_DOWN);
    WaterQueueAlt('A');
    WaterQueue(TYPE_OK);
    TestMenuCommand(kCmdFieldLists);
    WaterQueue(TYPE_CHARS, "H");
    WaterQueueAlt('W');
    WaterQueue(TYPE_TAB);
    WaterQueue(TYPE_CHARS, "100");
    WaterQueueAlt('A');
    TestMenuCommand(kCmdReplace);
    autotest::ProcessPendingEvents();

    WaterClick(50, 10);
    WaterPress(TYPE_HOME);
    WaterPress(TYPE_RIGHT, 5);
    WaterTypeCell("140");
    WaterPress(TYPE_UP);
    WaterTypeCell("120");
    for (const WaterPt p : {WaterPt{30, 40}, {40, 40}}) {
        WaterClick(p.x, p.y);
        WaterPress(TYPE_END);
        WaterTypeCell("J");
    }
}

// One time event or rule: its dialog's answers, each text field after a
// Tab, the last one ending with Return. In both dialogs the value field
// follows the field list, so a rule's value, the regulator's switch J or
// N as much as a draw, lands in VALUE.
void WaterQueueFields(const char* first, const char* second, const char* third)
{
    WaterQueue(TYPE_CHARS, first);
    WaterQueue(TYPE_TAB);
    WaterQueue(TYPE_CHARS, second);
    WaterQueue(TYPE_TAB);
    WaterQueue(TYPE_CHARS_AND_RETURN, third);
}

struct WaterEvent {
    const char* time;
    const char* value;
};

// Two time events of one field on the object at target, the second after
// a click beside the network; the first after one too when asked.
void WaterTimeEvents(WaterPt target, bool clickBesideFirst, const char* field, WaterEvent first, WaterEvent second)
{
    SetOpMode(kModeEvent);
    if (clickBesideFirst)
        WaterClick(5, 5);
    WaterQueueFields(first.time, field, first.value);
    WaterClick(target.x, target.y);
    WaterQueueFields(second.time, field, second.value);
    WaterClick(5, 5);
    WaterClick(target.x, target.y);
}

void WaterEventsAndRules()
{
    // The valve open from ten o'clock and shut from four; the draw of the
    // object at (50, 45) set at seven and at four.
    WaterTimeEvents({25, 40}, true, "Auf", {"10:00", "J"}, {"16:00", "N"});
    WaterTimeEvents({50, 45}, false, "Verbrauch", {"7:00", "40"}, {"16:00", "20"});

    SetOpMode(kModeRule);
    WaterClick(5, 5);
    WaterQueue(TYPE_DOWN);
    WaterQueue(TYPE_TAB);
    WaterQueueFields("K1011.Zufluss < -50", "A", "J");
    WaterClick(85, 30);
    WaterClick(5, 5);
    WaterQueue(TYPE_DOWN);
    WaterQueue(TYPE_TAB);
    WaterQueueFields("ELSE", "A", "N");
    WaterClick(85, 30);

    SetOpMode(kModeRule);
    WaterQueue(TYPE_DOWN);
    WaterQueue(TYPE_TAB);
    WaterQueueFields("K1008.\"Ber.Druck\" < 2.49", "Verb", "100");
    WaterClick(26, 45);
    WaterQueue(TYPE_DOWN);
    WaterQueue(TYPE_TAB);
    WaterQueueFields("ELSE", "Verb", "50");
    WaterClick(5, 5);
    WaterClick(26, 45);

    TestMenuCommand(kCmdSelect);
    autotest::ProcessPendingEvents();
}

void WaterCalculate()
{
    gAutoTest->Printf("Simulation");
    gAutoTest->EventList->Clear();
    WaterQueueAlt('M');
    WaterQueue(TYPE_CHARS, "T");
    WaterQueue(TYPE_OK);
    TestMenuCommand(kCmdCalculate);
}

void WaterSupports()
{
    SetOpMode(kModeSupport);
    for (size_t i = 0; i + 1 < std::size(kSupportPath); ++i)
        WaterClick((kSupportPath[i].x + kSupportPath[i + 1].x) / 2, (kSupportPath[i].y + kSupportPath[i + 1].y) / 2);
    WaterQueueAlt('S');
    WaterQueue(TYPE_OK);
    TestMenuCommand(kCmdFieldLists);
    WaterPress(TYPE_HOME);
    WaterPress(TYPE_RIGHT, 2);
    for (const char* value : {"102", "101", "102", "104", "115", "127", "135"}) {
        (void)TypeKeys(value);
        WaterPress(TYPE_UP);
    }

    for (const WaterPt p : kSupportPath)
        WaterClick(p.x, p.y);
    WaterQueue(TYPE_CHARS, "Verlege");
    WaterQueueAlt('W');
    WaterQueue(TYPE_TAB);
    WaterQueue(TYPE_CHARS, "1.5");
    WaterQueueAlt('A');
    TestMenuCommand(kCmdReplace);
    autotest::ProcessPendingEvents();
}

void WaterSpatialProfile()
{
    gAutoTest->Printf("Spatial Profile Diagram");
    TestMenuCommand(kCmdSelect);
    TestMenuCommand(kCmdSpatialChart);
    autotest::ProcessPendingEvents();

    CKyxChildWin* chart = gSubWinMgr.GetSub(SPATIALCHARTWIN);
    if (chart == nullptr || chart->mWin == NULL_WIN) {
        gAutoTest->Printf("No spatial profile window: the support objects are not dropped");
        return;
    }
    PNT origin{};
    xvt_vobj_translate_points(chart->mWin, gApplWin.GrafWin, &origin, 1);
    const PNT target = WaterDropTarget(origin);
    for (const WaterPt p : kSupportPath)
        DragMouse(p.x, p.y, target.h, target.v, 0);
}

} // namespace

PNT WaterDropTarget(PNT chartOrigin)
{
    PNT target{};
    target.h = chartOrigin.h / 10 + 1;
    target.v = chartOrigin.v / 10 + 1;
    return target;
}

int WaterNodePresetIsK1000(const char* preset)
{
    return preset != nullptr && strcasecmp(preset, "K1000") == 0 ? 1 : 0;
}

int TestCreateWater(const std::filesystem::path& dir)
{
    if (gAutoTest == nullptr)
        return 0;
    gAutoTest->StartTest("Create Water-Network");
    TestNewNetwork(dir, "CREATE_WATER", "W", "AutoTest Water");
    // The display the scenario's clicks are laid out for, on its new
    // network: the symbol scale above, and the nodes drawn as standard
    // symbols rather than value boxes (a value box at a node takes the
    // larger offset unit of its display class).
    const CHeldSetting<float> scale(gUserSizes.ScalStnd, kWaterSymbolScale);
    const CHeldSetting<int32_t> nodeBoxes(gOptnGraf.FachNodes, 0);
    ApplyDisplaySettings();
    const WaterConsumerTexts consumerTexts;
    WaterPipes();
    WaterElements();
    WaterDrawing();
    WaterNodeTable();
    WaterEventsAndRules();
    WaterCalculate();
    WaterSupports();
    WaterSpatialProfile();
    gAutoTest->CheckElementCount(kWaterRecords);
    gAutoTest->LogTableCounts();
    return 0;
}
