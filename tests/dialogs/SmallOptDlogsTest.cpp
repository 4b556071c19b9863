// The symbol-size, font, vector-font, line-type, pressure-bar and cadastre
// dialogs, each opened by number through its template of the language
// bundle and worked by events: the radio pair of the node sizes and the
// fields it enables, fonts chosen by a script and kept only by OK, the
// "*.VEC" list of any case and its 14-character copy, typed dash patterns
// shown in the samples and the one preview window but stored only by OK,
// the scale step enabled with the scale, and the dates rewritten or
// reported.
#include "tests/dialogs/DlogTestKit.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/charts/LineTypeDrawer.h"
#include "SOURCE/dialogs/FontDlogs.h"
#include "SOURCE/dialogs/LineTypeDlog.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/SizeOptDlogs.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/FontChooser.h"
#include "SOURCE/shell/KonfigBlocks.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/FontSerial.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace zlxtest;
using dlgtest::Checked;
using dlgtest::Enabled;
using dlgtest::Press;
using dlgtest::Registered;
namespace fs = std::filesystem;

void FocusOut(WINDOW win, int id)
{
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(id);
    ev.v.ctl.ci.v.edit.focus_change = 1;
    ev.v.ctl.ci.v.edit.active = 0;
    xvt_win_dispatch_event(win, &ev);
}

std::string Text(WINDOW win, int id)
{
    char text[256] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(win, id), text, sizeof text);
    return text;
}

void SetText(WINDOW win, int id, const char* text)
{
    xvt_vobj_set_title(xvt_win_get_ctl(win, id), text);
}

int BlackIn(WINDOW win, int y, int x0, int x1)
{
    int n = 0;
    for (int x = x0; x < x1; ++x)
        n += (kit::GetPixel(win, x, y) & 0xFFFFFF) == 0;
    return n;
}

std::string Face(const LOGFONTA& lf)
{
    return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
}

std::string KitFamily()
{
    char family[256] = {};
    (void)xvt_font_get_family(knf::ProgramKitFont(), family, sizeof family);
    return family;
}

class SmallOptDlogs : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
        mSavedGraf = gOptnGraf;
        mSavedSizes = gUserSizes;
        mSavedKata = gKataData;
        mSavedFach = gApplSetup.FachLogFont;
        mSavedLbl = gApplSetup.LblLogFont;
        mSavedApplDir = gApplSetup.APPLDir;
        mSavedCwd = fs::current_path();
        RegisterVarDlogs();
    }
    void TearDown() override
    {
        DeleteVarDlogs();
        SetFontChoiceScript({});
        gDlgData.StrBuff = nullptr;
        gModes.OptnPreview = 0;
        gOptnGraf = mSavedGraf;
        gUserSizes = mSavedSizes;
        gKataData = mSavedKata;
        gApplSetup.FachLogFont = mSavedFach;
        gApplSetup.LblLogFont = mSavedLbl;
        gApplSetup.APPLDir = mSavedApplDir;
        knf::ResetProgramKitFont();
        fs::current_path(mSavedCwd);
        kit::SetUnattended(true);
        xvt_app_destroy();
        TablesFixture::TearDown();
    }

    // Opens dialog no and runs script on it once it is open; the end code.
    static int RunWith(int no, const std::function<void(WINDOW)>& script)
    {
        CVarMapDlog* dlg = Registered(no);
        EXPECT_NE(dlg, nullptr) << no;
        if (!dlg)
            return -1;
        bool ran = false;
        kit::PostToGuiThread([dlg, &script, &ran] {
            if (dlg->Win() != NULL_WIN) {
                ran = true;
                script(dlg->Win());
            }
        });
        const int result = dlg->Run(0);
        EXPECT_TRUE(ran) << "dialog " << no << " was not open";
        return result;
    }

    decltype(gOptnGraf) mSavedGraf;
    decltype(gUserSizes) mSavedSizes;
    decltype(gKataData) mSavedKata;
    LOGFONTA mSavedFach;
    LOGFONTA mSavedLbl;
    fs::path mSavedApplDir;
    fs::path mSavedCwd;
};

TEST_F(SmallOptDlogs, RegisteredWithTheirNumbersHelpAndFlags)
{
    struct Entry {
        int no, help, redraw, refresh;
        std::vector<int> vars;
    };
    const Entry table[] = {
        {101, 0, 1, 1, {178, 179, 211, 380, 379}},
        {110, 0, 0, 1, {29, 30}},
        {108, 0, 0, 0, {}},
        {107, 10309, 1, 1, {16, 9, 157, 261, 339, 340, 341, 342, 343, 344, 345, 346, 519}},
        {125, 10308, 0, 1, {72, 74, 75}},
        {129, 10292, 0, 0, {297, 298, 337}},
    };
    for (const Entry& e : table) {
        CVarMapDlog* dlg = Registered(e.no);
        ASSERT_NE(dlg, nullptr) << e.no;
        EXPECT_EQ(dlg->HelpId(), e.help) << e.no;
        EXPECT_EQ(dlg->RedrawFlag(), e.redraw) << e.no;
        EXPECT_EQ(dlg->RefreshFlag(), e.refresh) << e.no;
        std::vector<int> vars;
        for (const int* v = dlg->VarList(); v && *v >= 0; ++v)
            vars.push_back(*v);
        EXPECT_EQ(vars, e.vars) << e.no;
    }
}

// The radio pair follows the option, swaps the enabled fields and is
// stored by OK only.
TEST_F(SmallOptDlogs, SymbolSizesRadioPairEnablesItsFields)
{
    struct Case {
        int start;   // gOptnGraf.FitKnoSize before
        int click;   // radio clicked, 0 none
        int end;     // 1 OK, 2 Cancel
        int after;   // gOptnGraf.FitKnoSize after
    };
    const Case cases[] = {
        {1, 0, 1, 1},
        {1, CGroessenDlog::CTL_FIXED, 1, 0},
        {0, CGroessenDlog::CTL_FIT_TO_NAME, 1, 1},
        {1, CGroessenDlog::CTL_FIXED, 2, 1},
    };
    const auto expectFit = [](WINDOW win, bool fit, const char* when) {
        EXPECT_EQ(Checked(win, 6001), fit) << when;
        EXPECT_EQ(Checked(win, 6002), !fit) << when;
        for (const int id : {1178, 2178, 3178, 1179, 2179, 3179})
            EXPECT_EQ(Enabled(win, id), !fit) << when << ": fixed size " << id;
        for (const int id : {1211, 2211, 3211, 1380, 2380, 3380})
            EXPECT_EQ(Enabled(win, id), fit) << when << ": name length " << id;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " click " << c.click << " end " << c.end);
        gOptnGraf.FitKnoSize = c.start;
        const int result = RunWith(101, [&](WINDOW win) {
            expectFit(win, c.start != 0, "on create");
            if (c.click) {
                Press(win, c.click);
                expectFit(win, c.click == 6001, "after the click");
            }
            Press(win, c.end);
        });
        EXPECT_EQ(result, c.end);
        EXPECT_EQ(gOptnGraf.FitKnoSize, c.after);
    }
}

TEST_F(SmallOptDlogs, PressureBarStepFollowsTheScale)
{
    gOptnGraf.HPBarScala = 0;
    RunWith(125, [](WINDOW win) {
        EXPECT_FALSE(Enabled(win, 1075));
        EXPECT_FALSE(Enabled(win, 2075));
        Press(win, 1072);
        EXPECT_TRUE(Checked(win, 1072));
        EXPECT_TRUE(Enabled(win, 1075) && Enabled(win, 2075) && Enabled(win, 3075));
        EXPECT_TRUE(Enabled(win, 1074)) << "the height stays editable";
        Press(win, 1);
    });
    EXPECT_EQ(gOptnGraf.HPBarScala, 1);
    RunWith(125, [](WINDOW win) {
        EXPECT_TRUE(Enabled(win, 1075)) << "a ticked scale on create";
        Press(win, 2);
    });
}

TEST_F(SmallOptDlogs, CadastreDatesAreRewrittenOrReported)
{
    const std::string invalid = GetStr1(1679);
    RunWith(129, [&](WINDOW win) {
        EXPECT_EQ(Text(win, 1297), "01.01.1994");
        SetText(win, 1297, "3.4.1999");
        FocusOut(win, 1297);
        EXPECT_EQ(Text(win, 1297), "03.04.1999") << "rewritten when it loses the focus";
        EXPECT_EQ(Trace().find(invalid), std::string::npos);
        SetText(win, 1298, "31.2.2001");
        FocusOut(win, 1298);
        EXPECT_NE(Trace().find(invalid), std::string::npos) << "the invalid date is reported";
        EXPECT_EQ(Text(win, 1298), "31.2.2001") << "and left for correction";
        SetText(win, 1298, "1.3.2001");
        Press(win, 1);
    });
    EXPECT_STREQ(gKataData.FortOldDate, "03.04.1999");
    EXPECT_STREQ(gKataData.FortNewDate, "01.03.2001") << "OK rewrites too";
}

class FontDlog : public SmallOptDlogs {
protected:
    void SetUp() override
    {
        SmallOptDlogs::SetUp();
        gApplSetup.APPLDir = mScratch.path();
        gUserSizes.SigFach = 10;
        gUserSizes.PltFach = 6;
        std::memset(gApplSetup.FachLogFont.lfFaceName, 0, LF_FACESIZE);
        std::memcpy(gApplSetup.FachLogFont.lfFaceName, "Arial", 5);
        std::memset(gApplSetup.LblLogFont.lfFaceName, 0, LF_FACESIZE);
        std::memcpy(gApplSetup.LblLogFont.lfFaceName, "Times New Roman", 15);
        xvt_font_set_family(knf::ProgramKitFont(), "helvetica");
        // The chooser answers by the dialog's title: the value texts get
        // Courier New 10 mm high, the labels DejaVu Serif, the kit font
        // Liberation Mono.
        SetFontChoiceScript([this](const char* name, LogFontRec& font) {
            mAsked.emplace_back(name);
            const std::string title = name;
            const char* face = title == GetStr1(1576) ? "Courier New"
                               : title == GetStr1(750) ? "DejaVu Serif"
                                                       : "Liberation Mono";
            std::memset(font.faceName, 0, sizeof font.faceName);
            std::memcpy(font.faceName, face, std::strlen(face));
            if (title == GetStr1(1576))
                font.height = -37;
            return 1;
        });
    }
    // Chooses all three fonts in the open dialog.
    static void ChooseAll(WINDOW win)
    {
        Press(win, CFontDlog::CTL_FACH_FONT);
        Press(win, CFontDlog::CTL_LABEL_FONT);
        Press(win, CFontDlog::CTL_KIT_FONT);
    }
    std::vector<std::string> mAsked;
};

TEST_F(FontDlog, CancelLeavesEveryFontAndSize)
{
    const int result = RunWith(110, [](WINDOW win) {
        EXPECT_EQ(Text(win, 6001), "Arial");
        EXPECT_EQ(Text(win, 6003), "Times New Roman");
        EXPECT_EQ(Text(win, 6005), "helvetica");
        ChooseAll(win);
        EXPECT_EQ(Text(win, 6001), "Courier New");
        EXPECT_EQ(Text(win, 6003), "DejaVu Serif");
        EXPECT_EQ(Text(win, 6005), "Liberation Mono");
        Press(win, 2);
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(mAsked, (std::vector<std::string>{GetStr1(1576), GetStr1(750), "Standard Font"}));
    EXPECT_EQ(Face(gApplSetup.FachLogFont), "Arial");
    EXPECT_EQ(Face(gApplSetup.LblLogFont), "Times New Roman");
    EXPECT_EQ(KitFamily(), "helvetica");
    EXPECT_EQ(gUserSizes.SigFach, 10.0f);
    EXPECT_EQ(fs::current_path(), fs::canonical(mScratch.path())) << "the program directory is current";
}

TEST_F(FontDlog, OkTakesTheChosenFontsAndSize)
{
    // 10 mm is 28.35 points; the screen size field shows it.
    RunWith(110, [](WINDOW win) {
        ChooseAll(win);
        EXPECT_EQ(Text(win, 1029), "28.30");
        EXPECT_EQ(Text(win, 1030), "6.00") << "the paper size stays";
        Press(win, 1);
    });
    EXPECT_EQ(Face(gApplSetup.FachLogFont), "Courier New");
    EXPECT_EQ(gApplSetup.FachLogFont.lfHeight, -37);
    EXPECT_EQ(Face(gApplSetup.LblLogFont), "DejaVu Serif");
    EXPECT_EQ(KitFamily(), "Liberation Mono");
    EXPECT_FLOAT_EQ(gUserSizes.SigFach, 28.3f);
    EXPECT_EQ(gUserSizes.PltFach, 6.0f);

    // In the print layout the chooser starts from the paper size and
    // answers into its field.
    gModes.OptnPreview = 1;
    SetFontChoiceScript([](const char*, LogFontRec&) { return 1; });
    RunWith(110, [](WINDOW win) {
        Press(win, CFontDlog::CTL_FACH_FONT);
        EXPECT_EQ(Text(win, 1030), "6.00");
        EXPECT_EQ(Text(win, 1029), "28.30");
        Press(win, 2);
    });
}

class VectFontDlog : public SmallOptDlogs {
protected:
    void SetUp() override
    {
        SmallOptDlogs::SetUp();
        for (const char* name : {"scn1.vec", "K0UR.VEC", "Ausfuehrlich12345.Vec", "liesmich.txt", "VEC"})
            std::ofstream(mScratch.path() / name) << "x";
        fs::create_directory(mScratch.path() / "dir.VEC");
        fs::current_path(mScratch.path());
    }
};

TEST_F(VectFontDlog, ListsVecFilesOfAnyCaseAndCopiesFourteenCharacters)
{
    char name[24];
    std::memset(name, '#', sizeof name);
    std::strcpy(name, "SCN1.VEC");
    gDlgData.StrBuff = name;
    RunWith(108, [](WINDOW win) {
        const WINDOW list = xvt_win_get_ctl(win, CVectFontDlog::CTL_FILES);
        std::vector<std::string> lines;
        char line[256];
        for (int i = 0; i < xvt_list_count_all(list); ++i)
            lines.emplace_back(xvt_list_get_elt(list, i, line, sizeof line));
        EXPECT_EQ(lines, (std::vector<std::string>{"Ausfuehrlich12345.Vec", "K0UR.VEC", "scn1.vec"}));
        EXPECT_EQ(xvt_list_get_sel_index(list), 2) << "the buffer's name, whatever its case";
        xvt_list_set_sel(list, 0, true);
        Press(win, 1);
    });
    EXPECT_STREQ(name, "Ausfuehrlich12");
    EXPECT_EQ(name[15], '#') << "nothing written past the 15th byte";

    // Cancel keeps the name; without a buffer OK keeps nothing.
    RunWith(108, [](WINDOW win) {
        xvt_list_set_sel(xvt_win_get_ctl(win, CVectFontDlog::CTL_FILES), 1, true);
        Press(win, 2);
    });
    EXPECT_STREQ(name, "Ausfuehrlich12");
    gDlgData.StrBuff = nullptr;
    RunWith(108, [](WINDOW win) {
        xvt_list_set_sel(xvt_win_get_ctl(win, CVectFontDlog::CTL_FILES), 1, true);
        Press(win, 1);
    });
    EXPECT_NE(Trace().find("no name buffer, the choice \"K0UR.VEC\" is not kept"), std::string::npos);
}

class LineTypeDlog : public SmallOptDlogs {
protected:
    void SetUp() override
    {
        SmallOptDlogs::SetUp();
        const char solid[LINETYPESIZE] = {8, 2};
        for (auto& type : gOptnGraf.LineTypes)
            std::memcpy(type, solid, LINETYPESIZE);
    }
    // Black pixels of sample row 0 in control 200.
    static int FirstSampleBlack(WINDOW win)
    {
        const WINDOW ctl = xvt_win_get_ctl(win, CLineTypeDlog::CTL_SAMPLES);
        RCT r{};
        xvt_vobj_get_client_rect(ctl, &r);
        const int y = CLineTypeDrawer::SampleY(r.top + 7, r.bottom - 2, 0);
        return BlackIn(ctl, y, r.left + 7, r.right - 7);
    }
    static int SampleWidth(WINDOW win)
    {
        RCT r{};
        xvt_vobj_get_client_rect(xvt_win_get_ctl(win, CLineTypeDlog::CTL_SAMPLES), &r);
        return r.right - r.left - 14;
    }
};

TEST_F(LineTypeDlog, TypedPatternIsShownButKeptOnlyByOk)
{
    auto* dlg = dynamic_cast<CLineTypeDlog*>(Registered(107));
    ASSERT_NE(dlg, nullptr);
    WINDOW preview = NULL_WIN;
    const int result = RunWith(107, [&](WINDOW win) {
        EXPECT_EQ(Text(win, 1339), "8,2");
        EXPECT_GT(FirstSampleBlack(win), SampleWidth(win) / 2) << "the samples are drawn on create";
        SetText(win, 1339, "2, 8");
        Press(win, 1339);
        EXPECT_LT(FirstSampleBlack(win), SampleWidth(win) / 2) << "the sample shows the typed pattern";
        EXPECT_EQ(gOptnGraf.LineTypes[0][0], 8) << "the option is untouched";

        // The preview opens once, below the dialog, and shows the typed
        // pattern in its first row.
        Press(win, CLineTypeDlog::CTL_PREVIEW);
        preview = dlg->PreviewWin();
        ASSERT_NE(preview, NULL_WIN);
        Press(win, CLineTypeDlog::CTL_PREVIEW);
        EXPECT_EQ(dlg->PreviewWin(), preview) << "one preview window";
        RCT outer{}, rct{};
        xvt_vobj_get_outer_rect(win, &outer);
        xvt_vobj_get_client_rect(preview, &rct);
        EXPECT_EQ(rct.bottom - rct.top, CLineTypeDlog::PREVIEW_HEIGHT);
        int leading = 0, ascent = 0, descent = 0;
        xvt_dwin_get_font_metrics(preview, &leading, &ascent, &descent);
        const int spacing = ascent * 3 / 2;
        const int left = xvt_dwin_get_text_width(preview, GetStr1(1368), -1);
        const int width = rct.right - 10 - left;
        const int row0 = BlackIn(preview, spacing - ascent / 2, left, rct.right - 10);
        const int row1 = BlackIn(preview, 2 * spacing - ascent / 2, left, rct.right - 10);
        EXPECT_GT(row0, 0);
        EXPECT_LT(row0, width / 2) << "row 1 in the typed short dashes";
        EXPECT_GT(row1, width / 2) << "row 2 in its long dashes";
        EXPECT_EQ(gOptnGraf.LineTypes[0][0], 8);
        Press(win, 2);
    });
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(xvt_vobj_is_valid(preview)) << "the preview closes with the dialog";
    EXPECT_EQ(dlg->PreviewWin(), NULL_WIN);
    EXPECT_EQ(std::string(gOptnGraf.LineTypes[0], 2), std::string("\x08\x02", 2)) << "Cancel keeps the option";

    RunWith(107, [](WINDOW win) {
        SetText(win, 1339, "2, 8");
        Press(win, 1339);
        Press(win, 1);
    });
    EXPECT_EQ(std::string(gOptnGraf.LineTypes[0], 3), std::string("\x02\x08\x00", 3)) << "OK stores it";
}

} // namespace
