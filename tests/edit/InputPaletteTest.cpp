// The input palette beside the graphic window, headless, over networks
// whose node and pipe tables keep a LAYER column (the input modes of such
// types work with the palette): it opens with the input mode at the top
// right of the working area or at its saved place, enables the controls
// the mode uses, takes typed values into the new-object preferences, shows
// the next node name after a node took it, follows its width, and keeps the
// switch-state letter's case in electrical networks.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/dialogs/InputPalette.h"
#include "SOURCE/dialogs/InputPalettePlace.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/ChildWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinLimits.h"
#include "SOURCE/views/WinTypes.h"
#include "SOURCE/views/WindowMenu.h"
#include "tests/support/DbfOnDisk.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/WinState.h"

#include <memory>
#include <string>

namespace {

// The overview map's column, as far as the palette looks at it.
class CColumnWin : public CKyxChildWin {
public:
    int WinType() const override { return MAPWIN; }
};

class InputPaletteTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mPrefs = gNewObjPrefs;
        mModeless = gOptn.EingaModelessDlg;
        gOptn.EingaModelessDlg = 1;
        gNewObjPrefs.PalettWinRect = KitRct{};
        gNewObjPrefs.AutoKNam = 1;
        std::snprintf(gNewObjPrefs.KNam, sizeof gNewObjPrefs.KNam, "N1");
        ClearUndo();
    }
    void TearDown() override
    {
        CloseInputPalette();
        gSubWinMgr.DeleteAll();
        ClearUndo();
        DeleteOpModes();
        gApplWin.GrafWin = NULL_WIN;
        gOptn.EingaModelessDlg = mModeless;
        gNewObjPrefs = mPrefs;
        DrawWindowFixture::TearDown();
    }

    // A network of the medium with LAYER columns in its node and pipe
    // tables, the task window and a graphic window, and the modes.
    void Open(char medium)
    {
        const std::string nodeFields = std::string(kNodeFields) + "; LAYER N(6,0)";
        OpenNet(medium, {Layered(NodeRow("K1", 100, 100)), Layered(NodeRow("K2", 300, 100))}, {},
                {{"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); TYP C(10); LAYER N(6,0)", {"('K1', 'K2', '', 0)"}}},
                nodeFields.c_str());
        if (HasFatalFailure())
            return;
        SetView();
        Window();
        gApplWin.GrafWin = gDrawWin;
        gApplWin.GSSyMax = mH;
        ASSERT_EQ(0, CreateOpModes());
    }
    static std::string Layered(std::string row) { return row.insert(row.size() - 1, ", 0"); }

    static WINDOW Ctl(int id) { return xvt_win_get_ctl(InputPaletteWin, id); }
    static bool Enabled(int id) { return xvt_vobj_is_enabled(Ctl(id)); }
    static std::string Text(int id)
    {
        char text[256] = {};
        xvt_vobj_get_title(Ctl(id), text, sizeof text);
        return text;
    }
    static void Send(int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(InputPaletteWin, &ev);
    }
    static RCT Client()
    {
        RCT r{};
        xvt_vobj_get_client_rect(InputPaletteWin, &r);
        return r;
    }
    // The palette's client rectangle in the task window's client
    // coordinates.
    static RCT Place()
    {
        const RCT c = Client();
        PNT p[2] = {{c.top, c.left}, {c.bottom, c.right}};
        xvt_vobj_translate_points(InputPaletteWin, WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)), p, 2);
        return RCT{p[0].v, p[0].h, p[1].v, p[1].h};
    }
    static int Right(int id)
    {
        RCT r{};
        xvt_vobj_get_outer_rect(Ctl(id), &r);
        return r.right;
    }
    static RCT Area()
    {
        RCT r{};
        GetMaxChildWinRect(&r, 0);
        return r;
    }
    static int Frame() { return int(xvt_vobj_get_attr(NULL_WIN, ATTR_FRAME_WIDTH)); }
    // Moves the palette to client rectangle r in the task window.
    static void Move(RCT r) { xvt_vobj_move(InputPaletteWin, &r); }

    NewObjPrefs mPrefs;
    int32_t mModeless = 1;
};

TEST_F(InputPaletteTest, PipeModeOpensOnePaletteAtTheTopRightOfTheWorkArea)
{
    Open('W');
    ASSERT_FALSE(HasFatalFailure());
    SetOpMode(LEIMNGR);
    ASSERT_NE(NULL_WIN, InputPaletteWin);
    EXPECT_EQ(WD_MODELESS, xvt_vobj_get_type(InputPaletteWin));
    EXPECT_NE(NULL_WIN, Ctl(1042)) << "dialog 410 outside electrical networks";
    EXPECT_EQ(NULL_WIN, Ctl(1542));
    EXPECT_EQ(1, IsInputPaletteOpen(0));
    const RCT area = Area();
    const RCT at = Place();
    EXPECT_EQ(area.top, at.top);
    EXPECT_EQ(area.right - Frame(), at.right);

    const WINDOW first = InputPaletteWin;
    OpenInputPalette();
    EXPECT_EQ(first, InputPaletteWin) << "a second opening leaves the one palette";
    EXPECT_TRUE(xvt_vobj_is_valid(first));

    // The option off: the mode opens none.
    SetOpMode(d_None);
    EXPECT_EQ(NULL_WIN, InputPaletteWin) << "leaving the input mode closes the palette";
    gOptn.EingaModelessDlg = 0;
    SetOpMode(LEIMNGR);
    EXPECT_EQ(NULL_WIN, InputPaletteWin);
    EXPECT_EQ(0, IsPaletteCmdDisabled(20292)) << "the mode works with the palette";
    ToggleInputPalette();
    EXPECT_NE(NULL_WIN, InputPaletteWin);
    ToggleInputPalette();
    EXPECT_EQ(NULL_WIN, InputPaletteWin);
    SetOpMode(d_None);
    EXPECT_EQ(1, IsPaletteCmdDisabled(20292)) << "the standard mode has no palette";
}

// Which controls each mode uses.
TEST_F(InputPaletteTest, TheModeEnablesTheControlsItUses)
{
    Open('W');
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        int mode;
        bool pipeCtls; // width, material, roughness, strand number, pipe type
        bool autoName; // 1040
        bool name;     // 1041
        bool layer;    // 1290
    };
    const Case cases[] = {
        {LEIMNGR, true, false, false, false},
        {KNOMNGR, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        SetOpMode(c.mode);
        ASSERT_NE(NULL_WIN, InputPaletteWin);
        for (const int id : {1042, 2042, 1068, 1289, 1491, 3491, 1267, 3001})
            EXPECT_EQ(c.pipeCtls, Enabled(id)) << id;
        EXPECT_EQ(c.autoName, Enabled(1040));
        EXPECT_EQ(c.name, Enabled(1041));
        EXPECT_EQ(c.name, Enabled(2041));
        EXPECT_EQ(c.layer, Enabled(1290)) << "the network has no project list";
        EXPECT_FALSE(Enabled(1291)) << "valve types only in the valve mode";
        EXPECT_FALSE(Enabled(6000)) << "supply-line elements only in thermal networks";
    }
}

TEST_F(InputPaletteTest, AutomaticNamesOffDisableTheNameUntilTheBoxIsTicked)
{
    Open('W');
    ASSERT_FALSE(HasFatalFailure());
    gNewObjPrefs.AutoKNam = 0;
    SetOpMode(KNOMNGR);
    ASSERT_NE(NULL_WIN, InputPaletteWin);
    EXPECT_FALSE(xvt_ctl_is_checked(Ctl(1040)));
    EXPECT_FALSE(Enabled(1041));
    Send(1040);
    EXPECT_TRUE(xvt_ctl_is_checked(Ctl(1040)));
    EXPECT_EQ(1, gNewObjPrefs.AutoKNam);
    EXPECT_TRUE(Enabled(1041));
    Send(1040);
    EXPECT_EQ(0, gNewObjPrefs.AutoKNam);
    EXPECT_FALSE(Enabled(1041));
}

// A typed name is the name of the next node; the template then moves on to
// the following free name, which the palette shows after the gesture, and
// the buttons give the focus back or end the input.
TEST_F(InputPaletteTest, TheNodeTakesTheTypedNameAndThePaletteShowsTheNext)
{
    Open('W');
    ASSERT_FALSE(HasFatalFailure());
    SetOpMode(KNOMNGR);
    ASSERT_NE(NULL_WIN, InputPaletteWin);
    EXPECT_EQ("N1", Text(1041));
    xvt_vobj_set_title(Ctl(1041), "K2000");
    xvt_vobj_set_title(Ctl(1042), "150");
    Send(1041);
    EXPECT_STREQ("K2000", gNewObjPrefs.KNam);
    EXPECT_STREQ("150", gNewObjPrefs.StrWidth) << "every bound field is read";

    CKyxObjArr* nodes = mNetz->Obj(KNOMNGR);
    const int32_t before = nodes->Count();
    // A click at the given share of the window's width enters a node; the
    // KNAM, the node table's first field, of its record on disk.
    const auto enter = [&](int32_t h) {
        for (const EVENT_TYPE type : {E_MOUSE_DOWN, E_MOUSE_UP}) {
            EVENT ev = MakeEvent(type);
            ev.v.mouse.where = PNT{int32_t(mH / 2), h};
            kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, type == E_MOUSE_DOWN);
            gModes.CurMode->MouseHandler(NULL_WIN, &ev);
        }
        const zlxtest::DbfOnDisk disk = zlxtest::DbfOnDisk::Read(mDir / "KTEST.DBF");
        const std::string knam = disk.records.empty() ? std::string() : disk.records.back().substr(1, 20);
        return knam.substr(0, knam.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ("K2000", enter(int32_t(mW / 3))) << "the typed name is the node's";
    ASSERT_EQ(before + 1, nodes->Count());
    EXPECT_STREQ("K2001", gNewObjPrefs.KNam) << "the template moved on to the following name";
    EXPECT_EQ("K2001", Text(1041)) << "the gesture's end showed the following name";

    // A typed name that nodes K1 and K2 already have gives the next free one.
    xvt_vobj_set_title(Ctl(1041), "K1");
    Send(1041);
    EXPECT_EQ("K3", enter(int32_t(mW * 2 / 3)));
    ASSERT_EQ(before + 2, nodes->Count());
    EXPECT_EQ("K4", Text(1041));

    Send(1);
    EXPECT_EQ(KNOMNGR, gModes.CurOpMode) << "button 1 only hands the focus back";
    EXPECT_NE(NULL_WIN, InputPaletteWin);
    Send(2);
    EXPECT_EQ(d_None, gModes.CurOpMode) << "button 2 ends the input";
    EXPECT_EQ(NULL_WIN, InputPaletteWin);
}

// Saved places: used only well inside the working area.
TEST_F(InputPaletteTest, ASavedPlaceIsUsedOnlyWellInsideTheWorkArea)
{
    const RCT area{30, 0, 700, 1000};
    struct Case {
        KitRct saved;
        bool used;
    };
    const Case cases[] = {
        {{100, 200, 400, 400}, true},
        {{100, 0, 400, 400}, false},     // left not positive
        {{0, 200, 400, 400}, false},     // top not positive
        {{100, 960, 400, 1000}, false},  // left within 40 of the right
        {{100, 959, 400, 1000}, true},   // left 41 from the right, right on it
        {{660, 200, 900, 400}, false},   // top within 40 of the bottom
        {{659, 200, 900, 400}, true},
        {{100, 200, 400, 1001}, false},  // right beyond the area
        {{100, 200, 400, 0}, false},     // no place
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.used, IsValidPalettePlace(c.saved, area))
            << c.saved.top << " " << c.saved.left << " " << c.saved.right;
}

TEST_F(InputPaletteTest, ThePaletteOpensWhereItWasClosedUnlessThatLiesOutside)
{
    Open('W');
    ASSERT_FALSE(HasFatalFailure());
    SetOpMode(LEIMNGR);
    ASSERT_NE(NULL_WIN, InputPaletteWin);
    const RCT first = Place();
    const int width = first.right - first.left;
    const RCT area = Area();
    Move(RCT{area.top + 60, area.left + 80, area.top + 60 + (first.bottom - first.top), area.left + 80 + width});
    ReopenInputPalette(0);
    ASSERT_NE(NULL_WIN, InputPaletteWin);
    RCT at = Place();
    EXPECT_EQ(area.top + 60, at.top);
    EXPECT_EQ(area.left + 80, at.left);
    EXPECT_EQ(width, at.right - at.left);

    ReopenInputPalette(1);
    at = Place();
    EXPECT_EQ(area.top, at.top) << "a forgotten place gives the top right";
    EXPECT_EQ(area.right - Frame(), at.right);

    CloseInputPalette();
    gNewObjPrefs.PalettWinRect = KitRct{area.top + 60, area.right - 30, area.top + 300, area.right};
    OpenInputPalette();
    at = Place();
    EXPECT_EQ(area.top, at.top) << "a place within 40 pixels of the right is ignored";
    EXPECT_EQ(area.right - Frame(), at.right);
}

// Resetting the window layout puts the palette back to the top right of
// the working area, forgetting where it was, and closes the status window,
// also the persistent one.
TEST_F(InputPaletteTest, ResetWindowLayoutReopensThePaletteAndClosesTheStatusWindow)
{
    Open('W');
    ASSERT_FALSE(HasFatalFailure());
    SetOpMode(LEIMNGR);
    ASSERT_NE(NULL_WIN, InputPaletteWin);
    const RCT first = Place();
    const RCT area = Area();
    Move(RCT{area.top + 60, area.left + 80, area.top + 60 + (first.bottom - first.top),
             area.left + 80 + (first.right - first.left)});
    ASSERT_EQ(0, StatusWinOpen(-1, 0, 2, 0, "%s", "persistent"));
    ASSERT_NE(nullptr, gStatusWindow);

    ResetWindowLayout();
    ASSERT_NE(NULL_WIN, InputPaletteWin);
    const RCT at = Place();
    EXPECT_EQ(area.top, at.top);
    EXPECT_EQ(area.right - Frame(), at.right);
    EXPECT_EQ(nullptr, gStatusWindow);
}

// With the overview map open the palette takes its column's width, and the
// width-following controls move with it; later size events move them by
// the change of width only.
TEST_F(InputPaletteTest, TheWidthFollowingControlsFollowThePalette)
{
    Open('W');
    ASSERT_FALSE(HasFatalFailure());
    SetOpMode(LEIMNGR);
    ASSERT_NE(NULL_WIN, InputPaletteWin);
    const int width = Client().right;
    const int margin = Right(1041) - Right(1042); // 1041 keeps its place
    CloseInputPalette();
    gNewObjPrefs.PalettWinRect = KitRct{}; // no saved place

    CKyxChildWin* map = gSubWinMgr.AddSub(std::make_unique<CColumnWin>(), 1);
    ASSERT_NE(nullptr, map);
    const RCT column{40, 600, 300, 600 + width + 50};
    map->mWin = xvt_win_create(W_PLAIN, &column, "Map", 0, NULL_WIN, 0, EM_ALL,
                               [](WINDOW, EVENT*) -> long { return 0; }, 0);
    ASSERT_NE(NULL_WIN, map->mWin);
    RCT outer{};
    xvt_vobj_get_outer_rect(map->mWin, &outer);
    const int columnWidth = outer.right - outer.left;
    ASSERT_EQ(map, gSubWinMgr.GetSub(MAPWIN)) << gSubWinMgr.WinCount();
    OpenInputPalette();
    ASSERT_NE(NULL_WIN, InputPaletteWin);
    const int wide = Client().right;
    EXPECT_EQ(columnWidth - 2 * Frame(), wide);
    for (const int id : {1042, 1068, 1289})
        EXPECT_EQ(Right(1041) - margin + (wide - width), Right(id)) << id;

    const RCT at = Place();
    const int before = Right(1068);
    Move(RCT{at.top, at.left, at.bottom, at.right + 30});
    EXPECT_EQ(before + 30, Right(1068)) << "30 pixels wider";
    Move(RCT{at.top + 10, at.left + 10, at.bottom + 10, at.right + 40});
    EXPECT_EQ(before + 30, Right(1068)) << "moved, same width";
    EXPECT_EQ(Right(1041) - margin + (wide - width), Right(1042) - 30);
}

TEST_F(InputPaletteTest, ElectricalNetworksKeepTheCaseOfTheSwitchLetter)
{
    Open('E');
    ASSERT_FALSE(HasFatalFailure());
    std::snprintf(gNewObjPrefs.StrEltSwitch, sizeof gNewObjPrefs.StrEltSwitch, "n");
    SetOpMode(LEIMNGR);
    ASSERT_NE(NULL_WIN, InputPaletteWin);
    EXPECT_NE(NULL_WIN, Ctl(1542)) << "dialog 411";
    EXPECT_EQ(NULL_WIN, Ctl(1042));
    const WINDOW list = Ctl(1291);
    ASSERT_EQ(4, xvt_list_count_all(list));
    EXPECT_EQ(3, xvt_list_get_sel_index(list)) << "the lower-case open letter";
    EXPECT_TRUE(Enabled(1291));
    EXPECT_TRUE(Enabled(1542));
    struct Case {
        int line;
        const char* letter;
    };
    for (const Case c : {Case{1, "j"}, Case{0, "J"}, Case{2, "N"}, Case{3, "n"}}) {
        xvt_list_set_sel(list, c.line, true);
        Send(1291);
        EXPECT_STREQ(c.letter, gNewObjPrefs.StrEltSwitch) << c.line;
    }
    xvt_vobj_set_title(Ctl(1542), "0.4");
    Send(1542);
    EXPECT_STREQ("0.4", gNewObjPrefs.StrEltUN);
}

} // namespace
