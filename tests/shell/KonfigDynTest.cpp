// The dynamic configurations: AUTOKONF.INI against an independent reader
// and writer in python (struct), its damaged and foreign forms, a failed
// write, and the choice of an entry by scale and medium with the load of
// its configuration file.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/KonfigDialogs.h"
#include "SOURCE/shell/KonfigDynList.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kOracle = zlxtest::SourceDir() / "tests" / "shell" / "autokonf_oracle.py";

std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

class KonfigDynTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mSavedConfig = gApplSetup.CONFIGDir;
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        fs::create_directories(gApplSetup.CONFIGDir);
        InitOptionVariables();
        OpenTraceFile();
        mSavedList = gKonfigDynList;
        gKonfigDynList = &mList;
    }
    void TearDown() override
    {
        gKonfigDynList = mSavedList;
        gApplSetup.CONFIGDir = mSavedConfig;
        InitOptionVariables();
        BaseFixture::TearDown();
    }

    fs::path File() const { return gApplSetup.CONFIGDir / "AUTOKONF.INI"; }

    std::string Oracle(std::vector<std::string> args)
    {
        args.insert(args.begin(), {zlxtest::kPython, kOracle.string()});
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(args, out)) << out;
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }

    // The list's entries and parts in the oracle's JSON form.
    std::string Json()
    {
        const KnfPartFlags& p = mList.mParts;
        std::string out = "{\"entries\": [";
        for (int i = 0; i < mList.Count(); ++i) {
            const KonfigDynEntry e = mList.Entry(i);
            std::string medium = e.Medium ? std::string(1, e.Medium) : "\\u0000";
            out += (i ? ", " : "") + std::string("{\"from\": ") + std::to_string(e.ScaleFrom) +
                   ", \"medium\": \"" + medium + "\", \"path\": \"" + Hex(e.KnfPath) +
                   "\", \"to\": " + std::to_string(e.ScaleTo) + ", \"use_medium\": " + std::to_string(e.UseMedium) +
                   ", \"use_scale\": " + std::to_string(e.UseScale) + "}";
        }
        out += "], \"parts\": [";
        const int16_t v[] = {p.Reports,    p.ImExConfigs,     p.PrintRecords,   p.Charts,     p.Styles,
                             p.StdFilters, p.FieldSelections, p.DisplayOptions, p.WorkOptions};
        for (int k = 0; k < 9; ++k)
            out += (k ? ", " : "") + std::to_string(v[k]);
        return out + "]}";
    }

    void Fill()
    {
        // Awkward values: a code page 1252 path with blanks and a
        // backslash, the longest path, the extreme scales.
        const std::string longest(255, 'x');
        ASSERT_EQ(0, mList.AppendEntry({"C:\\Konfig\\Stra\xdf" "e 1.KNF ", 1, 1000, 5000, 1, 'W'}));
        ASSERT_EQ(0, mList.AppendEntry({longest, 0, INT32_MIN, INT32_MAX, 0, 0}));
        ASSERT_EQ(0, mList.AppendEntry({"", 1, -1, 0, 1, 'G'}));
        mList.mParts.Charts = 2;
        mList.mParts.WorkOptions = -7;
    }

    CKonfigDynList mList;
    CKonfigDynList* mSavedList = nullptr;
    fs::path mSavedConfig;
};

// The edit dialog with a user: the selected entry is shown, a new one
// takes the typed range and medium, an invalid number keeps the selection
// on its entry, and OK writes AUTOKONF.INI.
TEST_F(KonfigDynTest, EditDialogStoresTheEntriesAndWritesTheFile)
{
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    gBatchMode = 0;
    kit::SetUnattended(false);
    kit::TakeQuestionLog();
    CMediaList media(nullptr, nullptr);
    CMediaList* savedMedia = gMediaList;
    gMediaList = &media;
    int water = -1;
    for (int i = 0; i < media.Count(); ++i)
        if (media.Def(i)->Medium == 'W')
            water = i;
    ASSERT_GE(water, 0);
    ASSERT_EQ(0, mList.AppendEntry({"/konfig/Nah.KNF", 1, 1000, 5000, 0, 0}));

    const auto ctl = [](int id) { return xvt_win_get_ctl(gKonfigDynList->GetWin(), id); };
    const auto click = [](int id, short scroll = 0) {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        ev.v.ctl.ci.v.scroll.what = scroll;
        xvt_win_dispatch_event(gKonfigDynList->GetWin(), &ev);
    };
    const auto text = [&ctl](int id) {
        char buf[256] = {};
        return std::string(xvt_vobj_get_title(ctl(id), buf, sizeof buf));
    };
    std::vector<std::string> seen;
    int selectedAfterInvalid = -1;
    kit::PostToGuiThread([&] {
        ASSERT_NE(NULL_WIN, gKonfigDynList->GetWin());
        seen = {text(1002), text(1003), text(1006), xvt_ctl_is_checked(ctl(1001)) ? "scale" : "",
                xvt_vobj_is_enabled(ctl(1005)) ? "medium on" : "medium off"};
        click(4); // New
        click(1004);
        xvt_list_set_sel(ctl(1005), water, true);
        click(1001);
        xvt_vobj_set_title(ctl(1002), "2000");
        xvt_vobj_set_title(ctl(1003), "90x");
        xvt_list_set_sel(ctl(10), 0, true);
        click(10);
        selectedAfterInvalid = xvt_list_get_sel_index(ctl(10));
        xvt_vobj_set_title(ctl(1003), "9000");
        click(3003, 1); // one step of 100 up
        click(1);
    });
    EditDynKonfigs();
    gMediaList = savedMedia;
    kit::SetUnattended(true);
    xvt_app_destroy();

    EXPECT_EQ(seen, (std::vector<std::string>{"1000", "5000", "/konfig/Nah.KNF", "scale", "medium off"}));
    EXPECT_EQ(selectedAfterInvalid, 1);
    EXPECT_NE(TraceText().find("ung\xfcltigen Wert"), std::string::npos);
    CKonfigDynList read;
    gKonfigDynList = &read;
    ASSERT_EQ(0, ReadWriteDynKonfigs(0));
    gKonfigDynList = &mList;
    ASSERT_EQ(2, read.Count());
    const KonfigDynEntry e = read.Entry(1);
    EXPECT_EQ((std::vector<int>{e.UseScale, e.ScaleFrom, e.ScaleTo, e.UseMedium, e.Medium}),
              (std::vector<int>{1, 2000, 9100, 1, 'W'}));
    EXPECT_EQ(read.Entry(0).KnfPath, "/konfig/Nah.KNF");
}

// What we write, python reads field by field; what python writes, we read
// and write back byte for byte.
TEST_F(KonfigDynTest, FileRoundTripsAgainstPython)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Fill();
    const std::string expected = Json();
    ASSERT_EQ(0, ReadWriteDynKonfigs(1));
    EXPECT_EQ(fs::file_size(File()), 45u + 23u + 2u + 3u * 284u);
    const fs::path theirs = mScratch.path() / "theirs.ini";
    EXPECT_EQ(expected, Oracle({"dump", File().string(), ";", "write", theirs.string(), expected}));
    EXPECT_EQ(zlxtest::ScratchDir::read(theirs), zlxtest::ScratchDir::read(File()));
    mList.DeleteAll();
    InitKnfPartFlags(mList.mParts, 1);
    fs::copy_file(theirs, File(), fs::copy_options::overwrite_existing);
    ASSERT_EQ(0, ReadWriteDynKonfigs(0));
    EXPECT_EQ(expected, Json());
}

// A missing file keeps the list; damaged and foreign files change nothing
// and say why.
TEST_F(KonfigDynTest, DamagedAndForeignFilesChangeNothing)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    EXPECT_EQ(0, ReadWriteDynKonfigs(0)) << "no file yet";
    Fill();
    const std::string kept = Json();
    const std::string entry = "{\"path\": \"41\", \"use_scale\": 0, \"from\": 0, \"to\": 0, \"use_medium\": 0, "
                              "\"medium\": \"W\"}";
    const std::string unterminated = "{\"raw_path\": \"" + std::string(512, '4') +
                                     "\", \"use_scale\": 0, \"from\": 0, \"to\": 0, \"use_medium\": 0, "
                                     "\"medium\": \"W\"}";
    const std::string parts = "\"parts\": [0, 0, 0, 0, 0, 0, 0, 0, 0]";
    struct Case {
        const char* what;
        std::string content;
        const char* trace; // a piece of the message in the trace file
    };
    const std::vector<Case> cases = {
        {"newer version", "{\"header\": \"ZOLVEX(R)Dynamic Configuration Def File V1.1\", " + parts +
                              ", \"entries\": [" + entry + "]}", "neueren Version"},
        {"other header", "{\"header\": \"ZOLVEX(R)Konfigurations-Datei VB.1\", " + parts + ", \"entries\": []}",
         "nicht das erwartete Format"},
        {"negative count", "{" + parts + ", \"count\": -1, \"entries\": []}", "Fehler beim Lesen"},
        {"count beyond the file", "{" + parts + ", \"count\": 2, \"entries\": [" + entry + "]}",
         "Fehler beim Lesen"},
        {"path without its zero", "{" + parts + ", \"entries\": [" + entry + ", " + unterminated + "]}",
         "KnfPath"},
    };
    std::vector<std::string> writes;
    for (size_t i = 0; i < cases.size(); ++i)
        writes.insert(writes.end(), {"write", (mScratch.path() / std::to_string(i)).string(), cases[i].content, ";"});
    Oracle(writes);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        fs::copy_file(mScratch.path() / std::to_string(i), File(), fs::copy_options::overwrite_existing);
        EXPECT_EQ(-1, ReadWriteDynKonfigs(0));
        EXPECT_EQ(kept, Json());
        EXPECT_NE(TraceText().find(c.trace), std::string::npos) << TraceText();
    }
    mScratch.write("Config/AUTOKONF.INI", "ZOLVEX(R)Dyn");
    EXPECT_EQ(-1, ReadWriteDynKonfigs(0)) << "a short file";
    EXPECT_EQ(kept, Json());
}

// A write that cannot replace the file fails and leaves what was there.
TEST_F(KonfigDynTest, FailedWriteIsAnError)
{
    Fill();
    fs::create_directories(File() / "inside");
    EXPECT_EQ(-1, ReadWriteDynKonfigs(1));
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
    EXPECT_EQ(-1, ReadWriteDynKonfigs(2)) << "neither read nor write";
}

// The first entry whose medium, scale range and file fit; the range
// includes its lower and excludes its upper bound.
TEST_F(KonfigDynTest, EntryChosenByScaleAndMedium)
{
    const fs::path small = mScratch.write("Small.KNF", "x");
    const fs::path water = mScratch.write("Water.KNF", "x");
    const fs::path any = mScratch.write("Any.KNF", "x");
    ASSERT_EQ(0, mList.AppendEntry({(mScratch.path() / "Missing.KNF").string(), 0, 0, 0, 0, 0}));
    ASSERT_EQ(0, mList.AppendEntry({small.string(), 1, 1000, 5000, 0, 0}));
    ASSERT_EQ(0, mList.AppendEntry({water.string(), 1, 5000, 20000, 1, 'W'}));
    ASSERT_EQ(0, mList.AppendEntry({any.string(), 0, 0, 0, 0, 0}));
    struct Case {
        int scale;
        char medium;
        int entry;
    };
    for (const Case& c : {Case{999, 'W', 3}, Case{1000, 'W', 1}, Case{4999, 'G', 1}, Case{5000, 'W', 2},
                          Case{5000, 'G', 3}, Case{19999, 'W', 2}, Case{20000, 'W', 3}}) {
        SCOPED_TRACE(testing::Message() << "1:" << c.scale << " medium " << c.medium);
        EXPECT_EQ(c.entry, mList.FitFor(c.scale, c.medium));
    }
    char line[256];
    EXPECT_STREQ("1:1000 - 1:5000:Small.KNF", mList.LineText(line, 1));
}

// Zooming within one entry loads its file once; another entry loads again;
// without an open network or with the option off nothing is loaded.
TEST_F(KonfigDynTest, ZoomWithinOneEntryLoadsItsFileOnce)
{
    const fs::path near = mScratch.path() / "Near.KNF";
    const fs::path far = mScratch.path() / "Far.KNF";
    // The files keep the option on when they are loaded.
    gOptn.ActivateAutoKonfLoad = 1;
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(near, 1, nullptr, 1));
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(far, 1, nullptr, 1));
    ASSERT_EQ(0, mList.AppendEntry({near.string(), 1, 1000, 5000, 0, 0}));
    ASSERT_EQ(0, mList.AppendEntry({far.string(), 1, 5000, 50000, 0, 0}));
    const std::string savedLast = gLastDynKonfigPath;
    gLastDynKonfigPath.clear();
    CNetzManager* savedNetz = gNetzMngr;
    CNetzManager netz;
    gNetzMngr = &netz;

    gOptn.ActivateAutoKonfLoad = 1;
    EXPECT_EQ(0, mList.SelectForScale(2000)) << "no network is open";
    netz.mIsOpen = 1;
    netz.mMedium = 'W';
    gOptn.ActivateAutoKonfLoad = 0;
    EXPECT_EQ(0, mList.SelectForScale(2000)) << "dynamic configurations are off";
    gOptn.ActivateAutoKonfLoad = 1;
    std::vector<int> loads;
    for (int scale : {2000, 4999, 1000, 5000, 40000, 4000})
        loads.push_back(mList.SelectForScale(scale));
    EXPECT_EQ(loads, (std::vector<int>{1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(gLastDynKonfigPath, near.string());

    netz.mIsOpen = 0;
    gNetzMngr = savedNetz;
    gLastDynKonfigPath = savedLast;
}

} // namespace
