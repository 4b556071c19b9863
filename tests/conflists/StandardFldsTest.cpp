// Standard columns of the field map added to table files: the column's
// definition comes from the DEFAULT definitions, the records are kept, a
// column already there changes nothing, and a column without definition
// leaves the file as it was. Tables made by GDAL, read back by dbfread.
#include "SOURCE/conflists/StandardFlds.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "tests/support/GdalTables.h"
#include "tests/tables/TablesFixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

class StandardFlds : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        mTypes = std::make_unique<CElementMngr>();
        mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        gElementMngr = mTypes.get();
        CDefaultFldDefList defs(4);
        Define(defs[0], "LAYER", 'N', 5, 0);
        Define(defs[1], "ZOLVEXID", 'C', 24, 0);
        Define(defs[2], "TIME", 'N', 12, 4);
        mTypes->Get(0)->SetDefaultFldDefs(std::move(defs));
    }

    void TearDown() override
    {
        gElementMngr = nullptr;
        mTypes.reset();
        TablesFixture::TearDown();
    }

    static void Define(CDefaultFldDef& Def, const char* Name, char Type, int Len, int Dec)
    {
        Def.Ref = CFldRef(Name, 0);
        Def.DbTyp = Type;
        Def.Len = uint8_t(Len);
        Def.Dec = int8_t(Dec);
        std::snprintf(Def.Text, sizeof Def.Text, "%s", Name);
    }

    std::filesystem::path Table()
    {
        return zlxtest::MakeDbfWithGdal(mScratch.path(), "KNOTEN", {"KNAM:C:10", "PROJEKT:N:5"},
                                        {{"K1", "3"}, {"K2", ""}});
    }

    static std::string Bytes(const std::filesystem::path& Path)
    {
        std::ifstream in(Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::unique_ptr<CElementMngr> mTypes;
};

TEST_F(StandardFlds, TheColumnIsAddedOnceWithItsDefinition)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ASSERT_NE(nullptr, GetDefaultFldDefOfMapFld(CFldMap::kLayer));
    EXPECT_EQ(nullptr, GetDefaultFldDefOfMapFld(CFldMap::kHausID));
    const auto path = Table();
    ASSERT_EQ(0, AddStandardFldToFile(path.c_str(), CFldMap::kLayer));
    EXPECT_EQ("F KNAM C 10 0\nF PROJEKT N 5 0\nF LAYER N 5 0\nR K1|3|\nR K2||\n", zlxtest::ReadDbfWithDbfread(path));
    const std::string added = Bytes(path);
    EXPECT_EQ(0, AddStandardFldToFile(path.c_str(), CFldMap::kLayer));
    EXPECT_EQ(added, Bytes(path));
    // No definition of the column: nothing is written.
    EXPECT_EQ(-1, AddStandardFldToFile(path.c_str(), CFldMap::kHausID));
    EXPECT_EQ(added, Bytes(path));
}

TEST_F(StandardFlds, AnOpenTableIsOpenedAgainWithTheNewColumn)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto path = Table();
    CDbObj table;
    ASSERT_EQ(0, table.Open(path.c_str(), 0));
    ASSERT_EQ(0, AddStandardFldToOpenDb(&table, CFldMap::kZolvexID));
    ASSERT_TRUE(table.HasFile());
    EXPECT_EQ(3, table.FldNo("ZOLVEXID"));
    EXPECT_EQ(2, table.RecCount());
    table.Close();
}

// The archive of the general parameters starts from a copy of their master:
// the time column is added and the master's one record is dropped; a file
// without records only gets the column.
TEST_F(StandardFlds, TheTimeColumnIsAddedAndTheFirstRecordDropped)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto path = Table();
    ASSERT_EQ(0, AddTimeFldDropFirstRec(path.c_str()));
    EXPECT_EQ("F KNAM C 10 0\nF PROJEKT N 5 0\nF TIME N 12 4\nR K2||\n", zlxtest::ReadDbfWithDbfread(path));

    const auto empty = zlxtest::MakeDbfWithGdal(mScratch.path(), "LEER", {"KNAM:C:10"}, {});
    ASSERT_EQ(0, AddTimeFldDropFirstRec(empty.c_str()));
    EXPECT_EQ("F KNAM C 10 0\nF TIME N 12 4\n", zlxtest::ReadDbfWithDbfread(empty));
}

} // namespace
