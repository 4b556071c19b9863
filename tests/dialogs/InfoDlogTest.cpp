// The field-list editor (dialog 103) driven through its template: the
// mode for one type's element data, Cancel and OK over the tables' lists,
// header lines that add nothing, the up and down buttons, removing several
// lines, the filter that waits for 300 ms of quiet on the kit clock, the
// information on the selected field, the lists of a report, and removing
// fields a table lacks.
#include "tests/dialogs/DlogTestKit.h"
#include "tests/objects/ClientIDFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/ReportColumnLists.h"
#include "SOURCE/dialogs/DlogRegistry.h"
#include "SOURCE/dialogs/InfoDlog.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ObjTypeList.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/shell/KnfModified.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/DefaultFldDef.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/DlgNavigate.h"
#include "platform/kit/Inject.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"
#include "platform/os/CodePage.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zlxtest;
using dlgtest::Enabled;
using dlgtest::Registered;

// Runs Script on dialog 103 once it is open.
void WhenOpen(std::function<void(WINDOW)> Script)
{
    kit::PostToGuiThread([Script] {
        if (CVarMapDlog* Dlg = Registered(CInfoDlog::RES_ID); Dlg && Dlg->Win() != NULL_WIN)
            Script(Dlg->Win());
        else
            ADD_FAILURE() << "dialog 103 is not open";
    });
}

WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

// A control event of Id, a double click for lists.
void Press(WINDOW Win, int Id, bool Double = false)
{
    EVENT Ev = MakeEvent(E_CONTROL);
    Ev.v.ctl.id = short(Id);
    Ev.v.ctl.ci.v.lbox.dbl_click = Double ? 1 : 0;
    xvt_win_dispatch_event(Win, &Ev);
}

// Selects exactly these lines of list Id as a user would, with its event.
void Pick(WINDOW Win, int Id, std::initializer_list<int> Lines, bool Double = false)
{
    const WINDOW List = Ctl(Win, Id);
    for (int i = 0; i < xvt_list_count_all(List); ++i)
        xvt_list_set_sel(List, i, false);
    for (int Line : Lines)
        xvt_list_set_sel(List, Line, true);
    Press(Win, Id, Double);
}

std::string Lines(WINDOW Win, int Id)
{
    std::string s;
    char Text[256];
    for (int i = 0; i < xvt_list_count_all(Ctl(Win, Id)); ++i)
        s += std::string(xvt_list_get_elt(Ctl(Win, Id), i, Text, sizeof Text)) + "|";
    return os::Cp1252ToUtf8(s);
}

int LineOf(WINDOW Win, int Id, const char* Text)
{
    return kit::FindListLine(Ctl(Win, Id), os::Utf8ToCp1252(Text).c_str());
}

// The line of element type Type in the type list.
int TypeLine(WINDOW Win, int Type)
{
    const WINDOW List = Ctl(Win, CInfoDlog::CTL_TYPES);
    for (int i = 0; i < xvt_list_count_all(List); ++i)
        if (GetListLineId(List, i) == Type)
            return i;
    return -1;
}

std::string Title(WINDOW Win, int Id)
{
    char Text[512] = {};
    return os::Cp1252ToUtf8(xvt_vobj_get_title(Ctl(Win, Id), Text, sizeof Text));
}

std::string Text(int No)
{
    return os::Cp1252ToUtf8(GetStr1(No));
}

bool Visible(WINDOW Win, int Id)
{
    return xvt_vobj_is_visible(Ctl(Win, Id));
}

// The names of a field list in order, "|" after each.
std::string Names(const CFldArr& L)
{
    std::string s;
    for (int i = 0; i < L.Count(1); ++i)
        s += std::string(L.RawEntry(i)->Name()) + "|";
    return s;
}

void SetList(CFldArr& L, std::initializer_list<const char*> Names)
{
    L.Clear();
    for (const char* Name : Names)
        L.Insert(0, -1, Name);
    (void)L.ResolveAll();
}

class InfoDlogTest : public ClientIDFixture {
protected:
    void SetUp() override
    {
        ClientIDFixture::SetUp();
        XVT_CONFIG Config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &Config));
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
        mSavedEdi = gOptnEdi;
        gOptnEdi.ShowCrosRefFlds = 0;
        RegisterVarDlogs();
        mNodes = Table(KNOMNGR,
                       {{"ZOLVEXID", 'C', 20, 0},
                        {"NAME", 'C', 20, 0},
                        {"HOEHE", 'N', 10, 2},
                        {"DRUCK", 'N', 10, 3},
                        {"ZONE", 'C', 10, 0}},
                       {{"K1", "N1", "10", "1", "A"}}, {});
        Describe(mNodes, {"Kennung", "Name", "Geländehöhe", "Druck", "Zone"});
        mPipes = Table(LEIMNGR, {{"ZOLVEXID", 'C', 20, 0}, {"LAENGE", 'N', 10, 2}}, {}, {});
        Describe(mPipes, {"Kennung", "Länge"});
        mParams = Table(GENMNGR, {{"TITEL", 'C', 40, 0}, {"AUTOR", 'C', 20, 0}, {"DATUM", 'C', 10, 0}}, {}, {});
        Describe(mParams, {"Titel", "Autor", "Datum"});
        SetList(mNodes->EdiFlds(), {"ZOLVEXID", "NAME"});
        SetList(mNodes->GrafFlds(), {"NAME"});
        SetList(mPipes->EdiFlds(), {"ZOLVEXID"});
        SetList(mPipes->GrafFlds(), {});
        SetList(mParams->EdiFlds(), {"TITEL"});
        SetList(mParams->GrafFlds(), {"TITEL"});
    }
    void TearDown() override
    {
        DeleteVarDlogs();
        gOptnEdi = mSavedEdi;
        gReportList = mSavedReports;
        gDlgData.CurObjNo = 0;
        gKnfModified = 0;
        kit::SetUnattended(true);
        xvt_app_destroy();
        ClientIDFixture::TearDown();
    }

    // Display names of the table's fields (program text, OEM umlauts).
    static void Describe(CKyxDbObj* T, std::initializer_list<const char*> Texts)
    {
        int16_t No = 1;
        for (const char* Text : Texts) {
            std::string Oem = os::Utf8ToCp1252(Text);
            AnsiUmlautsToOem(Oem.data());
            std::snprintf(T->FldDesc(No++)->Text, sizeof OneObjFld::Text, "%s", Oem.c_str());
        }
    }

    // Runs dialog 103 in Mode with Script; the dialog's end code.
    static int Run(int Mode, std::function<void(WINDOW)> Script)
    {
        WhenOpen(std::move(Script));
        RunDlogByNo(CInfoDlog::RES_ID, Mode);
        return gDlgData.Result;
    }

    CKyxDbObj* mNodes = nullptr;
    CKyxDbObj* mPipes = nullptr;
    CKyxDbObj* mParams = nullptr;
    decltype(gOptnEdi) mSavedEdi;
    CReportList* mSavedReports = gReportList;
};

TEST_F(InfoDlogTest, RegisteredWithItsOptionVariable)
{
    auto* Dlg = dynamic_cast<CInfoDlog*>(Registered(103));
    ASSERT_NE(Dlg, nullptr);
    EXPECT_EQ(Dlg->HelpId(), 10307);
    EXPECT_EQ(Dlg->RedrawFlag(), 0);
    EXPECT_EQ(Dlg->RefreshFlag(), 1);
    ASSERT_NE(Dlg->VarList(), nullptr);
    EXPECT_EQ(Dlg->VarList()[0], 386);
    EXPECT_EQ(Dlg->VarList()[1], -1);
}

// Mode -12: the element-data list of the network parameters alone, the type
// list hidden; OK stores it and leaves every other list as it was.
TEST_F(InfoDlogTest, NetworkParametersElementDataOnly)
{
    const int End = Run(-12, [](WINDOW Win) {
        EXPECT_FALSE(Visible(Win, CInfoDlog::CTL_TYPES));
        for (int Id : {6000, 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6010})
            EXPECT_TRUE(Visible(Win, Id)) << Id;
        for (int Id : {6200, 6201, 6202, 6203, 6204, 6205, 6206, 6207, 6210, 221, 6405})
            EXPECT_FALSE(Visible(Win, Id)) << Id;
        EXPECT_EQ(gDlgData.CurObjNo, GENMNGR);
        EXPECT_EQ(Lines(Win, 6000), "Titel|");
        EXPECT_EQ(Title(Win, CInfoDlog::CTL_CAPTION), Text(1578));
        const int Author = LineOf(Win, 6101, "Autor");
        ASSERT_GE(Author, 0);
        Pick(Win, 6101, {Author}, true);
        EXPECT_EQ(Lines(Win, 6000), "Titel|Autor|") << "a double click adds to the element-data list";
        Press(Win, 1);
    });
    EXPECT_EQ(End, 1);
    EXPECT_EQ(Names(mParams->GrafFlds()), "TITEL|AUTOR|");
    EXPECT_EQ(Names(mParams->EdiFlds()), "TITEL|");
    EXPECT_EQ(Names(mNodes->EdiFlds()), "ZOLVEXID|NAME|");
    EXPECT_EQ(Names(mNodes->GrafFlds()), "NAME|");
    EXPECT_EQ(gFldListGrouped, 0) << "the grouping is on only while the dialog is open";
}

// Changes on several types, then Cancel: every table keeps its lists.
// Group captions and separators selected and added add nothing.
TEST_F(InfoDlogTest, CancelKeepsEveryListAndCaptionsAddNothing)
{
    mNodes->FldDesc(5)->DispGroup = 3;
    const int End = Run(0, [](WINDOW Win) {
        EXPECT_TRUE(Visible(Win, CInfoDlog::CTL_TYPES));
        EXPECT_TRUE(Visible(Win, 221));
        EXPECT_TRUE(Visible(Win, 6405));
        EXPECT_EQ(gDlgData.CurObjNo, KNOMNGR) << "no table editor: type 1";
        EXPECT_EQ(Title(Win, CInfoDlog::CTL_CAPTION), Text(1577));
        EXPECT_EQ(Lines(Win, 6200), "Kennung|Name|");
        // The grouped field list: a separator first, the caption of the
        // fields without group among them.
        const int Caption = LineOf(Win, 6101, Text(3730).c_str());
        ASSERT_GE(Caption, 0);
        EXPECT_EQ(GetFldListFldNo(Ctl(Win, 6101), 0), -1);
        Pick(Win, 6101, {0, Caption});
        Press(Win, 6201);
        Press(Win, 6001);
        EXPECT_EQ(Lines(Win, 6200), "Kennung|Name|");
        EXPECT_EQ(Lines(Win, 6000), "Name|");
        Pick(Win, 6101, {0, Caption}, true);
        EXPECT_EQ(Lines(Win, 6000), "Name|");
        // Real changes on nodes and pipes.
        Press(Win, 6204);
        Pick(Win, 6101, {LineOf(Win, 6101, "Zone")});
        Press(Win, 6001);
        EXPECT_EQ(Lines(Win, 6200), "");
        EXPECT_EQ(Lines(Win, 6000), "Name|Zone|");
        Pick(Win, CInfoDlog::CTL_TYPES, {TypeLine(Win, LEIMNGR)});
        EXPECT_EQ(gDlgData.CurObjNo, LEIMNGR);
        EXPECT_EQ(Lines(Win, 6200), "Kennung|");
        Press(Win, 6203);
        EXPECT_EQ(Lines(Win, 6200), "Kennung|Länge|");
        Press(Win, 2);
    });
    EXPECT_EQ(End, 2);
    EXPECT_EQ(Names(mNodes->EdiFlds()), "ZOLVEXID|NAME|");
    EXPECT_EQ(Names(mNodes->GrafFlds()), "NAME|");
    EXPECT_EQ(Names(mParams->GrafFlds()), "TITEL|");
}

// Up and down only with exactly one line selected that can move that way;
// a move keeps the moved line selected; several lines go at once.
TEST_F(InfoDlogTest, MovingAndRemovingLines)
{
    SetList(mNodes->EdiFlds(), {"ZOLVEXID", "NAME", "HOEHE", "DRUCK"});
    const int End = Run(0, [](WINDOW Win) {
        struct Case {
            std::initializer_list<int> Sel;
            bool Up, Down, Remove;
        };
        const Case Cases[] = {{{}, false, false, false},     {{0}, false, true, true}, {{3}, true, false, true},
                              {{1}, true, true, true},       {{1, 2}, false, false, true},
                              {{0, 3}, false, false, true}};
        for (const Case& c : Cases) {
            Pick(Win, 6200, c.Sel);
            EXPECT_EQ(Enabled(Win, 6206), c.Up) << c.Sel.size();
            EXPECT_EQ(Enabled(Win, 6207), c.Down) << c.Sel.size();
            EXPECT_EQ(Enabled(Win, 6202), c.Remove) << c.Sel.size();
        }
        Pick(Win, 6200, {1});
        Press(Win, 6207);
        EXPECT_EQ(Lines(Win, 6200), "Kennung|Geländehöhe|Name|Druck|");
        EXPECT_TRUE(kit::IsListLineSelected(Ctl(Win, 6200), 2));
        EXPECT_TRUE(Enabled(Win, 6206));
        Press(Win, 6206);
        Press(Win, 6206);
        EXPECT_EQ(Lines(Win, 6200), "Name|Kennung|Geländehöhe|Druck|");
        EXPECT_FALSE(Enabled(Win, 6206)) << "the first line cannot move up";
        Press(Win, 6206);
        EXPECT_EQ(Lines(Win, 6200), "Name|Kennung|Geländehöhe|Druck|");
        Pick(Win, 6200, {1, 3});
        Press(Win, 6202);
        EXPECT_EQ(Lines(Win, 6200), "Name|Geländehöhe|");
        Pick(Win, 6200, {0}, true);
        EXPECT_EQ(Lines(Win, 6200), "Geländehöhe|") << "a double click removes";
        Press(Win, 1);
    });
    EXPECT_EQ(End, 1);
    EXPECT_EQ(Names(mNodes->EdiFlds()), "HOEHE|");
}

// The keys of a run, in the dialog's own state of enabled buttons: it
// opens on the field list, a field's first letter chooses it and Add puts
// it into the editor's columns, five Tabs reach the columns, a column's
// first letter chooses it and Remove takes it out and focuses OK; the
// control after the columns' group box (where its access letter leads)
// is the columns list again.
TEST_F(InfoDlogTest, TheKeysOfARunReachTheEditorsColumns)
{
    const auto type = [](const char* Keys) {
        for (const char* p = Keys; *p; ++p) {
            kit::InjectChar(xvt_scr_get_focus_vobj(), *p == '\t' ? short(K_TAB) : short(*p));
            xvt_app_process_pending_events();
        }
    };
    const auto focus = [] { return kit::ControlIdOf(xvt_scr_get_focus_vobj()); };
    int opened = 0, afterTabs = 0, afterRemove = 0, afterGroup = 0;
    const int End = Run(0, [&](WINDOW Win) {
        opened = focus();
        type("G");
        Press(Win, 6201);
        type("\t\t\t\t\t");
        afterTabs = focus();
        type("G");
        Press(Win, 6202);
        afterRemove = focus();
        const std::vector<WINDOW> controls = kit::ChildWindows(Win);
        const auto group = std::find(controls.begin(), controls.end(), Ctl(Win, 6210));
        ASSERT_TRUE(group != controls.end() && group + 1 != controls.end());
        afterGroup = kit::ControlIdOf(*(group + 1));
        kit::FocusDlgControl(*(group + 1));
        type("N");
        Press(Win, 6202);
        Press(Win, 1);
    });
    EXPECT_EQ(End, 1);
    EXPECT_EQ(opened, 6101);
    EXPECT_EQ(afterTabs, 6200);
    EXPECT_EQ(afterRemove, 1);
    EXPECT_EQ(afterGroup, 6200);
    EXPECT_EQ(Names(mNodes->EdiFlds()), "ZOLVEXID|") << "the added height and the name went out again";
}

// The filter refills the field list only after 300 ms without a further
// change of its text, on the kit's clock.
TEST_F(InfoDlogTest, FilterWaitsForQuiet)
{
    Run(0, [](WINDOW Win) {
        const std::string All = Lines(Win, 6101);
        ASSERT_NE(All.find("Zone"), std::string::npos);
        xvt_vobj_set_title(Ctl(Win, 6102), "n");
        Press(Win, 6102);
        kit::AdvanceClock(200);
        xvt_vobj_set_title(Ctl(Win, 6102), "na");
        Press(Win, 6102);
        kit::AdvanceClock(299);
        EXPECT_EQ(Lines(Win, 6101), All) << "typing again starts the wait anew";
        Press(Win, 6102);
        kit::AdvanceClock(1);
        EXPECT_EQ(Lines(Win, 6101), "Name|") << "only the matching field";
        EXPECT_FALSE(Enabled(Win, 6201)) << "the refill selects nothing";
        kit::AdvanceClock(1000);
        EXPECT_EQ(Lines(Win, 6101), "Name|") << "the timer ran once";
        xvt_vobj_set_title(Ctl(Win, 6102), "");
        Press(Win, 6102);
        kit::AdvanceClock(300);
        EXPECT_EQ(Lines(Win, 6101), All);
        Press(Win, 2);
    });
}

// One selected field tells its display name, long text, flags, unit and
// column; a header line or two fields clear the texts.
TEST_F(InfoDlogTest, InformationOnTheSelectedField)
{
    OneObjFld* Height = mNodes->FldDesc(3);
    Height->Flags |= FLDCALCIN | FLDREQUIRED;
    std::snprintf(Height->Unit, sizeof Height->Unit, "%s", "m");
    Run(0, [](WINDOW Win) {
        Pick(Win, 6101, {LineOf(Win, 6101, "Geländehöhe")});
        EXPECT_EQ(Title(Win, 2001), "Feld: Geländehöhe");
        EXPECT_EQ(Title(Win, 2003), Text(3725) + ", " + Text(3729) + ", Einheit: m, Spalte: HOEHE");
        Pick(Win, 6101, {LineOf(Win, 6101, "Zone")});
        EXPECT_EQ(Title(Win, 2003), "Spalte: ZONE");
        Pick(Win, 6101, {LineOf(Win, 6101, "Zone"), LineOf(Win, 6101, "Name")});
        EXPECT_EQ(Title(Win, 2001), "");
        EXPECT_EQ(Title(Win, 2003), "");
        Pick(Win, 6101, {0});
        EXPECT_EQ(Title(Win, 2001), "");
        Press(Win, 2);
    });
}

// Cross-reference fields are offered only while 1386 is checked; all
// fields, and the defaults: the fields marked for the list, no
// cross-reference field among them, and for an editor list of a table that
// marks none of its fields every field, as the table's own list holds when
// it opens empty (the editor keeps columns to type into); OK stores both
// lists.
TEST_F(InfoDlogTest, AllAndDefaultFields)
{
    mNodes->FldDesc(5)->Origin |= FLDORIGIN_XREF;
    mNodes->FldDesc(5)->Flags |= FLDSHOWDB;
    mNodes->FldDesc(2)->Flags |= FLDSHOWDB;
    mNodes->FldDesc(4)->Flags |= FLDSHOWGRAF;
    mPipes->FldDesc(2)->Flags |= FLDSHOWGRAF;
    Run(0, [](WINDOW Win) {
        EXPECT_EQ(LineOf(Win, 6101, "Zone"), -1) << "no cross-reference field offered";
        Press(Win, 1386);
        EXPECT_GE(LineOf(Win, 6101, "Zone"), 0);
        Press(Win, 6203);
        EXPECT_EQ(Lines(Win, 6200), "Kennung|Name|Geländehöhe|Druck|Zone|");
        Press(Win, 6205);
        EXPECT_EQ(Lines(Win, 6200), "Name|");
        Press(Win, 6003);
        Press(Win, 6405);
        EXPECT_EQ(Lines(Win, 6000), "Druck|") << "every type's defaults";
        Press(Win, 1);
    });
    EXPECT_EQ(gOptnEdi.ShowCrosRefFlds, 1);
    EXPECT_EQ(Names(mNodes->EdiFlds()), "NAME|");
    EXPECT_EQ(Names(mNodes->GrafFlds()), "DRUCK|");
    EXPECT_EQ(Names(mPipes->GrafFlds()), "LAENGE|");
    EXPECT_EQ(Names(mPipes->EdiFlds()), "ZOLVEXID|LAENGE|") << "no field marked for the editor: all of them";
}

// Entries whose field a table lacks are shown by name and can be removed
// from every open table's lists at once.
TEST_F(InfoDlogTest, RemovingMissingFields)
{
    SetList(mNodes->EdiFlds(), {"ZOLVEXID", "ALT", "NAME"});
    SetList(mPipes->GrafFlds(), {"WEG"});
    Run(0, [](WINDOW Win) {
        EXPECT_EQ(Lines(Win, 6200), "Kennung|(ALT)|Name|");
        EXPECT_TRUE(Enabled(Win, 6220));
        Press(Win, 6220);
        EXPECT_EQ(Lines(Win, 6200), "Kennung|Name|");
        EXPECT_FALSE(Enabled(Win, 6220));
        Press(Win, 1);
    });
    EXPECT_EQ(Names(mNodes->EdiFlds()), "ZOLVEXID|NAME|");
    EXPECT_EQ(Names(mPipes->GrafFlds()), "");
}

// Mode m >= 1 edits the editor lists kept with report m - 1, starting from
// them; the tables' own lists stay as they are.
TEST_F(InfoDlogTest, ReportColumnListsOfModeAboveZero)
{
    auto Reports = std::make_unique<CReportList>();
    gReportList = Reports.get();
    ASSERT_GE(Reports->NewEntry("Bericht", 0), 0);
    std::vector<ReportColumnList> Lists(2);
    Lists[0].Tag = "NODE";
    Lists[0].Flds.SetParentDB(mNodes);
    SetList(Lists[0].Flds, {"ZONE", "DRUCK"});
    Lists[1].Tag = "UNKNOWN";
    Lists[1].Flds.SetParentDB(mNodes);
    SetList(Lists[1].Flds, {"NAME"});
    ASSERT_EQ(SetReportColumnLists(0, Lists), 0);
    const int End = Run(1, [](WINDOW Win) {
        for (int Id : {6000, 6001, 221, 6405})
            EXPECT_FALSE(Visible(Win, Id)) << Id;
        EXPECT_TRUE(Visible(Win, 6200));
        EXPECT_EQ(Lines(Win, 6200), "Zone|Druck|");
        Pick(Win, 6101, {LineOf(Win, 6101, "Name")});
        Press(Win, 6201);
        EXPECT_EQ(Lines(Win, 6200), "Zone|Druck|Name|");
        Press(Win, 1);
    });
    EXPECT_EQ(End, 1);
    std::vector<ReportColumnList> Back;
    ASSERT_EQ(GetReportColumnLists(0, Back), 0);
    ASSERT_EQ(Back.size(), 2u);
    EXPECT_EQ(Names(Back[0].Flds), "ZONE|DRUCK|NAME|");
    EXPECT_EQ(Back[1].Tag, "UNKNOWN");
    EXPECT_EQ(Names(Back[1].Flds), "NAME|") << "a list of an unknown type is kept";
    EXPECT_EQ(Names(mNodes->EdiFlds()), "ZOLVEXID|NAME|");
}

} // namespace
