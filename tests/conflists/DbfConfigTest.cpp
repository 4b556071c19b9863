// dBASE, shapefile, MapInfo and SDF configurations: the lines of their
// tables, new tables, the partner files' field names (a DBF made by GDAL,
// a MIF header, files that are not dBASE or are damaged), the partner
// field a field takes, and the run options an SDF configuration carries
// into a run.
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexTableTypes.h"
#include "SOURCE/objects/ElementMngr.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class DbfConfigTest : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        zlxtest::TablesFixture::SetUp();
        gIMEXConfList = &mList;
    }
    void TearDown() override
    {
        gIMEXConfList = nullptr;
        gIMEXRunOptions = IMEXRunOptions();
        zlxtest::TablesFixture::TearDown();
    }

    // A configuration of this kind with one table whose partner file is
    // Partner; its table list.
    CIMEXDBFConfig& Config(int Kind, const std::string& Partner = "")
    {
        std::vector<unsigned char> rec(IMEXCONF_REC_SIZE, 0);
        std::memcpy(rec.data(), "Def", 3);
        rec[IMEXCONF_KIND_AT] = uint8_t(Kind);
        EXPECT_EQ(0, mList.AppendData(rec.data(), 1));
        const int no = mList.Count() - 1;
        EXPECT_EQ(0, mList.CStructArrDlg::InitEntry(no, nullptr));
        auto* tables = dynamic_cast<CIMEXDBFConfig*>(mList.StructArr(no));
        EXPECT_NE(nullptr, tables);
        EXPECT_EQ(0, tables->AppendData(nullptr, 1));
        EXPECT_EQ(0, tables->InitEntry(0, nullptr));
        tables->SetPartnerFile(0, Partner.c_str());
        return *tables;
    }
    CIMEXDBFFields& Fields(CIMEXDBFConfig& Tables) { return dynamic_cast<CIMEXDBFFields&>(*Tables.StructArr(0)); }

    // A DBF with the columns ID, NAME and DN, written by GDAL from a CSV.
    std::filesystem::path GdalDbf(const char* Name)
    {
        mScratch.write("pipes.csv", "ID,NAME,DN\n1,R1,100\n");
        const auto out = mScratch.path() / Name;
        const std::string cmd = "ogr2ogr -f 'ESRI Shapefile' '" + out.string() + "' '" +
                                (mScratch.path() / "pipes.csv").string() + "' >/dev/null 2>&1";
        EXPECT_EQ(0, std::system(cmd.c_str()));
        return out;
    }

    CIMEXConfList mList;
};

// A table lists as the type's caption and the partner file's name; a name
// of 25 characters or more by "..." and its last 24.
TEST_F(DbfConfigTest, TablesListTheirTypeAndPartnerFile)
{
    CIMEXDBFConfig& tables = Config(IMEXKIND_DBF, "/daten/netz/pipes.dbf");
    const std::string caption = ImexTypeCaption(tables.TableTyp(0));
    char line[256];
    EXPECT_EQ(caption + " (pipes.dbf)", tables.LineText(line, 0));
    const std::string longName = "abcdefghijklmnopqrstuvwxyz1234.dbf"; // 34 characters
    tables.SetPartnerFile(0, ("C:\\Daten\\" + longName).c_str());
    EXPECT_EQ(caption + " (..." + longName.substr(longName.size() - 24) + ")", tables.LineText(line, 0));
    const std::string name24 = std::string(20, 'x') + ".dbf";
    tables.SetPartnerFile(0, name24.c_str());
    EXPECT_EQ(caption + " (" + name24 + ")", tables.LineText(line, 0));
}

// A new table is named after element type 1 and appends records.
TEST_F(DbfConfigTest, ANewTableAppends)
{
    CIMEXDBFConfig& tables = Config(IMEXKIND_SHAPE);
    const auto* rec = static_cast<const unsigned char*>(tables.Data(0));
    EXPECT_STREQ(ImexTypeCaption(1), reinterpret_cast<const char*>(rec));
    EXPECT_GE(tables.TableTyp(0), 1);
    EXPECT_EQ(1, rec[310 + 1780]);
    EXPECT_STREQ(MngrIDTag(tables.TableTyp(0)), reinterpret_cast<const char*>(rec) + 38);
}

// The partner field list of a DBF made by GDAL: an empty line first, then
// the fields in their order; the file is found whatever the case of its
// stored name and with "\" in the stored path. Choosing the empty line
// stores an empty partner field.
TEST_F(DbfConfigTest, PartnerFieldsOfADbfStartWithAnEmptyLine)
{
    const auto dbf = GdalDbf("pipes.dbf");
    CIMEXDBFConfig& tables = Config(IMEXKIND_DBF, mScratch.path().string() + "\\PIPES.DBF");
    CIMEXDBFFields& fields = Fields(tables);
    ASSERT_EQ(0, fields.ReadPartnerFields()) << Trace();
    ASSERT_NE(nullptr, fields.PartnerFields());
    EXPECT_EQ((std::vector<std::string>{"", "ID", "NAME", "DN"}), *fields.PartnerFields());

    ASSERT_EQ(0, fields.AppendData(nullptr, 1));
    std::memcpy(static_cast<char*>(fields.Data(0)), "DN", 2);
    std::memcpy(static_cast<char*>(fields.Data(0)) + 34, "NAME", 4);
    char line[256];
    EXPECT_STREQ("DN->NAME", fields.LineText(line, 0));
}

// A partner file that is missing gives no list; one that is not a dBASE
// file is reported (3749) and gives an empty list, as does a DBF whose
// header promises more than the file holds.
TEST_F(DbfConfigTest, MissingForeignOrDamagedPartnerFiles)
{
    CIMEXDBFConfig& tables = Config(IMEXKIND_DBF, (mScratch.path() / "none.dbf").string());
    CIMEXDBFFields& fields = Fields(tables);
    EXPECT_EQ(-1, fields.ReadPartnerFields());
    EXPECT_EQ(nullptr, fields.PartnerFields());

    const auto text = mScratch.write("text.dbf", "Name;DN\nR1;100\n");
    tables.SetPartnerFile(0, text.c_str());
    EXPECT_EQ(-1, fields.ReadPartnerFields());
    ASSERT_NE(nullptr, fields.PartnerFields());
    EXPECT_TRUE(fields.PartnerFields()->empty());
    EXPECT_NE(std::string::npos, Trace().find("text.dbf")) << Trace();

    // A header that claims a field table far beyond the file's end.
    std::string bytes = zlxtest::ScratchDir::read(GdalDbf("good.dbf"));
    bytes[8] = char(0xFF);
    bytes[9] = char(0x7F);
    bytes.resize(40);
    const auto cut = mScratch.write("cut.dbf", bytes);
    tables.SetPartnerFile(0, cut.c_str());
    EXPECT_EQ(-1, fields.ReadPartnerFields());
    ASSERT_NE(nullptr, fields.PartnerFields());
    EXPECT_TRUE(fields.PartnerFields()->empty());
}

// A MapInfo table takes its partner fields from the MIF header.
TEST_F(DbfConfigTest, MapInfoPartnerFieldsComeFromTheMifHeader)
{
    const auto mif = mScratch.write("netz.mif", "Version 300\nCharset \"WindowsLatin1\"\nDelimiter \",\"\n"
                                                "Columns 2\n  ID Integer\n  \"Name\" Char(20)\nData\n\nPoint 1 2\n");
    CIMEXDBFConfig& tables = Config(IMEXKIND_MAPINFO, mif.string());
    CIMEXDBFFields& fields = Fields(tables);
    ASSERT_EQ(0, fields.ReadPartnerFields());
    EXPECT_EQ((std::vector<std::string>{"", "ID", "Name"}), *fields.PartnerFields());
    const auto bad = mScratch.write("bad.mif", "Version 300\nData\n");
    tables.SetPartnerFile(0, bad.c_str());
    EXPECT_EQ(-1, fields.ReadPartnerFields());
}

// An SDF run sees the configuration's run options as the global ones, its
// element types found again by tag; afterwards the earlier global options
// are back. With the flag the global options start from a reset.
TEST_F(DbfConfigTest, SdfRunOptionsAreExchangedAroundARun)
{
    CIMEXDBFConfig& tables = Config(IMEXKIND_SDF);
    auto* sdf = dynamic_cast<CSDFIMEXConfig*>(&tables);
    ASSERT_NE(nullptr, sdf);
    tables.SetParent(&mList, 0);
    auto* conf = static_cast<unsigned char*>(mList.Data(0));
    for (int k = 0; k < IMEXRUNOPTIONS_SIZE; ++k)
        conf[2958 + k] = uint8_t(k + 1);
    std::strcpy(reinterpret_cast<char*>(conf) + 3042, MngrIDTag(1));
    std::strcpy(reinterpret_cast<char*>(conf) + 3074, "UNBEKANNT");
    for (auto& b : gIMEXRunOptions.Bytes)
        b = 0xEE;
    const IMEXRunOptions before = gIMEXRunOptions;

    EXPECT_EQ(0, sdf->SaveRunOptions(0));
    EXPECT_EQ(GetMngrIndex(MngrIDTag(1)), gIMEXRunOptions.Typ(IMEXRUNOPTIONS_TYP1_AT));
    EXPECT_EQ(0, gIMEXRunOptions.Typ(IMEXRUNOPTIONS_TYP2_AT));
    EXPECT_EQ(1, gIMEXRunOptions.Bytes[0]);
    EXPECT_EQ(84, gIMEXRunOptions.Bytes[83]);
    EXPECT_EQ(0, sdf->RestoreRunOptions(1));
    EXPECT_EQ(before.Bytes, gIMEXRunOptions.Bytes);

    EXPECT_EQ(0, sdf->SaveRunOptions(1));
    IMEXRunOptions reset = before;
    reset.Reset();
    EXPECT_EQ(reset.Bytes, gIMEXRunOptions.Bytes);
    EXPECT_EQ(0, sdf->RestoreRunOptions(1));
    EXPECT_EQ(before.Bytes, gIMEXRunOptions.Bytes);
    EXPECT_EQ(0, sdf->RestoreRunOptions(0));
    EXPECT_EQ(before.Bytes, gIMEXRunOptions.Bytes);
}

} // namespace
