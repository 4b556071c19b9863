// A double click on a result line that names a network object: the object
// in memory is shown, a record of a table that is not held in memory opens
// in the table editor, a number beyond both does nothing; and the object
// reference written for a message text; the search button's question.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/ObjRefInText.h"
#include "SOURCE/views/ResultTextWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Window.h"
#include "tests/objects/HandMadeArrays.h"
#include "tests/tables/TablesFixture.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class ResultRefTest : public zlxtest::TablesFixture, public zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gTraceLevel = 1;
        gApplState.InitFinished = 1;
        mKeptOptn = gOptn;
        gOptn.MessBar = gOptn.ToolWin = gOptn.MapSig = gOptn.LegendSig = gOptn.LayerWin = 0;
        OpenNet();
        // "Rohr" (text 2534) names type 2: 16 pipes, all in memory.
        Make(2, "LEI", 1002);
        for (int i = 0; i < 16; ++i)
            ASSERT_NE(Arr(2).AddObj(MakeElement(1002, &Arr(2))), nullptr);
        // "Pumpe" names type 3, whose 17 records are not read into memory.
        Make(3, "PUMP", 1002);
        Arr(3).Desc()->SetDefNames("Pumpe", nullptr, nullptr);
        Arr(3).Desc()->UpdateNames();
        TableOf(3, 17);
        // The external tables (type 17) hold 5 records.
        Make(FREMDMNGR, "FREMD", 1002);
        TableOf(FREMDMNGR, 5);
    }

    void TearDown() override
    {
        gSubWinMgr.DeleteAll();
        for (auto& t : mTables)
            t->Close();
        ReleaseArrays();
        gApplState.InitFinished = 0;
        gOptn = mKeptOptn;
        xvt_app_destroy();
        TablesFixture::TearDown();
    }

    void TableOf(uint16_t typ, int records)
    {
        std::vector<std::vector<std::string>> recs(size_t(records), std::vector<std::string>{"x"});
        std::string file = "T";
        file.append(std::to_string(typ)).append(".DBF");
        const std::string path = MakeTable(file, {{"NAME", 'C', 8, 0}}, recs);
        auto table = std::make_unique<CKyxDbObj>();
        ASSERT_EQ(table->Open(path.c_str(), 0), 0);
        Arr(typ).mDB = table.get();
        mTables.push_back(std::move(table));
    }

    // A result window of `type` on a file of these lines.
    CTextWin* ResultWin(const std::vector<std::string>& lines, int type = RESULTTEXTWIN)
    {
        std::ofstream out(mScratch.path() / "result.txt");
        for (const std::string& l : lines)
            out << l << "\n";
        out.close();
        EXPECT_EQ(OpenResultTextWin(mScratch.path(), "result.txt", "", type, 0, 0), type);
        return dynamic_cast<CTextWin*>(gSubWinMgr.GetSub(type));
    }

    // Double-clicks line `par` of the window; gives the trace written meanwhile.
    std::string DoubleClick(CTextWin* w, int par)
    {
        const size_t before = Trace().size();
        xvt_tx_set_sel(w->Tx(), {par, 2}, {par, 2});
        kit::InjectMouse(w->mWin, E_MOUSE_DBL, PNT{5, 5});
        xvt_app_process_pending_events();
        return Trace().substr(before);
    }

    Optn mKeptOptn;
    std::vector<std::unique_ptr<CKyxDbObj>> mTables;
};

TEST_F(ResultRefTest, ADoubleClickShowsWhatTheLineNames)
{
    CTextWin* w = ResultWin({"Rohr 17 ohne Durchmesser", "Pumpe 17 ohne Kennlinie", "Pumpe 18 fehlt",
                             "Externe Dateien 5", "Rohr 12"});
    ASSERT_NE(w, nullptr);
    struct Case {
        int par;
        const char* traced; // null: nothing happens
    };
    const Case cases[] = {
        {0, nullptr},                          // 16 pipes in memory: no pipe 17
        {1, "OpenEdiWin(3, 16, 0)"},           // record 17 of the pump table
        {2, nullptr},                          // the table has 17 records only
        {3, "OpenEdiWin(17, 4, 0)"},           // record 5 of the external tables
        {4, "FindObjRefInText: LEI 12"},       // pipe 12 is shown
    };
    for (const Case& c : cases) {
        const std::string seen = DoubleClick(w, c.par);
        if (c.traced) {
            EXPECT_NE(seen.find(c.traced), std::string::npos) << c.par << ": " << seen;
        } else {
            EXPECT_EQ(seen.find("OpenEdiWin("), std::string::npos) << c.par << ": " << seen;
            EXPECT_EQ(seen.find("FindObjRefInText:"), std::string::npos) << c.par << ": " << seen;
        }
    }
    // A found reference selects its whole line.
    TX_POS a, b;
    xvt_tx_get_sel(w->Tx(), &a, &b);
    EXPECT_EQ(a, (TX_POS{4, 0}));
    EXPECT_EQ(b, (TX_POS{4, 7}));

    // A text window (type 6) takes the double click for itself.
    gSubWinMgr.DeleteAll();
    ASSERT_EQ(OpenTextFileWin("result.txt", mScratch.path(), 0, 1, 0), 0);
    CTextWin* text = dynamic_cast<CTextWin*>(gSubWinMgr.GetSub(TEXTWIN));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(DoubleClick(text, 1).find("OpenEdiWin("), std::string::npos);
}

// The search button asks for the text in the string dialog with text 2532,
// proposing what was searched last, and selects the next match; after
// Cancel the selection stays.
TEST_F(ResultRefTest, TheSearchButtonAsksForTheTextAndSelectsTheMatch)
{
    CTextWin* w = ResultWin({"Rohr 17 ohne Durchmesser", "Pumpe 17 ohne Kennlinie"});
    ASSERT_NE(w, nullptr);
    std::string prompt;
    std::string proposed;
    const auto searchAnswered = [&](const char* text) {
        kit::PostToGuiThread([&prompt, &proposed, text] {
            const WINDOW dlg = StrDlogWin();
            if (dlg == NULL_WIN)
                return;
            char buf[512] = {};
            xvt_vobj_get_title(xvt_win_get_ctl(dlg, STRDLG_PROMPT), buf, sizeof buf);
            prompt = buf;
            xvt_vobj_get_title(xvt_win_get_ctl(dlg, STRDLG_EDIT), buf, sizeof buf);
            proposed = buf;
            if (text)
                xvt_vobj_set_title(xvt_win_get_ctl(dlg, STRDLG_EDIT), text);
            EVENT ok{};
            ok.type = E_CONTROL;
            ok.v.ctl.id = short(text ? 1 : 2);
            xvt_win_dispatch_event(dlg, &ok);
        });
        EVENT search{};
        search.type = E_CONTROL;
        search.v.ctl.id = 11;
        xvt_win_dispatch_event(w->mWin, &search);
    };
    searchAnswered("kennlinie");
    EXPECT_EQ(prompt, GetStr1(2532));
    TX_POS a, b;
    xvt_tx_get_sel(w->Tx(), &a, &b);
    EXPECT_EQ(a, (TX_POS{1, 14}));
    EXPECT_EQ(b, (TX_POS{1, 23}));

    xvt_tx_set_sel(w->Tx(), {0, 0}, {0, 0});
    searchAnswered(nullptr);
    EXPECT_EQ(proposed, "kennlinie");
    xvt_tx_get_sel(w->Tx(), &a, &b);
    EXPECT_EQ(a, (TX_POS{0, 0}));
    EXPECT_EQ(b, (TX_POS{0, 0}));
}

TEST_F(ResultRefTest, AMessageEndingInAReferenceGivesItsIdTag)
{
    char ref[OBJREF_BUFSIZE] = {};
    ASSERT_EQ(FindObjRefInText("Fehler an Pumpe 12.", 0, 0, ref), 1);
    EXPECT_STREQ(ref, "PUMP 12");
    ASSERT_EQ(FindObjRefInText("Das Rohr 16.", 0, 0, ref), 1);
    EXPECT_STREQ(ref, "LEI 16");
    EXPECT_EQ(FindObjRefInText("Das Rohr 17.", 0, 0, ref), 0);
}

// The calculation numbers the condensate removers behind the heat
// exchangers: a heat-exchanger number beyond its own objects names a
// condensate remover; other types keep their numbers.
TEST_F(ResultRefTest, AHeatExchangerNumberBeyondItsObjectsNamesACondensateRemover)
{
    Make(WAEMNGR, "WAE", 1002);
    Arr(WAEMNGR).Desc()->SetDefNames("Tauscher", nullptr, nullptr);
    Arr(WAEMNGR).Desc()->UpdateNames();
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(Arr(WAEMNGR).AddObj(MakeElement(1002, &Arr(WAEMNGR))), nullptr);
    TableOf(WAEMNGR, 2);
    Make(CONDENSREMOVERMNGR, "KONDENS", 1002);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(Arr(CONDENSREMOVERMNGR).AddObj(MakeElement(1002, &Arr(CONDENSREMOVERMNGR))), nullptr);
    struct Case {
        const char* text;
        const char* ref; // null: no reference
    };
    const Case cases[] = {
        {"Tauscher 2 ohne Leistung", "WAE 2"},
        {"Tauscher 3 ohne Leistung", "KONDENS 1"},
        {"Fehler an Tauscher 5.", "KONDENS 3"},
        {"Tauscher 6 ohne Leistung", nullptr},
        {"Pumpe 17 ohne Kennlinie", "PUMP 17"},
    };
    for (const Case& c : cases) {
        char ref[OBJREF_BUFSIZE] = {};
        EXPECT_EQ(FindObjRefInText(c.text, 0, 0, ref), c.ref ? 1 : 0) << c.text;
        EXPECT_STREQ(ref, c.ref ? c.ref : "") << c.text;
    }
    // A double click on such a line shows the condensate remover.
    CTextWin* w = ResultWin({"Tauscher 4 ohne Leistung"});
    ASSERT_NE(w, nullptr);
    const std::string seen = DoubleClick(w, 0);
    EXPECT_NE(seen.find("FindObjRefInText: KONDENS 2"), std::string::npos) << seen;
}

} // namespace

// Each button of the row carries its own text: print, search, save as.
TEST_F(ResultRefTest, TheButtonsOfTheResultWindowCarryTheirOwnTexts)
{
    CTextWin* w = ResultWin({"Rohr 17 ohne Durchmesser"});
    ASSERT_NE(w, nullptr);
    const struct {
        int ctl;
        int text;
    } buttons[] = {{10, 2425}, {11, 2835}, {12, 3493}};
    for (const auto& b : buttons) {
        char title[256] = {};
        const WINDOW ctl = xvt_win_get_ctl(w->mWin, b.ctl);
        ASSERT_NE(ctl, NULL_WIN) << b.ctl;
        xvt_vobj_get_title(ctl, title, sizeof title);
        EXPECT_STREQ(title, GetStr1(b.text)) << b.ctl;
    }
}
