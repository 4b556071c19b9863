// The print-layout dialogs driven through their templates: the sheet
// layout's exclusive switches and dialog buttons, its print scale preset
// from the view and the zoom on OK, the legend blocks, the DIN title
// block's texts with their lengths and the question when none are
// defined, the legend picture's working copy with the picture filter, and
// the chart defaults.
#include "tests/dialogs/DlogTestKit.h"
#include "tests/objects/ClientIDFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/DlogRegistry.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/PrintLayoutDlg.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/draw/DinTitleBlock.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/KnfModified.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/ViewTransform.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace zlxtest;
using dlgtest::Checked;
using dlgtest::CtlTitle;
using dlgtest::Enabled;
using dlgtest::Press;
using dlgtest::Registered;
using dlgtest::WhenOpen;

std::vector<std::string> BoundVarNames(int no)
{
    std::vector<std::string> names;
    for (const int* v = Registered(no)->VarList(); v && *v >= 0; ++v)
        names.emplace_back(*v ? VarSaveMap[*v].Name : "0");
    return names;
}

int CountLinesWith(const std::vector<std::string>& lines, const std::string& what)
{
    return int(std::count_if(lines.begin(), lines.end(),
                             [&what](const std::string& l) { return l.find(what) != std::string::npos; }));
}

class PrintLayoutDlg : public dlgtest::DlogFixture {
protected:
    void SetUp() override
    {
        DlogFixture::SetUp();
        mPrn = gOptnPrn;
        mGraf = gOptnGraf;
        mTool = gOptnTool;
        mSizes = gUserSizes;
        mColors = gColors;
        mDin = gDinLegend;
        mAppl = gApplWin;
        mView = gWorldView;
        mSize = gSize;
        // A graphic window of 1000 by 800 pixels; without a kit window the
        // view transformation keeps this geometry.
        gApplWin.GrafWin = NULL_WIN;
        gApplWin.GSSyMax = 1024;
        gApplWin.KyxWinRct = KitRct{0, 0, 800, 1000};
        gApplWin.GrafRect.Set(0, 224, 1000, 1025, GSS);
        gApplWin.WinRect = gApplWin.GrafRect;
        gApplWin.UseRect.Set(14, 238, 986, 1011, GSS);
        gModes.OptnPreview = 0;
        CalcViewTransform();
        gWorldView = CViewTransform{};
        gWorldView.Scalx = gWorldView.Scaly = 0.5;
        ClearDinLegend();
        RegisterVarDlogs();
        TakeDrawRecord();
    }
    void TearDown() override
    {
        DeleteVarDlogs();
        kit::ClearFileDialogAnswers();
        (void)kit::TakeFileDialogRequests();
        (void)kit::TakeQuestionLog();
        gOptnPrn = mPrn;
        gOptnGraf = mGraf;
        gOptnTool = mTool;
        gUserSizes = mSizes;
        gColors = mColors;
        gDinLegend = mDin;
        gApplWin = mAppl;
        gWorldView = mView;
        gSize = mSize;
        gModes.OptnPreview = 0;
        gKnfModified = 0;
        DlogFixture::TearDown();
    }

    OptnPrn mPrn;
    OptnGraf mGraf;
    OptnTool mTool;
    UserSizes mSizes;
    Colors mColors;
    DinLegend mDin;
    ApplWin mAppl;
    CViewTransform mView;
    SizeRec mSize;
};

// Each dialog binds the variables its controls show, in their order.
TEST_F(PrintLayoutDlg, BoundVariables)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ((Names{"gOptnPrn.FullSheet", "gOptnPrn.Legend", "0", "gUserSizes.ScalPrint", "gOptnPrn.UserWrldScale",
                     "gOptnPrn.Title", "gOptnPrn.Frame", "gOptnGraf.DinLegend", "gOptnGraf.UseLegendPict",
                     "gOptnPrn.FoldMarkers"}),
              BoundVarNames(106));
    EXPECT_EQ((Names{"gOptnPrn.InfoOnBottom", "gOptnPrn.MassLegen", "gOptnPrn.FachLegend", "gOptnGraf.MapPrn",
                     "gOptnPrn.EbTitel", "gOptnPrn.SymLeg", "gOptnPrn.ColorLeg", "gUserSizes.HcLegen",
                     "gUserSizes.ScalTxHcLegen", "gOptnPrn.NetzInfo"}),
              BoundVarNames(115));
    EXPECT_EQ((Names{"gOptnGraf.DinScale", "gOptnGraf.DinTextScale"}), BoundVarNames(130));
    EXPECT_EQ((Names{"gOptnGraf.LegendPictScale"}), BoundVarNames(186));
    EXPECT_EQ((Names{"gOptnTool.DefSizeSigChart", "gOptnTool.DefSizePltChart", "gOptnTool.ChartDrawDinLeg",
                     "gOptnTool.DefSizeSigChartTitle", "gOptnTool.DefSizePltChartTitle", "gOptnTool.MaxChartBarWidth"}),
              BoundVarNames(144));
    const struct {
        int no, help, redraw, refresh;
    } flags[] = {{106, 10533, 1, 1}, {115, 0, 0, 1}, {130, 0, 0, 0}, {186, 0, 0, 0}, {144, 10411, 0, 0}};
    for (const auto& f : flags) {
        const CVarMapDlog* dlg = Registered(f.no);
        EXPECT_EQ(nullptr, dynamic_cast<const CPendingDlog*>(dlg)) << f.no;
        EXPECT_EQ(f.help, dlg->HelpId()) << f.no;
        EXPECT_EQ(f.redraw, dlg->RedrawFlag()) << f.no;
        EXPECT_EQ(f.refresh, dlg->RefreshFlag()) << f.no;
    }
}

// Full sheet and legend column exclude each other, so do the title block
// and the legend picture; the dialog buttons follow the switches at once.
TEST_F(PrintLayoutDlg, ExclusiveSwitchesEnableTheirDialogButtons)
{
    gOptnPrn.FullSheet = 0;
    gOptnPrn.Legend = 1;
    gOptnGraf.DinLegend = 0;
    gOptnGraf.UseLegendPict = 0;
    // After each press: the four switches, then whether 115, 130, 146, 186
    // are enabled.
    struct Step {
        int press;
        std::vector<bool> checked; // 1129, 1130, 1305, 1418
        std::vector<bool> enabled; // 115, 130, 146, 186
    };
    const Step steps[] = {
        {0, {false, true, false, false}, {true, false, true, false}},
        {1129, {true, false, false, false}, {false, false, false, false}},
        {1305, {true, false, true, false}, {false, true, true, false}},
        {1418, {true, false, false, true}, {false, false, false, true}},
        {1130, {false, true, false, true}, {true, false, true, true}},
        {1305, {false, true, true, false}, {true, true, true, false}},
    };
    WhenOpen(106, [&steps](WINDOW win) {
        for (const Step& s : steps) {
            if (s.press)
                Press(win, s.press);
            std::vector<bool> checked;
            for (const int id : {1129, 1130, 1305, 1418})
                checked.push_back(Checked(win, id));
            std::vector<bool> enabled;
            for (const int id : {115, 130, 146, 186})
                enabled.push_back(Enabled(win, id));
            EXPECT_EQ(s.checked, checked) << "after " << s.press;
            EXPECT_EQ(s.enabled, enabled) << "after " << s.press;
        }
        Press(win, 1);
    });
    RunDlog(106);
    EXPECT_EQ(1, gDlgData.Result);
    EXPECT_EQ(0, gOptnPrn.FullSheet);
    EXPECT_EQ(1, gOptnPrn.Legend);
    EXPECT_EQ(1, gOptnGraf.DinLegend);
    EXPECT_EQ(0, gOptnGraf.UseLegendPict);
    EXPECT_EQ(1, gKnfModified) << "a refresh dialog that changed something marks the configuration";
}

// Outside the print preview the scale is preset from the view, 1 : f x
// (1000 for metre networks, else 1,000,000) / d with f world units per
// device unit and d millimetres per device unit; in the preview the stored
// scale stays. OK zooms to the scale in the field: the preset leaves the
// view, another scale shows the network at it.
TEST_F(PrintLayoutDlg, PrintScalePresetAndZoom)
{
    struct Case {
        int metres;
        int preview;
        double scalx;
        float pixPerMm;
    };
    for (const Case c : {Case{0, 0, 0.5, 3.7f}, Case{1, 0, 0.25, 3.7f}, Case{0, 0, 2.0, 4.0f}, Case{0, 1, 0.5, 3.7f}}) {
        const double f = 1 / c.scalx;                 // world units per device unit
        const double d = 1 / double(c.pixPerMm);      // millimetres per device unit
        const double expected = c.preview ? 1234.5 : f * (c.metres ? 1000.0 : 1000000.0) / d;
        mNetz->mLengthInMetres = c.metres;
        gModes.OptnPreview = c.preview;
        gWorldView.Scalx = gWorldView.Scaly = c.scalx;
        gSize.PixPerMm = c.pixPerMm;
        gOptnPrn.UserWrldScale = 1234.5;
        double shown = -1;
        WhenOpen(106, [&shown](WINDOW win) {
            shown = std::atof(CtlTitle(win, 1171).c_str());
            Press(win, 2);
        });
        RunDlog(106);
        EXPECT_NEAR(expected, shown, 1e-6 * expected) << c.metres << " " << c.preview << " " << c.scalx;
        EXPECT_NEAR(expected, gOptnPrn.UserWrldScale, 1e-9 * expected);
    }

    gModes.OptnPreview = 0;
    mNetz->mLengthInMetres = 1;
    gWorldView.Scalx = gWorldView.Scaly = 0.5;
    gSize.PixPerMm = 3.7f;
    const CViewTransform before = gWorldView;
    WhenOpen(106, [](WINDOW win) { Press(win, 1); });
    RunDlog(106);
    EXPECT_NEAR(before.Scalx, gWorldView.Scalx, 1e-9) << "confirming the preset keeps the view";
    EXPECT_TRUE(std::ranges::count(TakeDrawRecord(), std::string("InvalidateGrafWin")) > 0);

    WhenOpen(106, [](WINDOW win) {
        xvt_vobj_set_title(xvt_win_get_ctl(win, 1171), "740");
        Press(win, 1);
    });
    RunDlog(106);
    EXPECT_NEAR(740.0, gOptnPrn.UserWrldScale, 1e-9);
    EXPECT_NEAR(740.0, CPrintLayoutDlog::CurrentViewScale(), 1e-3) << "the view shows 1 : 740";
}

// Button 200 opens the field lists (dialog 103) on top of the layout in
// mode -12; the layout stays open and is confirmed afterwards.
TEST_F(PrintLayoutDlg, FieldListsOpenNestedInTheirMode)
{
    bool layoutOpenAfter = false;
    bool fieldsShown = false;
    WhenOpen(106, [&layoutOpenAfter, &fieldsShown](WINDOW win) {
        WhenOpen(103, [&fieldsShown](WINDOW fields) {
            fieldsShown = true;
            EXPECT_EQ(-12, Registered(103)->Mode());
            Press(fields, 2);
        });
        Press(win, 200);
        layoutOpenAfter = xvt_vobj_is_valid(win) && Registered(106)->Win() == win;
        EXPECT_EQ(nullptr, gDlgData.DlgBuff.get()) << "the nested run gave the variables back";
        Press(win, 1);
    });
    const size_t mark = Trace().size();
    RunDlog(106);
    EXPECT_TRUE(fieldsShown);
    EXPECT_TRUE(layoutOpenAfter);
    EXPECT_EQ(1, gDlgData.Result) << "the layout's own end";
    const std::string trace = Trace().substr(mark);
    EXPECT_EQ(std::string::npos, trace.find("Case Invalid")) << "200 is no dialog of its own";
}

// The information position follows the network information; the value-text
// sample and the symbol legend need value texts and symbols.
TEST_F(PrintLayoutDlg, LegendBlocksFollowTheirOptions)
{
    struct Case {
        int netzInfo, fachData, newSymbols;
    };
    for (const Case c : {Case{1, 1, 1}, Case{0, 0, 1}, Case{1, 1, 0}, Case{0, 1, 0}}) {
        gOptnPrn.NetzInfo = c.netzInfo;
        gOptnGraf.FachData = c.fachData;
        gOptnGraf.NewSymbols = c.newSymbols;
        WhenOpen(115, [c](WINDOW win) {
            EXPECT_EQ(c.netzInfo != 0, Enabled(win, 1169));
            EXPECT_EQ(c.fachData != 0, Enabled(win, 1170));
            EXPECT_EQ(c.newSymbols != 0, Enabled(win, 1152));
            Press(win, 1690);
            EXPECT_EQ(c.netzInfo == 0, Enabled(win, 1169)) << "at once";
            Press(win, 1);
        });
        RunDlog(115);
        EXPECT_EQ(c.netzInfo == 0 ? 1 : 0, gOptnPrn.NetzInfo);
    }
}

// The title block's texts: one character less than each field's size is
// accepted, every control fills its own field, umlauts come back as stored,
// Apply stores at once and Cancel keeps what was stored.
TEST_F(PrintLayoutDlg, TitleBlockTextsAndTheirLengths)
{
    std::snprintf(gDinLegend.F1, sizeof gDinLegend.F1, "%s", "Gr\x81nanlage"); // OEM "ü"
    std::snprintf(gDinLegend.F2, sizeof gDinLegend.F2, "%s", "Blatt 7");
    std::snprintf(gDinLegend.Rev[2][1], sizeof gDinLegend.Rev[2][1], "%s", "Leitung verlegt");
    gDinLegend.Flag = 1;
    const std::string thirty(30, 'x');
    WhenOpen(130, [&thirty](WINDOW win) {
        EXPECT_EQ("Gr\xFCnanlage", CtlTitle(win, 6101)) << "shown in the Windows code page";
        EXPECT_EQ("Blatt 7", CtlTitle(win, 6102));
        EXPECT_EQ("Leitung verlegt", CtlTitle(win, 6603));
        // Field size less one: 256 (field 1), 24 (2), 255 (4), 24 (6 at 6117),
        // revision and approval fields 24.
        for (const auto& [ctl, limit] : std::vector<std::pair<int, long>>{
                 {6101, 255}, {6102, 23}, {6104, 254}, {6117, 23}, {6109, 255}, {6808, 23}, {6402, 23}})
            EXPECT_EQ(limit, kit::GetEditTextLimit(xvt_win_get_ctl(win, ctl))) << ctl;
        xvt_vobj_set_title(xvt_win_get_ctl(win, 6102), thirty.c_str());
        xvt_vobj_set_title(xvt_win_get_ctl(win, 6117), "Feld sechs");
        xvt_vobj_set_title(xvt_win_get_ctl(win, 6704), "01.02.2026");
        xvt_vobj_set_title(xvt_win_get_ctl(win, 6302), "Meier");
        xvt_vobj_set_title(xvt_win_get_ctl(win, 6110), "Feld neun");
        Press(win, 1);
    });
    mNetz->mGrafModified = 0;
    RunDlog(130);
    EXPECT_EQ(std::string(23, 'x'), gDinLegend.F2) << "23 of the 30 characters";
    EXPECT_STREQ("Feld sechs", gDinLegend.F6);
    EXPECT_STREQ("01.02.2026", gDinLegend.Rev[3][2]) << "row 4, date";
    EXPECT_STREQ("Meier", gDinLegend.A[3]) << "A4";
    EXPECT_STREQ("Feld neun", gDinLegend.F9);
    EXPECT_STREQ("Leitung verlegt", gDinLegend.Rev[2][1]);
    EXPECT_STREQ("Gr\x81nanlage", gDinLegend.F1) << "stored again in the OEM code page";
    EXPECT_EQ(1, mNetz->mGrafModified) << "the texts are stored with the network";

    // Apply stores at once; Cancel afterwards drops only what came later.
    mNetz->mGrafModified = 0;
    WhenOpen(130, [](WINDOW win) {
        xvt_vobj_set_title(xvt_win_get_ctl(win, 6101), "angewandt");
        Press(win, 50);
        xvt_vobj_set_title(xvt_win_get_ctl(win, 6102), "verworfen");
        Press(win, 2);
    });
    RunDlog(130);
    EXPECT_STREQ("angewandt", gDinLegend.F1);
    EXPECT_EQ(std::string(23, 'x'), gDinLegend.F2);
    EXPECT_EQ(1, mNetz->mGrafModified);

    mNetz->mGrafModified = 0;
    WhenOpen(130, [](WINDOW win) {
        xvt_vobj_set_title(xvt_win_get_ctl(win, 6102), "verworfen");
        Press(win, 2);
    });
    RunDlog(130);
    EXPECT_EQ(std::string(23, 'x'), gDinLegend.F2);
    EXPECT_EQ(0, mNetz->mGrafModified);
}

// With no texts defined yet, OK asks once whether they are now; the second
// button leaves the flag 0, the first sets it, and a defined block asks
// nothing.
TEST_F(PrintLayoutDlg, TitleBlockAsksOnceWhileUndefined)
{
    const std::string question = GetStr1(CDinLegendDlog::TXT_ASK_DEFINED);
    struct Case {
        int16_t flag;
        int answer; // button index, -1: none expected
        int16_t after;
    };
    for (const Case c : {Case{0, 1, 0}, Case{0, 0, 1}, Case{1, -1, 1}}) {
        gDinLegend.Flag = c.flag;
        (void)kit::TakeQuestionLog();
        if (c.answer >= 0)
            kit::PushScriptedAnswer(c.answer);
        WhenOpen(130, [](WINDOW win) { Press(win, 1); });
        RunDlog(130);
        EXPECT_EQ(c.after, gDinLegend.Flag) << c.flag << " " << c.answer;
        EXPECT_EQ(c.answer >= 0 ? 1 : 0, CountLinesWith(kit::TakeQuestionLog(), question.substr(0, 30)))
            << c.flag << " " << c.answer;
        kit::ClearScriptedAnswers();
    }
}

// The title block's dialog is never transparent, whatever the option; the
// option keeps its value, and other dialogs still follow it.
TEST_F(PrintLayoutDlg, TitleBlockDialogIsOpaque)
{
    gColors.WinTransp = 60;
    gDinLegend.Flag = 1;
    double dinOpacity = 0;
    int optionInside = -1;
    WhenOpen(130, [&dinOpacity, &optionInside](WINDOW win) {
        dinOpacity = kit::GetWindowOpacity(win);
        optionInside = gColors.WinTransp;
        Press(win, 2);
    });
    RunDlog(130);
    EXPECT_DOUBLE_EQ(1.0, dinOpacity);
    EXPECT_EQ(60, optionInside) << "restored after each event";
    EXPECT_EQ(60, gColors.WinTransp);
    double legendOpacity = 1;
    WhenOpen(115, [&legendOpacity](WINDOW win) {
        legendOpacity = kit::GetWindowOpacity(win);
        Press(win, 2);
    });
    RunDlog(115);
    EXPECT_LT(legendOpacity, 1.0);
}

// The legend picture: browsing starts in the program directory when the
// stored one is gone, offers the picture filter and shows the choice;
// Cancel and Apply keep the stored file, OK stores it.
TEST_F(PrintLayoutDlg, LegendPictureWorkingCopy)
{
    const std::filesystem::path dir = mScratch.path() / "logos";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "b.png") << "png";
    FileSpec stored;
    std::snprintf(stored.dirPath, sizeof stored.dirPath, "%s", (mScratch.path() / "gone").c_str());
    std::snprintf(stored.name, sizeof stored.name, "%s", "a.png");
    const std::string chosen = (dir / "b.png").string();
    // Requests of file dialogs that earlier tests left go first.
    (void)kit::TakeFileDialogRequests();
    for (const int end : {2, 50, 1}) {
        gOptnGraf.LegendPictFileSpec = stored;
        kit::PushFileDialogAnswer(FL_CHOSEN, {chosen});
        std::string before;
        std::string after;
        WhenOpen(186, [&before, &after, end](WINDOW win) {
            before = CtlTitle(win, CPictLegendDialog::CTL_PATH);
            Press(win, CPictLegendDialog::CTL_BROWSE);
            after = CtlTitle(win, CPictLegendDialog::CTL_PATH);
            Press(win, end);
            if (end == 50)
                Press(win, 2);
        });
        RunDlog(186);
        EXPECT_EQ((mScratch.path() / "gone" / "a.png").string(), before);
        EXPECT_EQ(chosen, after) << end;
        EXPECT_STREQ(end == 1 ? "b.png" : "a.png", gOptnGraf.LegendPictFileSpec.name) << end;
        EXPECT_EQ(end == 1 ? dir.string() : stored.dirPath, std::string(gOptnGraf.LegendPictFileSpec.dirPath)) << end;

        const auto requests = kit::TakeFileDialogRequests();
        ASSERT_EQ(1u, requests.size());
        EXPECT_EQ(gApplSetup.ZOLVEXDir.string(), requests[0].dir) << "the stored directory is gone";
        EXPECT_EQ(GetStr1(CPictLegendDialog::TXT_BROWSE_TITLE), requests[0].title);
        const auto filter = kit::ParseFileFilter(requests[0].filter);
        ASSERT_EQ(3u, filter.size());
        EXPECT_EQ(GetStr1(3051), filter[0].name);
        EXPECT_EQ((std::vector<std::string>{"*.png", "*.tif", "*.tiff", "*.jpg", "*.DXF", "*.DWG", "*.GL2", "*.HP2",
                                            "*.PLT", "*.CGM", "*.SVG"}),
                  filter[0].patterns);
        EXPECT_EQ(GetStr1(3052), filter[1].name);
        EXPECT_EQ(43u, filter[1].patterns.size()) << "36 raster formats and the 7 drawings";
        EXPECT_EQ("*.eps", filter[1].patterns[35]);
        EXPECT_EQ(GetStr1(3053), filter[2].name);
        EXPECT_EQ(std::vector<std::string>{"*.*"}, filter[2].patterns);
    }

    // No directory: nothing to show.
    gOptnGraf.LegendPictFileSpec = FileSpec{};
    std::snprintf(gOptnGraf.LegendPictFileSpec.name, sizeof gOptnGraf.LegendPictFileSpec.name, "%s", "c.png");
    std::string shown = "?";
    WhenOpen(186, [&shown](WINDOW win) {
        shown = CtlTitle(win, CPictLegendDialog::CTL_PATH);
        Press(win, 2);
    });
    RunDlog(186);
    EXPECT_EQ("", shown);
}

// The chart defaults: the title block's and the logos' buttons follow the
// switch of the title block on charts.
TEST_F(PrintLayoutDlg, ChartOptionsFollowTheTitleBlockSwitch)
{
    for (const int on : {0, 1}) {
        gOptnTool.ChartDrawDinLeg = on;
        WhenOpen(144, [on](WINDOW win) {
            EXPECT_EQ(on != 0, Enabled(win, 130));
            EXPECT_EQ(on != 0, Enabled(win, 146));
            Press(win, 1353);
            EXPECT_EQ(on == 0, Enabled(win, 130));
            EXPECT_EQ(on == 0, Enabled(win, 146));
            xvt_vobj_set_title(xvt_win_get_ctl(win, 1535), "9");
            Press(win, 1);
        });
        RunDlog(144);
        EXPECT_EQ(on == 0 ? 1 : 0, gOptnTool.ChartDrawDinLeg);
        EXPECT_EQ(9, gOptnTool.MaxChartBarWidth);
    }
}

} // namespace
