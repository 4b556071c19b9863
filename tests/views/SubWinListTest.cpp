// The window list of the configuration files: the byte layout of the
// records (checked with python's struct), one window of a single type, the
// layout flags of older files, damage refused before anything changes, and
// the records of window types the program does not show yet kept.
#include "tests/views/WinFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/views/SubWinLayoutFile.h"
#include "tests/support/Oracle.h"

#include <fstream>
#include <sstream>

namespace {

using zlxtest::CTypedWin;

// Little-endian bytes of a list file.
class Bytes {
public:
    Bytes& I16(int v) { return Put(v, 2); }
    Bytes& I32(long v) { return Put(v, 4); }
    // A window record: type, rectangle, had flag, data id when given.
    Bytes& Win(int type, int top, int left, int bottom, int right, int had, bool withId = true, int id = 0)
    {
        I16(type).I16(top).I16(left).I16(bottom).I16(right).I16(had);
        return withId ? I32(id) : *this;
    }
    const std::string& str() const { return mBytes; }

private:
    Bytes& Put(long v, int n)
    {
        for (int i = 0; i < n; ++i)
            mBytes.push_back(char((v >> (8 * i)) & 0xFF));
        return *this;
    }
    std::string mBytes;
};

class SubWinListTest : public zlxtest::WinFixture {
protected:
    std::filesystem::path Put(const std::string& bytes)
    {
        const auto path = Temp("list.bin");
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    int Read(const std::string& bytes, const char* version, int mode = 0)
    {
        CBinFile file;
        if (!file.Open(Put(bytes), "rb"))
            return -2;
        return ReadWriteSubWinList(0, file, VersionStrToInt(version), mode);
    }

    int Write(const std::filesystem::path& path, const char* version)
    {
        CBinFile file;
        if (!file.Open(path, "wb"))
            return -2;
        const int result = ReadWriteSubWinList(1, file, VersionStrToInt(version), 0);
        return file.Close() == 0 ? result : -1;
    }

    static std::string Slurp(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SubWinListTest, RecordsHaveTheStoredLayoutAndReadBack)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    gSubWinMgr.mLayoutFlags = 2;
    CKyxChildWin* map = gSubWinMgr.CreateSub(MAPWIN);
    ASSERT_NE(nullptr, map);
    map->SetKitRect({40, 600, 240, 800});
    map->Place();
    const RCT mapRect = map->KitRect();
    CKyxChildWin* chart = gSubWinMgr.CreateSub(14, 1, 123456);
    chart->SetKitRect({11, 22, 333, 444});
    const auto path = Temp("written.bin");
    ASSERT_EQ(0, Write(path, "8.4"));

    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                      "import struct,sys\n"
                                      "b=open(sys.argv[1],'rb').read()\n"
                                      "f,n=struct.unpack_from('<Ih',b,0)\n"
                                      "r=[struct.unpack_from('<6hi',b,6+i*16) for i in range(n)]\n"
                                      "print(f,n,len(b),r)\n",
                                      path.string()},
                                     out));
    std::ostringstream expect;
    expect << "2 2 38 [(2, " << mapRect.top << ", " << mapRect.left << ", " << mapRect.bottom << ", "
           << mapRect.right << ", 1, 0), (14, 11, 22, 333, 444, 0, 123456)]\n";
    EXPECT_EQ(expect.str(), out);

    // Read back: the windows are replaced by those of the list.
    gSubWinMgr.mLayoutFlags = 0;
    CBinFile in;
    ASSERT_TRUE(in.Open(path, "rb"));
    ASSERT_EQ(0, ReadWriteSubWinList(0, in, VersionStrToInt("8.4"), 0));
    EXPECT_EQ(2u, gSubWinMgr.mLayoutFlags);
    ASSERT_EQ(2, gSubWinMgr.WinCount());
    EXPECT_EQ(1, gSubWinMgr.At(0)->GetHad());
    EXPECT_EQ(123456, gSubWinMgr.At(1)->mDataId);
    EXPECT_EQ(333, gSubWinMgr.At(1)->KitRect().bottom);
    EXPECT_EQ(1, gSubWinMgr.LayoutRead());
}

TEST_F(SubWinListTest, FilesBefore53HaveNoDataId)
{
    const std::string list = Bytes().I16(1).Win(OPTICHARTWIN, 1, 2, 3, 4, 0, false).str();
    // 7.8: no layout flags either. A chart of such a file is dropped.
    ASSERT_EQ(0, Read(list, "5.2"));
    EXPECT_EQ(0, gSubWinMgr.WinCount());
    ASSERT_EQ(0, Read(Bytes().I16(1).Win(QELAWIN, 10, 20, 300, 400, 0, false).str(), "5.2"));
    ASSERT_EQ(1, gSubWinMgr.WinCount());
    const auto path = Temp("old.bin");
    ASSERT_EQ(0, Write(path, "5.2"));
    EXPECT_EQ(Bytes().I16(1).Win(QELAWIN, 10, 20, 300, 400, 0, false).str(), Slurp(path));
}

TEST_F(SubWinListTest, TwoStatusBarsGiveOneAndOlderFilesKeepTheLayoutFlags)
{
    gSubWinMgr.mLayoutFlags = 3;
    const std::string list =
        Bytes().I16(3).Win(MESSWIN, 0, 0, 20, 800, 1).Win(MESSWIN, 0, 0, 20, 800, 1).Win(EDIWIN, 5, 5, 50, 50, 0).str();
    ASSERT_EQ(0, Read(list, "7.8"));
    EXPECT_EQ(3u, gSubWinMgr.mLayoutFlags);
    int bars = 0;
    for (int i = 0; i < gSubWinMgr.WinCount(); ++i)
        bars += gSubWinMgr.At(i)->WinType() == MESSWIN;
    EXPECT_EQ(1, bars);
    EXPECT_EQ(2, gSubWinMgr.WinCount());
    ASSERT_EQ(0, Read(Bytes().I32(1).str() + list, "7.9"));
    EXPECT_EQ(1u, gSubWinMgr.mLayoutFlags);
}

TEST_F(SubWinListTest, DamageIsRefusedBeforeAnythingChanges)
{
    ASSERT_NE(nullptr, gSubWinMgr.CreateSub(MAPWIN));
    const std::string one = Bytes().Win(MAPWIN, 0, 0, 10, 10, 0).str();
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"negative count", Bytes().I16(-1).str() + one},
        {"63 windows", Bytes().I16(63).str() + one},
        {"count beyond the file", Bytes().I16(5).str() + one},
        {"short record", Bytes().I16(1).I16(MAPWIN).I16(3).str()},
        {"unknown type", Bytes().I16(1).Win(40, 0, 0, 10, 10, 0).str()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(-1, Read(Bytes().I32(2).str() + c.bytes, "8.4")) << c.what;
        EXPECT_EQ(0u, gSubWinMgr.mLayoutFlags) << c.what;
        // An unknown type is found only once the list is being taken.
        if (std::string(c.what) != "unknown type") {
            EXPECT_EQ(1, gSubWinMgr.WinCount()) << c.what;
        }
    }
}

TEST_F(SubWinListTest, AReadApartTakesNothing)
{
    ASSERT_NE(nullptr, gSubWinMgr.CreateSub(MAPWIN));
    const std::string list = Bytes().I32(1).I16(2).Win(QELAWIN, 1, 2, 3, 4, 1).Win(MESSWIN, 1, 2, 3, 4, 1).str();
    ASSERT_EQ(0, Read(list, "8.4", 1));
    EXPECT_EQ(1, gSubWinMgr.WinCount());
    EXPECT_EQ(0u, gSubWinMgr.mLayoutFlags);
    EXPECT_EQ(0, gSubWinMgr.LayoutRead());
}

TEST_F(SubWinListTest, WindowsOfTypesNotShownYetKeepTheirRecords)
{
    // Without window classes (the table editor's carries its element type
    // and turned flag) the records come back unchanged.
    for (int type = 1; type <= kLastWinType; ++type)
        SetSubWinFactory(type, nullptr);
    const std::string list = Bytes()
                                 .I32(2)
                                 .I16(2)
                                 .Win(EDIWIN, 100, 10, 300, 500, 1, true, 0)
                                 .I16(31)
                                 .I16(1)
                                 .Win(TEXTWIN, 50, 60, 70, 80, 0, true, 0)
                                 .str();
    ASSERT_EQ(0, Read(list, "8.4"));
    ASSERT_EQ(2, gSubWinMgr.WinCount());
    const auto path = Temp("kept.bin");
    ASSERT_EQ(0, Write(path, "8.4"));
    EXPECT_EQ(list, Slurp(path));
}

} // namespace
