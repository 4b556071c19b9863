// The field map of an element type: the names by kind, resolution against
// a table, copies, indexed access and the system-field tests.
#include "SOURCE/tables/CFldMap.h"
#include "tests/tables/FieldTypesFixture.h"

namespace {

class FldMaps : public zlxtest::FieldTypesFixture {};

TEST_F(FldMaps, NamesByKind)
{
    struct Case {
        int kind;
        int entry;
        const char* name;
    };
    const Case cases[] = {
        {0, 12, "KNAM"},     {0, 13, "KNONUM"},  {0, 8, ""},          {0, 9, ""},       {0, 10, "OFFSET"},
        {0, 11, "OFFSET"},   {0, 41, "ZUFLUSS"}, {0, 42, "PRECH"},    {0, 30, ""},      {0, 0, "XRECHTS"},
        {1, 8, "DXSCHEMA"},  {1, 9, "DYSCHEMA"}, {1, 10, "DELTAX"},   {1, 11, "DELTAY"}, {1, 12, "KNAM"},
        {2, 12, "ANFNAM"},   {2, 13, "ANFNR"},   {2, 41, "FLUSS"},    {2, 42, "DP"},    {3, 12, "ANFNAM"},
        {3, 42, "DP"},       {4, 0, "X1"},       {4, 1, "Y1"},        {4, 2, "XRECHTS2"}, {0, 33, "LAYER"},
        {0, 35, "TYP"},      {0, 71, "TYP"},     {0, 32, "PROJEKTOFF"}, {0, 34, "PROJEKTOFF"}, {0, 95, "PNTCOUNT"},
        {0, 58, "TIME"},     {0, 86, "LASTMODI"}, {0, 23, "SNUM"},
    };
    for (const Case& c : cases) {
        CFldMap map(c.kind);
        EXPECT_STREQ(map[c.entry].Name(), c.name) << "kind " << c.kind << " entry " << c.entry;
    }
    CFldMap map(0);
    EXPECT_STREQ(map.Width().Name(), "DM");
    EXPECT_STREQ(map.DateTime().Name(), "TIME");
    EXPECT_STREQ(map.ClientID().Name(), "CLIENTID");
    EXPECT_EQ(CFldMap::kLayer, 33);
    EXPECT_EQ(CFldMap::kENUMCOUNT, 96);
}

TEST_F(FldMaps, IndexOutOfRangeGivesEntryZero)
{
    CFldMap map(4);
    EXPECT_EQ(&map[96], &map[0]);
    EXPECT_EQ(&map[-1], &map[0]);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("i < kENUMCOUNT"), std::string::npos);
    EXPECT_NE(trace.find("i >= 0"), std::string::npos);
}

TEST_F(FldMaps, ResolvingAndCopies)
{
    OpenNetwork({{{"OTHER", 'C', 4, 0}},
                 {{"ANFNAM", 'C', 20, 0}, {"ENDNAM", 'C', 20, 0}, {"LAYER", 'N', 4, 0}, {"TYP", 'C', 10, 0}}});
    CFldMap empty(0);
    EXPECT_EQ(empty.Resolve(Table(1)), 96);
    EXPECT_EQ(Count(Trace(), "does NOT Contain a Fld named"), 96);
    EXPECT_NE(Trace().find(std::string("\"").append(Table(1)->Path()) + "\" does NOT Contain a Fld named \"\"\n"),
              std::string::npos);

    CFldMap* map = gElementMngr->Get(2)->FldMap();
    ASSERT_NE(map, nullptr);
    map->Resolve(Table(2));
    EXPECT_EQ((*map)[CFldMap::kKnoName].FldNo(), 1);
    EXPECT_EQ(map->EndName().FldNo(), 2);
    EXPECT_EQ(map->Layer().FldNo(), 3);
    EXPECT_EQ((*map)[35].FldNo(), 4);
    EXPECT_EQ((*map)[71].FldNo(), 4);
    auto copy = gElementMngr->Get(2)->CopyFldMap();
    ASSERT_NE(copy, nullptr);
    // Resolving against another layout changes the map, not the copy.
    map->Resolve(Table(1));
    EXPECT_EQ(map->Layer().FldNo(), 0);
    EXPECT_EQ(copy->Layer().FldNo(), 3);
}

TEST_F(FldMaps, SystemFields)
{
    for (int kind = 0; kind <= 4; ++kind) {
        CFldMap map(kind);
        EXPECT_EQ(map.IsSysFld("ENDNR"), 1) << kind;
        EXPECT_EQ(map.IsSysFld("LAYER"), 0) << kind;
        EXPECT_EQ(map.IsNoFld("PARALLEL"), 1) << kind;
        EXPECT_EQ(map.IsIdFld("ZOLVEXID"), 1) << kind;
        EXPECT_EQ(map.IsPosFld("Y_SCHEMA"), 1) << kind;
        EXPECT_EQ(map.IsPosFld("X_SCHEMA2"), 0) << kind;
    }
    CFldMap link(2);
    EXPECT_EQ(link.IsIdFld("ANFNAM"), 1);
    EXPECT_EQ(link.IsIdFld("KNAM"), 0);
    EXPECT_EQ(link.IsSysFld("anfnam"), 0);
    EXPECT_EQ(CFldMap(1).IsPosFld("DELTAX"), 1);
}

} // namespace
