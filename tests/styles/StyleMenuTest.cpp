// The style menu, the order of the legend of styles with its current
// style and steps, the legend of styles in the legend window and in print,
// the style list in its list dialog, and the alarm marks around objects.
#include "tests/base/BaseFixture.h"
#include "tests/objects/HandMadeArrays.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/conflists/StyleDlog.h"
#include "SOURCE/conflists/StyleTables.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/Dbf.h"
#include "SOURCE/dialogs/StructArrDlg.h"
#include "SOURCE/draw/LegendMetrics.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/DrawAttribs.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/StyleKinds.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <functional>
#include <string>
#include <vector>

namespace {

// A style kind that switches on without a table, as one whose field is in
// place does.
template <class Kind>
class Free : public Kind {
public:
    int Activate() override { return CStyle::Activate(); }
    int IsUsable(int) override { return this->mUsable; }
};

constexpr int kStylePopup = 8;

// Runs the style list dialog; script acts on it once it is open, as a user
// would. The dialog's result.
int RunStyleList(const std::function<void(WINDOW)>& script)
{
    const int watch = kit::AddEventWatcher([&script](WINDOW win, const EVENT& ev) {
        if (ev.type == E_CREATE && xvt_win_get_ctl(win, SADLG_CHECKLIST) != NULL_WIN)
            kit::PostToGuiThread([win, &script] { script(win); });
    });
    const int result = gStyleMngr.OpenListDlog();
    kit::RemoveEventWatcher(watch);
    return result;
}

void Press(WINDOW win, int id)
{
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(id);
    xvt_win_dispatch_event(win, &ev);
}

WINDOW StyleLines(WINDOW win)
{
    return xvt_win_get_ctl(win, SADLG_CHECKLIST);
}

// The lines of the dialog's check list, each with its check mark.
std::string ShownLines(WINDOW win)
{
    const WINDOW list = StyleLines(win);
    std::string shown;
    char text[256];
    for (int row = 0; row < xvt_list_count_all(list); ++row)
        shown += std::string(xvt_list_get_elt(list, row, text, sizeof text)) +
                 (kit::ListRowCheck(list, row) == 1 ? "[x]|" : "[ ]|");
    return shown;
}

// A click on the check box of a row of the check list.
void ClickCheckBox(WINDOW win, int row)
{
    const WINDOW list = StyleLines(win);
    kit::SetListClickPoint(list, PNT{row * kit::ListRowHeight(list, 0) + 2, 4});
    xvt_list_set_sel(list, row, true);
    Press(win, SADLG_CHECKLIST);
}

std::string CtlTitle(WINDOW win, int id)
{
    char text[256] = {};
    return xvt_vobj_get_title(xvt_win_get_ctl(win, id), text, sizeof text);
}

class StyleMenuTest : public zlxtest::BaseFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mTypes.Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        for (const char* tag : {"NODE", "PIPE", "VALVE"})
            mTypes.Add(-1, std::make_unique<CElementDesc>(tag, 0, 1024, nullptr));
        gElementMngr = &mTypes;
        OpenNet();
        Make(1, "NODE", 1024);
        Make(2, "PIPE", 1024);
        Make(3, "VALVE", 1024);
        const char* names[] = {"", "Knoten", "Rohre", "Armaturen"};
        for (uint16_t m = 1; m <= 3; ++m) {
            mDescs[m]->SetDefNames(names[m], names[m], names[m]);
            mDescs[m]->UpdateNames();
            *mDescs[m]->ViewFlagsRef() = 1;
            Arr(m).AddObjects(2);
        }
        mSavedPopup = gMenuPopups[kStylePopup].Items;
        mSavedOptn = gOptnGraf;
        mSavedPrint = gPrintLegend;
        mSavedScale = gOutputScale;
        (void)TakeDrawRecord();
    }
    void TearDown() override
    {
        gStyleMngr.DeleteAll();
        gStyleMngr.ResetCurStyle();
        gMenuPopups[kStylePopup].Items = mSavedPopup;
        gOptnGraf = mSavedOptn;
        gPrintLegend = mSavedPrint;
        gOutputScale = mSavedScale;
        gDrawWin = NULL_WIN;
        (void)TakeDrawRecord();
        if (mWin != NULL_WIN)
            xvt_app_destroy();
        ReleaseArrays();
        gElementMngr = nullptr;
        BaseFixture::TearDown();
    }

    // Appends a style of manager mngr and kind (1 colour, 2 line width);
    // its index.
    int Add(int16_t mngr, int kind = 1, const char* name = nullptr)
    {
        std::unique_ptr<CStyle> style;
        if (kind == 2)
            style = std::make_unique<Free<CLineWidthStyle>>();
        else
            style = std::make_unique<Free<CColorStyle>>();
        style->mMngrIndex = mngr;
        std::snprintf(style->mMngrTag, sizeof style->mMngrTag, "%s", mDescs[uint16_t(mngr)]->IDTag());
        if (name)
            std::snprintf(style->mName, sizeof style->mName, "%s", name);
        else
            std::snprintf(style->mName, sizeof style->mName, "Stil %d", gStyleMngr.Count());
        EXPECT_EQ(gStyleMngr.AppendStyle(std::move(style)), 0);
        return gStyleMngr.Count() - 1;
    }
    int AddActive(int16_t mngr, int kind = 1, const char* name = nullptr)
    {
        const int i = Add(mngr, kind, name);
        EXPECT_EQ(gStyleMngr.ActivateStyle(i, 0), 0);
        return i;
    }
    // The entry indices of the legend order.
    static std::vector<int> Order()
    {
        std::vector<int> out;
        for (int n = 0; const CStyle* style = gStyleMngr.LegendStyle(n); ++n)
            out.push_back(gStyleMngr.IndexOf(style));
        return out;
    }
    static MenuItemDef* Menu() { return gMenuPopups[kStylePopup].Items; }

    void OpenWin()
    {
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 800, 300};
        mWin = xvt_win_create(W_DOC, &rct, "Legende", 0, NULL_WIN, 0, EM_ALL,
                              [](WINDOW, EVENT*) -> long { return 0; }, 0);
        ASSERT_NE(mWin, NULL_WIN);
    }
    // The texts of the drawing record that the legend drew into a window
    // (or printed), in order.
    static std::vector<std::string> Texts(const char* prefix = "LegendText ")
    {
        std::vector<std::string> out;
        for (const std::string& line : TakeDrawRecord()) {
            if (line.rfind(prefix, 0) != 0)
                continue;
            size_t at = std::strlen(prefix);
            for (int field = 0; field < (std::strcmp(prefix, "LegendText ") == 0 ? 4 : 3); ++field)
                at = line.find(' ', at) + 1;
            out.push_back(line.substr(at));
        }
        return out;
    }
    std::string Heading(uint16_t m)
    {
        EXPECT_STRNE(Arr(m).Name(), "");
        return std::string(Arr(m).Name()) + ":";
    }
    static int Occurrences(const std::vector<std::string>& texts, const std::string& text)
    {
        return int(std::count(texts.begin(), texts.end(), text));
    }

    CElementMngr mTypes;
    MenuItemDef* mSavedPopup = nullptr;
    OptnGraf mSavedOptn;
    PrintLegend mSavedPrint;
    float mSavedScale = 1.0f;
    WINDOW mWin = NULL_WIN;
};

TEST_F(StyleMenuTest, MenuEntriesCarryTheListIndexOfTheirStyles)
{
    const int a = Add(1, 1, "Druck");
    const int filtered = Add(2, 1, "Bestand");
    gStyleMngr.Style(filtered)->mLayerFiltered = 1;
    const int unusable = Add(1, 2, "Breite");
    gStyleMngr.Style(unusable)->mUsable = 0;
    const int d = Add(2, 1, "Durchfluss");
    const int blank = Add(3, 1, "");
    gStyleMngr.Style(blank)->mName[0] = 0;
    ASSERT_EQ(gStyleMngr.BuildStyleMenu(), 0);
    MenuItemDef* menu = Menu();
    const struct {
        const char* title;
        int arg;
        int id;
    } expected[] = {{"Druck", a, 28501}, {"Durchfluss", d, 28502}};
    for (int pos = 0; pos < 2; ++pos) {
        const MenuItemDef& item = menu[pos];
        EXPECT_STREQ(item.Title, expected[pos].title);
        EXPECT_EQ(item.Arg, expected[pos].arg);
        EXPECT_EQ(item.Id, expected[pos].id);
        EXPECT_EQ(item.IntHandler, &ToggleStyle);
        EXPECT_EQ(item.CheckPred, &StyleMenuChecked);
        EXPECT_EQ(item.DisablePred, &StyleMenuDisabled);
        EXPECT_EQ(item.Flags, 2);
    }
    // An unnamed style keeps its place with nothing but its empty text.
    EXPECT_STREQ(menu[2].Title, "");
    EXPECT_EQ(menu[2].IntHandler, nullptr);
    EXPECT_EQ(menu[2].Id, 0);
    EXPECT_FALSE(MenuItemNotEnd(&menu[3]));
    // The check mark follows the style's active state, through the index.
    EXPECT_EQ(StyleMenuChecked(d), 0);
    ASSERT_EQ(gStyleMngr.ActivateStyle(d, 0), 0);
    EXPECT_EQ(StyleMenuChecked(menu[1].Arg), 1);
}

TEST_F(StyleMenuTest, EmptyListAndTheLimitOf64Entries)
{
    EXPECT_EQ(gStyleMngr.BuildStyleMenu(), -1);
    char text[128];
    EXPECT_STREQ(Menu()[0].Title, LoadResString(1522, text, sizeof text));
    EXPECT_EQ(Menu()[0].IntHandler, nullptr);
    ASSERT_NE(Menu()[0].DisablePred, nullptr);
    EXPECT_EQ(Menu()[0].DisablePred(Menu()[0].Arg), 1);
    EXPECT_FALSE(MenuItemNotEnd(&Menu()[1]));

    for (int i = 0; i < 70; ++i)
        Add(1);
    ASSERT_EQ(gStyleMngr.BuildStyleMenu(), 0);
    EXPECT_EQ(Menu()[63].Id, 28564);
    EXPECT_EQ(Menu()[63].Arg, 63);
    EXPECT_FALSE(MenuItemNotEnd(&Menu()[64]));
}

TEST_F(StyleMenuTest, LegendOrderByManagerThenKindThenActiveList)
{
    const int width = AddActive(2, 2);
    const int pipeColour = AddActive(2, 1);
    const int nodeColour = AddActive(1, 1);
    Add(3, 1);
    EXPECT_EQ(Order(), (std::vector<int>{nodeColour, pipeColour, width}));
    EXPECT_EQ(gStyleMngr.LegendCount(), 3);
    EXPECT_EQ(gStyleMngr.LegendStyle(3), nullptr);

    // With node colours on the pipes the pipe colour style leaves the
    // legend while the node colour style is on, and comes back after it.
    gOptnGraf.KnoFarbeToStr = 1;
    EXPECT_EQ(Order(), (std::vector<int>{nodeColour, width}));
    EXPECT_EQ(gStyleMngr.LegendCount(), 2);
    gStyleMngr.DeactivateStyle(nodeColour, 0);
    EXPECT_EQ(Order(), (std::vector<int>{pipeColour, width}));
}

TEST_F(StyleMenuTest, LineStepsWrapAndPageStepsGoByManager)
{
    const int node = AddActive(1);
    const int pipe = AddActive(2);
    const int valve = AddActive(3);
    EXPECT_EQ(gStyleMngr.CurStyle(), gStyleMngr.Style(node));
    EXPECT_EQ(gStyleMngr.StepCurStyle(0, 0), pipe);
    EXPECT_EQ(gStyleMngr.mCurMngr, 1);
    EXPECT_EQ(gStyleMngr.StepCurStyle(0, 0), valve);
    EXPECT_EQ(gStyleMngr.mCurMngr, 2);
    EXPECT_EQ(gStyleMngr.CurLegendPos(), 2);
    // Forward past the last wraps to the first, backwards past the first to
    // the last; both leave manager 1 current.
    EXPECT_EQ(gStyleMngr.StepCurStyle(0, 0), node);
    EXPECT_EQ(gStyleMngr.mCurMngr, 1);
    EXPECT_EQ(gStyleMngr.StepCurStyle(0, 1), valve);
    EXPECT_EQ(gStyleMngr.mCurMngr, 1);

    // Page steps: the next manager with active styles, forward and back.
    gStyleMngr.mCurMngr = 1;
    EXPECT_EQ(gStyleMngr.StepCurStyle(1, 0), pipe);
    EXPECT_EQ(gStyleMngr.mCurMngr, 2);
    EXPECT_EQ(gStyleMngr.StepCurStyle(1, 1), node);
    EXPECT_EQ(gStyleMngr.mCurMngr, 1);
    EXPECT_EQ(gStyleMngr.StepCurStyle(1, 1), valve);
    EXPECT_EQ(gStyleMngr.mCurMngr, 3);
}

TEST_F(StyleMenuTest, PageStepBackWithOnlyTheCurrentManagerLeavesIndexZero)
{
    Add(3);
    const int pipe = AddActive(2);
    gStyleMngr.mCurStyle = pipe;
    gStyleMngr.mCurMngr = 2;
    EXPECT_EQ(gStyleMngr.StepCurStyle(1, 1), 0);
    EXPECT_EQ(gStyleMngr.mCurMngr, 2);
    // Entry 0 is not shown: the current style falls back to the first in
    // legend order.
    EXPECT_EQ(gStyleMngr.CurStyle(), gStyleMngr.Style(pipe));
}

TEST_F(StyleMenuTest, FramedLegendHeadsEachManagerAndFindsTheStyleUnderAPoint)
{
    OpenWin();
    const int node = AddActive(1, 1, "Knotendruck");
    const int pipeWidth = AddActive(2, 2, "Rohrbreite");
    const int pipeColour = AddActive(2, 1, "Rohrfarbe");
    const int bottom = gStyleMngr.DrawStyleLegend(mWin, 0, 1, 0, nullptr);
    std::vector<std::string> texts = Texts();
    EXPECT_EQ(Occurrences(texts, Heading(1)), 1);
    EXPECT_EQ(Occurrences(texts, Heading(2)), 1);
    const auto at = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) - texts.begin(); };
    EXPECT_LT(at(Heading(1)), at(Heading(2)));
    EXPECT_GT(bottom, 0);

    // Measuring draws nothing and ends at the same place.
    EXPECT_EQ(gStyleMngr.DrawStyleLegend(mWin, 0, 1, 1, nullptr), bottom);
    EXPECT_TRUE(Texts().empty());

    // The style whose block reaches below a point from the window's top.
    RCT client{};
    xvt_vobj_get_client_rect(mWin, &client);
    const int height = client.bottom - client.top;
    const int top = 5;
    EXPECT_EQ(gStyleMngr.DrawStyleLegend(mWin, 0, 1, 0, &top), node);
    EXPECT_TRUE(Texts().empty());
    const int last = height - bottom - 1;
    EXPECT_EQ(gStyleMngr.DrawStyleLegend(mWin, 0, 1, 0, &last), pipeWidth);
    const int below = height - bottom + 1;
    EXPECT_EQ(gStyleMngr.DrawStyleLegend(mWin, 0, 1, 0, &below), -1);

    // The window starts at the current style: the node block is scrolled
    // away.
    gStyleMngr.mCurStyle = pipeColour;
    (void)gStyleMngr.DrawStyleLegend(mWin, 0, 1, 0, nullptr);
    texts = Texts();
    EXPECT_EQ(Occurrences(texts, Heading(1)), 0);
    EXPECT_EQ(Occurrences(texts, Heading(2)), 1);
}

TEST_F(StyleMenuTest, NodeColoursOnPipesAreListedUnderThePipes)
{
    OpenWin();
    gOptnGraf.KnoFarbeToStr = 1;
    AddActive(1, 1, "Knotendruck");
    AddActive(2, 1, "Rohrfarbe");
    (void)gStyleMngr.DrawStyleLegend(mWin, 0, 1, 0, nullptr);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(Occurrences(texts, Heading(1)), 0);
    EXPECT_EQ(Occurrences(texts, Heading(2)), 1);
}

TEST_F(StyleMenuTest, PrintedLegendLeavesOutStylesNotInTheLegend)
{
    OpenWin();
    gPrintLegend = {.Left = 0, .Top = 3000, .Right = 300, .Bottom = 0, .PosX = 0, .PosY = 3000, .Size = 300,
                    .Indent = 4, .Gap = 5, .CharW = 6, .LineH = 20};
    const int node = AddActive(1);
    AddActive(2);
    gStyleMngr.Style(node)->mInLegend = 0;
    const int end = gStyleMngr.DrawStyleLegend(mWin, 1, 0, 0, nullptr);
    const std::vector<std::string> printed = Texts("HcDevDrawText ");
    EXPECT_EQ(Occurrences(printed, Heading(1)), 0);
    EXPECT_EQ(Occurrences(printed, Heading(2)), 1);
    // Heading line, the block's rows and gap, and half a line below it.
    const int rows = gStyleMngr.Style(1)->LegendRowCount();
    EXPECT_EQ(end, 3000 - 20 - ((rows + 1) * 30 + 5) - 10);
    EXPECT_EQ(gPrintLegend.PosY, end);
}

TEST_F(StyleMenuTest, ListDialogFaces)
{
    OpenTraceFile();
    const int a = Add(1, 1, "Druck");
    // The check box is the usable flag.
    EXPECT_EQ(gStyleMngr.IsChecked(a), 1);
    gStyleMngr.SetChecked(a, 0);
    EXPECT_EQ(gStyleMngr.Style(a)->mUsable, 0);
    EXPECT_EQ(gStyleMngr.IsChecked(a), 0);
    EXPECT_EQ(gStyleMngr.EditEntry(5), 0);
    EXPECT_NE(TraceText().find("i >= 0 && i < Count()"), std::string::npos);

    // A new entry whose dialog is not confirmed goes again.
    const int added = gStyleMngr.AddColorEntry();
    ASSERT_EQ(added, 1);
    EXPECT_EQ(gStyleMngr.Style(added)->Typ(), COLORSTYLE);
    EXPECT_STREQ(gStyleMngr.Name(added), "");
    EXPECT_EQ(gStyleMngr.EditNewEntry(added), -1);
    EXPECT_EQ(gStyleMngr.Count(), 1);

    // The automatic style of a column is made once per manager.
    const int autoStyle = gStyleMngr.AutoStyleFor(2, 3);
    ASSERT_EQ(autoStyle, 1);
    EXPECT_EQ(std::string(gStyleMngr.Name(autoStyle)), std::string("<AUTO> ") + Arr(2).Name());
    EXPECT_EQ(gStyleMngr.Style(autoStyle)->mMngrIndex, 2);
    EXPECT_EQ(gStyleMngr.AutoStyleFor(2, 4), autoStyle);
    EXPECT_EQ(gStyleMngr.Count(), 2);
    // Without a table editor the command reports its missing window only.
    AutoStyleFromEditor();
    EXPECT_NE(TraceText().find("EdiFrontWin()"), std::string::npos);
    EXPECT_EQ(gStyleMngr.Count(), 2);
}

TEST_F(StyleMenuTest, ListDialogChangesTheStylesThemselvesOnOk)
{
    OpenWin();
    OpenTraceFile();
    const int druck = AddActive(1, 1, "Druck");
    Add(2, 1, "Durchfluss");
    Add(3, 2, "Breite");
    CStyle* const druckStyle = gStyleMngr.Style(druck);
    std::string opened;
    const int result = RunStyleList([&opened](WINDOW win) {
        char title[256] = {};
        opened = std::string(xvt_vobj_get_title(win, title, sizeof title)) + ": " + ShownLines(win);
        for (const int id : {SADLG_EDIT, SADLG_DUPLICATE, SADLG_EXTRA2})
            EXPECT_TRUE(xvt_vobj_is_visible(xvt_win_get_ctl(win, id))) << id;
        EXPECT_EQ(CtlTitle(win, SADLG_EXTRA2), "Trennlinie");
        // Druck one down, Breite's check box cleared.
        xvt_list_set_sel(StyleLines(win), 0, true);
        Press(win, SADLG_DOWN);
        ClickCheckBox(win, 2);
        // Button 21 adds an unnamed colour style (a separator of the style
        // menu) and selects its line.
        Press(win, SADLG_EXTRA2);
        EXPECT_EQ(xvt_list_get_sel_index(StyleLines(win)), 3);
        // New adds nothing when its style dialog is not confirmed (nobody
        // answers it here).
        Press(win, SADLG_NEW);
        EXPECT_EQ(ShownLines(win), "Durchfluss[x]|Druck[x]|Breite[ ]|[x]|");
        Press(win, SADLG_OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(opened, "Darstellungsstile: Druck[x]|Durchfluss[x]|Breite[x]|");
    ASSERT_EQ(gStyleMngr.Count(), 4);
    const char* names[] = {"Durchfluss", "Druck", "Breite", ""};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(gStyleMngr.Name(i), names[i]) << i;
    // The same style object, still on, at its new place.
    EXPECT_EQ(gStyleMngr.Style(1), druckStyle);
    EXPECT_EQ(gStyleMngr.IsActive(1), 1);
    EXPECT_EQ(gStyleMngr.ActiveList(1), std::vector<CStyle*>{druckStyle});
    EXPECT_EQ(gStyleMngr.Style(2)->mUsable, 0);
    EXPECT_EQ(gStyleMngr.Style(3)->Typ(), COLORSTYLE);
    EXPECT_NE(TraceText().find("EditStyle: no user answers; closed as cancelled"), std::string::npos);
}

// The style dialog, answered as a user would once it is open: script gets
// the dialog and the lines of its kind list.
int WhenStyleDlogOpens(std::function<void(WINDOW)> script)
{
    return kit::AddEventWatcher([script](WINDOW win, const EVENT& ev) {
        if (ev.type == E_CREATE && xvt_win_get_ctl(win, STYLE_DLG_KIND) != NULL_WIN &&
            xvt_win_get_ctl(win, SADLG_CHECKLIST) == NULL_WIN)
            kit::PostToGuiThread([win, script] { script(win); });
    });
}

// The node type's table over a new DBF of one numeric column: the style
// dialog stores only styles of a type whose table is open.
std::unique_ptr<CKyxDbObj> OpenNodeTable(const std::filesystem::path& dir)
{
    const std::string path = (dir / "NODE.DBF").string();
    dfile d;
    EXPECT_EQ(0, dbfalloc(&d, 1, 9));
    EXPECT_EQ(0, dbfldset(&d, 1, "DRUCK", 'N', 8, 2));
    EXPECT_EQ(&d, dbfopen(&d, "", path.c_str()));
    EXPECT_EQ(0, dbfclose(&d));
    auto table = std::make_unique<CKyxDbObj>();
    EXPECT_EQ(table->Open(path.c_str(), 0), 0);
    return table;
}

TEST_F(StyleMenuTest, NewStyleConfirmedInTheStyleDialogIsKeptAndGetsAMenuEntry)
{
    OpenWin();
    Add(1, 1, "Druck");
    const std::unique_ptr<CKyxDbObj> nodes = OpenNodeTable(mScratch.path());
    Arr(1).mDB = nodes.get();
    int kinds = 0;
    std::string shownName;
    const int watch = WhenStyleDlogOpens([&kinds, &shownName](WINDOW dlg) {
        kinds = xvt_list_count_all(xvt_win_get_ctl(dlg, STYLE_DLG_KIND));
        shownName = CtlTitle(dlg, STYLE_DLG_NAME);
        xvt_vobj_set_title(xvt_win_get_ctl(dlg, STYLE_DLG_NAME), "H\xF6he");
        xvt_list_set_sel(xvt_win_get_ctl(dlg, STYLE_DLG_KIND), StyleKindSortPos(COLORSTYLE), true);
        Press(dlg, STYLE_DLG_KIND);
        Press(dlg, 1);
    });
    const int result = RunStyleList([](WINDOW win) {
        Press(win, SADLG_NEW);
        EXPECT_EQ(ShownLines(win), "Druck[x]|H\x94he[x]|");
        Press(win, SADLG_OK);
    });
    kit::RemoveEventWatcher(watch);
    Arr(1).mDB = nullptr;
    nodes->Close();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(kinds, MAXATTRTYPE);
    EXPECT_EQ(shownName.rfind("Neu", 0), 0u) << shownName;
    ASSERT_EQ(gStyleMngr.Count(), 2);
    // The name is kept in the stored code page, the kind is the one chosen.
    EXPECT_STREQ(gStyleMngr.Name(1), "H\x94he");
    EXPECT_EQ(gStyleMngr.Style(1)->Typ(), COLORSTYLE);
    bool listed = false;
    for (MenuItemDef* item = Menu(); MenuItemNotEnd(item); ++item)
        listed = listed || (item->Title && std::strcmp(item->Title, "H\x94he") == 0 && item->Arg == 1);
    EXPECT_TRUE(listed) << "the style menu is rebuilt with the new style";
}

TEST_F(StyleMenuTest, StyleDialogCancelLeavesTheListAndTheStyleAsTheyWere)
{
    OpenWin();
    const int druck = Add(1, 1, "Druck");
    CStyle* const druckStyle = gStyleMngr.Style(druck);
    const int watch = WhenStyleDlogOpens([](WINDOW dlg) {
        xvt_vobj_set_title(xvt_win_get_ctl(dlg, STYLE_DLG_NAME), "Anders");
        Press(dlg, 2);
    });
    const int result = RunStyleList([](WINDOW win) {
        Press(win, SADLG_NEW);
        xvt_list_set_sel(StyleLines(win), 0, true);
        Press(win, SADLG_EDIT);
        Press(win, SADLG_OK);
    });
    kit::RemoveEventWatcher(watch);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(gStyleMngr.Count(), 1);
    EXPECT_EQ(gStyleMngr.Style(0), druckStyle);
    EXPECT_STREQ(gStyleMngr.Name(0), "Druck");
    // Without a style there is nothing to edit.
    OpenTraceFile();
    EXPECT_FALSE(EditStyle(nullptr));
    EXPECT_NE(TraceText().find("theStyle"), std::string::npos);
}

// A new style whose dialog is cancelled leaves the list as it was, with
// the line selected before, and raises no internal error.
TEST_F(StyleMenuTest, NewStyleCancelledInItsDialogLeavesTheListAsItWas)
{
    OpenWin();
    Add(1, 1, "Druck");
    Add(2, 1, "Durchfluss");
    static std::vector<std::string> errors;
    errors.clear();
    const InternalErrorAnswer before = SetInternalErrorAnswer([](const char* report) { errors.emplace_back(report); });
    const int watch = WhenStyleDlogOpens([](WINDOW dlg) { Press(dlg, 2); });
    std::string shown, after;
    const int result = RunStyleList([&shown, &after](WINDOW win) {
        xvt_list_set_sel(StyleLines(win), 1, true);
        shown = ShownLines(win);
        Press(win, SADLG_NEW);
        after = ShownLines(win);
        Press(win, SADLG_OK);
    });
    kit::RemoveEventWatcher(watch);
    (void)SetInternalErrorAnswer(before);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(after, shown);
    EXPECT_EQ(gStyleMngr.Count(), 2);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StyleMenuTest, ListDialogCancelLeavesTheStylesAsTheyWere)
{
    OpenWin();
    const int druck = AddActive(1, 1, "Druck");
    Add(2, 1, "Durchfluss");
    CStyle* const druckStyle = gStyleMngr.Style(druck);

    // Cancel without a change keeps the very styles, on as they were.
    EXPECT_EQ(RunStyleList([](WINDOW win) { Press(win, SADLG_CANCEL); }), 2);
    EXPECT_EQ(gStyleMngr.Style(druck), druckStyle);
    EXPECT_EQ(gStyleMngr.IsActive(druck), 1);

    // Deleted, unticked, added and moved entries come back as they were.
    const int result = RunStyleList([](WINDOW win) {
        ClickCheckBox(win, 1);
        xvt_list_set_sel(StyleLines(win), 0, true);
        Press(win, SADLG_DELETE);
        EXPECT_EQ(ShownLines(win), "Durchfluss[ ]|");
        Press(win, SADLG_EXTRA2);
        Press(win, SADLG_UP);
        Press(win, SADLG_CANCEL);
    });
    EXPECT_EQ(result, 2);
    ASSERT_EQ(gStyleMngr.Count(), 2);
    EXPECT_STREQ(gStyleMngr.Name(0), "Druck");
    EXPECT_STREQ(gStyleMngr.Name(1), "Durchfluss");
    EXPECT_EQ(gStyleMngr.Style(0)->mMngrIndex, 1);
    EXPECT_EQ(gStyleMngr.Style(0)->mOn, 1);
    EXPECT_EQ(gStyleMngr.Style(1)->mUsable, 1);
    EXPECT_EQ(gStyleMngr.Style(1)->mMngrIndex, 2);

    // A dialog nobody answers closes as cancelled.
    EXPECT_EQ(RunStyleList([](WINDOW) {}), 2);
    EXPECT_EQ(gStyleMngr.Count(), 2);
}

TEST_F(StyleMenuTest, AlarmMarks)
{
    OpenWin();
    gDrawWin = mWin;
    gOutputScale = 2.0f;
    auto* obj = dynamic_cast<CDrawGraficObj*>(Arr(1).GetObj(1));
    ASSERT_NE(obj, nullptr);
    CDrawAttribs* attribs = StyleAttribsOf(obj);
    ASSERT_NE(attribs, nullptr);
    struct Case {
        int mode;
        uint32_t state;
        uint32_t bit4;
        uint32_t aktiv;
        int result;
        bool circle;
    } cases[] = {
        {0, 1, 0, LAYER_AKTIV, 0, true},  {0, 2, 0, LAYER_AKTIV, 0, false}, {1, 2, 0, LAYER_AKTIV, 0, true},
        {1, 2, 1, LAYER_AKTIV, 0, true},  {1, 1, 0, LAYER_AKTIV, 1, false}, {2, 2, 1, LAYER_AKTIV, 1, true},
        {2, 2, 0, LAYER_AKTIV, 0, true},  {2, 1, 1, LAYER_AKTIV, 1, false}, {0, 1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        attribs->mWord[0] = (c.state << 1) | (1u << 3) | (c.bit4 << 4);
        obj->mLayerWord = (obj->mLayerWord & ~LAYER_AKTIV) | c.aktiv;
        (void)TakeDrawRecord();
        EXPECT_EQ(DrawKnoAlarmMark(c.mode, obj), c.result) << c.mode << " " << c.state << " " << c.bit4;
        std::string oval;
        for (const std::string& line : TakeDrawRecord())
            if (line.rfind("HcDevDrawOval", 0) == 0)
                oval = line;
        EXPECT_EQ(!oval.empty(), c.circle) << c.mode << " " << c.state << " " << c.bit4;
        if (!oval.empty()) {
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            ASSERT_EQ(std::sscanf(oval.c_str(), "HcDevDrawOval %d %d %d %d", &x1, &y1, &x2, &y2), 4) << oval;
            // Radius AlarmSize (10) times the scale (2) over 2.
            EXPECT_EQ(x2 - x1, 2 * 10);
            EXPECT_EQ(y2 - y1, 2 * 10);
        }
    }
}

} // namespace
