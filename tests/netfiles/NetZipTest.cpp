// The zip backup of a network, checked with unzip and zipcmp: what the
// archive holds by the two options, the configuration copy without the
// user's secrets, the temporary directory gone on every path, and an
// unusable zip writer reported without an archive reaching the target.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/netfiles/NetZip.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/KonfigSecrets.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMail = "leiter@stadtwerke.example";

// A zip writer that cannot be loaded, as an unusable library would be.
class FailingWriter final : public zipw::ZipWriter {
public:
    explicit FailingWriter(int code) : mCode(code) {}
    int Load() override { return mCode; }
    int Archive(const fs::path&, const std::vector<fs::path>&, int) override { return 0; }

private:
    int mCode;
};

class NetZipTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        ZLX_REQUIRE_ORACLE("unzip");
        ZLX_REQUIRE_ORACLE("zipcmp");
        mSaved = gApplSetup;
        gApplSetup.TEMPDir = mScratch.path() / "Temp";
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        mTarget = mScratch.path() / "Ziel";
        for (const fs::path& d : {gApplSetup.TEMPDir, gApplSetup.MASTERDir, gApplSetup.CONFIGDir, mTarget})
            fs::create_directories(d);
        BuildTypeTableList();
        ZipLib().SetWriter(nullptr);
        ZipNetOptions() = {};
        MakeNetwork(mDir);
        MakeTable(gApplSetup.MASTERDir, "ROHRTYP.DBF", {"ROHRTYP:C:20", "DI:N:8:1"}, {{"PE 110", "90.0"}});
        std::snprintf(gOptnTool.EmailAdress, sizeof gOptnTool.EmailAdress, "%s", kMail);
        ASSERT_EQ(KNF_OK, ReadWriteConfigFile(ZolvexIniPath(), 1, nullptr, 0));
        gOptnTool.EmailAdress[0] = '\0';
    }

    void TearDown() override
    {
        ZipLib().SetWriter(nullptr);
        ZipNetOptions() = {};
        DeleteTypeTableList();
        gApplSetup = mSaved;
        NetFilesFixture::TearDown();
    }

    fs::path Archive() const { return mTarget / "TEST.zip"; }

    // The names unzip -Z1 lists.
    static std::set<std::string> Names(const fs::path& zip)
    {
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({"unzip", "-Z1", zip.string()}, out));
        std::set<std::string> names;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            names.insert(line);
        return names;
    }

    bool NoZipTempDirLeft() const
    {
        for (const auto& e : fs::directory_iterator(gApplSetup.TEMPDir))
            if (e.path().filename().string().rfind("ZIP_", 0) == 0)
                return false;
        return true;
    }

    std::string MessagesSeen()
    {
        std::string all;
        for (const std::string& l : kit::TakeQuestionLog())
            all += l + "\n";
        return all;
    }

    ApplSetup mSaved;
    fs::path mTarget;
};

TEST_F(NetZipTest, ArchiveHoldsTheNetworkAndTheCatalogueTablesByTheOption)
{
    struct Case {
        int allTables;
        bool withPipeTypes;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.allTables);
        ZipNetOptions() = {c.allTables, 0};
        fs::remove(Archive());
        std::vector<fs::path> paths;
        fs::path temp;
        ASSERT_EQ(0, ZipNetwork("TEST", mDir, "TEST.zip", mTarget, paths, temp));
        std::set<std::string> expected = {"TEST.ZLX", "GTEST.DBF", "KTEST.DBF", "STEST.DBF"};
        if (c.withPipeTypes)
            expected.insert("RTEST.TBL");
        EXPECT_EQ(expected, Names(Archive()));
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({"unzip", "-t", Archive().string()}, out)) << out;
        EXPECT_FALSE(fs::exists(temp));
        EXPECT_TRUE(NoZipTempDirLeft());
    }
    // zipcmp against an archive Python's zipfile made of the same files:
    // the master pipe types under the network's own table name.
    const fs::path ref = mScratch.path() / "ref.zip";
    const std::string script =
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
        "for src, name in zip(sys.argv[2::2], sys.argv[3::2]): z.write(src, name)\n"
        "z.close()\n";
    ZipNetOptions() = {1, 0};
    std::vector<fs::path> paths;
    fs::path temp;
    ASSERT_EQ(0, ZipNetwork("TEST", mDir, "TEST.zip", mTarget, paths, temp));
    std::vector<std::string> argv = {zlxtest::kPython, "-c", script, ref.string()};
    for (const char* f : {"TEST.ZLX", "GTEST.DBF", "KTEST.DBF", "STEST.DBF"}) {
        argv.push_back((mDir / f).string());
        argv.push_back(f);
    }
    argv.push_back((gApplSetup.MASTERDir / "ROHRTYP.DBF").string());
    argv.push_back("RTEST.TBL");
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
    EXPECT_EQ(0, zlxtest::RunCapture({"zipcmp", "-q", ref.string(), Archive().string()}, out)) << out;
}

TEST_F(NetZipTest, ConfigurationCopyKeepsEverythingButTheSecrets)
{
    std::vector<fs::path> paths;
    fs::path temp;
    ASSERT_EQ(0, ZipNetwork("TEST", mDir, "TEST.zip", mTarget, paths, temp));
    EXPECT_EQ(1u, Names(Archive()).count("TEST.KNF"));
    std::string knf;
    ASSERT_EQ(0, zlxtest::RunCapture({"unzip", "-p", Archive().string(), "TEST.KNF"}, knf));
    const std::string ini = Read(ZolvexIniPath());
    ASSERT_EQ(ini.size(), knf.size());
    EXPECT_NE(std::string::npos, ini.find(kMail));
    EXPECT_EQ(std::string::npos, knf.find(kMail));
    // Only the address's bytes differ: the file reads back as before.
    size_t first = 0;
    while (first < ini.size() && ini[first] == knf[first])
        ++first;
    size_t last = ini.size();
    while (last > first && ini[last - 1] == knf[last - 1])
        --last;
    EXPECT_LE(last - first, sizeof gOptnTool.EmailAdress);
    const fs::path copy = mScratch.path() / "TEST.KNF";
    std::ofstream(copy, std::ios::binary) << knf;
    std::snprintf(gOptnTool.EmailAdress, sizeof gOptnTool.EmailAdress, "%s", "vorher");
    EXPECT_EQ(KNF_OK, ReadWriteConfigFile(copy, 0, nullptr, 1));
    EXPECT_STREQ("", gOptnTool.EmailAdress);
}

TEST(KonfigSecretsTest, ConnectionStringValuesAreMaskedAndOtherFilesRefused)
{
    std::string notKnf = "PWD=geheim";
    EXPECT_EQ(-1, StripConfigSecrets(notKnf));
    EXPECT_EQ("PWD=geheim", notKnf);
    std::string bytes(KNF_HEADER, KNF_HEADER_SIZE);
    // Version "B.1": the version and platform records, the four counts
    // (no variables), then a block holding a connection string.
    bytes += std::string("+\x02\0\0\0x", 7) + std::string("+\x04\0\0\0WIN", 9) + std::string(8, '\0');
    const std::string block = std::string("DRIVER={X};dsn=Netzdaten;Uid=hans;Pwd=geheim\0DBQ=C:/a.mdb", 57);
    bytes += block;
    const size_t size = bytes.size();
    ASSERT_EQ(0, StripConfigSecrets(bytes));
    EXPECT_EQ(size, bytes.size());
    EXPECT_NE(std::string::npos, bytes.find(std::string("DRIVER={X};dsn=*********;Uid=****;Pwd=******\0DBQ=C:/a.mdb", 57)));
}

TEST_F(NetZipTest, UnusableZipWriterIsReportedAndNothingReachesTheTarget)
{
    struct Case {
        int code;
        const char* message;
    };
    Interactive();
    for (const Case c : {Case{-40, "Zip Failed: ERROR_DLL_NOT_LOADED"},
                         Case{-41, "Zip Failed: ERROR_DLL_NOT_REQUESTED_VERSION"}, Case{-42, "Zip Failed (-42)"}}) {
        SCOPED_TRACE(c.code);
        ZipLib().SetWriter(std::make_unique<FailingWriter>(c.code));
        MessagesSeen();
        std::vector<fs::path> paths;
        fs::path temp;
        EXPECT_EQ(-1, ZipNetwork("TEST", mDir, "TEST.zip", mTarget, paths, temp));
        const std::string seen = MessagesSeen();
        const size_t failed = seen.find(c.message);
        char code[32];
        std::snprintf(code, sizeof code, "(Fehler %d)", c.code);
        EXPECT_NE(std::string::npos, failed) << seen;
        EXPECT_LT(failed, seen.find(code)) << seen;
        EXPECT_FALSE(fs::exists(Archive()));
        EXPECT_TRUE(NoZipTempDirLeft());
    }
}

TEST_F(NetZipTest, DialogTakesTheOptionsAndCancelChangesNothing)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    struct AppGuard {
        ~AppGuard() { xvt_app_destroy(); }
    } app;
    Interactive();
    // Cancelled: no archive, the options stay.
    kit::PostToGuiThread([] {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = ZIPNET_CTL_ALLTABLES;
        xvt_win_dispatch_event(ZipNetDlgWin(), &ev);
        ev.v.ctl.id = 2;
        xvt_win_dispatch_event(ZipNetDlgWin(), &ev);
    });
    EXPECT_EQ(0, ZipNetDialog("TEST", mDir, "TEST.zip", mTarget));
    EXPECT_FALSE(fs::exists(Archive()));
    EXPECT_EQ(1, ZipNetOptions().AllTypeTables);
    // Both boxes cleared and OK: the network's files alone.
    kit::PostToGuiThread([] {
        EVENT ev = MakeEvent(E_CONTROL);
        for (short id : {short(ZIPNET_CTL_ALLTABLES), short(ZIPNET_CTL_CONFIG), short(1)}) {
            ev.v.ctl.id = id;
            xvt_win_dispatch_event(ZipNetDlgWin(), &ev);
        }
    });
    EXPECT_EQ(0, ZipNetDialog("TEST", mDir, "TEST.zip", mTarget));
    EXPECT_EQ(0, ZipNetOptions().AllTypeTables);
    EXPECT_EQ(0, ZipNetOptions().ConfigFile);
    EXPECT_EQ((std::set<std::string>{"TEST.ZLX", "GTEST.DBF", "KTEST.DBF", "STEST.DBF"}), Names(Archive()));
    EXPECT_TRUE(NoZipTempDirLeft());
}

} // namespace
