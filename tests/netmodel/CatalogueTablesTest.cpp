// The catalogue with the built element types and real tables: the result-
// field maps merged into the types' descriptions, the field definitions
// made from them, the resolution of catalogue and registry references when
// a table written by GDAL opens, the check on use, old column numbers and
// the general parameters reached by their old numbers.
#include "SOURCE/calcrun/AutoCalcFlds.h"
#include "SOURCE/netmodel/FldRefCatalogue.h"
#include "SOURCE/netmodel/StaticFldLists.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CVirtualDb.h"
#include "SOURCE/tables/FldDefsFile.h"
#include "SOURCE/tables/FldLimits.h"
#include "tests/objects/ObjectsFixture.h"
#include "tests/support/Oracle.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

class CatalogueTables : public ObjectsFixture {
protected:
    void SetUp() override
    {
        ObjectsFixture::SetUp();
        if (!gAutoCalcFlds.mData[0].mUsed) {
            ASSERT_EQ(RegisterAutoCalcFields(), 0);
        }
        Build();
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }

    // A dBASE table with text columns and one record, written by GDAL from
    // a CSV file; the path of the table it wrote.
    std::string GdalTable(const std::string& stem, const std::vector<std::string>& columns)
    {
        const auto dir = mScratch.path() / stem;
        std::filesystem::create_directories(dir);
        const auto csv = dir / "in.csv";
        std::ofstream out(csv);
        for (size_t i = 0; i < columns.size(); ++i)
            out << (i ? "," : "") << columns[i];
        out << "\n";
        for (size_t i = 0; i < columns.size(); ++i)
            out << (i ? "," : "") << "1";
        out << "\n";
        out.close();
        const auto dbf = dir / (stem + ".dbf");
        std::string log;
        EXPECT_EQ(zlxtest::RunCapture({"ogr2ogr", "-f", "ESRI Shapefile", dbf.string(), csv.string()}, log), 0);
        return dbf.string();
    }

    static const StaticFldDesc* FindDesc(int Typ, const char* Name)
    {
        for (const StaticFldDesc* d = gElementMngr->Get(Typ)->StaticFldDescs(); d && d->Name; ++d)
            if (std::strcmp(d->Name, Name) == 0)
                return d;
        return nullptr;
    }

    static const CDefaultFldDef* FindDef(int Typ, const char* Name)
    {
        for (const CDefaultFldDef* d = GetDefaultFldDefs(Typ); d && d->Ref.Name()[0]; ++d)
            if (d->Ref == Name)
                return d;
        return nullptr;
    }
};

CFldRef* Registry(int Index)
{
    return &gAutoCalcFlds.mData[Index].mFld;
}

// The columns appended by each map and the columns that take the registry
// reference as second reference.
TEST_F(CatalogueTables, ResultMapsMergeIntoTheTypes)
{
    struct Case {
        int Typ;
        int Appended;
        std::vector<std::pair<const char*, int>> Second; // column, registry index
    };
    const Case cases[] = {
        {1, 15, {{"PMESS", 11}, {"PLIMITLOW", 12}, {"PLIMITHIGH", 13}, {"TLIMITLOW", 14}, {"TLIMITHIGH", 15}, {"H0", 17}}},
        {2, 6, {{"RAUZONE", 44}, {"TRASSE", 47}}},
        {3, 4, {}},
        {4, 4, {}},
        {7, 5, {}},
        {31, 4, {}},
        {56, 4, {}},
        {50, 4, {}},
        {5, 5, {}},
        {69, 21, {{"VALUE", 209}, {"ZLXSTATUS", 210}, {"REMOTESTAT", 211}, {"VALUETYP", 212}, {"AKTIV", 213},
                  {"OLDVALUE", 214}, {"OLDZLXSTAT", 215}, {"OLDREMSTAT", 216}, {"FIXVAL", 217}, {"FIXACTIVE", 219},
                  {"USEDVALUE", 228}, {"FACTOR", 229}, {"GODVALUE", 231}, {"GODREMSTAT", 232}, {"MAXVALUE", 233},
                  {"SUMMAND", 235}, {"FROMDATA", 238}, {"MINVALUE", 239}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Typ " + std::to_string(c.Typ));
        const int own = CountStaticFldDescs(TypeStaticFlds(c.Typ));
        EXPECT_EQ(CountStaticFldDescs(gElementMngr->Get(c.Typ)->StaticFldDescs()), own + c.Appended);
        int second = 0;
        for (const StaticFldDesc* d = gElementMngr->Get(c.Typ)->StaticFldDescs(); d->Name; ++d)
            second += d->GlobalRef2 ? 1 : 0;
        EXPECT_EQ(second, int(c.Second.size()));
        for (const auto& [name, index] : c.Second) {
            const StaticFldDesc* d = FindDesc(c.Typ, name);
            ASSERT_NE(d, nullptr) << name;
            EXPECT_EQ(d->GlobalRef2, Registry(index)) << name;
            EXPECT_NE(d->GlobalRef1, nullptr) << name;
        }
    }
    EXPECT_EQ(FindDesc(1, "PMESS")->GlobalRef1, &KNOFLDMESSDRUCK);
    EXPECT_EQ(FindDesc(1, "PMESS")->CacheTyp(), TYPFLOAT);
    EXPECT_EQ(FindDesc(1, "H0")->CacheTyp(), TYPDOUBLE);
    EXPECT_EQ(FindDesc(1, "SIGMAP")->GlobalRef1, Registry(0));
    EXPECT_EQ(FindDesc(2, "RAUZONE")->CacheTyp(), TYPDOUBLE);
    EXPECT_EQ(FindDesc(2, "TRASSE")->CacheTyp(), TYPLONG);
    EXPECT_EQ(FindDesc(69, "VALUE")->CacheTyp(), TYPFLOAT);
    EXPECT_EQ(FindDesc(69, "VALUETYP")->CacheTyp(), TYPTEXT);
    EXPECT_EQ(FindDesc(69, "GEOH")->GlobalRef1, Registry(237));
    // None of the merges met a conflict.
    EXPECT_EQ(Trace().find("GlobalRef2"), std::string::npos);
}

// Without a definitions file every type's definitions come from its
// descriptions, references and empty-cell texts included.
TEST_F(CatalogueTables, DefinitionsCarryTheReferences)
{
    const CDefaultFldDef* pmess = FindDef(1, "PMESS");
    ASSERT_NE(pmess, nullptr);
    EXPECT_EQ(pmess->GlobalRef1, &KNOFLDMESSDRUCK);
    EXPECT_EQ(pmess->GlobalRef2, Registry(11));
    EXPECT_EQ(pmess->OldNo, 4);
    ASSERT_NE(FindDef(1, "SIGMACONDE"), nullptr);
    EXPECT_EQ(FindDef(1, "SIGMACONDE")->CacheTyp, TYPDOUBLE);
    ASSERT_NE(FindDef(12, "MEDI"), nullptr);
    EXPECT_EQ(FindDef(12, "MEDI")->GlobalRef1, &GENFLDMEDI);

    ASSERT_EQ(SetFldDefaultText(DFT_VENL, "12.5"), 0);
    const CDefaultFldDef* rorl = FindDef(4, "RORL");
    ASSERT_NE(rorl, nullptr);
    EXPECT_EQ(rorl->GlobalRef1, nullptr);
    ASSERT_NE(rorl->ZeroText, nullptr);
    EXPECT_STREQ(rorl->ZeroText, "12.5");
}

TEST_F(CatalogueTables, OpeningANodeTableResolvesItsEntries)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    const std::string path = GdalTable("AKNOTEN", {"RHON", "KNAM", "ZUFLUSS", "RHO", "PMESS", "LOCATION"});
    CKyxDbObj db(GetDefaultFldDefs(1));
    ASSERT_EQ(db.Open(path.c_str(), 1), 0);
    EXPECT_EQ(KNOFLDKNAM.FldNo(), 2);
    EXPECT_EQ(KNOFLDZUFLUSS.FldNo(), 3);
    EXPECT_EQ(KNOFLDMESSDRUCK.FldNo(), 5);
    EXPECT_EQ(Registry(11)->FldNo(), 5); // the registry's PMESS follows the same column
    EXPECT_EQ(Registry(0)->FldNo(), 0);  // SIGMAP is missing
    EXPECT_EQ(KNOFLDKNICK.FldNo(), 0);
    EXPECT_EQ(db.CheckFldRef(KNOFLDKNICK), 0);
    // "LOCATION " is found only in a table whose column has the blank.
    EXPECT_EQ(KNOFLDLOCATION.FldNo(), 0);
    // The entries of other tables keep their numbers.
    EXPECT_EQ(HKNFLDKNAM.FldNo(), 1);

    // An old column number shared by RHO and RHON gives the first of them
    // in column order; without the columns the first definition.
    CFldRef old;
    EXPECT_EQ(old.RemapOldFldNo(&db, 36), 1);
    EXPECT_STREQ(old.Name(), "RHON");
    EXPECT_EQ(old.FldNo(), 1);
    EXPECT_EQ(old.RemapOldFldNo(&db, 52, GetDefaultFldDefs(1)), 1);
    EXPECT_STREQ(old.Name(), "DELTASOLL");
    EXPECT_EQ(old.FldNo(), 0);

    // A second node table in another order takes the entries over; the
    // check against the first table corrects them again.
    const std::string path2 = GdalTable("AKNOTEN2", {"ZUFLUSS", "KNAM"});
    CKyxDbObj db2(GetDefaultFldDefs(1));
    ASSERT_EQ(db2.Open(path2.c_str(), 1), 0);
    EXPECT_EQ(KNOFLDZUFLUSS.FldNo(), 1);
    EXPECT_EQ(KNOFLDMESSDRUCK.FldNo(), 0);
    EXPECT_EQ(db.CheckFldRef(KNOFLDZUFLUSS), 3);
    EXPECT_EQ(KNOFLDZUFLUSS.FldNo(), 3);
    EXPECT_NE(Trace().find("Field \"ZUFLUSS\""), std::string::npos);
}

TEST_F(CatalogueTables, GeneralParametersByOldNumber)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    const std::string path = GdalTable("NETZPARA", {"MEDI", "SWMMLENSTP", "RUNVERBRA3", "RAUBER", "KTEX"});
    CKyxDbObj db(GetDefaultFldDefs(12));
    ASSERT_EQ(db.Open(path.c_str(), 1), 0);
    EXPECT_EQ(GENFLDMEDI.FldNo(), 1);
    struct Case {
        int OldNo;
        int FldNo;
    };
    const Case cases[] = {
        {6, 1},   // MEDI
        {2, 5},   // KTEX
        {249, 3}, // RUNVERBRA3 comes before SWMMLENSTP in the list
        {233, 4}, // RAUBER has a number but no entry
        {3, 0},   // no column has number 3
        {188, 0}, // PMINISERR is not in the table
        {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetGenParFldNo(c.OldNo, &db), c.FldNo) << c.OldNo;
}

} // namespace
