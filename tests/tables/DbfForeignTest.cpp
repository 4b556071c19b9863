// Tables that other programs wrote, and tables of ours that other programs
// read: empty dates written as zeros by GDAL, text fields wider than 255
// bytes (ours, read back by GDAL and python's dbfread; Clipper's, built
// byte by byte), Visual FoxPro headers with their back-link (python's dbf
// module and a header built byte by byte), widths a header cannot hold,
// and the number texts of N fields as the engine reads them.
#include "tests/support/GdalTables.h"
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace zlxtest {
namespace {

using namespace std::string_literals;

class DbfForeign : public TablesFixture {
protected:
    std::string Path(const char* name) const { return (mScratch.path() / name).string(); }

    // A header of `version` with the given descriptors (name, type, length
    // byte, decimal byte), `tail` bytes behind the 0x0D, the header's
    // record size `hdrRec`, and the records as given.
    struct Desc {
        const char* name;
        char type;
        uint8_t len;
        uint8_t dec;
    };
    static std::string Image(uint8_t version, const std::vector<Desc>& descs, const std::string& tail, int hdrRec,
                             const std::vector<std::string>& records)
    {
        const size_t hdrSize = 32 + 32 * descs.size() + 1 + tail.size();
        std::string b(32, '\0');
        b[0] = char(version);
        b[4] = char(records.size());
        b[8] = char(hdrSize & 0xFF);
        b[9] = char(hdrSize >> 8);
        b[10] = char(hdrRec & 0xFF);
        b[11] = char(hdrRec >> 8);
        for (const Desc& d : descs) {
            std::string desc(32, '\0');
            std::memcpy(&desc[0], d.name, std::strlen(d.name));
            desc[11] = d.type;
            desc[16] = char(d.len);
            desc[17] = char(d.dec);
            b += desc;
        }
        b += '\x0D';
        b += tail;
        for (const std::string& r : records)
            b += r;
        b += '\x1A';
        return b;
    }
};

TEST_F(DbfForeign, EmptyDatesThatGdalWritesAsZerosAreNoDate)
{
    ZLX_REQUIRE_ORACLE(kPython);
    MakeDbfWithGdal(mScratch.path(), "dates", {"DATUM:D:8"}, {{"2024/01/05"}, {""}});
    const std::string path = Path("dates.dbf");
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    char text[16];
    ASSERT_EQ(0, dbfreadrec(&d, 0));
    EXPECT_EQ(45296, dbfdayno(dbfgetstr(&d, 1, text)));
    ASSERT_EQ(0, dbfreadrec(&d, 1));
    // GDAL's empty date is eight zeros, not blanks.
    EXPECT_STREQ("00000000", dbfgetstr(&d, 1, text));
    EXPECT_EQ(0, dbfdayno(text));
    EXPECT_EQ(0, dbfclose(&d));

    struct Case {
        const char* text;
        int32_t day;
    };
    for (const Case c : {Case{"00000000", 0}, Case{"        ", 0}, Case{"0000    ", 0}, Case{"", 0},
                         Case{"19700101", 25569}, Case{"20000229", 36585}, Case{"19000101", 2},
                         Case{"20000231", 36587}, Case{"2000 3 1", 36586}})
        EXPECT_EQ(c.day, dbfdayno(c.text)) << '"' << c.text << '"';
}

TEST_F(DbfForeign, WideTextFieldsWeCreateReadBackEverywhere)
{
    const std::string path = MakeTable("WIDE.DBF", {{"NAME", 'C', 10, 0}, {"LANG", 'C', 300, 0}, {"WERT", 'N', 8, 2}},
                                       {{"erste", std::string(260, 'a') + "zz", "1.25"}, {"zweite", "kurz", "-3.5"}});
    const std::string bytes = Bytes(path);
    EXPECT_EQ(0x03, uint8_t(bytes[0]));
    EXPECT_EQ(300 % 256, uint8_t(bytes[64 + 16]));
    EXPECT_EQ(300 / 256, uint8_t(bytes[64 + 17]));
    EXPECT_EQ(1 + 10 + 300 + 8, uint8_t(bytes[10]) | uint8_t(bytes[11]) << 8);

    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    ASSERT_EQ(3u, d.num_flds);
    EXPECT_EQ(300, d.fields[2].width);
    EXPECT_EQ(0, d.fields[2].dec_pos);
    ASSERT_EQ(0, dbfreadrec(&d, 1));
    char text[300];
    EXPECT_STREQ("kurz", dbfgetstr(&d, 2, text));
    EXPECT_DOUBLE_EQ(-3.5, dbfgetdouble(&d, 3));
    EXPECT_EQ(0, dbfclose(&d));

    ZLX_REQUIRE_ORACLE(kPython);
    const std::string listing = ReadDbfWithDbfread(path);
    EXPECT_NE(std::string::npos, listing.find("F LANG C 300 0")) << listing;
    EXPECT_NE(std::string::npos, listing.find("R erste|" + std::string(260, 'a') + "zz|1.25")) << listing;
    EXPECT_NE(std::string::npos, listing.find("R zweite|kurz|-3.5")) << listing;
    // GDAL (like shapelib) takes only the low byte of a text width, on
    // purpose; it still finds every record by the header's record size.
    ZLX_REQUIRE_ORACLE("ogrinfo");
    std::string out;
    ASSERT_EQ(0, RunCapture({"ogrinfo", "-ro", "-al", path}, out));
    EXPECT_NE(std::string::npos, out.find("Feature Count: 2")) << out;
    EXPECT_NE(std::string::npos, out.find("NAME (String) = zweite")) << out;
}

TEST_F(DbfForeign, WidthsAHeaderCannotHoldAreRefused)
{
    struct Case {
        char type;
        int width;
    };
    for (const Case c : {Case{'N', 300}, Case{'D', 256}, Case{'C', 70000}}) {
        SCOPED_TRACE(std::string(1, c.type) + std::to_string(c.width));
        const std::string path = Path("REFUSED.DBF");
        std::filesystem::remove(path);
        dfile d;
        ASSERT_EQ(0, dbfalloc(&d, 1, 1 + c.width));
        dbfldset(&d, 1, "F", c.type, c.width, 0);
        EXPECT_EQ(nullptr, dbfopen(&d, "", path.c_str()));
        EXPECT_EQ(DBFE_WHDR_WRITE, d.last_error);
        d.file.Close();
        // Whatever is left on disk is no table that reads back wrong.
        EXPECT_EQ(0, std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0u);
    }
    // More fields than a 16-bit header size reaches.
    dfile d;
    ASSERT_EQ(0, dbfalloc(&d, 2100, 2101));
    for (int i = 1; i <= 2100; ++i)
        dbfldset(&d, i, ("F" + std::to_string(i)).c_str(), 'C', 1, 0);
    EXPECT_EQ(nullptr, dbfopen(&d, "", Path("MANY.DBF").c_str()));
    d.file.Close();
    EXPECT_NE(std::string::npos, Trace().find("larger than a table can store"));
}

TEST_F(DbfForeign, ClipperWideTextFieldsInVersion3)
{
    // Clipper keeps the high byte of a text width in the decimal byte
    // whatever the version byte: 44 + 256 = 300.
    const std::string rec = " " + std::string(300, 'c') + "  12.5";
    const std::string path = Path("CLIPPER.DBF");
    WriteBytes(path, Image(0x03, {{"LANG", 'C', 44, 1}, {"WERT", 'N', 6, 1}}, "", 1 + 300 + 6, {rec, rec}));
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    EXPECT_EQ(300, d.fields[1].width);
    EXPECT_EQ(301, d.fields[2].rec_pos);
    EXPECT_EQ(307u, d.rec_size);
    ASSERT_EQ(0, dbfreadrec(&d, 1));
    EXPECT_DOUBLE_EQ(12.5, dbfgetdouble(&d, 2));
    EXPECT_EQ(std::string::npos, Trace().find("record size check"));
    EXPECT_EQ(0, dbfclose(&d));

    // A record size that agrees with the length byte alone keeps it, and
    // an F field's decimals stay decimals.
    WriteBytes(path, Image(0x03, {{"LANG", 'C', 44, 1}, {"F", 'F', 10, 3}}, "", 1 + 44 + 10,
                           {" " + std::string(44, 'c') + "     1.500"}));
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    EXPECT_EQ(44, d.fields[1].width);
    EXPECT_EQ(10, d.fields[2].width);
    EXPECT_EQ(0, dbfclose(&d));

    ZLX_REQUIRE_ORACLE(kPython);
    WriteBytes(path, Image(0x03, {{"LANG", 'C', 44, 1}, {"WERT", 'N', 6, 1}}, "", 1 + 300 + 6, {rec}));
    EXPECT_NE(std::string::npos, ReadDbfWithDbfread(path).find("R " + std::string(300, 'c') + "|12.5"));
}

TEST_F(DbfForeign, VisualFoxProHeaderWithItsBackLink)
{
    std::string backLink(263, '\0');
    std::memcpy(&backLink[0], "..\\DATA\\NETZ.DBC", 16);
    const std::string path = Path("FOX.DBF");
    WriteBytes(path, Image(0x30, {{"NAME", 'C', 10, 0}, {"WERT", 'N', 5, 1}, {"ANZ", 'I', 4, 0}}, backLink, 20,
                           {" Rohr 1      2.5\x07\0\0\0"s, "*Rohr 2     -1.0\0\0\0\0"s}));
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), path.c_str()));
    ASSERT_EQ(3u, d.num_flds);
    EXPECT_EQ(32u + 3 * 32 + 1 + 263, d.hdr_size);
    EXPECT_EQ(20u, d.rec_size);
    ASSERT_EQ(0, dbfreadrec(&d, 0));
    char text[16];
    EXPECT_STREQ("Rohr 1", dbfgetstr(&d, 1, text));
    EXPECT_DOUBLE_EQ(2.5, dbfgetdouble(&d, 2));
    EXPECT_EQ('I', d.fields[3].fld_type);
    ASSERT_EQ(0, dbfreadrec(&d, 1));
    EXPECT_EQ(1, dbfisdeleted(&d));
    // An appended record makes the close rewrite the header: the back-link
    // stays where it was.
    ASSERT_EQ(0, dbfseek(&d, 2));
    std::memset(d.record.data(), ' ', d.rec_size);
    dbputfld(&d, 0, 1, "Rohr 3");
    ASSERT_EQ(0, dbfwrec(&d));
    ASSERT_EQ(0, dbfclose(&d));
    const std::string bytes = Bytes(path);
    EXPECT_EQ(0x0D, bytes[32 + 3 * 32]);
    EXPECT_EQ(backLink, bytes.substr(32 + 3 * 32 + 1, 263));
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    EXPECT_EQ(3u, d.num_recs);
    EXPECT_EQ(0, dbfclose(&d));

    ZLX_REQUIRE_ORACLE(kPython);
    const std::string fox = Path("vfp.dbf");
    const std::string script = "import sys, dbf\n"
                               "t = dbf.Table(sys.argv[1], 'name C(10); wert N(6,2); flag L', dbf_type='vfp')\n"
                               "t.open(dbf.READ_WRITE)\n"
                               "t.append(('Pumpe', 12.25, True))\n"
                               "t.append(('Schieber', -0.5, False))\n"
                               "t.close()\n";
    std::string out;
    ASSERT_EQ(0, RunCapture({kPython, "-c", script, fox}, out)) << out;
    ASSERT_NE(nullptr, dbfopen(&d, fox.c_str(), ""));
    ASSERT_EQ(3u, d.num_flds);
    ASSERT_EQ(2u, d.num_recs);
    ASSERT_EQ(0, dbfreadrec(&d, 1));
    EXPECT_STREQ("Schieber", dbfgetstr(&d, 1, text));
    EXPECT_DOUBLE_EQ(-0.5, dbfgetdouble(&d, 2));
    EXPECT_EQ(0, dbfgetbool(&d, 3));
    ASSERT_EQ(0, dbfreadrec(&d, 0));
    EXPECT_EQ(1, dbfgetbool(&d, 3));
    EXPECT_EQ(0, dbfclose(&d));
}

// The number texts of N fields as every getter reads them: the values
// that the C library's conversions give, which stored tables rely on.
TEST_F(DbfForeign, NumberTextsReadAsTheyAlwaysWere)
{
    struct Case {
        const char* text;
        double value;   // dbfgetdouble and the typed read
        double typed;   // the typed read where it differs (parenthesis)
        int32_t asLong; // dbfgetlong
    };
    const Case cases[] = {
        {"", 0.0, 0.0, 0},
        {"****", 0.0, 0.0, 0},
        {"0.000", 0.0, 0.0, 0},
        {"1,5", 1.0, 1.0, 1},
        {"-.5", -0.5, -0.5, 0},
        {"1.5e3", 1500.0, 1500.0, 1},
        {"+12", 12.0, 12.0, 12},
        {"+-3", 0.0, 0.0, 0},
        {"12.5 7", 12.5, 12.5, 12},
        {"(12.5)", 0.0, 0.0, 0},
        {"-0.25", -0.25, -0.25, 0},
        {"0x1A", 26.0, 26.0, 0},
        {"1e", 1.0, 1.0, 1},
        {"123456.789012", 123456.789012, 123456.789012, 123456},
        {"9999999999999999999", 1e19, 1e19, int32_t(std::atol("9999999999999999999"))},
        {"-999999999999999999", -999999999999999999.0, -999999999999999999.0,
         int32_t(std::atol("-999999999999999999"))},
    };
    std::vector<std::vector<std::string>> recs;
    for (const Case& c : cases)
        recs.push_back({c.text});
    const std::string path = MakeTable("NUMBERS.DBF", {{"WERT", 'N', 19, 0}}, recs);
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    for (size_t r = 0; r < std::size(cases); ++r) {
        const Case& c = cases[r];
        SCOPED_TRACE(c.text);
        ASSERT_EQ(0, dbfreadrec(&d, int32_t(r)));
        const std::string raw(d.RecPtr(1), 19);
        EXPECT_EQ(c.value, dbfgetdouble(&d, 1));
        EXPECT_EQ(std::atof(raw.c_str()), dbfgetdouble(&d, 1));
        double typed = -1.0;
        ASSERT_EQ(0, dbgetfld(&d, 1, 1, &typed));
        EXPECT_EQ(c.typed, typed);
        EXPECT_EQ(c.asLong, dbfgetlong(&d, 1));
    }
    EXPECT_EQ(0, dbfclose(&d));
}

} // namespace
} // namespace zlxtest
