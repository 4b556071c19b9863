// An element manager's blocks in the binary network files: the count and
// object blocks in the form of each file version, counts of DXF children,
// progress on long arrays, and a table that conflicts with objects of the
// graphic file.
#include "tests/netmodel/NetzFilesFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zlxtest;

namespace {

class ObjArrFileTest : public NetzFilesFixture {
protected:
    std::string BlockPath() const { return (mScratch.path() / "block.bin").string(); }

    // Runs fn on a file opened with mode; false when it failed.
    template <class Fn>
    bool WithFile(const char* mode, Fn fn)
    {
        CBinFile file;
        if (!file.Open(BlockPath(), mode))
            return false;
        return fn(file);
    }
};

TEST_F(ObjArrFileTest, CountAndObjectBlocksFollowTheFileVersion)
{
    Build({{18}});
    struct Case {
        int32_t Version;
        std::string Bytes;
        int From; // first object in the file
    };
    const std::vector<Case> cases = {
        {406, LE32(2) + DdrTag() + LE32(7) + LE32(8) + DdrTag(), 1},
        {302, LE32(2) + DdrTag() + LE32(7) + LE32(8) + DdrTag(), 1},
        {300, LE32(2) + LE32(7) + LE32(8), 1},
        {200, LE16(2) + LE32(-1) + LE32(7) + LE32(8), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Version);
        Fill(18, {7, 8});
        CKyxObjArr* mngr = mNetz->Obj(18);
        ASSERT_TRUE(WithFile("wb", [&](CBinFile& f) { return mngr->ReadWrite(1, f, c.Version, nullptr) == 0; }));
        EXPECT_EQ(Bytes(BlockPath()), c.Bytes);

        Blank(18, 2);
        static_cast<CFileObj*>(mngr->GetSlot(0))->mValue = 0;
        ASSERT_TRUE(WithFile("rb", [&](CBinFile& f) { return mngr->ReadWrite(0, f, c.Version, nullptr) == 0; }));
        std::vector<int32_t> expected = {7, 8};
        if (c.From == 0)
            expected.insert(expected.begin(), -1);
        EXPECT_EQ(Values(18, c.From), expected);
    }

    // A wrong end tag fails the block.
    WriteBytes(BlockPath(), LE32(1) + Tagged(std::string("DDX\0", 4)));
    EXPECT_TRUE(WithFile("rb", [&](CBinFile& f) {
        return mNetz->Obj(18)->ReadWriteCount(0, f, 406, nullptr, nullptr) == -1;
    }));
}

TEST_F(ObjArrFileTest, DxfChildCountGoesToNewCount)
{
    Build({{19, 0x20 | 0x8}});
    Fill(19, {1});
    WriteBytes(BlockPath(), LE32(5) + DdrTag());
    int32_t newCount = 0;
    ASSERT_TRUE(WithFile("rb", [&](CBinFile& f) {
        return mNetz->Obj(19)->ReadWriteCount(0, f, 406, nullptr, &newCount) == 0;
    }));
    EXPECT_EQ(newCount, 5);
    EXPECT_EQ(mNetz->Obj(19)->Count(), 1);
}

TEST_F(ObjArrFileTest, WritingFourThousandObjectsShowsProgressTwice)
{
    Build({{18}});
    Fill(18, std::vector<int32_t>(4000, 3));
    gTraceLevel = 3;
    CKyxObjArr* mngr = mNetz->Obj(18);
    ASSERT_TRUE(WithFile("wb", [&](CBinFile& f) { return mngr->ReadWriteArr(1, f, 406, nullptr, nullptr) == 0; }));
    EXPECT_EQ(Count(Trace(), std::string(mngr->Name()) + " schreiben"), 2);
}

TEST_F(ObjArrFileTest, OnlyAnEmptyTableGivesWayToGraphicFileObjects)
{
    Build({{3, 0x20, -1, 1003, true}});
    CKyxObjArr* mngr = mNetz->Obj(3);
    ASSERT_NE(mngr->mDB, nullptr);
    const std::string table = (mScratch.path() / "DTEST.DBF").string();
    for (int records : {1, 0}) {
        SCOPED_TRACE(records);
        std::vector<std::vector<std::string>> rows(size_t(records), std::vector<std::string>{"P1"});
        MakeTable("DTEST.DBF", {{"NAME", 'C', 8, 0}}, rows);
        ASSERT_EQ(mngr->mDB->Open(table.c_str(), 0), 0);
        WriteBytes(BlockPath(), LE32(2) + DdrTag());
        ASSERT_TRUE(WithFile("rb", [&](CBinFile& f) { return mngr->ReadWriteCount(0, f, 406, nullptr, nullptr) == 0; }));
        EXPECT_EQ(mngr->Count(), 2);
        EXPECT_EQ(std::filesystem::exists(table), records > 0);
        if (mngr->mDB->HasFile())
            mngr->mDB->Close();
    }
    const std::string trace = Trace();
    EXPECT_NE(trace.find("bleibt erhalten"), std::string::npos);
    EXPECT_NE(trace.find("*** Leere Datei"), std::string::npos);
}

} // namespace
