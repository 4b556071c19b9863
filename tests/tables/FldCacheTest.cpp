// Field caches: which fields are cached with which type, the sizes of the
// arrays, arrays by reference with simulated fields, and values read and
// written through the caches.
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CVirtualDb.h"
#include "tests/support/Oracle.h"
#include "tests/tables/CacheFixture.h"

#include <cstring>
#include <string>
#include <vector>

using namespace zlxtest;

namespace {

class FldCache : public CacheFixture {
protected:
    // KNAM C10, XRECHTS N12.2, ANZ N5, DATUM D8, OK L1.
    std::string Sample(int records)
    {
        std::vector<std::vector<std::string>> recs;
        for (int i = 0; i < records; ++i)
            recs.push_back({std::string("K").append(std::to_string(i)), std::to_string(3500000 + i) + ".12",
                            std::to_string(i), "20240105", i % 2 ? "T" : "F"});
        return MakeTable("KNO.DBF", {{"KNAM", 'C', 10, 0}, {"XRECHTS", 'N', 12, 2}, {"ANZ", 'N', 5, 0},
                                     {"DATUM", 'D', 8, 0}, {"OK", 'L', 1, 0}},
                         recs);
    }
};

} // namespace

TEST_F(FldCache, DefinedModeCachesOnlyFieldsWithACacheType)
{
    const std::string path = Sample(3);
    CDefaultFldDefList none = Defs({Def("KNAM", 'C', 10, 0, 0), Def("ANZ", 'N', 5, 0, 0)});
    CDbScenario plain(none.data());
    plain.SetCachingMode(CACHE_DEFINED, 0);
    ASSERT_EQ(0, plain.Open(path.c_str(), 1));
    EXPECT_EQ(0, plain.CountCachedArrays()); // not even the deletion mark
    plain.Close();

    CDefaultFldDefList defs = Defs({Def("KNAM", 'C', 10, 0, 1), Def("ANZ", 'N', 5, 0, 3), Def("DATUM", 'D', 8, 0, 0)});
    CDbScenario t(defs.data());
    t.SetCachingMode(CACHE_DEFINED, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 1));
    EXPECT_EQ(3, t.CountCachedArrays());
    EXPECT_EQ(TYPTEXT, t.SizeTyp(0));
    EXPECT_EQ(TYPTEXT, t.SizeTyp(1));
    EXPECT_EQ(TYPLONG, t.SizeTyp(3));
    EXPECT_EQ(nullptr, t.Arr(2));
    EXPECT_EQ(nullptr, t.Arr(4));
}

TEST_F(FldCache, ATextCacheForANumberIsRefused)
{
    const std::string path = Sample(1);
    CDefaultFldDefList defs = Defs({Def("ANZ", 'N', 5, 0, 1), Def("KNAM", 'C', 10, 0, 5)});
    CDbScenario t(defs.data());
    t.SetCachingMode(CACHE_DEFINED, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 1));
    EXPECT_EQ(0, t.CountCachedArrays());
    EXPECT_EQ(2, Count(Trace(), "passt nicht zum Feldtyp"));
}

TEST_F(FldCache, FullModeCachesEveryColumnByItsTypeLetter)
{
    const std::string path = MakeTable("ALLE.DBF",
                                       {{"KNAM", 'C', 10, 0}, {"OK", 'L', 1, 0}, {"ANZ", 'N', 5, 0},
                                        {"XRECHTS", 'N', 12, 2}, {"ID", 'N', 10, 0}, {"DATUM", 'D', 8, 0}},
                                       {{"A", "T", "7", "3500000.12", "4000000000", "20240105"}});
    CDbScenario t;
    t.SetCachingMode(CACHE_FULL, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 1));
    // Decimals give single floats, integers longs; ten digits would overflow
    // a long and keep a double.
    const int expected[] = {TYPTEXT, TYPTEXT, TYPLONG, TYPLONG, TYPFLOAT, TYPDOUBLE, TYPTEXT};
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(expected[i], t.SizeTyp(int16_t(i))) << "field " << i;
    Fill(t);
    t.ReadRec(0);
    EXPECT_FLOAT_EQ(3500000.12f, float(t.GetDouble(4)));
    EXPECT_DOUBLE_EQ(4000000000.0, t.GetDouble(5));
    // The calculation's float helper gets the decimal column.
    CFldRef x("XRECHTS", &t);
    const float* xs = t.fCacheArr(x, 0);
    ASSERT_NE(nullptr, xs);
    EXPECT_FLOAT_EQ(3500000.12f, xs[0]);
    EXPECT_EQ(std::string::npos, Trace().find("NumTyp(Ref.FldNo()) == TypExpect"));
    char text[256];
    EXPECT_STREQ("05.01.2024", t.GetText(6, text));
    EXPECT_STREQ("T", t.GetText(2, text));
}

TEST_F(FldCache, FullModeTakesCacheTypesFromTheRelatedManager)
{
    const std::string path = Sample(2);
    CDefaultFldDefList rel = Defs({Def("XRECHTS", 'N', 12, 2, TYPFLOAT), Def("ANZ", 'N', 5, 0, TYPSHORT)});
    CKyxDbObj related(rel.data());
    CKyxObjArr mngr;
    mngr.mDB = &related;
    CNetzManager netz;
    netz.mObjects[1] = &mngr;
    netz.mMaxObj = 1;
    gNetzMngr = &netz;
    CDbScenario t;
    t.SetCachingMode(CACHE_FULL, 1);
    ASSERT_EQ(0, t.Open(path.c_str(), 1));
    EXPECT_EQ(TYPTEXT, t.SizeTyp(1));
    EXPECT_EQ(TYPFLOAT, t.SizeTyp(2));
    EXPECT_EQ(TYPSHORT, t.SizeTyp(3));
    t.Close();
    // Without the network no manager gives types.
    gNetzMngr = nullptr;
    t.SetCachingMode(CACHE_FULL, 1);
    ASSERT_EQ(0, t.Open(path.c_str(), 1));
    EXPECT_EQ(TYPFLOAT, t.SizeTyp(2));
}

// A character column that the related manager describes as a number is
// cached as text, so its value is read and written back unchanged.
TEST_F(FldCache, CharacterColumnDescribedAsNumberKeepsItsText)
{
    const std::string path = MakeTable("NETZ.DBF", {{"NETZNR", 'C', 4, 0}}, {{"31"}});
    CDefaultFldDefList rel = Defs({Def("NETZNR", 'N', 4, 0, TYPSHORT)});
    CKyxDbObj related(rel.data());
    CKyxObjArr mngr;
    mngr.mDB = &related;
    CNetzManager netz;
    netz.mObjects[1] = &mngr;
    netz.mMaxObj = 1;
    gNetzMngr = &netz;
    CDbScenario t;
    t.SetCachingMode(CACHE_FULL, 1);
    ASSERT_EQ(0, t.Open(path.c_str(), 1));
    ASSERT_EQ(TYPTEXT, t.SizeTyp(1));
    Fill(t);
    t.ReadRec(0);
    char text[256];
    EXPECT_STREQ("31", t.GetText(1, text));
    t.Close();
}

TEST_F(FldCache, ResultsWrittenIntoTheArraysReachTheFile)
{
    const std::string path = Sample(3);
    CDefaultFldDefList defs = Defs({Def("XRECHTS", 'N', 12, 2, TYPDOUBLE)});
    CDbScenario t(defs.data());
    t.SetCachingMode(CACHE_DEFINED, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 0));
    CFldRef ref("XRECHTS", &t);
    auto* x = static_cast<double*>(t.CacheArr(ref, TYPDOUBLE, 0));
    ASSERT_NE(nullptr, x);
    // Records the caches never held are read from the file and never
    // written from the arrays.
    char text[256];
    t.ReadRec(1);
    EXPECT_STREQ("3500001.12", t.GetText(2, text));
    x[0] = 99.0;
    ASSERT_EQ(0, t.WriteBack());
    EXPECT_NE(std::string::npos, Bytes(path).find("K0        3500000.12"));

    Fill(t);
    EXPECT_DOUBLE_EQ(3500001.12, x[1]);
    for (int r = 0; r < 3; ++r)
        x[r] = 42.5 + r;
    ASSERT_EQ(0, t.WriteBack());
    t.Close();
    const std::string bytes = Bytes(path);
    EXPECT_NE(std::string::npos, bytes.find("K1               43.50"));
    EXPECT_NE(std::string::npos, bytes.find("K2               44.50"));
}

TEST_F(FldCache, ArraysHaveSpareRoomAndNeverShrink)
{
    const std::string path = Sample(100);
    CDbScenario t;
    t.SetCachingMode(CACHE_FULL, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 1));
    EXPECT_EQ(150, t.ArrRecCount());
    EXPECT_EQ(0, t.GrowCaches(500));
    EXPECT_EQ(500, t.ArrRecCount());
    EXPECT_EQ(0, t.AllocCaches(1, 10));
    EXPECT_EQ(500, t.ArrRecCount());
    EXPECT_GE(t.CacheBytes(), 500 * (10 + 8 + 4 + 8 + 4 + 1));
}

// Growing to a size the arrays already hold keeps them where they are:
// the records keep their values and the spare records read empty again.
TEST_F(FldCache, GrowingWithinTheHeldSizeKeepsTheArrays)
{
    const std::string path = Sample(100);
    CDbScenario t;
    t.SetCachingMode(CACHE_FULL, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 1));
    ASSERT_EQ(150, t.ArrRecCount());
    CFldRef ref("XRECHTS", &t);
    auto* x = static_cast<float*>(t.CacheArr(ref, TYPFLOAT, 0));
    ASSERT_NE(nullptr, x);
    x[99] = 7.25f;
    x[120] = 3.5f;
    for (const int32_t wanted : {0, 150}) {
        ASSERT_EQ(0, t.GrowCaches(wanted)) << wanted;
        EXPECT_EQ(150, t.ArrRecCount()) << wanted;
        EXPECT_EQ(x, t.CacheArr(ref, TYPFLOAT, 0)) << wanted;
        EXPECT_FLOAT_EQ(7.25f, x[99]) << wanted;
        EXPECT_FLOAT_EQ(0.0f, x[120]) << wanted;
        x[120] = 3.5f;
    }
    ASSERT_EQ(0, t.GrowCaches(5000));
    auto* grown = static_cast<float*>(t.CacheArr(ref, TYPFLOAT, 0));
    EXPECT_FLOAT_EQ(7.25f, grown[99]);
    EXPECT_FLOAT_EQ(0.0f, grown[120]);
    EXPECT_FLOAT_EQ(0.0f, grown[4999]);
}

TEST_F(FldCache, CacheArrGivesColumnsAndSimulatesMissingFields)
{
    const std::string path = Sample(5);
    CDbScenario t;
    t.SetCachingMode(CACHE_FULL, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 0));
    gTraceLevel = 1;
    CFldRef del("*", 0);
    EXPECT_EQ(t.Arr(0), t.CacheArr(del, TYPTEXT, 0));
    CFldRef anz("ANZ", &t);
    EXPECT_EQ(t.Arr(3), t.CacheArr(anz, -1, 0));
    EXPECT_EQ(t.Arr(3), t.CacheArr(anz, TYPLONG, 0));

    CFldRef sim1("SIMQ");
    CFldRef sim2("SIMH");
    void* a1 = t.CacheArr(sim1, TYPFLOAT, 0);
    ASSERT_NE(nullptr, a1);
    EXPECT_EQ(a1, t.Arr(4095));
    void* a2 = t.CacheArr(sim2, TYPDOUBLE, 0);
    EXPECT_EQ(a2, t.Arr(4094));
    EXPECT_EQ(a1, t.CacheArr(sim1, TYPFLOAT, 0));
    // Elements of simulated fields are real memory for every record.
    static_cast<float*>(a1)[t.ArrRecCount() - 1] = 1.5f;
    EXPECT_EQ(nullptr, t.CacheArr(sim1, TYPDOUBLE, 0));
    CFldRef text("SIMTXT");
    EXPECT_EQ(nullptr, t.CacheArr(text, TYPTEXT, 0));
    const std::string trace = Trace();
    EXPECT_NE(std::string::npos,
              trace.find("Field SIMQ not found but successfully simulated for Calc (Pos 4095, 221 Bytes) in KNO.DBF"));
    EXPECT_NE(std::string::npos, trace.find("Simulated Field SIMQ found again in KNO.DBF"));
    EXPECT_NE(std::string::npos, trace.find("fehlt das Feld \"SIMTXT\""));
    // Growing the arrays frees the simulated fields.
    t.GrowCaches(200);
    EXPECT_EQ(nullptr, t.Arr(4095));
}

TEST_F(FldCache, ValuesReadThroughTheCaches)
{
    const std::string path = MakeTable("W.DBF", {{"ANZ", 'N', 5, 0}, {"WERT", 'N', 8, 2}, {"KLEIN", 'N', 6, 0}},
                                       {{"42", "1.25", "5"}, {"-7", "-2.5", "6"}});
    CDefaultFldDefList defs = Defs({Def("ANZ", 'N', 5, 0, TYPLONG), Def("WERT", 'N', 8, 2, TYPDOUBLE),
                                    Def("KLEIN", 'N', 6, 0, TYPSHORT)});
    CDbScenario t(defs.data());
    t.SetCachingMode(CACHE_FULL, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 0));
    Fill(t);
    char text[256];
    t.ReadRec(0);
    EXPECT_STREQ("   42", t.GetText(1, text));
    EXPECT_EQ(42, t.GetInt(1));
    ASSERT_EQ(0, t.UnLink());
    t.PutDouble(2, -0.001);
    EXPECT_STREQ("    0.00", t.GetText(2, text));
    t.PutDouble(3, 3.7);
    EXPECT_EQ(3, t.GetInt(3));
    t.PutDouble(3, -3.7);
    EXPECT_EQ(-3, t.GetInt(3));
    // Out of range for 16 bits: clamped and reported instead of overflowing.
    t.PutDouble(3, 1e9);
    EXPECT_EQ(32767, t.GetInt(3));
    EXPECT_NE(std::string::npos, Trace().find("does not fit the cache of Fld 3"));
    ASSERT_EQ(0, t.ReLink());
}

// Numbers the cache holds as single floats leave with every stored digit:
// Gauss-Krueger coordinates with millimetres, a negative value with four
// decimals and the largest 32-bit integer, linked and unlinked. A value
// changed in memory is the cache's.
TEST_F(FldCache, ExactValuesReadPastTheFloatCache)
{
    const std::string path =
        MakeTable("G.DBF", {{"XRECHTS", 'N', 12, 3}, {"YHOCH", 'N', 12, 3}, {"WERT", 'N', 12, 4}, {"ID", 'N', 10, 0}},
                  {{"3501000.123", "5702000.456", "-123456.7890", "2147483647"}});
    CDefaultFldDefList defs = Defs({Def("XRECHTS", 'N', 12, 3, TYPFLOAT), Def("YHOCH", 'N', 12, 3, TYPFLOAT),
                                    Def("WERT", 'N', 12, 4, TYPFLOAT), Def("ID", 'N', 10, 0, TYPFLOAT)});
    CKyxDbObj t(defs.data());
    t.SetCachingMode(CACHE_FULL, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 0));
    Fill(t);
    const struct {
        int16_t no;
        double value;
        const char* text;
    } cases[] = {{1, 3501000.123, "3501000.123"},
                 {2, 5702000.456, "5702000.456"},
                 {3, -123456.789, "-123456.7890"},
                 {4, 2147483647.0, "2147483647"}};
    for (int unlinked = 0; unlinked <= 1; ++unlinked) {
        if (unlinked) {
            ASSERT_EQ(0, t.UnLink());
        }
        t.ReadRec(0);
        for (const auto& c : cases) {
            EXPECT_NE(c.value, t.GetDouble(c.no)) << "the cache holds a float of field " << c.no;
            EXPECT_EQ(c.value, t.GetExactDouble(c.no)) << c.no << " unlinked " << unlinked;
            char text[256];
            std::string exact = t.GetExactText(c.no, text);
            exact.erase(0, exact.find_first_not_of(' '));
            EXPECT_EQ(c.text, exact) << c.no << " unlinked " << unlinked;
        }
    }
    t.PutDouble(1, 3501234.5);
    EXPECT_EQ(3501234.5, t.GetExactDouble(1));
    ASSERT_EQ(0, t.ReLink());
}

TEST_F(FldCache, RecordImageFromTheCaches)
{
    const std::string path = MakeTable("I.DBF", {{"KNAM", 'C', 4, 0}, {"WERT", 'N', 6, 1}},
                                       {{"A", "1.0"}, {"B", "2.0"}, {"C", "3.0"}});
    CDbScenario t;
    t.SetCachingMode(CACHE_FULL, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 0));
    Fill(t);
    t.ReadRec(0);
    CFldRef wert("WERT", &t);
    float* values = t.fCacheArr(wert, 0);
    ASSERT_NE(nullptr, values);
    values[2] = 9.5f;
    std::vector<char> image(t.RecSize());
    ASSERT_EQ(0, t.GetRecImage(2, image.data(), int(image.size()), 0));
    EXPECT_EQ(std::string(" C      9.5"), std::string(image.data(), image.size()));
    EXPECT_EQ(0, t.CurRec());
    char text[256];
    EXPECT_STREQ("A", t.GetText(1, text));
    EXPECT_EQ(-1, t.GetRecImage(2, image.data(), 3, 0));
}

// The record as the caches hold it, all fields or only the calculation's
// results (FLDCALCOUT): through GetRecImage into a caller's buffer, and
// through CacheToRec into the current record and on into the file.
TEST_F(FldCache, RecordImagesWithAllFieldsOrResultsOnly)
{
    const std::string path = MakeTable("R.DBF", {{"KNAM", 'C', 4, 0}, {"DRUCK", 'N', 6, 2}, {"MENGE", 'N', 6, 2}},
                                       {{"A", "1.00", "2.00"}, {"B", "3.00", "4.00"}});
    CDefaultFldDef druck = Def("DRUCK", 'N', 6, 2, TYPDOUBLE);
    druck.Flags |= FLDCALCOUT;
    CDefaultFldDefList defs = Defs({Def("KNAM", 'C', 4, 0, TYPTEXT), druck, Def("MENGE", 'N', 6, 2, TYPDOUBLE)});
    CDbScenario t(defs.data());
    t.SetCachingMode(CACHE_DEFINED, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 0));
    Fill(t);
    // New values in the arrays of record 1, as a calculation leaves them.
    std::memcpy(static_cast<char*>(t.Arr(1)) + 4, "Z   ", 4);
    static_cast<double*>(t.Arr(2))[1] = 5.5;
    static_cast<double*>(t.Arr(3))[1] = 7.25;
    t.ReadRec(0);
    const struct {
        int resultsOnly;
        const char* image; // from a buffer holding file record 1
    } cases[] = {{0, " Z     5.50  7.25"}, {1, " B     5.50  4.00"}};
    for (const auto& c : cases) {
        std::string image = " B     3.00  4.00";
        ASSERT_EQ(int(t.RecSize()), int(image.size()));
        ASSERT_EQ(0, t.GetRecImage(1, image.data(), int(image.size()), c.resultsOnly));
        EXPECT_EQ(c.image, image) << c.resultsOnly;
        // The current record and its buffer are untouched.
        EXPECT_EQ(0, t.CurRec());
        EXPECT_EQ(0, t.IsModified());
        char text[256];
        EXPECT_STREQ("A", t.GetText(1, text));
    }
    // Into the current record, results only: the buffer gets the result and
    // keeps the record's other values. Writing the record then puts every
    // cached value into it.
    t.ReadRec(1);
    t.CacheToRec(1, 1);
    std::string buffer(t.RecSize(), '?');
    ASSERT_EQ(0, t.GetRecBuf(buffer.data(), int(buffer.size())));
    EXPECT_EQ(" B     5.504.00  ", buffer); // MENGE as the file holds it
    EXPECT_EQ(1, t.Flush());
    t.Close();
    EXPECT_NE(std::string::npos, Bytes(path).find(" Z     5.50  7.25"));
}

// Freeing the simulated fields frees them all, keeps the arrays of the
// file's fields, and starts the next simulation at the top slot again.
TEST_F(FldCache, FreeSimFldsLeavesTheRealFields)
{
    const std::string path = Sample(3);
    CDbScenario t;
    t.SetCachingMode(CACHE_FULL, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 0));
    Fill(t);
    const int real = t.CountCachedArrays();
    CFldRef q("SIMQ");
    CFldRef h("SIMH");
    auto* sq = static_cast<float*>(t.CacheArr(q, TYPFLOAT, 0));
    ASSERT_NE(nullptr, sq);
    ASSERT_NE(nullptr, t.CacheArr(h, TYPDOUBLE, 0));
    sq[1] = 2.5f;
    EXPECT_EQ(real + 2, t.CountCachedArrays());
    gTraceLevel = 1;
    EXPECT_EQ(t.FldCount(), t.FreeSimFlds());
    EXPECT_EQ(real, t.CountCachedArrays());
    EXPECT_EQ(nullptr, t.Arr(4095));
    EXPECT_EQ(nullptr, t.Arr(4094));
    const std::string trace = Trace();
    EXPECT_NE(std::string::npos, trace.find("Simulated Field at Pos 4095 freed in KNO.DBF"));
    EXPECT_NE(std::string::npos, trace.find("Simulated Field at Pos 4094 freed in KNO.DBF"));
    t.ReadRec(2);
    char text[256];
    EXPECT_STREQ("K2", t.GetText(1, text));
    // Simulated again: the top slot, a fresh array.
    auto* again = static_cast<float*>(t.CacheArr(h, TYPFLOAT, 0));
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(static_cast<void*>(again), t.Arr(4095));
    EXPECT_EQ(0.0f, again[1]);
}

TEST_F(FldCache, AFloatCacheNeverRoundsAStoredValue)
{
    const std::string path = MakeTable("F.DBF", {{"KNAM", 'C', 4, 0}, {"XRECHTS", 'N', 12, 2}},
                                       {{"A", "3500000.12"}, {"B", "3500001.12"}});
    CDefaultFldDefList defs = Defs({Def("XRECHTS", 'N', 12, 2, TYPFLOAT)});
    CDbScenario t(defs.data());
    t.SetCachingMode(CACHE_DEFINED, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 0));
    Fill(t);
    t.ReadRec(0);
    t.PutText(1, "NEU");
    t.ReadRec(1);
    EXPECT_GE(t.Flush(), 0);
    t.Close();
    const std::string bytes = Bytes(path);
    EXPECT_NE(std::string::npos, bytes.find(" NEU 3500000.12  "));
    EXPECT_NE(std::string::npos, bytes.find(" B   3500001.12  "));
}

// A logical value set on a cached column reads back at once and reaches the
// file, on a linked table and on one detached from its file.
TEST_F(FldCache, ALogicalSetOnACachedColumnIsKept)
{
    for (const bool detached : {false, true}) {
        SCOPED_TRACE(detached ? "detached" : "linked");
        const std::string path = Sample(2); // OK: F, T
        CDefaultFldDefList defs = Defs({Def("OK", 'L', 1, 0, TYPLONG)});
        CDbScenario t(defs.data());
        t.SetCachingMode(CACHE_DEFINED, 0);
        ASSERT_EQ(0, t.Open(path.c_str(), 0));
        Fill(t);
        ASSERT_EQ(TYPLONG, t.SizeTyp(5));
        if (detached) {
            ASSERT_EQ(0, t.UnLink());
        }
        t.ReadRec(0);
        t.SetBoolFld(5, 1);
        EXPECT_EQ(1, t.GetBoolFld(5));
        t.ReadRec(1);
        t.SetBoolFld(5, 0);
        EXPECT_EQ(0, t.GetBoolFld(5));
        t.ReadRec(0);
        EXPECT_EQ(1, t.GetBoolFld(5));
        if (detached) {
            ASSERT_EQ(0, t.ReLink());
        }
        ASSERT_EQ(0, t.WriteBack());
        t.Close();
        const std::string bytes = Bytes(path);
        EXPECT_NE(std::string::npos, bytes.find(" K0        3500000.12  0    20240105T"));
        EXPECT_NE(std::string::npos, bytes.find(" K1        3500001.12  1    20240105F"));
    }
}

// A record copied by names into a cached table linked to its file reads
// back through the caches and reaches the file: into an appended record
// and into an existing one.
TEST_F(FldCache, ACopyIntoALinkedCachedTableIsKept)
{
    const std::string path = Sample(1);
    const std::string from = MakeTable("Q.DBF", {{"XRECHTS", 'N', 12, 2}, {"ANZ", 'N', 5, 0}}, {{"77.25", "5"}});
    CDbObj source;
    ASSERT_EQ(0, source.Open(from.c_str(), 1));
    ASSERT_GE(source.ReadRec(0), 0);
    CDefaultFldDefList defs = Defs({Def("XRECHTS", 'N', 12, 2, TYPDOUBLE), Def("ANZ", 'N', 5, 0, TYPLONG)});
    CDbScenario t(defs.data());
    t.SetCachingMode(CACHE_DEFINED, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 0));
    Fill(t);
    ASSERT_EQ(0, t.Append(0, 1));
    ASSERT_EQ(0, t.CopyRecByNames(&source, nullptr, 1, 0));
    EXPECT_DOUBLE_EQ(77.25, t.GetDouble(2));
    EXPECT_EQ(5, t.GetLong(3));
    ASSERT_EQ(0, t.WriteNewRec());
    t.ReadRec(0);
    ASSERT_EQ(0, t.CopyRecByNames(&source, nullptr, 0, 0));
    EXPECT_DOUBLE_EQ(77.25, t.GetDouble(2));
    t.ReadRec(1);
    EXPECT_DOUBLE_EQ(77.25, t.GetDouble(2));
    ASSERT_EQ(0, t.WriteBack());
    t.Close();
    source.Close();
    const std::string bytes = Bytes(path);
    EXPECT_NE(std::string::npos, bytes.find(" K0        77.25       5    20240105F")) << bytes;
    EXPECT_NE(std::string::npos, bytes.find("F           77.25       5")) << bytes;
}

// A memo's whole text, line ends included, comes from the memo file whether
// the record is read from the file or served from the caches, also after
// the table was detached from its file; a field that is no memo, or a
// record without memo block, gives none.
TEST_F(FldCache, MemoTextsWithAndWithoutCaches)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const std::string path = (mScratch.path() / "MEMO.DBF").string();
    const std::string memo = "Schieber getauscht\r\n2019: Hydrant " + std::string(400, 'h');
    const std::string script = "import sys, dbf\n"
                               "t = dbf.Table(sys.argv[1], 'NAME C(10); NOTE M', dbf_type='db3')\n"
                               "t.open(dbf.READ_WRITE)\n"
                               "t.append(('eins', sys.argv[2]))\n"
                               "t.append(('zwei', ''))\n"
                               "t.append(('drei',))\n"
                               "t.close()\n";
    std::string out;
    ASSERT_EQ(0, RunCapture({kPython, "-W", "ignore", "-c", script, path, memo}, out)) << out;
    for (const int mode : {CACHE_NONE, CACHE_FULL}) {
        SCOPED_TRACE(mode);
        CDbScenario t;
        t.SetCachingMode(mode, 0);
        ASSERT_EQ(0, t.Open(path.c_str(), 0));
        Fill(t);
        ASSERT_EQ(0, t.ReadRec(0));
        EXPECT_EQ(memo, t.GetMemo(2).value_or("(none)"));
        EXPECT_FALSE(t.GetMemo(1).has_value());
        ASSERT_EQ(0, t.ReadRec(1));
        EXPECT_EQ("", t.GetMemo(2).value_or("(none)"));
        ASSERT_EQ(0, t.ReadRec(2));
        EXPECT_FALSE(t.GetMemo(2).has_value());
        ASSERT_EQ(0, t.UnLink());
        ASSERT_EQ(0, t.ReadRec(0));
        EXPECT_EQ(memo, t.GetMemo(2).value_or("(none)"));
        ASSERT_EQ(0, t.ReLink());
    }
}
