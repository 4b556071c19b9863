// Comparing a table's structure with its master and rebuilding it: the
// comparison's rules for names, widths, digits and client columns, the
// rebuild's merge of old columns and formats, the conversion of values,
// new identifiers, and the limits that leave a table untouched. Tables
// are made by python3-dbf and GDAL and read back by dbfread and ogrinfo.
#include "SOURCE/base/Assert.h"
#include "SOURCE/netfiles/CompactState.h"
#include "SOURCE/netfiles/DbfStructCompare.h"
#include "SOURCE/netfiles/DbfStructUpdate.h"
#include "SOURCE/tables/FldDefsFile.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Fld {
    const char* name;
    char type;
    int len;
    int dec;
};

// A structure in memory, as a table's header describes it.
class Struct {
public:
    Struct(const char* name, const std::vector<Fld>& fields)
    {
        int size = 1;
        for (const Fld& f : fields)
            size += f.len;
        EXPECT_EQ(0, dbfalloc(&mD, int(fields.size()), size));
        for (size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(0, dbfldset(&mD, int(i) + 1, fields[i].name, fields[i].type, fields[i].len, fields[i].dec));
        std::snprintf(mD.file_name, sizeof mD.file_name, "%s", name);
    }
    ~Struct() { dbffree(&mD); }
    Struct(const Struct&) = delete;
    Struct& operator=(const Struct&) = delete;
    dfile* operator&() { return &mD; }

private:
    dfile mD;
};

// The compaction state of one test, cleared again at its end.
struct CompactionRun {
    CompactionRun(int idLen, int nameLen)
    {
        gCompactIdLen = idLen;
        gCompactNameLen = nameLen;
    }
    ~CompactionRun()
    {
        gCompactIdLen = gCompactNameLen = 0;
        gCompactChoice = gCompactDelUnused = 0;
        gAllObjFldLenMap.clear();
    }
};

} // namespace

class DbfStructTest : public NetFilesFixture {
protected:
    // A table made by python3-dbf: Spec as the dbf module writes it
    // ("NAME C(10); N N(8,2); L L; D D"), Rows as Python literals.
    fs::path MakeDbf(const std::string& name, const std::string& fields, const std::string& rows)
    {
        const fs::path path = mScratch.path() / name;
        const std::string script = "import dbf, datetime\n"
                                   "t = dbf.Table(r'" + path.string() + "', '" + fields + "', codepage='cp1252')\n"
                                   "t.open(dbf.READ_WRITE)\n"
                                   "for r in [" + rows + "]:\n"
                                   "    t.append(r)\n"
                                   "t.close()\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
        return path;
    }

    // A master structure read from a file with its first record.
    dfile* Master(const fs::path& path)
    {
        EXPECT_NE(nullptr, dbfopen(&mMaster, path.c_str(), ""));
        if (mMaster.num_recs > 0) {
            EXPECT_EQ(0, dbfreadrec(&mMaster, 0));
        }
        mMaster.file.Close();
        return &mMaster;
    }

    void TearDown() override
    {
        if (mMaster.HasFields())
            dbffree(&mMaster);
        NetFilesFixture::TearDown();
    }

    static std::string OgrInfo(const fs::path& path)
    {
        std::string info;
        EXPECT_EQ(0, zlxtest::RunCapture({"ogrinfo", "-so", "-al", path.string()}, info)) << info;
        return info;
    }

    dfile mMaster;
};

// The comparison's rules, one case a line: the master's and the table's
// structure and the differences expected (not strict, strict).
TEST_F(DbfStructTest, ComparisonCountsWhatTheMastersValuesDoNotFit)
{
    struct Case {
        const char* what;
        std::vector<Fld> master;
        std::vector<Fld> table;
        int loose;
        int strict;
    };
    const std::vector<Case> cases = {
        {"two extra user fields", {{"A", 'C', 10, 0}}, {{"A", 'C', 10, 0}, {"U1", 'C', 5, 0}, {"U2", 'N', 4, 0}}, 0, 1},
        {"wider text", {{"A", 'C', 30, 0}}, {{"A", 'C', 40, 0}}, 0, 1},
        {"narrower text", {{"A", 'C', 30, 0}}, {{"A", 'C', 20, 0}}, 1, 1},
        {"fewer decimals", {{"N", 'N', 10, 4}}, {{"N", 'N', 12, 3}}, 1, 1},
        {"more digits and decimals", {{"N", 'N', 10, 2}}, {{"N", 'N', 12, 4}}, 0, 1},
        {"wider, same digits", {{"N", 'N', 8, 2}}, {{"N", 'N', 10, 3}}, 0, 1},
        {"text for number", {{"N", 'N', 10, 0}}, {{"N", 'C', 10, 0}}, 1, 1},
        {"other name", {{"A", 'C', 10, 0}, {"B", 'C', 5, 0}}, {{"B", 'C', 5, 0}, {"A", 'C', 10, 0}}, 2, 2},
        {"fewer fields", {{"A", 'C', 10, 0}, {"B", 'C', 5, 0}}, {{"A", 'C', 10, 0}}, 1, 1},
        {"client id without number",
         {{"CLIENTID", 'C', 24, 0}, {"CLIENTTYP", 'N', 4, 0}},
         {{"CLIENTID", 'C', 24, 0}, {"CLIENTTYP", 'N', 4, 0}},
         1,
         1},
        {"id field short outside a compaction", {{"ZOLVEXID", 'C', 4, 0}}, {{"ZOLVEXID", 'C', 4, 0}}, 0, 0},
    };
    for (const Case& c : cases) {
        Struct master("MASTER", c.master);
        Struct table("TABLE", c.table);
        EXPECT_EQ(c.loose, CompareDbfStruct(0, &master, &table, "TABLE", 0)) << c.what;
        EXPECT_EQ(c.strict, CompareDbfStruct(0, &master, &table, "TABLE", 1)) << c.what;
    }
    EXPECT_NE(std::string::npos,
              TraceText().find("TABLE: Found FldFormat Mismatch (Field 1(A), New: %30s. Old: %20s)"));
    EXPECT_NE(std::string::npos, TraceText().find("TABLE: Datei hat zuwenig Felder (New: 2. Old: 1)"));
    EXPECT_NE(std::string::npos, TraceText().find("TABLE: Missing IDFld: CLIENTNO"));
}

// During a compaction every identifying column counts, whatever its
// position: a ZOLVEXID in the twelfth column is checked too.
TEST_F(DbfStructTest, CompactionChecksIdentifyingColumnsInEveryPosition)
{
    std::vector<Fld> fields;
    static const char* const kNames[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11"};
    for (const char* n : kNames)
        fields.push_back({n, 'C', 5, 0});
    fields.push_back({"ZOLVEXID", 'C', 10, 0});
    Struct master("MASTER", fields);
    Struct table("KNODES", fields);
    EXPECT_EQ(0, CompareDbfStruct(KNOMNGR, &master, &table, "KNODES", 0));
    {
        CompactionRun run(16, 8);
        EXPECT_EQ(1, CheckIdFieldLens(&table, KNOMNGR));
        EXPECT_EQ(1, CompareDbfStruct(KNOMNGR, &master, &table, "KNODES", 0));
        EXPECT_NE(std::string::npos,
                  TraceText().find("KNODES: Found FldFormat Mismatch (Field 12(ZOLVEXID), NewIDlen: 16. Old: 10)"));
    }
    {
        CompactionRun run(8, 8);
        gAllObjFldLenMap[KNOMNGR]["F3"] = 3;
        EXPECT_EQ(1, CheckIdFieldLens(&table, KNOMNGR));
        EXPECT_NE(std::string::npos,
                  TraceText().find("KNODES: Found gAllObjFldLenMap Mismatch (Field 3(F3), NewIDlen: 3. Old: 5)"));
    }
}

// A node table rebuilt to its master: the master's columns in its order,
// the old table's extra column kept at the end, the old wider number
// format kept, values converted between text and number, the master's
// template value in a new column, and identifiers from the node names.
TEST_F(DbfStructTest, RebuildMergesOldColumnsAndConvertsValues)
{
    const fs::path table = MakeDbf("KTEST.DBF", "KNAM C(10); KZ C(3); NUM N(10,3); VAL N(10,3); USR C(8); OK L; DAY D",
                                   "('K1', 'J', 12.5, 123456.789, 'u1', True, datetime.date(2024, 1, 2)),"
                                   "('K2', '0', 0, 1.5, 'u2', False, None),"
                                   "('K3', '1,5', -3.25, -2, '\\xe4\\xf6', None, None)");
    const fs::path master = MakeDbf("AKNOTEN.DBF",
                                    "KNAM C(20); KZ N(5,1); NUM C(12); VAL N(8,2); OK L; DAY D; GEOH N(8,2); "
                                    "ZOLVEXID C(24)",
                                    "('M', 0, '', 0, False, None, 99.5, 'X'),");
    ASSERT_EQ(1, FileNeedsUpdate(table.c_str(), Master(master), KNOMNGR, 1, 0));
    const std::string tag = gElementMngr->Get(KNOMNGR)->IDTag();
    EXPECT_EQ("F KNAM C 20 0\nF KZ N 5 1\nF NUM C 12 0\nF VAL N 10 3\nF OK L 1 0\nF DAY D 8 0\nF GEOH N 8 2\n"
              "F ZOLVEXID C 24 0\nF USR C 8 0\n"
              "R K1|1.0|12.500|123456.789|True|2024-01-02|99.5|" + tag + " K1|u1\n"
              "R K2||0.000|1.5|False||99.5|" + tag + " K2|u2\n"
              "R K3|1.5|-3.250|-2.0|||99.5|" + tag + " K3|\xc3\xa4\xc3\xb6\n",
              zlxtest::ReadDbfWithDbfread(table));
    const std::string info = OgrInfo(table);
    EXPECT_NE(std::string::npos, info.find("VAL: Real (10.3)")) << info;
    EXPECT_NE(std::string::npos, info.find("Feature Count: 3")) << info;
    EXPECT_FALSE(fs::exists(table.string() + ".UPDATETMP"));
    // The rebuilt table now agrees with its master.
    EXPECT_EQ(0, FileNeedsUpdate(table.c_str(), &mMaster, KNOMNGR, 1, 0));
    EXPECT_NE(std::string::npos, TraceText().find("  ->Skipped"));
}

// Without merge the table takes exactly the master's columns; strict
// counts the extra column.
TEST_F(DbfStructTest, WithoutMergeTheTableTakesTheMastersColumns)
{
    const fs::path table = MakeDbf("T.DBF", "A C(10); B N(6,1); EXTRA C(4)", "('a', 1.5, 'x'),");
    const fs::path master = MakeDbf("M.DBF", "A C(10); B N(6,1)", "");
    EXPECT_EQ(0, FileNeedsUpdate(table.c_str(), Master(master), 0, 0, 0));
    ASSERT_EQ(1, FileNeedsUpdate(table.c_str(), &mMaster, 0, 0, 1));
    EXPECT_EQ("F A C 10 0\nF B N 6 1\nR a|1.5\n", zlxtest::ReadDbfWithDbfread(table));
}

// The missing companions of a client identifier are added with their
// standard definitions.
TEST_F(DbfStructTest, MissingClientColumnsAreAddedFromTheFieldDefinitions)
{
    fs::create_directories(gApplSetup.MASTERDir);
    std::ofstream(gApplSetup.MASTERDir / "FIELDDEF.INI") << "$SECTION DEFAULT\n"
                                                           "\"CLIENTTYP\",N,4,0,,\"Typ\",,0,,\n"
                                                           "\"CLIENTNO\",N,10,0,,\"Nummer\",,0,,\n";
    LoadFieldDefinitions(gElementMngr);
    const fs::path table = MakeDbf("T.DBF", "A C(4); CLIENTID C(16)", "('a', 'ID1'),");
    const fs::path master = MakeDbf("M.DBF", "A C(4); CLIENTID C(16)", "");
    ASSERT_EQ(1, FileNeedsUpdate(table.c_str(), Master(master), 0, 1, 0));
    EXPECT_EQ("F A C 4 0\nF CLIENTID C 16 0\nF CLIENTTYP N 4 0\nF CLIENTNO N 10 0\nR a|ID1||\n",
              zlxtest::ReadDbfWithDbfread(table));
    EXPECT_NE(std::string::npos, TraceText().find("<New Struct>: Adding IDFld: CLIENTNO"));
}

// A rebuild that cannot be done leaves the table byte for byte as it was:
// a record beyond the largest size, and a temporary file that cannot be
// created.
TEST_F(DbfStructTest, FailedRebuildLeavesTheTableUnchanged)
{
    const fs::path table = MakeDbf("T.DBF", "A C(10)", "('a',), ('b',)");
    const fs::path copy = mScratch.path() / "COPY.DBF";
    fs::copy_file(table, copy);
    std::string fields;
    for (int i = 0; i < 44; ++i)
        fields += (i ? "; F" : "F") + std::to_string(i) + " C(254)";
    const fs::path huge = MakeDbf("HUGE.DBF", "A C(10); " + fields, "");
    EXPECT_EQ(-1, FileNeedsUpdate(table.c_str(), Master(huge), 0, 1, 0));
    EXPECT_NE(std::string::npos, TraceText().find("dbf->rec_size <= MAXRECSIZE"));
    EXPECT_TRUE(SameBytes(table, copy));
    EXPECT_FALSE(fs::exists(table.string() + ".UPDATETMP"));

    dbffree(&mMaster);
    const fs::path wider = MakeDbf("W.DBF", "A C(20)", "");
    fs::create_directories(table.string() + ".UPDATETMP/blocked");
    EXPECT_EQ(-1, FileNeedsUpdate(table.c_str(), Master(wider), 0, 1, 0));
    EXPECT_TRUE(SameBytes(table, copy));
}

// A missing file and a missing master need no update.
TEST_F(DbfStructTest, MissingFileOrMasterNeedsNoUpdate)
{
    const fs::path master = MakeDbf("M.DBF", "A C(10)", "");
    EXPECT_EQ(0, FileNeedsUpdate((mScratch.path() / "NONE.DBF").c_str(), Master(master), 0, 1, 0));
    EXPECT_EQ(0, FileNeedsUpdate(master.c_str(), nullptr, 0, 1, 0));
}

// During a compaction the rebuild drops the old table's extra column,
// widens identifiers to the length the network needs and sets the other
// widths by the compaction's choice: 1 every column to its longest value
// (unused ones deleted on request), 0 the master's widths unless a value
// needs more.
TEST_F(DbfStructTest, CompactionSetsWidthsByItsChoice)
{
    const std::string oldSpec = "KNAM C(10); ZOLVEXID C(8); DM N(10,3); NOTE C(30); USR C(5)";
    const std::string rows = "('K1', 'Z1', 1.5, 'abc', 'u'), ('K22', 'Z2', 0, '', 'v')";
    const fs::path master =
        MakeDbf("AKNOTEN.DBF", "KNAM C(20); ZOLVEXID C(24); DM N(8,2); NOTE C(10); LEER C(12)", "");
    Master(master);
    CompactionRun run(30, 3);
    gAllObjFldLenMap[KNOMNGR] = {{"KNAM", 3}, {"ZOLVEXID", 2}, {"DM", 5}, {"NOTE", 3}, {"USR", 1}};

    gCompactChoice = 1;
    gCompactDelUnused = 1;
    const fs::path minimal = MakeDbf("KMIN.DBF", oldSpec, rows);
    ASSERT_EQ(1, FileNeedsUpdate(minimal.c_str(), &mMaster, KNOMNGR, 1, 0));
    EXPECT_EQ("F KNAM C 3 0\nF ZOLVEXID C 30 0\nF DM N 5 3\nF NOTE C 3 0\nR K1|Z1|1.5|abc\nR K22|Z2|0.0|\n",
              zlxtest::ReadDbfWithDbfread(minimal));

    gCompactChoice = 0;
    gCompactDelUnused = 0;
    gAllObjFldLenMap[KNOMNGR]["NOTE"] = 15;
    const fs::path back = MakeDbf("KBACK.DBF", oldSpec, "('K1', 'Z1', 1.5, 'fifteen chars..', 'u'),");
    ASSERT_EQ(1, FileNeedsUpdate(back.c_str(), &mMaster, KNOMNGR, 1, 0));
    EXPECT_EQ("F KNAM C 20 0\nF ZOLVEXID C 30 0\nF DM N 8 2\nF NOTE C 15 0\nF LEER C 12 0\n"
              "R K1|Z1|1.5|fifteen chars..|\n",
              zlxtest::ReadDbfWithDbfread(back));
}
