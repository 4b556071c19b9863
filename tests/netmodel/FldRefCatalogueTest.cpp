// The field-reference catalogue and the column lists as data: the count of
// catalogue entries per table and in all, the shape of every list, the
// columns without references, the shared old column numbers, the empty-cell
// texts and the default field definitions of the consumption-profile table.
#include "SOURCE/netmodel/FldRefCatalogue.h"
#include "SOURCE/netmodel/StaticFldLists.h"
#include "SOURCE/tables/CVirtualDb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <strings.h>
#include <vector>

namespace {

struct ListCase {
    int Typ; // -1: the consumption-profile catalogue
    int Columns;
    int Entries;
};

// Columns and catalogue entries of every list.
const ListCase kLists[] = {
    {0, 34, 0},    {1, 231, 105}, {2, 123, 122}, {3, 23, 23},  {4, 7, 4},    {5, 33, 30},  {6, 19, 19},
    {7, 21, 21},   {8, 16, 15},   {9, 6, 6},     {10, 2, 2},   {11, 7, 7},   {12, 169, 167}, {18, 13, 12},
    {20, 2, 2},    {22, 10, 10},  {31, 5, 5},    {32, 23, 20}, {33, 14, 14}, {34, 5, 5},   {35, 2, 2},
    {36, 29, 28},  {37, 3, 1},    {38, 2, 2},    {39, 1, 1},   {41, 4, 4},   {42, 35, 35}, {43, 25, 25},
    {45, 6, 6},    {47, 4, 4},    {48, 8, 8},    {49, 9, 9},   {50, 14, 13}, {53, 7, 7},   {55, 47, 47},
    {56, 4, 4},    {57, 15, 15},  {58, 4, 4},    {60, 3, 3},   {65, 1, 1},   {68, 13, 13}, {69, 27, 27},
    {70, 5, 5},    {75, 5, 5},    {79, 9, 9},    {80, 4, 4},   {81, 11, 11}, {84, 9, 9},   {91, 4, 2},
    {93, 3, 3},    {96, 3, 3},    {-1, 47, 47},
};

const StaticFldDesc* ListOf(int Typ)
{
    return Typ < 0 ? kPrfStaticFlds : TypeStaticFlds(Typ);
}

const StaticFldDesc* Find(int Typ, const char* Name)
{
    for (const StaticFldDesc* d = ListOf(Typ); d && d->Name; ++d)
        if (std::strcmp(d->Name, Name) == 0)
            return d;
    return nullptr;
}

std::vector<std::string> NamesWithOldNo(int Typ, int OldNo)
{
    std::vector<std::string> names;
    for (const StaticFldDesc* d = ListOf(Typ); d->Name; ++d)
        if (d->OldNo == OldNo)
            names.emplace_back(d->Name);
    return names;
}

TEST(FldRefCatalogue, EveryListHasItsColumnsAndEntries)
{
    int total = 0;
    for (const ListCase& c : kLists) {
        SCOPED_TRACE("Typ " + std::to_string(c.Typ));
        const StaticFldDesc* list = ListOf(c.Typ);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(CountStaticFldDescs(list), c.Columns);
        int entries = 0;
        for (const StaticFldDesc* d = list; d->Name; ++d)
            entries += d->GlobalRef1 ? 1 : 0;
        EXPECT_EQ(entries, c.Entries);
        total += entries;
    }
    EXPECT_EQ(total, FLDREFCATALOGUE_COUNT);
    EXPECT_EQ(total, 946);
}

TEST(FldRefCatalogue, TypesWithoutListGetNull)
{
    std::set<int> listed;
    for (const ListCase& c : kLists)
        listed.insert(c.Typ);
    for (int t = 0; t < 128; ++t)
        if (!listed.count(t)) {
            EXPECT_EQ(TypeStaticFlds(t), nullptr) << "Typ " << t;
        }
}

// Every entry belongs to exactly one description and carries its name; the
// lists are well formed: names of at most 10 characters, unique within the
// list, cache types 0 to 5 and nothing else in the flags, no second
// reference, old numbers below 256 and an all-zero end entry.
TEST(FldRefCatalogue, ListsAreWellFormed)
{
    std::set<const CFldRef*> seen;
    for (const ListCase& c : kLists) {
        SCOPED_TRACE("Typ " + std::to_string(c.Typ));
        std::set<std::string> names;
        const StaticFldDesc* d = ListOf(c.Typ);
        for (; d->Name; ++d) {
            EXPECT_LE(std::strlen(d->Name), 10u) << d->Name;
            std::string upper = d->Name;
            for (char& ch : upper)
                ch = char(toupper(ch));
            EXPECT_TRUE(names.insert(upper).second) << d->Name;
            EXPECT_LE(d->Flags, 5u) << d->Name;
            EXPECT_EQ(d->GlobalRef2, nullptr) << d->Name;
            EXPECT_GE(d->OldNo, 0);
            EXPECT_LT(d->OldNo, 256);
            if (d->GlobalRef1) {
                EXPECT_STREQ(d->GlobalRef1->Name(), d->Name);
                EXPECT_TRUE(seen.insert(d->GlobalRef1).second) << d->Name;
            }
        }
        EXPECT_EQ(d->GlobalRef1, nullptr);
        EXPECT_EQ(d->OldNo, 0);
        EXPECT_EQ(d->Flags, 0u);
        EXPECT_EQ(d->ZeroText, nullptr);
    }
    EXPECT_EQ(int(seen.size()), FLDREFCATALOGUE_COUNT);
}

TEST(FldRefCatalogue, EntriesAreNamedByTableAndMeaning)
{
    EXPECT_STREQ(KNOFLDZUFLUSS.Name(), "ZUFLUSS");
    EXPECT_STREQ(KNOFLDMESSDRUCK.Name(), "PMESS");
    EXPECT_EQ(Find(1, "PMESS")->GlobalRef1, &KNOFLDMESSDRUCK);
    EXPECT_EQ(Find(1, "PMESS")->OldNo, 4);
    // One entry per table for a shared column name.
    EXPECT_EQ(Find(1, "KNAM")->GlobalRef1, &KNOFLDKNAM);
    EXPECT_EQ(Find(37, "KNAM")->GlobalRef1, &HKNFLDKNAM);
    EXPECT_NE(&KNOFLDKNAM, &HKNFLDKNAM);
    EXPECT_EQ(Find(12, "MEDI")->GlobalRef1, &GENFLDMEDI);
    EXPECT_EQ(Find(-1, "PROFILBZ")->GlobalRef1, &PRFFLDPROFILBZ);
}

// The node column with a trailing blank keeps it in its entry and its
// description alike.
TEST(FldRefCatalogue, NodeLocationKeepsItsTrailingBlank)
{
    const StaticFldDesc* d = Find(1, "LOCATION ");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Find(1, "LOCATION"), nullptr);
    EXPECT_EQ(d->GlobalRef1, &KNOFLDLOCATION);
    EXPECT_STREQ(KNOFLDLOCATION.Name(), "LOCATION ");
    EXPECT_EQ(d->CacheTyp(), TYPTEXT);
}

TEST(FldRefCatalogue, ColumnsWithoutReference)
{
    struct Case {
        int Typ;
        const char* Name;
        int OldNo;
    };
    const Case cases[] = {
        {1, "QUALI2", 0},   {1, "QUALI64", 0}, {1, "QUALM2", 0},     {1, "QUALM64", 0},   {2, "OPTSTATUS", 0},
        {37, "XRECHTS", 6}, {37, "YHOCH", 7},  {4, "RORL", 5},       {4, "DM", 6},        {4, "RAU", 7},
        {91, "RORL", 5},    {91, "DM", 6},     {50, "CLIENTNO", 40}, {5, "GLVAL", 0},     {5, "GLCALCVAL", 0},
        {5, "MAXLAST", 0},  {36, "GLCALCVAL", 0}, {18, "COLORNO", 4}, {32, "RORL", 0},     {32, "RAU", 0},
        {32, "ZETA", 0},    {8, "PRECH", 0},   {12, "RAUBER", 233},  {12, "QUABER", 235},
    };
    for (const Case& c : cases) {
        const StaticFldDesc* d = Find(c.Typ, c.Name);
        ASSERT_NE(d, nullptr) << c.Typ << " " << c.Name;
        EXPECT_EQ(d->GlobalRef1, nullptr) << c.Typ << " " << c.Name;
        EXPECT_EQ(d->OldNo, c.OldNo) << c.Typ << " " << c.Name;
    }
    // These have references where their neighbours above have none.
    EXPECT_EQ(Find(1, "XRECHTS")->GlobalRef1, &KNOFLDXRECHTS);
    EXPECT_EQ(Find(9, "XRECHTS")->GlobalRef1, &FIXFLDXRECHTS);
    EXPECT_EQ(Find(36, "MAXLAST")->GlobalRef1, &ZAEFLDMAXLAST);
    EXPECT_EQ(Find(36, "MAXLAST")->OldNo, 30);
    EXPECT_EQ(Find(50, "CLIENTNO")->CacheTyp(), TYPLONG);
}

TEST(FldRefCatalogue, NodeQualityColumnsRunFrom2To64)
{
    EXPECT_EQ(Find(1, "QUALI1"), nullptr);
    EXPECT_EQ(Find(1, "QUALM1"), nullptr);
    int quali = 0;
    for (const StaticFldDesc* d = TypeStaticFlds(1); d->Name; ++d)
        if (std::strncmp(d->Name, "QUAL", 4) == 0) {
            ++quali;
            EXPECT_EQ(d->CacheTyp(), TYPFLOAT) << d->Name;
            EXPECT_EQ(d->GlobalRef1, nullptr) << d->Name;
        }
    EXPECT_EQ(quali, 126);
    // They end the list, after SWMAPOND.
    const StaticFldDesc* list = TypeStaticFlds(1);
    EXPECT_STREQ(list[104].Name, "SWMAPOND");
    EXPECT_STREQ(list[105].Name, "QUALI2");
    EXPECT_STREQ(list[230].Name, "QUALM64");
}

// Old column numbers that several columns of one list share, in column
// order.
TEST(FldRefCatalogue, SharedOldNumbers)
{
    struct Case {
        int Typ;
        int OldNo;
        std::vector<std::string> Names;
    };
    const Case cases[] = {
        {1, 36, {"RHO", "RHON"}},
        {1, 52, {"DELTASOLL", "DELTAIST", "UISTZUNENN"}},
        {1, 60, {"SOLLDRUCK", "GPSOLL"}},
        {3, 27, {"PRATE1", "PRATE2", "PRATE3"}},
        {3, 28, {"VRATE1", "VRATE2", "VRATE3"}},
        {6, 8, {"HMAX", "HSOLL"}},
        {33, 5, {"HMAX"}},
        {7, 81, {"RSTATUS", "AKTIV"}},
        {34, 81, {"AKTIV"}},
        {42, 11, {"XMEOS", "TRAFOTYP"}},
        {42, 14, {"ERDUNGOBEN", "ERDUNGUNTE"}},
        {42, 22, {"P12", "IW12", "IB12", "IW21", "IB21"}},
        {32, 11, {"FWCALCP", "FWBADP"}},
        {32, 12, {"FWBADNODE", "DM"}},
        {18, 12, {"X1", "XSCEME1"}},
        {18, 13, {"Y1", "YSCEME1"}},
        {57, 22, {"P12", "IW12", "IB12"}},
        {12, 249, {"RUNVERBRA3", "SWMMLENSTP"}},
        {43, 11, {"GENTYP"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesWithOldNo(c.Typ, c.OldNo), c.Names) << "Typ " << c.Typ << " number " << c.OldNo;
    // Whole lists on number 1: all generator columns but GENTYP, the motor,
    // the inflow, the supports, pictures, events and stations.
    for (int typ : {58, 53, 41, 22, 47, 60})
        EXPECT_EQ(int(NamesWithOldNo(typ, 1).size()), CountStaticFldDescs(TypeStaticFlds(typ))) << "Typ " << typ;
    EXPECT_EQ(NamesWithOldNo(43, 1).size(), 24u);
}

// The network-parameter numbers: the 32 columns without one, and those
// that do not follow the list's order.
TEST(FldRefCatalogue, NetworkParameterNumbers)
{
    int without = 0;
    for (const StaticFldDesc* d = TypeStaticFlds(12); d->Name; ++d) {
        without += d->OldNo == 0 ? 1 : 0;
        EXPECT_EQ(d->CacheTyp(), 0) << d->Name;
        EXPECT_EQ(d->ZeroText, nullptr) << d->Name;
    }
    EXPECT_EQ(without, 32);
    EXPECT_EQ(Find(12, "KTEX")->OldNo, 2);
    EXPECT_EQ(Find(12, "SPANNTOL6")->OldNo, 142);
    EXPECT_EQ(Find(12, "MINLEN")->OldNo, 231);
    EXPECT_EQ(Find(12, "KFAKT")->OldNo, 143);
    EXPECT_EQ(Find(12, "PMINISERR")->OldNo, 188);
    EXPECT_EQ(Find(12, "ZOLVEXVERS")->OldNo, 0);
}

// Every column with an empty-cell text points at the shared buffer of its
// source, and nothing else has one.
TEST(FldRefCatalogue, EmptyCellTexts)
{
    struct Case {
        int Typ;
        const char* Name;
        int Text;
    };
    const Case cases[] = {
        {0, "WDZAHL", DFT_WDZAHL},      {0, "RORL", DFT_RORL},          {0, "DM", DFT_DM},
        {0, "RAU", DFT_RAU},            {1, "SWMAPOND", DFT_SWMAPOND},  {2, "RORL", DFT_RORL},
        {2, "X1", DFT_X1},              {32, "DM", DFT_FIXED80},        {32, "RORL", DFT_MINLEN},
        {32, "RAU", DFT_FIXED0100},     {32, "ZETA", DFT_ZETAHYD},      {4, "RORL", DFT_VENL},
        {4, "DM", DFT_DM},              {4, "RAU", DFT_RAU},            {7, "TOLP", DFT_REGTOL},
        {91, "RORL", DFT_VENL},         {91, "DM", DFT_DM},             {31, "TU", DFT_TEMPR},
        {5, "TU", DFT_TEMPR},           {5, "WINDKLASSE", DFT_WINDKLASSE}, {5, "BUNDESLAND", DFT_BUNDESLAND},
        {36, "WINDKLASSE", DFT_WINDKLASSE}, {36, "BUNDESLAND", DFT_BUNDESLAND}, {69, "ISFUTURE", DFT_TEXT7751},
        {55, "CONSPRHEAD", DFT_FIXWS},  {55, "USEPDAYHRS", DFT_STDANS},
    };
    int withText = 0;
    for (const ListCase& l : kLists)
        for (const StaticFldDesc* d = ListOf(l.Typ); d->Name; ++d)
            withText += d->ZeroText ? 1 : 0;
    EXPECT_EQ(withText, int(std::size(cases)));
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.Typ, c.Name)->ZeroText, gFldDefaultTexts[c.Text]) << c.Typ << " " << c.Name;
}

TEST(FldRefCatalogue, SetEmptyCellText)
{
    EXPECT_EQ(SetFldDefaultText(DFT_FIXED80, "80"), 0);
    EXPECT_STREQ(Find(32, "DM")->ZeroText, "80");
    const std::string longText(40, 'x');
    EXPECT_EQ(SetFldDefaultText(DFT_VENL, longText), 0);
    EXPECT_EQ(std::string(gFldDefaultTexts[DFT_VENL]), std::string(31, 'x'));
    EXPECT_EQ(SetFldDefaultText(DFT_VENL, ""), 0);
    EXPECT_STREQ(Find(4, "RORL")->ZeroText, "");
    EXPECT_EQ(SetFldDefaultText(DFT_COUNT, "1"), -1);
    EXPECT_EQ(SetFldDefaultText(-1, "1"), -1);
}

TEST(FldRefCatalogue, ConsumptionProfileTableDefinitions)
{
    for (int no : {0, 1, 3, 5, 14})
        EXPECT_EQ(GetTypeTableDefaultFldDefs(no), nullptr) << no;
    auto defs = GetTypeTableDefaultFldDefs(4);
    ASSERT_NE(defs, nullptr);
    ASSERT_EQ(defs->size(), 48u);
    EXPECT_STREQ(defs->front().Ref.Name(), "PROFILBZ");
    EXPECT_EQ(defs->front().Ref.FldNo(), 0);
    EXPECT_STREQ(defs->front().Text, "PROFILBZ");
    EXPECT_EQ(defs->front().GlobalRef1, &PRFFLDPROFILBZ);
    EXPECT_STREQ((*defs)[46].Ref.Name(), "TEMPTRESHP");
    EXPECT_EQ((*defs)[46].GlobalRef1, &PRFFLDTEMPTRESHP);
    EXPECT_EQ(defs->back().Ref.Name()[0], '\0');
}

} // namespace
