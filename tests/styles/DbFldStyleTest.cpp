// The record filter of a field-bound style: the second and third stored
// conditions on the object's record, combined all-of or any-of, with the
// first condition never tested and deleted records always left out.
#include "tests/objects/HandMadeArrays.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/styles/StyleKinds.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/SearchOperands.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// One stored condition in the table editor's layout.
void SetCond(std::array<char, STYLE_FILTER_SIZE>& cond, int16_t fld, int16_t anyOf, int16_t numeric, int16_t op,
             double value, const char* text)
{
    SearchFld entry;
    entry.FldNo = fld;
    entry.AnyOf = anyOf;
    entry.IsNumeric = numeric;
    entry.Operand = op;
    entry.Value = value;
    std::snprintf(entry.Text, sizeof entry.Text, "%s", text);
    cond.fill(0);
    WriteSearchFld(entry, reinterpret_cast<unsigned char*>(cond.data()));
}

class DbFldStyleTest : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        mTypes.Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes.Add(-1, std::make_unique<CElementDesc>("PIPE", 0, 1002, nullptr));
        gElementMngr = &mTypes;
        OpenNet();
        Make(1, "PIPE", 1002);
        const std::string path = MakeTable("PIPE.DBF", {{"MAT", 'C', 10, 0}, {"DM", 'N', 6, 0}},
                                           {{"PE", "100"}, {"ST", "200"}, {"PE", "300"}, {"ST", "50"}, {"PE", "400"}});
        // The last record is deleted.
        std::string bytes = Bytes(path);
        const size_t header = uint8_t(bytes[8]) | (uint8_t(bytes[9]) << 8);
        const size_t recSize = uint8_t(bytes[10]) | (uint8_t(bytes[11]) << 8);
        bytes[header + 4 * recSize] = '*';
        WriteBytes(path, bytes);
        ASSERT_EQ(mTable.Open(path.c_str(), 0), 0);
        Arr(1).mDB = &mTable;
        Arr(1).AddObjects(5);
    }
    void TearDown() override
    {
        ReleaseArrays();
        mTable.Close();
        gElementMngr = nullptr;
        TablesFixture::TearDown();
    }

    // The exclusion answers of objects 1..5.
    std::string Excluded(CDbFldStyle& style)
    {
        std::string out;
        for (int32_t arrNo = 1; arrNo <= 5; ++arrNo)
            out += char('0' + style.IsExcluded(arrNo));
        return out;
    }

    CElementMngr mTypes;
    CKyxDbObj mTable;
};

TEST_F(DbFldStyleTest, FilterTestsTheSecondAndThirdConditions)
{
    CColorStyle style;
    style.mMngrIndex = 1;
    style.mValueFld = CFldRef("DM");
    // The first condition would leave out every PE pipe: it is never tested.
    SetCond(style.mFilterConds[0], 1, 0, 0, 0, 0, "PE");
    // MAT equals "pe" (a pattern, ignoring case), DM greater than 150.
    SetCond(style.mFilterConds[1], 0, 0, 0, 0, 0, "pe");
    SetCond(style.mFilterConds[2], 0, 0, 1, 5, 150, "150");
    style.mFilterFlds[1] = CFldRef("MAT");
    style.mFilterFlds[2] = CFldRef("DM");

    EXPECT_EQ(Excluded(style), "00000");
    style.SetFilter(1);
    EXPECT_EQ(Excluded(style), "11011");
    // Any of the two conditions.
    SetCond(style.mFilterConds[1], 0, 1, 0, 0, 0, "pe");
    EXPECT_EQ(Excluded(style), "00011");
    // Without used conditions only the deleted record is left out.
    style.mFilterFlds = {};
    SetCond(style.mFilterConds[1], 0, 0, 0, 0, 0, "");
    SetCond(style.mFilterConds[2], 0, 0, 0, 0, 0, "");
    EXPECT_EQ(Excluded(style), "00001");
}

} // namespace
