// Rewriting a GDAL-made table with a new structure: every record survives
// (deleted ones stay deleted), values follow their column by name and are
// converted between text and number, and a rewrite that cannot be done
// leaves the table byte for byte as it was.
#include "SOURCE/netfiles/DbfStructUpdate.h"
#include "tests/support/GdalTables.h"
#include "tests/tables/TablesFixture.h"

#include <filesystem>
#include <string>

namespace {

using zlxtest::FieldSpec;

class StructUpdate : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        gTraceLevel = 1;
    }

    ~StructUpdate() override
    {
        if (mWanted.HasFields())
            dbffree(&mWanted);
    }

    // The structure wanted, as CreateMasterFile lays it out.
    dfile& Wanted(const std::vector<FieldSpec>& fields)
    {
        int size = 1;
        for (const FieldSpec& f : fields)
            size += f.len;
        EXPECT_EQ(0, dbfalloc(&mWanted, int(fields.size()), size));
        for (size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(0, dbfldset(&mWanted, int(i) + 1, fields[i].name, fields[i].type, fields[i].len, fields[i].dec));
        return mWanted;
    }

    // The network table of a type: an ID too narrow for the IDs in use.
    std::filesystem::path Table()
    {
        return zlxtest::MakeDbfWithGdal(mScratch.path(), "STRECKE", {"ZOLVEXID:C:6", "DM:N:8:2", "KZ:C:3"},
                                        {{"S1", "100.25", "J"}, {"S2", "", "0"}, {"S3", "80", "1,5"}});
    }

    static void MarkDeleted(const std::filesystem::path& path, int32_t rec)
    {
        dfile d;
        ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), path.c_str()));
        ASSERT_EQ(0, dbfreadrec(&d, rec));
        d.record[0] = '*';
        ASSERT_EQ(0, dbfwriterec(&d, rec));
        ASSERT_EQ(0, dbfclose(&d));
    }

    dfile mWanted;
};

TEST_F(StructUpdate, KeepsEveryRecordAndConvertsByName)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto path = Table();
    MarkDeleted(path, 1);
    // ZOLVEXID widened, KZ now numeric, DM as text, a new column in front.
    dfile& want = Wanted({{"NEU", 'C', 3, 0}, {"ZOLVEXID", 'C', 20, 0}, {"KZ", 'N', 5, 1}, {"DM", 'C', 10, 0}});
    ASSERT_EQ(1, UpdateDbfStructure(path.c_str(), &want, 0, 1));
    EXPECT_EQ("F NEU C 3 0\nF ZOLVEXID C 20 0\nF KZ N 5 1\nF DM C 10 0\n"
              "R |S1|1.0|100.25\nR |S3|1.5|80.00\nD |S2||0.00\n",
              zlxtest::ReadDbfWithDbfread(path));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".UPDATETMP"));
    // GDAL agrees on the record count and the new width.
    std::string info;
    ASSERT_EQ(0, zlxtest::RunCapture({"ogrinfo", "-so", "-al", path.string()}, info)) << info;
    EXPECT_NE(std::string::npos, info.find("Feature Count: 3")) << info;
    EXPECT_NE(std::string::npos, info.find("ZOLVEXID: String (20.0)")) << info;
    EXPECT_EQ(1, Count(Trace(), "  ->Needs Update"));
}

TEST_F(StructUpdate, ASameStructureOrAQuestionOnlyWritesNothing)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto path = Table();
    const std::string before = Bytes(path.string());
    dfile& same = Wanted({{"zolvexid", 'C', 6, 0}, {"DM", 'N', 8, 2}, {"KZ", 'C', 3, 0}});
    EXPECT_EQ(0, UpdateDbfStructure(path.c_str(), &same, 0, 1));
    dbffree(&mWanted);
    dfile& wider = Wanted({{"ZOLVEXID", 'C', 7, 0}, {"DM", 'N', 8, 2}, {"KZ", 'C', 3, 0}});
    EXPECT_EQ(1, UpdateDbfStructure(path.c_str(), &wider, 0, 0));
    EXPECT_EQ(before, Bytes(path.string()));
    EXPECT_EQ(2, Count(Trace(), "Checking FileNeedsUpdate for File"));
    EXPECT_EQ(1, Count(Trace(), "  ->Skipped"));
}

TEST_F(StructUpdate, AFailedRewriteLeavesTheTableAsItWas)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto path = Table();
    const std::string before = Bytes(path.string());
    // A temporary file left behind by an earlier crash does not matter.
    WriteBytes(path.string() + ".UPDATETMP", "rest of a crashed rewrite");
    // A record above the size limit.
    std::vector<std::string> names;
    std::vector<FieldSpec> huge;
    for (int i = 0; i < 44; ++i)
        names.push_back(std::string("A").append(std::to_string(i)));
    for (const std::string& n : names)
        huge.push_back({n.c_str(), 'C', 250, 0});
    EXPECT_EQ(-1, UpdateDbfStructure(path.c_str(), &Wanted(huge), 0, 1));
    dbffree(&mWanted);
    // A table that is not there cannot be rewritten.
    dfile& ids = Wanted({{"KNAM", 'C', 6, 0}, {"ZOLVEXID", 'C', 20, 0}});
    EXPECT_EQ(-1, UpdateDbfStructure((mScratch.path() / "FEHLT.DBF").c_str(), &ids, 0, 1));
    EXPECT_EQ(before, Bytes(path.string()));
    // The next rewrite of the table goes through, over the old leftover.
    dbffree(&mWanted);
    dfile& wider = Wanted({{"ZOLVEXID", 'C', 7, 0}, {"DM", 'N', 8, 2}, {"KZ", 'C', 3, 0}});
    EXPECT_EQ(1, UpdateDbfStructure(path.c_str(), &wider, 0, 1));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".UPDATETMP"));
}


// A master table whose numeric field has more decimals than its width
// holds is taken as it stands: the rewrite carries the field as the master
// describes it, the records follow, and nothing is an internal error.
TEST_F(StructUpdate, AMasterWithDecimalsBeyondItsWidthIsTakenAsItStands)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto path = Table();
    const std::string master = MakeTable("MASTER.DBF", {{"ZOLVEXID", 'C', 20, 0}, {"DM", 'N', 8, 2}}, {});
    std::string bytes = Bytes(master);
    bytes[32 + 32 + 17] = char(7); // DM: 7 decimals in a width of 8
    WriteBytes(master, bytes);
    dfile wanted;
    ASSERT_NE(nullptr, dbfopen(&wanted, master.c_str(), ""));
    EXPECT_EQ(1, UpdateDbfStructure(path.c_str(), &wanted, 0, 1));
    EXPECT_EQ(0, dbfclose(&wanted));
    const std::string after = Bytes(path.string());
    EXPECT_EQ(8, int(uint8_t(after[32 + 32 + 16])));
    EXPECT_EQ(7, int(uint8_t(after[32 + 32 + 17])));
    EXPECT_EQ(0, Count(Trace(), "Internal Error")) << Trace();
    const std::string out = zlxtest::ReadDbfWithDbfread(path);
    EXPECT_NE(std::string::npos, out.find("F ZOLVEXID C 20 0\nF DM N 8 7\n")) << out;
    EXPECT_NE(std::string::npos, out.find("R S1|")) << out;
    EXPECT_NE(std::string::npos, out.find("R S3|")) << out;
}

} // namespace
