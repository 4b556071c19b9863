// The dialogs of dBASE-family and SDF configurations as the user works
// with them: an SDF configuration's dialog without tables, and the table
// dialog whose partner field list starts with an empty line that stores
// an empty partner field.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/SdfOptionsDlg.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/tools/AssignBlock.h"
#include "SOURCE/tools/NetReductBlock.h"
#include "SOURCE/base/ResStrings.h"
#include "platform/kit/Question.h"
#include "platform/kit/FileDialogs.h"
#include "tests/dialogs/DlogTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using dlgtest::Press;

class DbfConfigDlogTest : public dlgtest::DlogFixture {
protected:
    void SetUp() override
    {
        dlgtest::DlogFixture::SetUp();
        gIMEXConfList = &mList;
    }
    void TearDown() override
    {
        for (int id : mWatchers)
            kit::RemoveEventWatcher(id);
        gIMEXConfList = nullptr;
        dlgtest::DlogFixture::TearDown();
    }
    // A configuration of this kind; its table list.
    CIMEXDBFConfig& Config(int Kind)
    {
        std::vector<unsigned char> rec(IMEXCONF_REC_SIZE, 0);
        std::memcpy(rec.data(), "Def", 3);
        rec[IMEXCONF_KIND_AT] = uint8_t(Kind);
        EXPECT_EQ(0, mList.AppendData(rec.data(), 1));
        EXPECT_EQ(0, mList.CStructArrDlg::InitEntry(0, nullptr));
        return dynamic_cast<CIMEXDBFConfig&>(*mList.StructArr(0));
    }
    void WhenOpens(int Marker, std::function<void(WINDOW)> Script)
    {
        mWatchers.push_back(kit::AddEventWatcher([Marker, Script](WINDOW win, const EVENT& ev) {
            if (ev.type == E_CREATE && xvt_win_get_ctl(win, Marker) != NULL_WIN)
                kit::PostToGuiThread([win, Script] {
                    if (xvt_vobj_is_valid(win))
                        Script(win);
                });
        }));
    }
    static bool Visible(WINDOW win, int id) { return xvt_vobj_is_visible(xvt_win_get_ctl(win, id)); }

    CIMEXConfList mList;
    std::vector<int> mWatchers;
};

// An SDF configuration's dialog offers its run options, no tables; a
// dBASE one offers tables and no run options; the name is taken on OK.
TEST_F(DbfConfigDlogTest, AnSdfDialogHasNoTables)
{
    for (const int kind : {IMEXKIND_SDF, IMEXKIND_DBF}) {
        mList.DeleteAll();
        Config(kind);
        const bool sdf = kind == IMEXKIND_SDF;
        WhenOpens(6201, [sdf](WINDOW win) {
            for (int id : {10, 3, 4, 5, 6, 7, 11, 6003})
                EXPECT_EQ(!sdf, Visible(win, id)) << id;
            for (int id : {207, 6002})
                EXPECT_EQ(sdf, Visible(win, id)) << id;
            EXPECT_FALSE(Visible(win, 6200));
            dlgtest::SetCtlTitle(win, 101, "Neu");
            Press(win, 1);
        });
        EXPECT_EQ(1, mList.EditEntry(0)) << TraceText();
        EXPECT_STREQ("Neu", mList.Name(0));
        for (int id : mWatchers)
            kit::RemoveEventWatcher(id);
        mWatchers.clear();
    }
}

// The partner field list of the table dialog starts with an empty line;
// choosing it stores an empty partner field, choosing a name stores it.
TEST_F(DbfConfigDlogTest, TheEmptyPartnerLineStoresNoPartnerField)
{
    mScratch.write("pipes.csv", "ID,NAME\n1,R1\n");
    const auto dbf = mScratch.path() / "pipes.dbf";
    ASSERT_EQ(0, std::system(("ogr2ogr -f 'ESRI Shapefile' '" + dbf.string() + "' '" +
                              (mScratch.path() / "pipes.csv").string() + "' >/dev/null 2>&1")
                                 .c_str()));
    CIMEXDBFConfig& tables = Config(IMEXKIND_DBF);
    ASSERT_EQ(0, tables.AppendData(nullptr, 1));
    ASSERT_EQ(0, tables.InitEntry(0, nullptr));
    tables.SetPartnerFile(0, dbf.c_str());
    auto& fields = dynamic_cast<CIMEXDBFFields&>(*tables.StructArr(0));
    for (const char* partner : {"NAME", "ID"}) {
        ASSERT_EQ(0, fields.NewEntry("", 1));
        std::memcpy(static_cast<char*>(fields.Data(fields.Count() - 1)) + 34, partner, std::strlen(partner));
    }
    std::vector<std::string> lines;
    bool newEnabled = false;
    WhenOpens(108, [&](WINDOW win) {
        const WINDOW partners = xvt_win_get_ctl(win, 203);
        for (int i = 0; i < xvt_list_count_all(partners); ++i) {
            char text[64] = {};
            xvt_list_get_elt(partners, i, text, sizeof text);
            lines.emplace_back(text);
        }
        newEnabled = dlgtest::Enabled(win, 4);
        xvt_list_set_sel(partners, 0, true);
        Press(win, 1);
    });
    tables.SetParent(&mList, 0);
    EXPECT_EQ(1, tables.EditEntry(0)) << TraceText();
    EXPECT_EQ((std::vector<std::string>{"", "ID", "NAME"}), lines);
    EXPECT_TRUE(newEnabled);
    // The selected field (the first) took the empty line.
    EXPECT_STREQ("", static_cast<const char*>(fields.Data(0)) + 34);
    EXPECT_STREQ("ID", static_cast<const char*>(fields.Data(1)) + 34);
}

// The field options dialog shows the block's values and stores them on
// OK; Cancel leaves the block as it was. An empty date format shows the
// default one and stays empty when it is not changed.
TEST_F(DbfConfigDlogTest, FieldOptionsAreEditedInPlace)
{
    std::vector<unsigned char> opts(1128, 0);
    const float one = 1.0f;
    std::memcpy(opts.data() + 36, &one, 4);
    std::memcpy(opts.data(), "pre", 3);
    std::string shownFactor, shownDate;
    WhenOpens(252, [&](WINDOW win) {
        shownFactor = dlgtest::CtlTitle(win, 103);
        shownDate = dlgtest::CtlTitle(win, 140);
        EXPECT_EQ("pre", dlgtest::CtlTitle(win, 250));
        dlgtest::SetCtlTitle(win, 103, "2.5");
        dlgtest::SetCtlTitle(win, 251, "post");
        Press(win, 136);
        Press(win, 1);
    });
    EXPECT_EQ(1, RunImexFldOptionsDlog(opts.data()));
    EXPECT_EQ("1", shownFactor);
    EXPECT_EQ("DD.MM.YYYY HH:UU:SS", shownDate);
    float factor = 0;
    std::memcpy(&factor, opts.data() + 36, 4);
    EXPECT_EQ(2.5f, factor);
    EXPECT_STREQ("post", reinterpret_cast<const char*>(opts.data()) + 16);
    EXPECT_EQ(1, opts[58]);
    EXPECT_EQ(0, opts[1088]);

    const std::vector<unsigned char> kept = opts;
    for (int id : mWatchers)
        kit::RemoveEventWatcher(id);
    mWatchers.clear();
    WhenOpens(252, [](WINDOW win) {
        dlgtest::SetCtlTitle(win, 103, "7");
        Press(win, 2);
    });
    EXPECT_EQ(0, RunImexFldOptionsDlog(opts.data()));
    EXPECT_EQ(kept, opts);
}

int16_t I16(const unsigned char* rec, int at)
{
    int16_t v = 0;
    std::memcpy(&v, rec + at, 2);
    return v;
}

// Button 207 of an SDF configuration opens the SDF options dialog on the
// configuration's own run options: what it changes goes into the
// configuration's block (the bytes it does not edit stay), and the global
// run options are the same afterwards.
TEST_F(DbfConfigDlogTest, SdfRunOptionsAreEditedInTheirDialog)
{
    Config(IMEXKIND_SDF);
    auto* conf = static_cast<unsigned char*>(mList.Data(0));
    conf[2958 + 4] = 7;
    conf[2958 + 30] = 9;
    gIMEXRunOptions = IMEXRunOptions();
    gIMEXRunOptions.Set(SDF_TABLE_TYPES_AT, 1);
    const IMEXRunOptions before = gIMEXRunOptions;
    bool tableTypesShown = true;
    WhenOpens(2025, [&](WINDOW win) {
        tableTypesShown = dlgtest::Checked(win, 2025);
        Press(win, 2202);
        Press(win, 2206);
        Press(win, 2020);
        Press(win, 1);
    });
    WhenOpens(6201, [](WINDOW win) {
        Press(win, 207);
        Press(win, 1);
    });
    EXPECT_EQ(1, mList.EditEntry(0)) << TraceText();
    EXPECT_FALSE(tableTypesShown) << "the dialog shows the configuration's options, not the global ones";
    conf = static_cast<unsigned char*>(mList.Data(0));
    EXPECT_EQ(1, I16(conf, 2958 + SDF_DELIMITED_AT));
    EXPECT_EQ(1, I16(conf, 2958 + SDF_DECIMAL_COMMA_AT));
    EXPECT_EQ(1, I16(conf, 2958 + SDF_WRITE_HEADER_AT));
    EXPECT_EQ(0, I16(conf, 2958 + SDF_TABLE_TYPES_AT));
    EXPECT_EQ(7, conf[2958 + 4]);
    EXPECT_EQ(9, conf[2958 + 30]);
    EXPECT_EQ(before.Bytes, gIMEXRunOptions.Bytes);
    gIMEXRunOptions = IMEXRunOptions();
}

// OK refuses one type that takes no part in the exchange (text 3872) and,
// without a header, asks first (3444): Cancel keeps the dialog open. Cancel
// of the dialog stores nothing.
TEST_F(DbfConfigDlogTest, SdfOptionsCheckTheirChoicesOnOk)
{
    gIMEXRunOptions = IMEXRunOptions();
    gIMEXRunOptions.Reset();
    (void)kit::TakeQuestionLog();
    bool stayedOnType = false, stayedOnHeader = false;
    WhenOpens(2025, [&](WINDOW win) {
        EXPECT_FALSE(dlgtest::Enabled(win, 6100));
        Press(win, 2102);
        EXPECT_TRUE(dlgtest::Enabled(win, 6100));
        EXPECT_FALSE(dlgtest::Enabled(win, 6101));
        Press(win, 1);
        stayedOnType = xvt_vobj_is_valid(win);
        Press(win, 2101);
        Press(win, 2020);
        kit::PushScriptedAnswer(1);
        Press(win, 1);
        stayedOnHeader = xvt_vobj_is_valid(win);
        kit::PushScriptedAnswer(0);
        Press(win, 1);
    });
    EXPECT_EQ(1, SDFExportDialog(1));
    EXPECT_TRUE(stayedOnType);
    EXPECT_TRUE(stayedOnHeader);
    std::string log;
    for (const std::string& line : kit::TakeQuestionLog())
        log += line + "\n";
    EXPECT_NE(std::string::npos, log.find(GetStr1(3872))) << log;
    EXPECT_NE(std::string::npos, log.find(GetStr1(3444))) << log;
    EXPECT_EQ(0, gIMEXRunOptions.Get(SDF_WRITE_HEADER_AT));
    EXPECT_EQ(0, gIMEXRunOptions.Get(SDF_ONE_TYPE_AT));

    for (int id : mWatchers)
        kit::RemoveEventWatcher(id);
    mWatchers.clear();
    const IMEXRunOptions kept = gIMEXRunOptions;
    WhenOpens(2025, [](WINDOW win) {
        Press(win, 2202);
        Press(win, 2);
    });
    EXPECT_EQ(0, SDFExportDialog(1));
    EXPECT_EQ(kept.Bytes, gIMEXRunOptions.Bytes);
    gIMEXRunOptions = IMEXRunOptions();
}

// A reset turns fixed columns and the header on and the switches from 6 to
// 20 off; the switch at 4 and the bytes from 22 on stay.
TEST(ImexRunOptionsTest, ResetKeepsWhatItDoesNotOwn)
{
    IMEXRunOptions o;
    o.Bytes.fill(0xEE);
    o.Reset();
    EXPECT_EQ(0, o.Get(SDF_DELIMITED_AT));
    EXPECT_EQ(1, o.Get(SDF_WRITE_HEADER_AT));
    EXPECT_EQ(0xEE, o.Bytes[4]);
    EXPECT_EQ(0xEE, o.Bytes[5]);
    for (int at = 6; at <= 20; at += 2)
        EXPECT_EQ(0, o.Get(at)) << at;
    for (int at = 22; at < IMEXRUNOPTIONS_SIZE; ++at)
        EXPECT_EQ(0xEE, o.Bytes[size_t(at)]) << at;
}

float F32(const unsigned char* rec, int at)
{
    float v = 0;
    std::memcpy(&v, rec + at, 4);
    return v;
}

// Button 236 of the configuration options edits the block of connecting
// free link ends in its tool's dialog: an empty block starts from the
// tool's defaults, OK stores the values at their places, Cancel nothing.
TEST_F(DbfConfigDlogTest, TheFreeEndsOptionsAreEditedFromTheConfigurationOptions)
{
    std::vector<unsigned char> conf(IMEXCONF_REC_SIZE, 0);
    conf[IMEXCONF_KIND_AT] = IMEXKIND_DBF;
    conf[602] = 1;
    std::string shownRadius;
    bool createShown = false;
    WhenOpens(513, [&](WINDOW win) {
        shownRadius = dlgtest::CtlTitle(win, 503);
        createShown = dlgtest::Checked(win, 502);
        Press(win, 510);
        dlgtest::SetCtlTitle(win, 503, "2.5");
        dlgtest::SetCtlTitle(win, 513, "FE%d");
        Press(win, 1425);
        Press(win, 1);
    });
    bool buttonEnabled = false;
    WhenOpens(2511, [&](WINDOW win) {
        buttonEnabled = dlgtest::Enabled(win, 236);
        Press(win, 236);
        Press(win, 1);
    });
    EXPECT_EQ(1, RunImexNetOptionsDlog(conf.data()));
    EXPECT_TRUE(buttonEnabled);
    EXPECT_NEAR(0.1, std::atof(shownRadius.c_str()), 1e-6) << shownRadius;
    EXPECT_TRUE(createShown);
    const unsigned char* block = conf.data() + 2636;
    EXPECT_EQ(1, I16(block, 0));
    EXPECT_EQ(2.5f, F32(block, 8));
    EXPECT_EQ(1, I16(block, 12));
    EXPECT_STREQ("FE%d", reinterpret_cast<const char*>(block) + 16);
    EXPECT_EQ(1, I16(block, 48));
    EXPECT_EQ(0, I16(block, 52));

    for (int id : mWatchers)
        kit::RemoveEventWatcher(id);
    mWatchers.clear();
    const std::vector<unsigned char> kept = conf;
    WhenOpens(513, [](WINDOW win) {
        dlgtest::SetCtlTitle(win, 503, "9");
        Press(win, 2);
    });
    WhenOpens(2511, [](WINDOW win) {
        Press(win, 236);
        Press(win, 1);
    });
    EXPECT_EQ(1, RunImexNetOptionsDlog(conf.data()));
    EXPECT_EQ(kept, conf);
}

// Button 203 (with 501 and 504 on) edits the assignment options of the
// configuration in the assignment's dialog: empty blocks start from the
// current settings, OK stores the options into the blocks, and the
// program's own settings are the same afterwards.
TEST_F(DbfConfigDlogTest, TheAssignmentOptionsAreEditedFromTheConfigurationOptions)
{
    std::vector<unsigned char> conf(IMEXCONF_REC_SIZE, 0);
    conf[IMEXCONF_KIND_AT] = IMEXKIND_DBF;
    conf[602] = 1;
    conf[610] = 1;
    const OptnAssign saved = gOptnAssign;
    gOptnAssign.MaxHysPipesOffset = 0.25f;
    std::string shownRadius;
    WhenOpens(1508, [&](WINDOW win) {
        shownRadius = dlgtest::CtlTitle(win, 1508);
        dlgtest::SetCtlTitle(win, 1508, "7.5");
        Press(win, 1);
    });
    bool buttonEnabled = false;
    WhenOpens(2511, [&](WINDOW win) {
        buttonEnabled = dlgtest::Enabled(win, 203);
        Press(win, 203);
        Press(win, 1);
    });
    EXPECT_EQ(1, RunImexNetOptionsDlog(conf.data()));
    EXPECT_TRUE(buttonEnabled);
    EXPECT_NEAR(0.25, std::atof(shownRadius.c_str()), 1e-6) << shownRadius;
    OptnAssign stored;
    ASSERT_EQ(0, OptnAssignFromBlock(std::span<const uint8_t>(conf.data() + 612, OPTNASSIGN_BLOCK_SIZE), stored));
    EXPECT_EQ(7.5f, stored.MaxHysPipesOffset);
    EXPECT_EQ(0.25f, gOptnAssign.MaxHysPipesOffset);
    gOptnAssign = saved;
}

// Button 188 follows check box 506 and edits the bend-point reduction's
// options of the configuration (the block at 3598) in the reduction's
// dialog; the program's own options are the same afterwards.
TEST_F(DbfConfigDlogTest, TheBendReductionOptionsAreEditedFromTheConfigurationOptions)
{
    std::vector<unsigned char> conf(IMEXCONF_REC_SIZE, 0);
    conf[IMEXCONF_KIND_AT] = IMEXKIND_DBF;
    RegisterVarDlogs();
    const NetReductOptions saved = gNetReductOptions;
    gNetReductOptions.MaxAngle = 12.0f;
    std::string shownAngle;
    WhenOpens(1422, [&](WINDOW win) {
        shownAngle = dlgtest::CtlTitle(win, 1422);
        dlgtest::SetCtlTitle(win, 1422, "30");
        Press(win, 1);
    });
    bool before = true, after = false;
    WhenOpens(2511, [&](WINDOW win) {
        before = dlgtest::Enabled(win, 188);
        Press(win, 506);
        after = dlgtest::Enabled(win, 188);
        Press(win, 188);
        Press(win, 1);
    });
    EXPECT_EQ(1, RunImexNetOptionsDlog(conf.data()));
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_NEAR(12.0, std::atof(shownAngle.c_str()), 1e-6) << shownAngle;
    const NetReductOptions stored = ReadNetReductBlock(ConstNetReductBlock(conf.data() + 3598, NETREDUCT_BLOCK_SIZE));
    EXPECT_EQ(30.0f, stored.MaxAngle);
    EXPECT_EQ(12.0f, gNetReductOptions.MaxAngle);
    EXPECT_EQ(1, I16(conf.data(), 598));
    gNetReductOptions = saved;
    DeleteVarDlogs();
}

} // namespace

// Button 100 of the table dialog starts the choice of a partner file in
// the configuration directory while the table has none; the chosen file
// becomes the table's.
TEST_F(DbfConfigDlogTest, ThePartnerFileChoiceStartsInTheConfigurationDirectory)
{
    const std::filesystem::path saved = gApplSetup.CONFIGDir;
    gApplSetup.CONFIGDir = mScratch.path();
    mScratch.write("NEU.DBF", "not a table yet");
    CIMEXDBFConfig& tables = Config(IMEXKIND_DBF);
    ASSERT_EQ(0, tables.AppendData(nullptr, 1));
    ASSERT_EQ(0, tables.InitEntry(0, nullptr));
    std::string shownDir;
    kit::PushFileDialogScript([&](const kit::FileDialogRequest& request) {
        shownDir = request.dir;
        return kit::FileDialogAnswer{FL_CHOSEN, {(mScratch.path() / "NEU.DBF").string()}};
    });
    WhenOpens(108, [](WINDOW win) {
        Press(win, 100);
        Press(win, 1);
    });
    tables.SetParent(&mList, 0);
    EXPECT_EQ(1, tables.EditEntry(0)) << TraceText();
    gApplSetup.CONFIGDir = saved;
    ASSERT_FALSE(shownDir.empty());
    EXPECT_TRUE(std::filesystem::equivalent(shownDir, mScratch.path())) << shownDir;
    EXPECT_EQ((mScratch.path() / "NEU.DBF").string(), tables.PartnerFile(0)) << TraceText();
}

// The field options: the condition text follows its switch and the date
// format the date switch; with the date switch on the default format is
// stored, with it off an earlier format stays. Texts are shown in the
// Windows code page and stored back in the OEM one.
TEST_F(DbfConfigDlogTest, FieldOptionsFollowTheirSwitchesAndCodePages)
{
    std::vector<unsigned char> opts(1128, 0);
    std::memcpy(opts.data(), "Stra\x94" "e", 6);
    std::memcpy(opts.data() + 1088, "YYYY", 4);
    std::string prefix;
    bool condText = true, condTextOn = false, dateFmt = true, dateFmtOn = false;
    WhenOpens(252, [&](WINDOW win) {
        prefix = dlgtest::CtlTitle(win, 250);
        condText = dlgtest::Enabled(win, 252);
        dateFmt = dlgtest::Enabled(win, 140);
        Press(win, 134);
        Press(win, 139);
        condTextOn = dlgtest::Enabled(win, 252);
        dateFmtOn = dlgtest::Enabled(win, 140);
        dlgtest::SetCtlTitle(win, 250, "Gr\xfcn");
        dlgtest::SetCtlTitle(win, 140, "DD.MM.YYYY HH:UU:SS");
        Press(win, 1);
    });
    EXPECT_EQ(1, RunImexFldOptionsDlog(opts.data()));
    EXPECT_EQ("Stra\xf6" "e", prefix);
    EXPECT_FALSE(condText);
    EXPECT_FALSE(dateFmt);
    EXPECT_TRUE(condTextOn);
    EXPECT_TRUE(dateFmtOn);
    EXPECT_STREQ("Gr\x81n", reinterpret_cast<const char*>(opts.data()));
    EXPECT_STREQ("DD.MM.YYYY HH:UU:SS", reinterpret_cast<const char*>(opts.data()) + 1088);

    for (int id : mWatchers)
        kit::RemoveEventWatcher(id);
    mWatchers.clear();
    std::memcpy(opts.data() + 1088, "YYYY\0", 5);
    WhenOpens(252, [](WINDOW win) {
        Press(win, 139);
        dlgtest::SetCtlTitle(win, 140, "DD.MM.YYYY HH:UU:SS");
        Press(win, 1);
    });
    EXPECT_EQ(1, RunImexFldOptionsDlog(opts.data()));
    EXPECT_EQ(0, opts[1086]);
    EXPECT_STREQ("YYYY", reinterpret_cast<const char*>(opts.data()) + 1088);
}

// Button 900 opens the search patterns: a replacement is enabled only
// beside a pattern; with the regular-expression switch on, OK refuses an
// invalid pattern with its message and stays; a valid set is stored with
// the switch.
TEST_F(DbfConfigDlogTest, SearchPatternsAreCheckedAsRegularExpressions)
{
    std::vector<unsigned char> opts(1128, 0);
    std::memcpy(opts.data() + 60, "a+", 2);
    (void)kit::TakeQuestionLog();
    bool firstReplacement = false, secondReplacement = true, stayed = false, notes = true, notesOn = false;
    WhenOpens(253, [&](WINDOW win) {
        firstReplacement = dlgtest::Enabled(win, 254);
        secondReplacement = dlgtest::Enabled(win, 256);
        notes = dlgtest::Enabled(win, 100);
        Press(win, 136);
        notesOn = dlgtest::Enabled(win, 100);
        dlgtest::SetCtlTitle(win, 255, "(x");
        Press(win, 1);
        stayed = xvt_vobj_is_valid(win);
        dlgtest::SetCtlTitle(win, 255, "(x)");
        dlgtest::SetCtlTitle(win, 256, "$1$1");
        Press(win, 1);
    });
    WhenOpens(252, [](WINDOW win) {
        Press(win, 900);
        Press(win, 2);
    });
    EXPECT_EQ(0, RunImexFldOptionsDlog(opts.data()));
    EXPECT_TRUE(firstReplacement);
    EXPECT_FALSE(secondReplacement);
    EXPECT_FALSE(notes);
    EXPECT_TRUE(notesOn);
    EXPECT_TRUE(stayed);
    std::string log;
    for (const std::string& line : kit::TakeQuestionLog())
        log += line + "\n";
    EXPECT_NE(std::string::npos, log.find("Invalid Regular Expression")) << log;
    EXPECT_NE(std::string::npos, log.find("(x")) << log;
    // The patterns were stored by their own dialog's OK.
    EXPECT_STREQ("(x)", reinterpret_cast<const char*>(opts.data()) + 60 + 64);
    EXPECT_STREQ("$1$1", reinterpret_cast<const char*>(opts.data()) + 572 + 64);
    EXPECT_EQ(1, opts[1122]);
}

// The table options: the repeat numbers and their spin buttons follow the
// repeat switch, show 1 while they are 0, and a spin press moves its number.
TEST_F(DbfConfigDlogTest, RepeatNumbersFollowTheirSwitch)
{
    std::vector<unsigned char> opts(2934, 0);
    bool off = true, on = false;
    std::string step;
    WhenOpens(6303, [&](WINDOW win) {
        off = dlgtest::Enabled(win, 6303) || dlgtest::Enabled(win, 6401);
        step = dlgtest::CtlTitle(win, 6303);
        Press(win, 114);
        on = dlgtest::Enabled(win, 6301) && dlgtest::Enabled(win, 6403);
        EVENT up = MakeEvent(E_CONTROL);
        up.v.ctl.id = 6403;
        up.v.ctl.ci.v.scroll.what = 1;
        xvt_win_dispatch_event(win, &up);
        Press(win, 1);
    });
    EXPECT_EQ(1, RunImexTableOptionsDlog(opts.data(), IMEXKIND_DBF));
    EXPECT_FALSE(off);
    EXPECT_TRUE(on);
    EXPECT_EQ("1", step);
    EXPECT_EQ(1, I16(opts.data(), 1784));
    EXPECT_EQ(2, I16(opts.data(), 1790));
}

// The repeat controls are there for text and dBASE configurations only.
TEST_F(DbfConfigDlogTest, RepeatControlsFollowTheConfigurationKind)
{
    const struct {
        int Kind;
        bool Shown;
    } cases[] = {{IMEXKIND_TEXT, true},     {IMEXKIND_DBF, true},  {IMEXKIND_ODBC, false},
                 {IMEXKIND_SHAPE, false},   {IMEXKIND_MAPINFO, false}};
    for (const auto& c : cases) {
        std::vector<unsigned char> opts(2934, 0);
        std::vector<bool> seen;
        WhenOpens(6303, [&](WINDOW win) {
            for (int id : {114, 6301, 6302, 6303, 6401, 6402, 6403, 7301})
                seen.push_back(xvt_vobj_is_visible(xvt_win_get_ctl(win, id)));
            seen.push_back(xvt_vobj_is_visible(xvt_win_get_ctl(win, 113)));
            Press(win, 2);
        });
        EXPECT_EQ(0, RunImexTableOptionsDlog(opts.data(), c.Kind));
        ASSERT_EQ(seen.size(), 9u) << c.Kind;
        for (size_t i = 0; i + 1 < seen.size(); ++i)
            EXPECT_EQ(seen[i], c.Shown) << "kind " << c.Kind << " control " << i;
        EXPECT_TRUE(seen.back()) << c.Kind;
    }
}
