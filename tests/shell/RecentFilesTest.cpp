// The recent-file list: an opened network moves to the front (any case)
// or pushes the oldest out, an over-long path is refused, and a recent
// entry is opened again over real networks: the open network's own entry
// does nothing, a vanished network is reported and stays listed, another
// network is opened here. A view made for a named object is titled by it.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/shell/RecentViews.h"
#include "platform/kit/App.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RecentFilesTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        std::memcpy(mKept, RecentFilePaths, sizeof mKept);
        std::memset(RecentFilePaths, 0, sizeof mKept);
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    }
    void TearDown() override
    {
        ElementsFixture::TearDown();
        std::memcpy(RecentFilePaths, mKept, sizeof mKept);
        ClearRecentViews();
        xvt_app_destroy();
    }

    std::vector<std::string> Slots() const
    {
        return std::vector<std::string>(std::begin(RecentFilePaths), std::end(RecentFilePaths));
    }
    static void Fill()
    {
        for (int i = 0; i < RECENTFILECOUNT; ++i)
            std::snprintf(RecentFilePaths[i], RECENTFILEPATHSIZE, "/netze/N%d.ZLX", i);
    }
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    char mKept[RECENTFILECOUNT][RECENTFILEPATHSIZE];
};

TEST_F(RecentFilesTest, AnOpenedNetworkMovesToTheFrontOrPushesTheOldestOut)
{
    Fill();
    ASSERT_EQ(AddRecentFile("/netze", "n4.zlx"), 0);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"/netze/n4.zlx", "/netze/N0.ZLX", "/netze/N1.ZLX", "/netze/N2.ZLX",
                                                 "/netze/N3.ZLX", "/netze/N5.ZLX", "/netze/N6.ZLX", "/netze/N7.ZLX",
                                                 "/netze/N8.ZLX", "/netze/N9.ZLX"}));
    ASSERT_EQ(AddRecentFile("/netze/", "NEU.ZLX"), 0);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"/netze/NEU.ZLX", "/netze/n4.zlx", "/netze/N0.ZLX", "/netze/N1.ZLX",
                                                 "/netze/N2.ZLX", "/netze/N3.ZLX", "/netze/N5.ZLX", "/netze/N6.ZLX",
                                                 "/netze/N7.ZLX", "/netze/N8.ZLX"}));
    // The newest again changes nothing.
    ASSERT_EQ(AddRecentFile("/netze", "NEU.ZLX"), 0);
    EXPECT_EQ(Slots()[0], "/netze/NEU.ZLX");
    EXPECT_EQ(Slots()[1], "/netze/n4.zlx");
    BuildRecentFileTitles();
    EXPECT_STREQ(RecentFileTitles[0], "1 /netze/NEU.ZLX");
}

TEST_F(RecentFilesTest, APathOfTwoHundredFiftySixCharactersIsNotRecorded)
{
    const std::string dir = "/" + std::string(245, 'd'); // with "/" and a name of 8: 255 characters
    ASSERT_EQ(AddRecentFile(dir, "ABCD.ZLX"), 0);
    EXPECT_EQ(std::strlen(RecentFilePaths[0]), 255u);
    const std::vector<std::string> before = Slots();
    EXPECT_EQ(AddRecentFile(dir, "ABCDE.ZLX"), -1);
    EXPECT_EQ(Slots(), before);
    EXPECT_NE(TraceText().find("Internal Error: \"strlen(Path) < LONGSTRING\""), std::string::npos);
    for (int n : {-1, RECENTFILECOUNT})
        EXPECT_EQ(IsRecentFileOpen(n), -1) << n;
    EXPECT_EQ(IsRecentFileOpen(1), 0) << "an empty slot";
}

TEST_F(RecentFilesTest, TheOpenNetworksEntryDoesNothingAndAVanishedOneIsReported)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0)}, {PipeRow("K1", "K2")});
    ASSERT_EQ(strcasecmp(RecentFilePaths[0], (mDir / "TEST.ZLX").c_str()), 0) << RecentFilePaths[0];
    EXPECT_EQ(IsRecentFileOpen(0), 1);

    const std::string gone = (mDir / "WEG.ZLX").string();
    ASSERT_EQ(AddRecentFile(mDir, "WEG.ZLX"), 0);
    EXPECT_EQ(IsRecentFileOpen(0), 0);
    EXPECT_EQ(IsRecentFileOpen(1), 1);
    const size_t reads = Count(TraceText(), "Reading Network");
    OpenRecentFile(1);
    OpenRecentFile(0);
    const std::string trace = TraceText();
    EXPECT_EQ(Count(trace, "Reading Network"), reads) << "nothing was opened";
    EXPECT_TRUE(mNetz->mIsOpen);
    EXPECT_NE(trace.find("Das Netz \"" + gone + "\" existiert nicht mehr."), std::string::npos) << trace;
    EXPECT_EQ(Slots()[0], gone) << "the vanished network stays listed";

    // A view made for a named object is titled by the object's name.
    ClearRecentViews();
    CWRect r(World);
    r.Set(0, 0, 10, 10, World);
    AddRecentView(r, Kno(1));
    MenuItemDef table[RECENTVIEW_MENUSIZE];
    FillRecentViewMenu(table, gRecentViewPrefix);
    EXPECT_STREQ(table[3].Title, "1 K1");
}

TEST_F(RecentFilesTest, AnotherNetworkIsOpenedHere)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const fs::path other = mScratch.path() / "Zwei";
    fs::create_directories(other);
    zlxtest::WriteDbfTables(other, {{"ZWEI.ZLX", "NETZNAME C(20)", {"('ZOLVEX',)"}},
                                    {"GZWEI.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
                                    {"KZWEI.DBF", kNodeFields, {NodeRow("K1", 0, 0)}},
                                    {"SZWEI.DBF", "ANFNAM C(20); ENDNAM C(20); TYP C(10)", {}}});
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0)}, {PipeRow("K1", "K2")});
    gOptn.UseMDI = 0;
    ASSERT_EQ(AddRecentFile(other, "ZWEI.ZLX"), 0);
    OpenRecentFile(0);
    ASSERT_TRUE(mNetz->mIsOpen);
    EXPECT_STREQ(mNetz->NetName(), "ZWEI");
    EXPECT_EQ(IsRecentFileOpen(0), 1);
    EXPECT_EQ(strcasecmp(RecentFilePaths[1], (mDir / "TEST.ZLX").c_str()), 0) << RecentFilePaths[1];
}

// Another instance announces a network it opened (1107): it joins this
// instance's recent files at the front. Another program asks this instance
// to open a network (1001): it is opened when its files pass the check, by
// the path as an instance gives it or as the network file's path; a path
// without a network opens nothing and leaves the open network as it is.
TEST_F(RecentFilesTest, NetworksAnnouncedOrHandedOverByOtherInstances)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const fs::path other = mScratch.path() / "Andere";
    fs::create_directories(other);
    for (const std::string name : {"ZWEI", "DREI"})
        zlxtest::WriteDbfTables(other, {{name + ".ZLX", "NETZNAME C(20)", {"('ZOLVEX',)"}},
                                        {"G" + name + ".DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
                                        {"K" + name + ".DBF", kNodeFields, {NodeRow("K1", 0, 0)}},
                                        {"S" + name + ".DBF", "ANFNAM C(20); ENDNAM C(20); TYP C(10)", {}}});
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0)}, {PipeRow("K1", "K2")});
    gOptn.UseMDI = 0;
    int answer = 0;
    EXPECT_EQ(0, HandleCopyData(INSTANCE_NOTIFY_FILEOPEN, (other / "ZWEI").c_str(), answer));
    EXPECT_EQ(1, answer);
    EXPECT_EQ(Slots()[0], (other / "ZWEI.ZLX").string());
    EXPECT_STREQ(mNetz->NetName(), "TEST") << "an announced network is not opened here";

    const std::string missing = (mScratch.path() / "Nirgends" / "NETZ").string();
    EXPECT_EQ(0, HandleCopyData(DDE_COMMAND_OPEN, missing.c_str(), answer));
    EXPECT_EQ(1, answer);
    ASSERT_TRUE(mNetz->mIsOpen);
    EXPECT_STREQ(mNetz->NetName(), "TEST");

    const struct {
        fs::path given;
        const char* opened;
    } cases[] = {{other / "ZWEI", "ZWEI"}, {other / "drei.Zlx", "DREI"}};
    for (const auto& c : cases) {
        EXPECT_EQ(0, HandleCopyData(DDE_COMMAND_OPEN, c.given.c_str(), answer));
        ASSERT_TRUE(mNetz->mIsOpen) << c.given;
        EXPECT_EQ(strcasecmp(mNetz->NetName(), c.opened), 0) << c.given << ": " << mNetz->NetName();
    }
}

} // namespace
