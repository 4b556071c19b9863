// The dialogs the automatic test runs answer through queued keys, made from
// the templates of both language bundles and driven by the typist as a run
// drives them: the control that has the focus when the dialog opens, the
// field each Tab, Shift+Tab and cursor key reaches, the field each typed
// text lands in and the control each access letter presses are those of
// the table below, which follows the key sequences of the scenarios.
#include "SOURCE/autotest/DlgEvents.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/InputPalette.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "platform/kit/DlgNavigate.h"
#include "res/Bundle.h"
#include "tests/autotest/AutoTestFixture.h"

#include <string>
#include <vector>

namespace {

using namespace zlxtest;

// One queued event and what it must reach: the control with the focus
// afterwards, the control it presses (0: none is looked for); a typed text
// in an edit field must be the field's text afterwards.
struct KeyStep {
    CDlgEvent Event;
    int Focus;
    int Pressed;
};

struct DialogKeys {
    int No;
    const char* What;
    int Start; // the control the dialog itself focuses when it opens; 0: its first control
    std::vector<KeyStep> Steps;
    std::vector<int> Hidden = {}; // controls the dialog hides in the scenario's network
};

CDlgEvent Chars(const char* text) { return CDlgEvent(TYPE_CHARS, text); }
CDlgEvent Key(int type) { return CDlgEvent(type, 0); }
CDlgEvent Alt(char letter) { return CDlgEvent(TYPE_ALT_CHAR, letter); }

std::vector<DialogKeys> ScenarioDialogTable()
{
    return {
        {171, "return network: x offset, Tab, y offset", 0,
         {{Chars("50"), 1396, 0}, {Key(TYPE_TAB), 1397, 0}, {Chars(" "), 1397, 0}}},
        {300, "network parameters of a new network: the title", 0, {{Chars("AutoTest Water"), 1002, 0}}},
        {300, "network parameters: the letters of its pages", 0,
         {{Alt('O'), 1002, 301},
          {Alt('R'), 1002, 302},
          {Alt('S'), 1002, 304},
          {Alt('M'), 1002, 303},
          {Alt('K'), 1002, 305},
          {Alt('E'), 1002, 310}}},
        {118, "replace: field by its first letters, Alt+W the text, Tab to it, Alt+A all", 0,
         {{Chars("H"), 1104, 0},
          {Alt('W'), 1127, 1127},
          {Key(TYPE_TAB), 1675, 0},
          {Chars("100"), 1675, 0},
          {Alt('A'), 1675, 3}}},
        {118, "replace: a field, Alt+F the computed value, its operand, operator and number, Alt+A all", 0,
         {{Key(TYPE_END), 1104, 0},
          {Key(TYPE_UP), 1104, 0},
          {Alt('F'), 1126, 1126},
          {Key(TYPE_TAB), 1347, 0},
          {Key(TYPE_END), 1347, 0},
          {Key(TYPE_UP), 1347, 0},
          {Key(TYPE_TAB), 1120, 0},
          {Chars("*"), 1120, 0},
          {Key(TYPE_TAB), 1108, 0},
          {Chars("500"), 1108, 0},
          {Alt('A'), 1108, 3}}},
        {119, "table print: nine Tabs reach printing into a file", 0,
         {{Key(TYPE_TAB), 1087, 0},
          {Key(TYPE_TAB), 1278, 0},
          {Key(TYPE_TAB), 1279, 0},
          {Key(TYPE_TAB), 1274, 0},
          {Key(TYPE_TAB), 1275, 0},
          {Key(TYPE_TAB), 1276, 0},
          {Key(TYPE_TAB), 1277, 0},
          {Key(TYPE_TAB), 10, 0},
          {Key(TYPE_TAB), 1280, 0},
          {Key(TYPE_SPACE), 1280, 1280},
          {Key(TYPE_SHIFT_TAB), 10, 0}}},
        {119, "table print again: two Tabs reach the head line", 0,
         {{Key(TYPE_TAB), 1087, 0}, {Key(TYPE_TAB), 1278, 0}, {Key(TYPE_SPACE), 1278, 1278}}},
        {117, "filter: sort field, then the first condition's field, operator and value", 0,
         {{Chars("Z"), 1109, 0},
          {Key(TYPE_TAB), 1110, 0},
          {Key(TYPE_TAB), 1105, 0},
          {Chars("Z"), 1105, 0},
          {Key(TYPE_TAB), 1114, 0},
          {Chars(">"), 1114, 0},
          {Chars(">"), 1114, 0},
          {Key(TYPE_TAB), 1112, 0},
          {Chars("0"), 1112, 0}}},
        {124, "grouping: the field by its first letters", 0, {{Chars("Ro"), 1349, 0}}},
        {159, "house-connection pipes: the length", 0, {{Chars("200"), 1362, 0}}},
        {145, "distribution, spatial onto pipes: Tab past the house nodes to the node search, the radius, Tab to "
              "the pipe search, Space chooses it",
         6002,
         {{Key(TYPE_TAB), 1382, 0},
          {Key(TYPE_TAB), 6201, 0},
          {Key(TYPE_TAB), 1356, 0},
          {Chars("500"), 1356, 0},
          {Key(TYPE_TAB), 6202, 0},
          {Key(TYPE_SPACE), 6202, 6202}}},
        {145, "distribution, spatial onto nodes: two Tabs to the node search, Up chooses it", 6002,
         {{Key(TYPE_TAB), 1382, 0}, {Key(TYPE_TAB), 6201, 0}, {Key(TYPE_UP), 6201, 6201}}},
        {145, "distribution modes: Up from the spatial mode to the street mode, Down twice to the averaging", 6002,
         {{Key(TYPE_UP), 6001, 6001}, {Key(TYPE_DOWN), 6002, 6002}, {Key(TYPE_DOWN), 6003, 6003}}},
        {306, "calculation parameters: Alt+A switches the house connections", 0, {{Alt('A'), 103, 103}}},
        {306, "calculation parameters: Alt+M the calculation mode, Tab to the time of day, its hour", 0,
         {{Alt('M'), 102, 0}, {Key(TYPE_TAB), 1072, 0}, {Chars("12"), 1072, 0}}},
        {195, "pressure classes: Space assigns by zone, Tab to the standard zone, its name", 0,
         {{Key(TYPE_SPACE), 1447, 1447}, {Key(TYPE_TAB), 1448, 0}, {Chars("n"), 1448, 0}}},
        {221, "layers: the filter, Alt+B edits the layer, Alt+N makes one", 0,
         {{Chars("Upp"), 25, 0}, {Alt('B'), 25, 15}, {Alt('N'), 25, 11}}},
        {221, "layers as they open: a layer by its first letters in the list, Alt+B edits it", 10,
         {{Chars("Upp"), 10, 0}, {Alt('B'), 10, 15}}},
        {221, "layers after an edit, which focuses OK: five Tabs come round to the list", 1,
         {{Key(TYPE_TAB), 2, 0},
          {Key(TYPE_TAB), 50, 0},
          {Key(TYPE_TAB), 1381, 0},
          {Key(TYPE_TAB), 25, 0},
          {Key(TYPE_TAB), 10, 0},
          {Chars("Upp"), 10, 0},
          {Alt('B'), 10, 15}}},
        {207, "exchange-text export: Alt+E one type, its list, '+' writes it as another, that type, Alt+F fixed columns",
         0,
         {{Alt('E'), 2102, 2102},
          {Key(TYPE_TAB), 6100, 0},
          {Chars("Messstellen"), 6100, 0},
          {Key(TYPE_TAB), 2010, 0},
          {Chars("+"), 2010, 2010},
          {Key(TYPE_TAB), 6101, 0},
          {Chars("Messdaten"), 6101, 0},
          {Alt('F'), 2201, 2201}}},
        {208, "network operations beside the file chooser: Alt+R reorganises, Alt+K copies, Alt+G compares", 0,
         {{Alt('R'), 6400, 9}, {Alt('K'), 6400, 7}, {Alt('G'), 6400, 10}}},
        {222, "layer properties: four Tabs from the title reach visible, '+' shows the layer", 0,
         {{Key(TYPE_TAB), 102, 0},
          {Key(TYPE_TAB), 103, 0},
          {Key(TYPE_TAB), 104, 0},
          {Key(TYPE_TAB), 130, 0},
          {Chars("+"), 130, 130}}},
        {198, "routing: Alt+K shortest paths, Alt+R maximum flows, Alt+P flow paths", 0,
         {{Alt('K'), 6001, 6001}, {Alt('R'), 6002, 6002}, {Alt('P'), 6003, 6003}}},
        {174, "fire flow, first run: Tab to hydrants or houses, Up chooses", 0,
         {{Key(TYPE_TAB), 6301, 0}, {Key(TYPE_UP), 6302, 6302}}},
        {174, "fire flow, next runs: Down the next kind", 0, {{Key(TYPE_DOWN), 6002, 6002}}},
        {174, "fire flow with a selection: Up three kinds, two Tabs to the selection, Down", 0,
         {{Key(TYPE_UP), 6004, 6004},
          {Key(TYPE_UP), 6003, 6003},
          {Key(TYPE_UP), 6002, 6002},
          {Key(TYPE_TAB), 6301, 0},
          {Key(TYPE_TAB), 6201, 0},
          {Key(TYPE_DOWN), 6202, 6202}}},
        {190, "representation: pauses and Down step the element-type list", 0,
         {{CDlgEvent(TYPE_PAUSE, 300), 6100, 0}, {Key(TYPE_DOWN), 6100, 0}, {Key(TYPE_DOWN), 6100, 0}}},
        {192, "a new street: its number, then its name", 0,
         {{Chars("100"), 101, 0}, {Key(TYPE_TAB), 102, 0}, {Chars("Hauptstrasse"), 102, 0}}},
        {103, "field lists: Alt+S the editor's defaults, a field by its letter, Alt+A adds it", 6101,
         {{Alt('S'), 6101, 6205}, {Chars("E"), 6101, 0}, {Key(TYPE_DOWN), 6101, 0}, {Alt('A'), 6101, 6201}}},
        {103, "field lists of the measuring points: defaults, a field added, five Tabs to the editor's columns, "
              "a column by its letter, Alt+L removes it",
         6101,
         {{Alt('S'), 6101, 6205},
          {Chars("G"), 6101, 0},
          {Chars("G"), 6101, 0},
          {Alt('A'), 6101, 6201},
          {Key(TYPE_TAB), 6102, 0},
          {Key(TYPE_TAB), 6100, 0},
          {Key(TYPE_TAB), 1386, 0},
          {Key(TYPE_TAB), 6000, 0},
          {Key(TYPE_TAB), 6200, 0},
          {Chars("A"), 6200, 0},
          {Alt('L'), 6200, 6202}}},
        {103, "field lists after a remove, which focuses OK: Alt+T back to the editor's columns, the next column "
              "by its letter, Alt+L removes it",
         1,
         {{Alt('T'), 6200, 0}, {Chars("A"), 6200, 0}, {Alt('L'), 6200, 6202}}},
        {131, "height interpolation: each source radio button a stop, Up in the target list, Tab, H the source", 0,
         {{Key(TYPE_TAB), 2002, 0},
          {Key(TYPE_TAB), 1638, 0},
          {Key(TYPE_UP), 1638, 0},
          {Key(TYPE_TAB), 1639, 0},
          {Chars("H"), 1639, 0}}},
        {150, "catalogue list: Alt+B edits the record (profiles, pumps, pipe types), Alt+N makes one (streets)", 0,
         {{Alt('B'), 99, 15}, {Alt('N'), 99, 11}}},
        {162, "preferences: Alt+F colours, Alt+D table editor, Alt+S further settings, Alt+E window kinds", 0,
         {{Alt('F'), 1027, 163}, {Alt('D'), 1027, 121}, {Alt('S'), 1027, 113}, {Alt('E'), 1027, 6100}}},
        {401, "a list as it opens with lines: an entry by its first letters, Alt+B edits it, Alt+N makes one", 10,
         {{Chars("Knoten"), 10, 0}, {Alt('B'), 10, 5}, {Alt('N'), 10, 4}}},
        {401, "import/export configurations: Down to a configuration, Alt+I imports with it, Alt+E exports, "
              "Alt+R writes the definitions report",
         10,
         {{Key(TYPE_DOWN), 10, 0}, {Alt('I'), 10, 20}, {Alt('E'), 10, 21}, {Alt('R'), 10, 24}}},
        {134, "text configuration: Alt+B edits the selected table, Alt+A the options for all tables", 10,
         {{Alt('B'), 10, 5}, {Alt('A'), 10, 200}}},
        {137, "ODBC configuration: Alt+L logs on, Alt+B edits the selected table, Alt+A the options", 10,
         {{Alt('L'), 10, 102}, {Alt('B'), 10, 5}, {Alt('A'), 10, 200}}},
        {167, "other configurations: Alt+B edits the selected table, Alt+A the options", 10,
         {{Alt('B'), 10, 5}, {Alt('A'), 10, 200}}},
        {135, "text table: Alt+T its table options, Return closes them, Alt+F the field options", 0,
         {{Alt('T'), 6101, 600}, {Alt('F'), 6101, 601}}},
        {138, "ODBC table: Alt+T its table options, Alt+F the field options", 0,
         {{Alt('T'), 6101, 600}, {Alt('F'), 6101, 601}}},
        {168, "table of the other configurations: Alt+T its table options, Alt+F the field options", 0,
         {{Alt('T'), 6101, 600}, {Alt('F'), 6101, 601}}},
        {199, "table options as they open: Return is OK", 0, {{Key(TYPE_RETURN), 109, 1}}},
        {140, "column definitions: Alt+N a new column, its name, Alt+T a numeric type, Tab length, Tab decimals",
         0,
         {{Alt('N'), 301, 4},
          {Chars("07031405D"), 301, 0},
          {Alt('T'), 302, 0},
          {Chars("N"), 302, 0},
          {Key(TYPE_TAB), 1303, 0},
          {Chars("12"), 1303, 0},
          {Key(TYPE_TAB), 1304, 0},
          {Chars("4"), 1304, 0},
          {Alt('N'), 1304, 4}}},
        {140, "column definitions after New, which focuses the new column's title: its name, a calculated column "
              "on Alt+R, its formula on Alt+B",
         201,
         {{Chars("07031405R"), 201, 0}, {Alt('R'), 601, 601}, {Alt('B'), 601, 401}}},
        {151, "a new style: its name, element type, column, two Tabs past limits and classes to the kind", 0,
         {{Chars("AUTOTEST-Fix Hoehen"), 10, 0},
          {Key(TYPE_TAB), 11, 0},
          {Chars("Fix"), 11, 0},
          {Key(TYPE_TAB), 12, 0},
          {Chars("H\xF6h"), 12, 0},
          {Key(TYPE_TAB), 13, 0},
          {Key(TYPE_TAB), 702, 0},
          {Key(TYPE_TAB), 24, 0},
          {Chars("Hint"), 24, 0}}},
        {151, "a new style of node heights: the contour map is the kind whose name begins with \"H\xF6h\"", 0,
         {{Chars("AUTOTEST-Knotenhoehen"), 10, 0},
          {Key(TYPE_TAB), 11, 0},
          {Chars("Kno"), 11, 0},
          {Key(TYPE_TAB), 12, 0},
          {Chars("H\xF6h"), 12, 0},
          {Key(TYPE_TAB), 13, 0},
          {Key(TYPE_TAB), 702, 0},
          {Key(TYPE_TAB), 24, 0},
          {Chars("H\xF6h"), 24, 0}}},
        {151, "a new style on the element type's own column: four Tabs from the type reach the kind, the Voronoi "
              "areas by \"Vor\"",
         0,
         {{Chars("AUTOTEST-Knotenbereiche"), 10, 0},
          {Key(TYPE_TAB), 11, 0},
          {Chars("Kno"), 11, 0},
          {Key(TYPE_TAB), 12, 0},
          {Key(TYPE_TAB), 13, 0},
          {Key(TYPE_TAB), 702, 0},
          {Key(TYPE_TAB), 24, 0},
          {Chars("Vor"), 24, 0}}},
        {503, "node, given its inflow: Up chooses the given pressure", 11, {{Key(TYPE_UP), 10, 10}}},
        {519, "transformer: its type first", 0, {{Chars("T110/20"), 1006, 0}}},
        {507, "tank: Tab to the area, Tab to the maximum level, Tab to the start level", 0,
         {{Key(TYPE_TAB), 10, 0},
          {Chars("50.00"), 10, 0},
          {Key(TYPE_TAB), 8, 0},
          {Chars("5.00"), 8, 0},
          {Key(TYPE_TAB), 11, 0},
          {Chars("1.00"), 11, 0}}},
        {514, "consumer of a water network: its consumption first, Tab to the load profile", 0,
         {{Chars("50.00"), 21, 0}, {Key(TYPE_TAB), 1011, 0}},
         {15, 16}},
        {514, "consumer of a heating network: its power, Tab past the kind, the load profile, the return temperature",
         0,
         {{Chars("1000.00"), 21, 0},
          {Key(TYPE_TAB), 15, 0},
          {Key(TYPE_TAB), 1011, 0},
          {Chars("tar"), 1011, 0},
          {Key(TYPE_TAB), 22, 0},
          {Chars("50"), 22, 0}}},
        {514, "consumer of a heating network: its quantity, Up chooses the kind, the load profile, the return "
              "temperature",
         0,
         {{Chars("20.00"), 21, 0},
          {Key(TYPE_TAB), 15, 0},
          {Key(TYPE_UP), 16, 16},
          {Key(TYPE_TAB), 1011, 0},
          {Chars("gew"), 1011, 0},
          {Key(TYPE_TAB), 22, 0},
          {Chars("60"), 22, 0}}},
        // With every control enabled; the generator's own enabling rules
        // along the same keys are played in the elements tests.
        {517, "heat generator keeping the pressure: name, temperature, both switches, the set pressures", 0,
         {{Chars("EINSP 1"), 101, 0},
          {Key(TYPE_TAB), 108, 0},
          {Chars("160"), 108, 0},
          {Key(TYPE_TAB), 102, 0},
          {Key(TYPE_SPACE), 102, 102},
          {Key(TYPE_TAB), 103, 0},
          {Key(TYPE_SPACE), 103, 103},
          {Key(TYPE_TAB), 117, 0},
          {Key(TYPE_TAB), 104, 0},
          {Chars("5"), 104, 0},
          {Key(TYPE_TAB), 105, 0},
          {Chars("3"), 105, 0}}},
        {216, "control rule: Down chooses a condition, Tab to it, Tab to the target field, Tab to the fixed value", 0,
         {{Key(TYPE_DOWN), 6102, 6102},
          {Key(TYPE_TAB), 105, 0},
          {Chars("K1008.\"Ber.Druck\" < 2.49"), 105, 0},
          {Key(TYPE_TAB), 103, 0},
          {Chars("Verb"), 103, 0},
          {Key(TYPE_TAB), 104, 0},
          {Chars("100"), 104, 0}}},
        {204, "time event: the time, Tab to the target's field, Tab to the value", 0,
         {{Chars("10:00"), 102, 0}, {Key(TYPE_TAB), 103, 0}, {Chars("Auf"), 103, 0}, {Key(TYPE_TAB), 104, 0},
          {Chars("J"), 104, 0}}},
        {510, "label dropped on an object: its text, Tab to the linked field", 0,
         {{Chars("Einspeisedruck %4: %1%2"), 10, 0}, {Key(TYPE_TAB), 40, 0}}},
        {513, "catalogue entry of a pump: Down in the type list, Tab to switched on, Space sets it", 0,
         {{Key(TYPE_DOWN), 1011, 0},
          {Key(TYPE_DOWN), 1011, 0},
          {Key(TYPE_DOWN), 1011, 0},
          {Key(TYPE_TAB), 1012, 0},
          {Key(TYPE_SPACE), 1012, 1012}}},
        {106, "print layout: Alt+D legend fields, Alt+T title block, Alt+L logos", 0,
         {{Alt('D'), 1129, 200}, {Alt('T'), 1129, 130}, {Alt('L'), 1129, 146}}},
    };
}

class ScenarioDialogKeys : public AutoTestFixture {
protected:
    // The German library in use, the program's hook playing the queue
    // into each modal dialog that waits, and a running test status.
    void PlayIntoModalDialogs(res::Bundle& bundle);

    void TearDown() override
    {
        gResourceLib = nullptr;
        AutoTestFixture::TearDown();
    }

    // Plays one event as an idle notification of the dialog does and lets
    // the dialog handle what it typed.
    void Play(WINDOW dlg, const CDlgEvent& event)
    {
        mStatus->EventList->Add(event);
        EventTypistIdle(dlg);
        xvt_app_process_pending_events();
    }

    void Walk(const char* stem, const DialogKeys& d)
    {
        SCOPED_TRACE(std::string(stem) + " dialog " + std::to_string(d.No) + ": " + d.What);
        const WINDOW dlg = CreateResDlg(d.No, WD_MODELESS, EM_ALL, &Record, 0);
        ASSERT_NE(dlg, NULL_WIN);
        for (const int id : d.Hidden)
            xvt_vobj_set_visible(xvt_win_get_ctl(dlg, id), false);
        kit::FocusDlgControl(d.Start != 0 ? xvt_win_get_ctl(dlg, d.Start) : kit::FirstDlgFocus(dlg));
        ASSERT_NE(xvt_scr_get_focus_vobj(), NULL_WIN) << "the start control takes the focus";
        for (size_t i = 0; i < d.Steps.size(); ++i) {
            const KeyStep& step = d.Steps[i];
            sHeard.clear();
            Play(dlg, step.Event);
            const WINDOW focus = xvt_scr_get_focus_vobj();
            EXPECT_EQ(kit::ControlIdOf(focus), step.Focus) << "after step " << i + 1;
            if (step.Pressed != 0) {
                bool pressed = false;
                for (const Heard& h : Events("control"))
                    pressed = pressed || (h.Win == dlg && h.Key == step.Pressed);
                EXPECT_TRUE(pressed) << "step " << i + 1 << " presses " << step.Pressed;
            }
            if (step.Event.Typ == TYPE_CHARS && xvt_vobj_get_type(focus) == WC_EDIT) {
                char text[256] = {};
                EXPECT_EQ(std::string(xvt_vobj_get_title(focus, text, sizeof text)), step.Event.Text)
                    << "step " << i + 1 << " lands in " << step.Focus;
            }
        }
        xvt_vobj_destroy(dlg);
    }
};

TEST_F(ScenarioDialogKeys, EachDialogTakesItsKeysAsTheScenariosQueueThem)
{
    StartStatus();
    for (const char* stem : {"ZLXRESDE", "ZLXRESUS"}) {
        res::Bundle bundle;
        std::string error;
        ASSERT_EQ(res::kLoadOk, bundle.Load(res::BundleRoot() / stem, error)) << error;
        gResourceLib = &bundle;
        for (const DialogKeys& d : ScenarioDialogTable())
            Walk(stem, d);
        gResourceLib = nullptr;
    }
}

// The input palette of the pipe input in a new heating network, with the
// layer and the valve type disabled as the palette disables them there:
// raised, it has the focus on its first control; two Tabs reach the pipe
// type, six more the supply-line switch, which numeric-pad plus sets (the
// heating scenario's keys).
TEST_F(ScenarioDialogKeys, ThePalettesKeysReachThePipeTypeAndTheSupplySwitch)
{
    res::Bundle bundle;
    std::string error;
    ASSERT_EQ(res::kLoadOk, bundle.Load(res::BundleRoot() / "ZLXRESDE", error)) << error;
    gResourceLib = &bundle;
    StartStatus();
    const WINDOW dlg = CreateResDlg(INPUTPALETTE_RES, WD_MODELESS, EM_ALL, &Record, 0);
    ASSERT_NE(dlg, NULL_WIN);
    for (const int id : {1290, 1291})
        xvt_vobj_set_enabled(xvt_win_get_ctl(dlg, id), false);
    InputPaletteWin = dlg;
    RaiseInputPalette();
    InputPaletteWin = NULL_WIN;
    EXPECT_EQ(kit::ControlIdOf(xvt_scr_get_focus_vobj()), 1040) << "raised, the first control has the focus";
    const std::vector<std::pair<CDlgEvent, int>> steps = {
        {Key(TYPE_TAB), 1041}, {Key(TYPE_TAB), 1267}, {Key(TYPE_TAB), 1042}, {Key(TYPE_TAB), 1068},
        {Key(TYPE_TAB), 1289}, {Key(TYPE_TAB), 1491}, {Key(TYPE_TAB), 1663}, {Key(TYPE_TAB), 6000}};
    for (size_t i = 0; i < steps.size(); ++i) {
        Play(dlg, steps[i].first);
        EXPECT_EQ(kit::ControlIdOf(xvt_scr_get_focus_vobj()), steps[i].second) << "after Tab " << i + 1;
    }
    sHeard.clear();
    Play(dlg, Key(TYPE_NUM_PLUS));
    bool pressed = false;
    for (const Heard& h : Events("control"))
        pressed = pressed || (h.Win == dlg && h.Key == 6000);
    EXPECT_TRUE(pressed) << "numeric-pad plus sets the supply-line switch";
    xvt_vobj_destroy(dlg);
}

// Lists share the list template and hide the buttons they do not use: a
// hidden or disabled button's letter presses nothing, so the object
// definitions' report button (21, retitled) takes Alt+R although the
// hidden definitions report (24) carries R as well.
TEST_F(ScenarioDialogKeys, HiddenAndDisabledControlsLettersPressNothing)
{
    res::Bundle bundle;
    std::string error;
    ASSERT_EQ(res::kLoadOk, bundle.Load(res::BundleRoot() / "ZLXRESDE", error)) << error;
    gResourceLib = &bundle;
    StartStatus();
    const WINDOW dlg = CreateResDlg(401, WD_MODELESS, EM_ALL, &Record, 0);
    ASSERT_NE(dlg, NULL_WIN);
    kit::FocusDlgControl(xvt_win_get_ctl(dlg, 10));
    xvt_vobj_set_title(xvt_win_get_ctl(dlg, 21), GetStr1(2669));
    xvt_vobj_set_visible(xvt_win_get_ctl(dlg, 24), false);
    xvt_vobj_set_enabled(xvt_win_get_ctl(dlg, 20), false);
    const auto pressedBy = [&](char letter) {
        sHeard.clear();
        Play(dlg, Alt(letter));
        std::vector<int> ids;
        for (const Heard& h : Events("control"))
            if (h.Win == dlg)
                ids.push_back(h.Key);
        return ids;
    };
    EXPECT_EQ(pressedBy('R'), std::vector<int>{21});
    EXPECT_TRUE(pressedBy('I').empty());
    xvt_vobj_set_enabled(xvt_win_get_ctl(dlg, 20), true);
    EXPECT_EQ(pressedBy('I'), std::vector<int>{20});
    xvt_vobj_destroy(dlg);
}

void ScenarioDialogKeys::PlayIntoModalDialogs(res::Bundle& bundle)
{
    std::string error;
    ASSERT_EQ(res::kLoadOk, bundle.Load(res::BundleRoot() / "ZLXRESDE", error)) << error;
    gResourceLib = &bundle;
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(&TypistIdleHook));
    (void)StartStatus();
}

std::vector<std::string> sFieldsAtOk;

// Keeps the offsets the OK command finds in the fields, and closes.
long KeepOffsetsAtOk(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CONTROL && ev->v.ctl.id == 1) {
        for (const int id : {1396, 1397}) {
            char text[64] = {};
            sFieldsAtOk.emplace_back(xvt_vobj_get_title(xvt_win_get_ctl(win, id), text, sizeof text));
        }
        xvt_vobj_destroy(win);
    }
    return 0;
}

// The whole path of a run: the modal dialog waits, the hook plays the
// queue into it, the keys move through its fields and OK closes it with
// the typed texts in the fields the scenario means.
TEST_F(ScenarioDialogKeys, AModalDialogTakesTheQueuedTextsIntoItsFields)
{
    res::Bundle bundle;
    ASSERT_NO_FATAL_FAILURE(PlayIntoModalDialogs(bundle));
    CTestStatus& status = *gAutoTest;
    sFieldsAtOk.clear();
    status.EventList->Add(CDlgEvent(TYPE_CHARS, "50"));
    status.EventList->Add(CDlgEvent(TYPE_TAB, 0));
    status.EventList->Add(CDlgEvent(TYPE_CHARS_AND_RETURN, " "));
    const WINDOW dlg = CreateResDlg(171, WD_MODAL, EM_ALL, &KeepOffsetsAtOk, 0);
    ASSERT_NE(dlg, NULL_WIN);
    kit::RunModalDialog(dlg);
    EXPECT_FALSE(xvt_vobj_is_valid(dlg)) << "the OK command closed it";
    EXPECT_EQ(sFieldsAtOk, (std::vector<std::string>{"50", " "}));
    EXPECT_TRUE(status.EventList->IsEmpty());
}

// The question whether an import goes into the open network: the Alt
// letter of its "Ja" button, given as the Windows "&J" of the text, presses
// that button when the question waits (the re-import of an exchange text
// queues Alt+J for it).
TEST_F(ScenarioDialogKeys, AQuestionsAltLetterPressesItsButton)
{
    res::Bundle bundle;
    ASSERT_NO_FATAL_FAILURE(PlayIntoModalDialogs(bundle));
    CTestStatus& status = *gAutoTest;
    gBatchMode = 0; // a user's run: the question is shown
    char no[64];
    char yes[64];
    LoadResString(221, no, sizeof no);
    LoadResString(220, yes, sizeof yes);
    ASSERT_EQ(std::string(yes), "&Ja");
    status.EventList->Add(CDlgEvent(TYPE_ALT_CHAR, 'J'));
    EXPECT_EQ(Ask4Dlog(no, yes, nullptr, nullptr, "%s", "Soll in das ge\xF6" "ffnete Netz importiert werden?"), 1);
    EXPECT_TRUE(status.EventList->IsEmpty());
}


// The replace run record by record asks at each record: replace, stop,
// skip or all. Alt+A, which the gas network's replace queues behind its
// OK, answers all in both libraries; the stop button beside it carries
// another letter.
TEST_F(ScenarioDialogKeys, TheReplaceQuestionsAltAAnswersAll)
{
    res::Bundle german;
    ASSERT_NO_FATAL_FAILURE(PlayIntoModalDialogs(german));
    CTestStatus& status = *gAutoTest;
    gBatchMode = 0; // a user's run: the question is shown
    for (const char* stem : {"ZLXRESDE", "ZLXRESUS"}) {
        SCOPED_TRACE(stem);
        res::Bundle bundle;
        std::string error;
        ASSERT_EQ(res::kLoadOk, bundle.Load(res::BundleRoot() / stem, error)) << error;
        gResourceLib = &bundle;
        char labels[4][64];
        const int texts[4] = {783, 214, 784, 222};
        for (int i = 0; i < 4; ++i)
            LoadResString(texts[i], labels[i], sizeof labels[i]);
        status.EventList->Add(CDlgEvent(TYPE_ALT_CHAR, 'A'));
        EXPECT_EQ(Ask4Dlog(labels[0], labels[1], labels[2], labels[3], "Im Datensatz %d ersetzen?", 1), 3);
        EXPECT_TRUE(status.EventList->IsEmpty());
    }
}

// The second and third pastes of the copy-and-paste scenario bring a
// regulator whose name is taken: the program asks for a new one with its
// name proposed. Return takes the proposal (a duplicate, so the question
// comes again), then the typed name replaces the proposal.
TEST_F(ScenarioDialogKeys, ThePastesNameAnswersReplaceTheProposedName)
{
    res::Bundle bundle;
    ASSERT_NO_FATAL_FAILURE(PlayIntoModalDialogs(bundle));
    CTestStatus& status = *gAutoTest;
    status.EventList->Add(CDlgEvent(TYPE_RETURN, 0));
    status.EventList->Add(CDlgEvent(TYPE_CHARS_AND_RETURN, "REG2"));
    constexpr int kTxtAskRegName = 2271;
    char name[13] = "REG 1";
    (void)GetStringDlog(kTxtAskRegName, name, 12, 1, "%s", "");
    EXPECT_EQ(gStrDlogCancelled, 0);
    EXPECT_EQ(std::string(name), "REG 1");
    (void)GetStringDlog(kTxtAskRegName, name, 12, 1, "%s", "");
    EXPECT_EQ(gStrDlogCancelled, 0);
    EXPECT_EQ(std::string(name), "REG2");
    EXPECT_TRUE(status.EventList->IsEmpty());
}
} // namespace
