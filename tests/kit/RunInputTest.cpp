// The run input of unattended runs: menu items chosen by their titles,
// mouse lines delivered to the main drawing window, each line reported on
// standard output with the reason when it could not be done; and the held
// buttons answered by the pointing device where a backend has one.
#include "platform/kit/Menu.h"
#include "platform/kit/RunInput.h"
#include "platform/kit/WinState.h"
#include "tests/kit/KitFixture.h"
#include "tests/support/ScratchDir.h"
#include "platform/kit/Draw.h"
#include "platform/kit/FileDialogs.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<int> gCommands;
std::vector<EVENT> gMouse;

std::vector<int> gControls;

long TaskRecorder(WINDOW, EVENT* ep)
{
    if (ep->type == E_COMMAND)
        gCommands.push_back(ep->v.cmd.tag);
    if (ep->type == E_CONTROL)
        gControls.push_back(ep->v.ctl.id);
    return 0;
}

long DrawRecorder(WINDOW, EVENT* ep)
{
    if (ep->type == E_MOUSE_DOWN || ep->type == E_MOUSE_UP || ep->type == E_MOUSE_MOVE)
        gMouse.push_back(*ep);
    return 0;
}

// A bar with popup "~Eingabe" (an enabled item "Knoten", a disabled item
// "Bögen" and a cascade "Armaturen" holding "Pumpe").
MENU_ITEM* MakeBar()
{
    auto* bar = static_cast<MENU_ITEM*>(xvt_mem_zalloc(2 * sizeof(MENU_ITEM)));
    auto* input = static_cast<MENU_ITEM*>(xvt_mem_zalloc(4 * sizeof(MENU_ITEM)));
    auto* fittings = static_cast<MENU_ITEM*>(xvt_mem_zalloc(2 * sizeof(MENU_ITEM)));
    fittings[0] = {3005, xvt_mem_strdup("Pumpe"), 'P', MENU_FLAG_ENABLED, nullptr};
    input[0] = {3001, xvt_mem_strdup("Knoten"), 'K', MENU_FLAG_ENABLED, nullptr};
    input[1] = {3002, xvt_mem_strdup("B\xf6gen"), 'B', 0, nullptr};
    input[2] = {20277, xvt_mem_strdup("Armaturen"), 'A', MENU_FLAG_ENABLED, fittings};
    bar[0] = {600, xvt_mem_strdup("Eingabe"), 'E', MENU_FLAG_ENABLED, input};
    return bar;
}

class RunInput : public kittest::KitApp {
protected:
    void SetUp() override
    {
        gCommands.clear();
        gMouse.clear();
        gControls.clear();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskRecorder, &config));
        const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        const RCT rct{0, 0, 300, 400};
        mDraw = xvt_win_create(W_DOC, &rct, "Netz", 0, task, 0, EM_ALL, &DrawRecorder, 0);
        xvt_win_create(W_DOC, &rct, "Tabelle", 0, task, 0, EM_ALL, &TaskRecorder, 0);
        MENU_ITEM* bar = MakeBar();
        xvt_menu_set_tree(task, bar);
        xvt_res_free_menu_tree(bar);
    }
    WINDOW mDraw = NULL_WIN;
};

TEST_F(RunInput, LinesChooseMenuItemsAndReachTheDrawingWindow)
{
    EXPECT_EQ("", kit::PlayInputLine("menu eingabe/KNOTEN"));
    EXPECT_EQ("", kit::PlayInputLine("menu  Eingabe/Armaturen/Pumpe "));
    EXPECT_EQ("", kit::PlayInputLine("command 32041"));
    EXPECT_EQ((std::vector<int>{3001, 3005, 32041}), gCommands) << "each line's events run before it returns";
    EXPECT_EQ("", kit::PlayInputLine("click 30 40"));
    EXPECT_EQ("", kit::PlayInputLine("move 31 41"));
    ASSERT_EQ(3u, gMouse.size());
    EXPECT_EQ(E_MOUSE_DOWN, gMouse[0].type);
    EXPECT_EQ(E_MOUSE_UP, gMouse[1].type);
    EXPECT_EQ(E_MOUSE_MOVE, gMouse[2].type);
    EXPECT_EQ((PNT{40, 30}), gMouse[0].v.mouse.where) << "x counts to the right, y downwards";
    EXPECT_EQ(MOUSE_BUTTON_PRIMARY, gMouse[1].v.mouse.button);
    EXPECT_EQ((PNT{41, 31}), gMouse[2].v.mouse.where);
    EXPECT_FALSE(gMouse[0].v.mouse.shift);
    EXPECT_EQ("", kit::PlayInputLine("click 32 42 shift"));
    ASSERT_EQ(5u, gMouse.size());
    EXPECT_TRUE(gMouse[3].v.mouse.shift && gMouse[4].v.mouse.shift) << "Shift held for press and release";
}

TEST_F(RunInput, LinesThatCannotBeDoneSayWhyAndDoNothing)
{
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"menu Eingabe/B\xc3\xb6gen", "the menu item cannot be chosen now"},
        {"menu Eingabe/Armaturen", "the menu item cannot be chosen now"},
        {"menu Eingabe/Rohre", "no such menu item; the titles there: Knoten, B\xc3\xb6gen, Armaturen"},
        {"menu Eingabe/Knoten/Mehr", "no such menu item; the titles there: none"},
        {"menu Tabellen", "no such menu item; the titles there: Eingabe"},
        {"menu", "no menu titles"},
        {"click 30", "expected two pixel numbers"},
        {"press 30 4x", "expected two pixel numbers"},
        {"release 1 2 3", "expected two pixel numbers"},
        {"click 1 2 ctrl", "expected two pixel numbers"},
        {"command 0", "expected a command number"},
        {"command 40000", "expected a command number"},
        {"command undo", "expected a command number"},
        {"type Knoten", "unknown action"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.reason, kit::PlayInputLine(c.line)) << c.line;
    EXPECT_TRUE(gCommands.empty());
    EXPECT_TRUE(gMouse.empty());
}

TEST_F(RunInput, AStreamReportsEveryActionLineOnStandardOutput)
{
    std::istringstream in("# Knoten eingeben\n\nmenu Eingabe/Knoten\r\n  click 5 6\nhop\n");
    testing::internal::CaptureStdout();
    kit::PlayInputStream(in);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ("kit input: menu Eingabe/Knoten\nkit input:   click 5 6\nkit input: hop: unknown action\n", out);
    EXPECT_EQ(std::vector<int>{3001}, gCommands);
    EXPECT_EQ(2u, gMouse.size());
}

// Without a device the kit's noted state answers; a device that knows the
// button overrides it both ways.
TEST_F(RunInput, HeldButtonsComeFromTheDeviceWhereOneAnswers)
{
    kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, true);
    EXPECT_TRUE(kit::IsMouseButtonDown(MOUSE_BUTTON_PRIMARY));
    static int sDevice = -1;
    kit::detail::SetWinStateHooks({.ButtonState = [](short button) {
        return button == MOUSE_BUTTON_PRIMARY ? sDevice : -1;
    }});
    EXPECT_TRUE(kit::IsMouseButtonDown(MOUSE_BUTTON_PRIMARY)) << "the device does not know: the noted state";
    sDevice = 0;
    EXPECT_FALSE(kit::IsMouseButtonDown(MOUSE_BUTTON_PRIMARY)) << "released where no window saw it";
    kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false);
    sDevice = 1;
    EXPECT_TRUE(kit::IsMouseButtonDown(MOUSE_BUTTON_PRIMARY));
    EXPECT_FALSE(kit::IsMouseButtonDown(MOUSE_BUTTON_SECONDARY));
    kit::detail::SetWinStateHooks({});
    EXPECT_FALSE(kit::IsMouseButtonDown(MOUSE_BUTTON_PRIMARY));
}

TEST_F(RunInput, SaveKeepsThePictureOfTheWindowOfThatTitle)
{
    zlxtest::ScratchDir dir;
    const std::string file = (dir / "tabelle.png").string();
    xvt_dwin_clear(mDraw, 0x00FF00);
    EXPECT_EQ("", kit::PlayInputLine("save " + file + " Tabelle"));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ("no window of that title", kit::PlayInputLine("save " + file + " Legende"));
    std::filesystem::remove(file);
    EXPECT_EQ("", kit::PlayInputLine("save " + file + " Tab*"));
    EXPECT_TRUE(std::filesystem::exists(file)) << "a title that ends in '*' is the beginning of one";
    EXPECT_EQ("no window of that title", kit::PlayInputLine("save " + file + " Tabellen*"));
    EXPECT_EQ("no window of that title", kit::PlayInputLine("save " + file + " Tab"));
    EXPECT_EQ("expected a path and a title", kit::PlayInputLine("save " + file));
}

TEST_F(RunInput, ControlClicksAButtonOfTheWindowOfThatTitle)
{
    EXPECT_EQ("", kit::PlayInputLine("control 11 Tabelle"));
    EXPECT_EQ("", kit::PlayInputLine("control 13 Tab*"));
    EXPECT_EQ(gControls, (std::vector<int>{11, 13}));
    EXPECT_EQ("no window of that title", kit::PlayInputLine("control 11 Legende"));
    EXPECT_EQ("expected a control number and a title", kit::PlayInputLine("control x Tabelle"));
    EXPECT_EQ("expected a control number and a title", kit::PlayInputLine("control 11"));
    EXPECT_EQ(gControls.size(), 2u) << "a line that cannot be done sends nothing";
    // A top-level window is found after the task window's children.
    const WINDOW screen = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    const RCT rct{0, 0, 100, 100};
    xvt_win_create(W_DOC, &rct, "Diagramm", 0, screen, 0, EM_ALL, &TaskRecorder, 0);
    EXPECT_EQ("", kit::PlayInputLine("control 12 Diagramm"));
    EXPECT_EQ(gControls, (std::vector<int>{11, 13, 12}));
}

// A file line answers the next file dialog with its path, chosen; the
// dialog after it asks as usual (unattended: cancelled).
TEST_F(RunInput, FileAnswersTheNextFileDialog)
{
    kit::ClearFileDialogAnswers();
    EXPECT_EQ("", kit::PlayInputLine("file /tmp/run/Stra\xc3\x9f" "e 1.dxf "));
    FileSpec spec;
    EXPECT_EQ(FL_CHOSEN, xvt_dm_post_file_save(&spec, "Speichern"));
    EXPECT_STREQ("/tmp/run", spec.dirPath);
    EXPECT_STREQ("Stra\xdf" "e 1.dxf", spec.name) << "the UTF-8 line as the kit's Windows-1252 text";
    EXPECT_EQ(FL_CANCELLED, xvt_dm_post_file_save(&spec, "Speichern"));
    EXPECT_EQ("expected a path", kit::PlayInputLine("file"));
    EXPECT_EQ(FL_CANCELLED, xvt_dm_post_file_save(&spec, "Speichern")) << "nothing was queued";
}

} // namespace
