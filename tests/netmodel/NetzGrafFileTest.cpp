// The network graphic file: the layout of a written file, reading it back,
// the header and version rules, the older per-type and fixed forms, and a
// failed write that must leave the old file and the modified flag.
#include "tests/netmodel/NetzFilesFixture.h"

#include "SOURCE/base/BinaryIO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using namespace zlxtest;

namespace {

class NetzGrafFileTest : public NetzFilesFixture {
protected:
    void SetUp() override
    {
        NetzFilesFixture::SetUp();
        // 18 and 20 are kept in the file; 24 has objects but is not a
        // graphic-file type; 5 is one without objects.
        Build({{18}, {19}, {20}, {21}, {22}, {24, 0}, {5}});
    }
};

TEST_F(NetzGrafFileTest, WrittenFileHasTheFrameAndReadsBack)
{
    Fill(18, {11, 12, 13});
    Fill(20, {21, 22});
    Fill(24, {99});
    mNetz->mGrafModified = 1;
    ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 1), 0);
    EXPECT_EQ(mNetz->mGrafModified, 0);

    const std::string bytes = Bytes(GrafPath());
    ASSERT_GT(bytes.size(), 27u + 2u);
    EXPECT_EQ(bytes.substr(0, 27), std::string("ZOLVEX(R)Vevadi-Datei V4.6\0", 27));
    EXPECT_EQ(bytes.substr(27, 2), LE16(2));
    // Every manager tag of the counts section ends where the next begins.
    size_t at = 29;
    for (const char* name : {"TYPE18", "TYPE20"}) {
        ASSERT_EQ(bytes.substr(at, 5), std::string("+").append(LE32(16)));
        EXPECT_EQ(std::string(bytes.c_str() + at + 5), name);
        const int32_t end = GetLE32(bytes, at + 21);
        EXPECT_EQ(bytes.substr(at + 25, 4), LE32(name[5] == '8' ? 3 : 2));
        EXPECT_EQ(bytes.substr(at + 29, 9), DdrTag());
        EXPECT_EQ(end, int32_t(at + 38));
        at = size_t(end);
    }
    EXPECT_EQ(bytes.substr(bytes.size() - 9), DdrTag());

    Blank(18, 3);
    Blank(20, 2);
    ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 0), 0);
    EXPECT_EQ(Values(18), (std::vector<int32_t>{11, 12, 13}));
    EXPECT_EQ(Values(20), (std::vector<int32_t>{21, 22}));
    EXPECT_EQ(mNetz->Obj(24)->Count(), 1);
}

TEST_F(NetzGrafFileTest, PreReadStopsAfterTheCounts)
{
    Fill(18, {1, 2});
    ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 1), 0);
    Blank(18, 2);
    static_cast<CFileObj*>(mNetz->Obj(18)->GetSlot(1))->mValue = 77;
    ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 3), 0);
    EXPECT_EQ(mNetz->Obj(18)->Count(), 2);
    EXPECT_EQ(Values(18).front(), 77); // objects not read yet
}

TEST_F(NetzGrafFileTest, FailedWriteKeepsOldFileAndModifiedFlag)
{
    Fill(18, {5});
    ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 1), 0);
    const std::string before = Bytes(GrafPath());

    // An object that cannot write itself.
    Fill(18, {6, 7});
    static_cast<CFileObj*>(mNetz->Obj(18)->GetObj(2))->mFail = 1;
    mNetz->mGrafModified = 1;
    EXPECT_EQ(mNetz->ReadWriteNetGraf(16, 1), -1);
    EXPECT_EQ(mNetz->mGrafModified, 1);
    EXPECT_EQ(Bytes(GrafPath()), before);

    // A directory that does not exist: the system error is shown.
    static_cast<CFileObj*>(mNetz->Obj(18)->GetObj(2))->mFail = 0;
    mNetz->mNetDir = mScratch.path() / "missing";
    EXPECT_EQ(mNetz->ReadWriteNetGraf(16, 1), -1);
    EXPECT_EQ(mNetz->mGrafModified, 1);
    EXPECT_NE(Trace().find("kann nicht geschrieben werden"), std::string::npos);
    for (const auto& e : std::filesystem::directory_iterator(mScratch.path()))
        EXPECT_EQ(e.path().filename().string().find(".XTEST.BIN."), std::string::npos) << "temporary file left";
}

// Writing the open network back fails when its graphic file was not
// written; the modified flag stays.
TEST_F(NetzGrafFileTest, FlushFailsWhenTheGraphicFileIsNotWritten)
{
    Fill(18, {6, 7});
    static_cast<CFileObj*>(mNetz->Obj(18)->GetObj(2))->mFail = 1;
    mNetz->mGrafModified = 1;
    mNetz->mIsOpen = 1;
    EXPECT_NE(mNetz->Flush(), 0);
    EXPECT_EQ(mNetz->mGrafModified, 1);
    static_cast<CFileObj*>(mNetz->Obj(18)->GetObj(2))->mFail = 0;
    EXPECT_EQ(mNetz->Flush(), 0);
    EXPECT_EQ(mNetz->mGrafModified, 0);
    mNetz->mIsOpen = 0;
}

TEST_F(NetzGrafFileTest, HeaderVersionsAreChecked)
{
    Fill(18, {1, 2});
    Fill(20, {3});

    // A newer version is refused and empties the graphic-file managers.
    WriteBytes(GrafPath(), Header("ZOLVEX(R)Vevadi-Datei V9.9", 27) + LE16(0));
    EXPECT_EQ(mNetz->ReadWriteGrafFile(GrafPath(), 3), -1);
    EXPECT_EQ(gGrafFileNewer, 1);
    EXPECT_NE(Trace().find("neueren Programmversion und wird nicht gelesen"), std::string::npos);
    EXPECT_EQ(mNetz->ReadWriteNetGraf(16, 3), 0);
    EXPECT_EQ(mNetz->Obj(18)->Count(), 0);
    EXPECT_EQ(mNetz->Obj(20)->Count(), 0);

    // The next save asks twice first (batch mode answers OK), then clears the flag.
    EXPECT_EQ(mNetz->ReadWriteNetGraf(16, 1), 0);
    EXPECT_NE(Trace().find("Grafikdatei trotzdem"), std::string::npos);
    EXPECT_EQ(gGrafFileNewer, 0);

    // Another header text: message 2269, nothing read, no failure.
    Fill(18, {1, 2});
    WriteBytes(GrafPath(), Header("ZOLVEX(R)Andere-Datei V4.6", 27) + LE16(0));
    EXPECT_EQ(mNetz->ReadWriteGrafFile(GrafPath(), 0), 0);
    EXPECT_EQ(mNetz->Obj(18)->Count(), 2);
    EXPECT_NE(Trace().find("ist keine ZOLVEX-Grafikdatei"), std::string::npos);
}

TEST_F(NetzGrafFileTest, UnknownTypeIsSkippedAndMarksTheFileNewer)
{
    Fill(18, {1, 2});
    Fill(20, {3});
    ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 1), 0);
    std::string bytes = Bytes(GrafPath());
    // Rename TYPE18 to a type this program does not know, in both sections.
    for (size_t p = bytes.find("TYPE18"); p != std::string::npos; p = bytes.find("TYPE18", p + 1))
        bytes.replace(p, 6, "TYPE77");
    WriteBytes(GrafPath(), bytes);

    Blank(18, 2);
    Blank(20, 1);
    ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 0), 0);
    EXPECT_EQ(mNetz->Obj(18)->Count(), 0);
    EXPECT_EQ(Values(20), std::vector<int32_t>{3});
    EXPECT_EQ(gGrafFileNewer, 1);
    EXPECT_NE(Trace().find("Unbekannter Objekttyp \"TYPE77\""), std::string::npos);
}

TEST_F(NetzGrafFileTest, TypeTagsShorterThanThreeCharactersAreDamage)
{
    Fill(18, {1, 2});
    Fill(20, {3});
    ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 1), 0);
    const std::string written = Bytes(GrafPath());
    for (const char* tag : {"", "T", "TY"}) {
        SCOPED_TRACE(tag);
        std::string bytes = written;
        const size_t at = bytes.find("TYPE18");
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, 6, std::string(tag) + std::string(6 - std::strlen(tag), '\0'));
        WriteBytes(GrafPath(), bytes);
        const size_t mark = Trace().size();
        EXPECT_EQ(mNetz->ReadWriteGrafFile(GrafPath(), 0), -1);
        const std::string trace = Trace().substr(mark);
        EXPECT_EQ(trace.find("Internal Error"), std::string::npos) << trace;
        EXPECT_NE(trace.find("Datensatz in ReadWriteMngrTag"), std::string::npos) << trace;
    }
}

// A damaged file that counts objects for a type kept in a table (24) and
// ends before them: the failed read leaves that type its own objects.
// Closing the network walks every counted object, so a count beyond the
// objects held raised internal errors there.
TEST_F(NetzGrafFileTest, FailedReadKeepsTheCountsOfEveryType)
{
    Fill(18, {1, 2});
    Fill(24, {99});
    ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 1), 0);
    std::string bytes = Bytes(GrafPath());
    const size_t counts = bytes.find("TYPE18");
    const size_t arrays = bytes.find("TYPE18", counts + 1);
    ASSERT_NE(arrays, std::string::npos);
    bytes.replace(counts, 6, "TYPE24");
    bytes.replace(counts + 20, 4, LE32(22057));
    bytes.replace(arrays, 6, std::string("TY\0\0\0\0", 6));
    WriteBytes(GrafPath(), bytes);

    const size_t mark = Trace().size();
    EXPECT_EQ(mNetz->ReadWriteGrafFile(GrafPath(), 0), -1);
    ASSERT_EQ(mNetz->Obj(24)->Count(), 1);
    EXPECT_EQ(Values(24), std::vector<int32_t>{99});
    EXPECT_EQ(Values(18), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Trace().find("Internal Error", mark), std::string::npos) << Trace().substr(mark);
}

TEST_F(NetzGrafFileTest, Version3FileRetriesTheShortIdForTheNextManager)
{
    // Only manager 20 is stored: 18 and 19 see its ID and step back.
    const std::string v3 = Header("ZOLVEX(R)Vevadi-Datei V3.2", 27);
    const std::string end = Tagged(LE16(-1)) + DdrTag();
    const std::string counts = LE16(99) + Tagged(LE16(20)) + LE32(2) + DdrTag() + end;
    const std::string arrays = Tagged(LE16(20)) + LE32(2) + DdrTag() + LE32(41) + LE32(42) + DdrTag() + end;
    const std::string plotSwitch = Tagged(LE16(0));
    const std::string noViews = LE16(0); // the saved views' count, without check record before 4.2
    WriteBytes(GrafPath(), v3 + counts + noViews + arrays + plotSwitch);

    gTraceLevel = 1;
    Blank(20, 2);
    ASSERT_EQ(mNetz->ReadWriteGrafFile(GrafPath(), 0), 0);
    EXPECT_EQ(Values(20), (std::vector<int32_t>{41, 42}));
    EXPECT_NE(Trace().find("No ArrCount for TYPE18 (Read x = 20/i = 18)"), std::string::npos);
    EXPECT_NE(Trace().find("No ArrCount for TYPE19 (Read x = 20/i = 19)"), std::string::npos);

    // A section end other than -1 fails the read.
    const std::string bad = LE16(99) + Tagged(LE16(20)) + LE32(2) + DdrTag() + Tagged(LE16(5)) + DdrTag();
    WriteBytes(GrafPath(), v3 + bad);
    EXPECT_EQ(mNetz->ReadWriteGrafFile(GrafPath(), 3), -1);
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();
    EXPECT_NE(Trace().find("Datensatz in CNetzManager::ReadWriteGrafFile"), std::string::npos) << Trace();
}

TEST_F(NetzGrafFileTest, OldFixedFormsReadTheirManagersAndMarkForRewrite)
{
    struct Case {
        const char* Version;
        std::vector<int> Managers;
    };
    for (const Case& c : {Case{"2.0", {20, 18, 19}}, Case{"2.1", {20, 18, 19, 22, 21}}}) {
        SCOPED_TRACE(c.Version);
        std::string file = Header((std::string("ZOLVEX(R)Vevadi-Datei V") + c.Version).c_str(), 27);
        for (int m : c.Managers)
            file += LE16(m == 20 ? 2 : 1);
        file += LE16(0); // no saved views
        // Objects from the dummy object 0 on, each manager in the same order.
        for (int m : c.Managers) {
            file += LE32(-m);
            for (int k = 1; k <= (m == 20 ? 2 : 1); ++k)
                file += LE32(m * 10 + k);
        }
        WriteBytes(GrafPath(), file);
        for (int m : {18, 19, 20, 21, 22})
            Blank(m, 2);
        mNetz->mGrafModified = 0;
        ASSERT_EQ(mNetz->ReadWriteGrafFile(GrafPath(), 0), 0);
        EXPECT_EQ(Values(20, 0), (std::vector<int32_t>{-20, 201, 202}));
        EXPECT_EQ(Values(19, 0), (std::vector<int32_t>{-19, 191}));
        EXPECT_EQ(mNetz->Obj(22)->Count(), c.Managers.size() == 5 ? 1 : 0);
        EXPECT_EQ(mNetz->mGrafModified, 1);
    }
}

} // namespace

namespace {

TEST_F(NetzGrafFileTest, ManagerSectionOfTheConfigurationKeepsViewBits)
{
    const std::string path = (mScratch.path() / "mngr.bin").string();
    *gElementMngr->Get(18)->ViewFlagsRef() = 0x5;
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        ASSERT_EQ(mNetz->ReadWriteMngrData(1, file, 509, 0), 0);
    }
    const std::string bytes = Bytes(path);
    EXPECT_EQ(bytes.substr(0, 2), LE16(30)); // every type with a name
    // The first block: tag TYPE01, end offset, view bits, no table.
    EXPECT_EQ(std::string(bytes.c_str() + 7), "TYPE01");
    EXPECT_EQ(GetLE32(bytes, 23), 31);
    EXPECT_EQ(bytes.substr(27, 4), LE16(gElementMngr->Get(1)->ViewFlags()) + LE16(0));

    *gElementMngr->Get(18)->ViewFlagsRef() = 0;
    for (int skip : {1, 0}) {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "rb"));
        ASSERT_EQ(mNetz->ReadWriteMngrData(0, file, 509, skip), 0);
        EXPECT_EQ(gElementMngr->Get(18)->ViewFlags(), skip ? 0 : 0x5);
    }
}

} // namespace
