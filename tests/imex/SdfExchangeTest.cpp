// The SDF exchange text over real element files: an export read with
// Python (header records in order, field descriptions in their columns,
// data lines), an import into another network compared with
// python3-dbfread, the run options that change the file, and the files
// the reader refuses.
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/imex/SdfExchange.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/imex/ZlImexTable.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "tests/objects/TableTypes.h"
#include "tests/support/GdalTables.h"
#include "tests/support/ScratchDir.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <tuple>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr short kSdfNodes = 1;
constexpr short kSdfStrTyp = 2;
constexpr short kSdfCatalogue = 3;

class SdfFixture : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        mSaved = gIMEXRunOptions;
        gIMEXRunOptions.Reset();
        mTypes = std::make_unique<CElementMngr>();
        mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes->Add(-1, zlxtest::TableType("NODE", 1001, 'K', FILE_FROMMASTER, 0x80000, kSdfNodes));
        mTypes->Add(-1, zlxtest::TableType("STREET", 0, 'T', FILE_FROMMASTER, 0x80000, kSdfStrTyp));
        mTypes->Add(-1, zlxtest::TableType("CATALOG", 0, 'C', FILE_FROMMASTER | 0x10000000, 0, kSdfCatalogue));
        for (int i = 4; i < kNetParamsTyp; ++i)
            mTypes->Add(-1, std::make_unique<CElementDesc>(("T" + std::to_string(i)).c_str(), 0, 0, nullptr));
        mTypes->Add(-1, zlxtest::TableType("NETPARAMS", 0, 'G', FILE_FROMMASTER, 0x80000, kNetParamsTyp));
        mTypes->Add(-1, zlxtest::TableType("PROJECT", 0, 'O', FILE_FROMMASTER, 0, kLayerTableTyp));
        mTypes->Get(kSdfNodes)->SetShortTag("KNO");
        mTypes->Get(kSdfStrTyp)->SetShortTag("STR");
        mTypes->Get(kSdfCatalogue)->SetShortTag("CAT");
        mTypes->Get(kNetParamsTyp)->SetShortTag("NET");
        gElementMngr = mTypes.get();
        mMedia = std::make_unique<CMediaList>("GW", nullptr);
        gMediaList = mMedia.get();
    }
    void TearDown() override
    {
        gIMEXRunOptions = mSaved;
        gElementMngr = nullptr;
        gMediaList = nullptr;
        mMedia.reset();
        mTypes.reset();
        TablesFixture::TearDown();
    }

    // The element files of network Name: nodes (with Rows) and streets,
    // and its parameters.
    void MakeNetwork(const std::string& Name, const std::vector<std::vector<std::string>>& Rows)
    {
        MakeTable("K" + Name + ".DBF", {{"KNAM", 'C', 12, 0}, {"GEOH", 'N', 8, 2}, {"INFO", 'C', 20, 0}}, Rows);
        MakeTable("T" + Name + ".DBF", {{"SNAME", 'C', 16, 0}}, Rows.empty() ? Rows : std::vector<std::vector<std::string>>{{"Hauptstr"}});
        MakeTable("G" + Name + ".DBF", {{"MEDI", 'C', 1, 0}, {"BEARBEITER", 'C', 20, 0}, {"KTEX", 'C', 40, 0}},
                  {{Rows.empty() ? "G" : "W", Rows.empty() ? "Bob" : "Anna", Rows.empty() ? "" : "Test network"}});
    }
    int Export(const char* File)
    {
        return RunImex(-1, 0, 0, IMEXKIND_SDF, mScratch.path(), "NET", mScratch.path(), File);
    }
    // The transfer of File into network Name (without the processing
    // after an import, which is not part of the program yet).
    int Import(const char* File, const std::string& Name)
    {
        auto own = BuildZLIMEXObj(0);
        own->SetDir(mScratch.path().c_str());
        own->SetFileName(Name.c_str());
        std::unique_ptr<CZLIMSDFNetWork> sdf(BuildZLIMSDFObj(1));
        sdf->SetDir(mScratch.path().c_str());
        sdf->SetFileName(File);
        return own->Transfer(sdf.get());
    }
    std::vector<std::string> Lines(const char* File)
    {
        std::ifstream in(mScratch.path() / File, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    }
    std::string Python(const std::string& Script, const char* File)
    {
        std::string out;
        EXPECT_EQ(zlxtest::RunCapture({"/usr/bin/python3", "-c", Script, (mScratch.path() / File).string()}, out), 0)
            << out;
        return out;
    }
    void WriteFile(const char* File, const std::string& Content)
    {
        std::ofstream(mScratch.path() / File, std::ios::binary) << Content;
    }

    IMEXRunOptions mSaved;
    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CMediaList> mMedia;
};

const std::vector<std::vector<std::string>> kSdfRows = {
    {"K1", "12.5", "plain"}, {"K 2", "-3.25", "semi;colon"}, {"K3", "0.75", "caf\xe9"}};

// The header records come in their order, the field descriptions hold the
// name from column 14 and the type letter at 24, the data lines are
// opened by the tag and hold the values in their columns; "STR" is
// written as "SXX".
TEST_F(SdfFixture, AnExportWritesTheHeaderFieldDescriptionsAndRecords)
{
    MakeNetwork("NET", kSdfRows);
    ASSERT_EQ(Export("NET.SDF"), 0) << Trace();
    const std::string out = Python(R"(
import sys
lines = open(sys.argv[1], encoding='cp1252').read().split('\n')
print([l[:3] for l in lines[:13]])
print(lines[0], lines[1], lines[2], lines[3], lines[4], lines[6], lines[12])
for l in lines:
    if l.startswith('FEL'):
        print(repr(l[3:11]), repr(l[11:14]), repr(l[14:24].strip()), l[24], repr(l[25:28]), repr(l[28:31]))
    elif l[:3] == 'KNO':
        print(repr(l[:8]), repr(l[8:20].strip()), repr(l[20:28].strip()), repr(l[28:48].strip()))
    elif l[:3] == 'SXX':
        print(repr(l[:8]), repr(l[8:24].strip()))
)",
                                   "NET.SDF");
    EXPECT_EQ(out, "['KUV', 'VER', 'FMT', 'ZWE', 'NUT', 'QUE', 'MED', 'DAT', 'ZEI', 'TTR', 'DTR', 'NEB', 'NEN']\n"
                   "KUVELORAM VERV1.0.0 FMTSDF ZWEDatenexport aus ZOLVEX NUTAnna MEDW NENNET\n"
                   "'KNO     ' 'KNO' 'KNAM' C ' 12' '  0'\n"
                   "'KNO     ' 'KNO' 'GEOH' N '  8' '  2'\n"
                   "'KNO     ' 'KNO' 'INFO' C ' 20' '  0'\n"
                   "'KNO     ' 'KNO' '!RECNO' N '  8' '  0'\n"
                   "'SXX     ' 'SXX' 'SNAME' C ' 16' '  0'\n"
                   "'SXX     ' 'SXX' '!RECNO' N '  8' '  0'\n"
                   "'NET     ' 'NET' 'MEDI' C '  1' '  0'\n"
                   "'NET     ' 'NET' 'BEARBEITER' C ' 20' '  0'\n"
                   "'NET     ' 'NET' 'KTEX' C ' 40' '  0'\n"
                   "'NET     ' 'NET' '!RECNO' N '  8' '  0'\n"
                   "'KNO     ' 'K1' '12.50' 'plain'\n"
                   "'KNO     ' 'K 2' '-3.25' 'semi;colon'\n"
                   "'KNO     ' 'K3' '0.75' 'caf\u00e9'\n"
                   "'SXX     ' 'Hauptstr'\n")
        << out;
    const std::vector<std::string> lines = Lines("NET.SDF");
    EXPECT_EQ(lines.at(8).size(), 11u);
    EXPECT_EQ(lines.at(8).substr(0, 3), "ZEI");
    EXPECT_EQ(lines.at(8)[5], ':');
}

// An export read back into another network gives the same records, field
// by field as python3-dbfread reads both tables; the header's user and
// description reach the network parameters.
TEST_F(SdfFixture, AnImportReproducesTheExportedTables)
{
    MakeNetwork("NET", kSdfRows);
    MakeNetwork("NEW", {});
    for (int delimited : {0, 1}) {
        gIMEXRunOptions.Set(SDF_DELIMITED_AT, delimited);
        ASSERT_EQ(Export("NET.SDF"), 0) << Trace();
        MakeNetwork("NEW", {});
        gIMEXRunOptions.Reset();
        ASSERT_EQ(Import("NET.SDF", "NEW"), 0) << Trace();
        // Without string delimiters the column delimiter inside a text is
        // written as "_".
        for (const char* letter : {"K", "T"}) {
            std::string sent = zlxtest::ReadDbfWithDbfread(mScratch.path() / (std::string(letter) + "NET.DBF"));
            if (delimited && sent.find("semi;colon") != std::string::npos)
                sent.replace(sent.find("semi;colon"), 10, "semi_colon");
            EXPECT_EQ(zlxtest::ReadDbfWithDbfread(mScratch.path() / (std::string(letter) + "NEW.DBF")), sent)
                << letter << " delimited " << delimited;
        }
        EXPECT_EQ(zlxtest::DbfColumnRepr(mScratch.path() / "GNEW.DBF", "KTEX"),
                  (std::vector<std::string>{"'Test network'"}));
        EXPECT_EQ(zlxtest::DbfColumnRepr(mScratch.path() / "GNEW.DBF", "BEARBEITER"),
                  (std::vector<std::string>{"'Anna'"}));
        EXPECT_EQ(zlxtest::DbfColumnRepr(mScratch.path() / "GNEW.DBF", "MEDI"), (std::vector<std::string>{"'W'"}));
    }
}

// A damaged data line fails the import with its code and leaves the
// target network's files byte-equal, and the import log names the line
// and the field: a line cut in the middle (9), the last line without its
// line end (9), letters in a number column (4); fixed columns and
// delimited.
TEST_F(SdfFixture, ADamagedDataLineFailsTheImportAndKeepsTheNetwork)
{
    InitLogTypes();
    MakeNetwork("NET", kSdfRows);
    for (int delimited : {0, 1}) {
        gIMEXRunOptions.Set(SDF_DELIMITED_AT, delimited);
        ASSERT_EQ(Export("NET.SDF"), 0) << Trace();
        gIMEXRunOptions.Reset();
        const std::vector<std::string> lines = Lines("NET.SDF");
        size_t second = 0;
        for (size_t i = 0; i < lines.size() && !second; ++i)
            if (lines[i].rfind("KNO", 0) == 0 && lines[i].find("-3.25") != std::string::npos)
                second = i;
        ASSERT_NE(second, 0u);
        const auto joined = [&](size_t CutAt, const std::string& Replaced, bool LastEnds) {
            std::string text;
            for (size_t i = 0; i < lines.size() && i <= CutAt; ++i) {
                const std::string line = i == second && !Replaced.empty() ? Replaced : lines[i];
                text += i == CutAt ? line.substr(0, i == second && Replaced.empty() ? 14 : line.size()) : line;
                if (i < CutAt || LastEnds)
                    text += '\n';
            }
            return text;
        };
        std::string letters = lines[second];
        letters.replace(letters.find("-3.25"), 5, "ab.cd");
        const struct {
            const char* what;
            std::string text;
            int code;
            const char* logged;
        } cases[] = {
            {"cut in a line", joined(second, "", true), 9, "ends before the field"},
            {"last line without its end", joined(second, lines[second], false), 9, "without its line end"},
            {"letters in a number", joined(lines.size(), letters, true), 4, "holds no number"},
        };
        for (const auto& c : cases) {
            MakeNetwork("NEW", {{"A1", "1.5", "old"}});
            const std::string before = zlxtest::ScratchDir::read(mScratch.path() / "KNEW.DBF");
            WriteFile("BAD.SDF", c.text);
            EXPECT_EQ(RunImex(-1, 1, 0, IMEXKIND_SDF, mScratch.path(), "NEW", mScratch.path(), "BAD.SDF"), c.code)
                << c.what << " delimited " << delimited << "\n" << Trace();
            EXPECT_EQ(zlxtest::ScratchDir::read(mScratch.path() / "KNEW.DBF"), before) << c.what;
            const std::string log = zlxtest::ScratchDir::read(gApplSetup.TEMPDir / "Import.log");
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << "\n" << log;
            EXPECT_NE(log.find("line " + std::to_string(second + 1)), std::string::npos) << c.what << "\n" << log;
        }
    }
    FreeLogTypes();
}

// The run options: a delimited file says so in "FMT" and "TTR"; without
// the header no header records and no field descriptions are written,
// but every block keeps its comment lines; listed fields only leave out
// the record number.
TEST_F(SdfFixture, RunOptionsShapeTheFile)
{
    MakeNetwork("NET", kSdfRows);
    gIMEXRunOptions.Set(SDF_DELIMITED_AT, 1);
    ASSERT_EQ(Export("NET.CSV"), 0) << Trace();
    std::vector<std::string> lines = Lines("NET.CSV");
    EXPECT_EQ(lines.at(2), "FMTDELI");
    EXPECT_EQ(lines.at(9), "TTR;");
    EXPECT_EQ(Python("import csv,sys\n"
                     "for r in csv.reader(open(sys.argv[1], encoding='cp1252'), delimiter=';'):\n"
                     "    if r and r[0] == 'KNO': print([f.strip() for f in r])\n",
                     "NET.CSV"),
              "['KNO', 'K1', '12.50', 'plain', '1']\n['KNO', 'K 2', '-3.25', 'semi_colon', '2']\n"
              "['KNO', 'K3', '0.75', 'caf\u00e9', '3']\n");

    gIMEXRunOptions.Reset();
    gIMEXRunOptions.Set(SDF_WRITE_HEADER_AT, 0);
    gIMEXRunOptions.Set(SDF_LISTED_ONLY_AT, 1);
    ASSERT_EQ(Export("BARE.SDF"), 0) << Trace();
    lines = Lines("BARE.SDF");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1].substr(0, 3), "REM");
    for (const std::string& l : lines)
        EXPECT_TRUE(l.empty() || l.starts_with("REM") || l.starts_with("KNO") || l.starts_with("SXX") ||
                    l.starts_with("NET"))
            << l;
    EXPECT_EQ(lines.at(5).size(), 8u + 12 + 8 + 20) << "no record number: " << lines.at(5);
    gIMEXRunOptions.Reset();
    EXPECT_EQ(Import("BARE.SDF", "NET"), IMEX_SDF_INVALID);
    EXPECT_NE(Trace().find("MessageDlog"), std::string::npos);
}

// Files the reader refuses or reads in their own way: an unknown format
// word, "DELI" without a delimiter, a blank "TTR" that keeps fixed
// columns, "D" fields read as text, "SCN " and "!" names without field.
TEST_F(SdfFixture, TheReaderChecksTheHeader)
{
    MakeNetwork("NEW", {});
    WriteFile("A.SDF", "KUVELORAM\nFMTXYZ\n");
    EXPECT_EQ(Import("A.SDF", "NEW"), IMEX_SDF_INVALID);
    WriteFile("B.SDF", "KUVELORAM\nFMTDELI\nTTR\n");
    EXPECT_EQ(Import("B.SDF", "NEW"), IMEX_SDF_INVALID);

    std::unique_ptr<CZLIMSDFNetWork> sdf(BuildZLIMSDFObj(1));
    auto own = BuildZLIMEXObj(0);
    own->SetDir(mScratch.path().c_str());
    own->SetFileName("NEW");
    sdf->SetDir(mScratch.path().c_str());
    const std::string fel = "FELKNO     KNO";
    WriteFile("C.SDF", "kuveloram\nFMTSDF\nTTR \t\n" + fel + "KNAM      C 12  0\n" + fel + "DATUM     D  8  0\n" +
                           fel + "GEOH      N  8  2\n" + fel + "SCN 1     N  8  2\n" + fel + "!RECNO    N  8  0\n");
    sdf->SetFileName("C.SDF");
    ASSERT_EQ(own->Transfer(sdf.get()), 0) << Trace();
    CIMEXTable* nodes = sdf->GetTable(kSdfNodes);
    ASSERT_NE(nodes, nullptr);
    ASSERT_EQ(nodes->FldCount(), 3);
    EXPECT_STREQ(nodes->Fld(1)->FldName(), "DATUM");
    EXPECT_EQ(nodes->Fld(1)->Typ(), IMEXTYPESTRING);
    EXPECT_EQ(nodes->Fld(2)->Typ(), IMEXTYPENUM);
    EXPECT_EQ(static_cast<CTEXTFld*>(nodes->Fld(2))->StartPos(), 8 + 12 + 8) << "fixed columns";
}

// The catalogue tables a file describes are asked about once; the first
// answer (taken by an unattended run) updates existing rows by key and
// adds new ones; an import into the network's own files replaces them.
TEST_F(SdfFixture, CatalogueTablesAreAskedAboutOnce)
{
    MakeNetwork("NEW", {});
    MakeTable("CNEW.DBF", {{"NAME", 'C', 10, 0}}, {{"OLD"}});
    WriteFile("CAT.SDF", "KUVELORAM\nFMTSDF\nTTR\nFELCAT     CATNAME      C 10  0\nCAT     X1\n");
    for (uint32_t attribs : {0u, DirectNetworkFiles}) {
        auto own = BuildZLIMEXObj(attribs);
        own->SetDir(mScratch.path().c_str());
        own->SetFileName("NEW");
        std::unique_ptr<CZLIMSDFNetWork> sdf(BuildZLIMSDFObj(1));
        sdf->SetDir(mScratch.path().c_str());
        sdf->SetFileName("CAT.SDF");
        const size_t mark = Trace().size();
        // The records themselves go to the catalogue's own table, which
        // lies outside this test's files: only the answer counts here.
        EXPECT_NE(own->Transfer(sdf.get()), IMEX_SDF_INVALID);
        CIMEXTable* cat = sdf->GetTable(kSdfCatalogue);
        ASSERT_NE(cat, nullptr);
        const int update = attribs ? 0 : 1;
        EXPECT_EQ(imextext::GetI16(cat->TableOptns(), imexopt::TABOPT_APPEND_AT), update);
        EXPECT_EQ(imextext::GetI16(cat->TableOptns(), imexopt::TABOPT_SEARCH_AT), update);
        EXPECT_EQ(Trace().find("Ask4 Dlog", mark) != std::string::npos, attribs == 0) << Trace().substr(mark);
    }
}

// A catalogue type takes part only when each catalogue table of the type
// applies to the network's medium; the tables of other types do not count.
TEST_F(SdfFixture, CatalogueTypesAreCheckedAgainstTheMedium)
{
    CNetzManager netz;
    gNetzMngr = &netz;
    // List entry 5 serves only electric networks.
    CTypeTableDef cables("TESTCABLES", 0, kSdfCatalogue, "CABLES.DBF", 'C', "DBF", 0, 1, 0, 0);
    CTypeTableDef others("TESTOTHERS", 0, kSdfNodes, "OTHERS.DBF", 'O', "DBF", 0, 1, 0, 0);
    const auto saved = gTypeTableList;
    gTypeTableList.fill(nullptr);
    gTypeTableList[5] = &cables;
    struct Case {
        char medium;
        int typeTables;
        int all;
        int takesPart;
    };
    for (const Case c : {Case{'E', 0, 1, 1}, Case{'W', 0, 1, 0}, Case{'W', 1, 0, 0}, Case{'V', 1, 0, 1}, Case{0, 0, 1, 1}}) {
        netz.GenData()->Medi = c.medium;
        gIMEXRunOptions.Set(SDF_TABLE_TYPES_AT, c.typeTables);
        EXPECT_EQ(IsSDFElementType(kSdfCatalogue, c.all), c.takesPart) << c.medium << c.typeTables;
    }
    // A table of another type that refuses the medium decides nothing.
    gTypeTableList[5] = &others;
    netz.GenData()->Medi = 'W';
    EXPECT_EQ(IsSDFElementType(kSdfCatalogue, 1), 1);
    gTypeTableList = saved;
    gNetzMngr = nullptr;
}

// One type written as another: its records under the other type's tag,
// and no other table.
TEST_F(SdfFixture, OneTypeWrittenAsAnother)
{
    MakeNetwork("NET", kSdfRows);
    gIMEXRunOptions.Set(SDF_ONE_TYPE_AT, 1);
    gIMEXRunOptions.Set(SDF_TYPE_AT, kSdfNodes);
    gIMEXRunOptions.Set(SDF_AS_OTHER_TYPE_AT, 1);
    gIMEXRunOptions.Set(SDF_OTHER_TYPE_AT, kSdfStrTyp);
    ASSERT_EQ(Export("ONE.SDF"), 0) << Trace();
    int data = 0;
    for (const std::string& l : Lines("ONE.SDF")) {
        EXPECT_FALSE(l.starts_with("KNO") || l.starts_with("NET")) << l;
        data += l.starts_with("SXX     K");
    }
    EXPECT_EQ(data, 3);
}

// A field-list file chooses what an export writes (as the electrical
// program's exchange builds it): only the tables it describes, with its
// fields and the record number.
TEST_F(SdfFixture, AFieldListFileChoosesTheFields)
{
    MakeNetwork("NET", kSdfRows);
    WriteFile("LIST.SDF", "KUVELORAM\nFMTSDF\nTTR\nFELKNO     KNOKNAM      C 12  0\n");
    auto own = BuildZLIMEXObj(0);
    own->SetDir(mScratch.path().c_str());
    own->SetFileName("NET");
    auto sdf = std::make_unique<CZLIMSDFNetWork>(SkipShutOffPipes, 0);
    sdf->SetDir(mScratch.path().c_str());
    sdf->SetFileName("LISTED.SDF");
    sdf->mFldListFile = (mScratch.path() / "LIST.SDF").string();
    ASSERT_EQ(sdf->Transfer(own.get()), 0) << Trace();
    ASSERT_EQ(sdf->TableCount(), 1);
    std::vector<std::string> fel;
    std::vector<std::string> data;
    for (const std::string& l : Lines("LISTED.SDF")) {
        if (l.starts_with("FEL"))
            fel.push_back(l.substr(14, 10));
        if (l.starts_with("KNO"))
            data.push_back(l);
    }
    EXPECT_EQ(fel, (std::vector<std::string>{"KNAM      ", "!RECNO    "}));
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0], "KNO     K1               1");
}

// The medium a file stores.
TEST_F(SdfFixture, TheMediumOfAFile)
{
    WriteFile("M.SDF", "KUVELORAM\n  MED G\n");
    char medium = 0;
    EXPECT_EQ(GetSDFFileMedium(mScratch.path().c_str(), "M.SDF", &medium), 1);
    EXPECT_EQ(medium, 'G');
    WriteFile("N.SDF", "KUVELORAM\n");
    EXPECT_EQ(GetSDFFileMedium(mScratch.path().c_str(), "N.SDF", &medium), 0);
}

// A layer goes out by its title, whole, in a text column as wide as a
// layer title, whatever the width of the layer number behind it; read
// back into a network that has the layer, each record finds it by that
// title (its key differs) and the layer list keeps its one layer. A title
// with umlauts (the program names layers after their element types, in
// the Windows code page) is found too, although the exchange text's
// reader takes the umlauts into the OEM code page.
TEST_F(SdfFixture, ALayerTravelsByItsWholeTitle)
{
    for (const char* title : {"Messstellen", "St\xFCtzen B\xF6gen"}) {
        SCOPED_TRACE(title);
        CNetzManager netz;
        gNetzMngr = &netz;
        CProjectRec layer;
        layer.mID = 10;
        std::strcpy(layer.mTitle, title);
        std::strcpy(layer.mKey, "$MEASUREPOINTS_0");
        ASSERT_TRUE(netz.Data()->ProjectMap().Insert(layer));
        const std::vector<zlxtest::FieldSpec> nodes = {{"KNAM", 'C', 12, 0}, {"LAYER", 'N', 6, 0}};
        const std::vector<zlxtest::FieldSpec> layers = {
            {"TITEL", 'C', 40, 0}, {"KENNUNG", 'C', 20, 0}, {"ID", 'N', 6, 0}};
        MakeNetwork("NET", {});
        MakeTable("KNET.DBF", nodes, {{"K1", "10"}, {"K2", "10"}});
        ASSERT_EQ(Export("LAYER.SDF"), 0) << Trace();
        gNetzMngr = nullptr;
        std::string fel;
        int named = 0;
        for (const std::string& l : Lines("LAYER.SDF")) {
            if (l.starts_with("FELKNO") && l.substr(14, 10).starts_with("LAYER "))
                fel = l.substr(24, 4);
            if (l.starts_with("KNO     ") && l.find(std::string(title) + " ") != std::string::npos)
                ++named;
        }
        EXPECT_EQ(fel, "C254");
        EXPECT_EQ(named, 2);

        MakeNetwork("NEW", {});
        MakeTable("KNEW.DBF", nodes, {});
        MakeTable("ONEW.DBF", layers, {{title, "$MEASUREPOINTS_0", "10"}});
        ASSERT_EQ(Import("LAYER.SDF", "NEW"), 0) << Trace();
        EXPECT_EQ(zlxtest::DbfColumnRepr(mScratch.path() / "KNEW.DBF", "LAYER"),
                  (std::vector<std::string>{"10", "10"}));
        EXPECT_EQ(zlxtest::DbfColumnRepr(mScratch.path() / "ONEW.DBF", "TITEL").size(), 1u)
            << "the layer list keeps its one layer";
    }
}

} // namespace

namespace {

// A stored text configuration: the node table's KNAM and GEOH in fields
// 0 and 1 of ";"-delimited lines, texts between double quotes; with
// Repeats the table is repeated from its second field on, one field
// further each time.
class TextConfFixture : public SdfFixture {
protected:
    void SetUp() override
    {
        SdfFixture::SetUp();
        gIMEXConfList = &mList;
    }
    void TearDown() override
    {
        gIMEXConfList = nullptr;
        SdfFixture::TearDown();
    }
    int NodeTextConfig(int Repeats)
    {
        std::vector<unsigned char> conf(IMEXCONF_REC_SIZE, 0);
        std::memcpy(conf.data(), "NodesCsv", 8);
        imextext::PutText(conf.data(), IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT, ";");
        imextext::PutText(conf.data(), IMEXNET_STRINGDELIM_AT, IMEXNET_SHORT_TEXT, "\"");
        conf[IMEXCONF_KIND_AT] = IMEXKIND_TEXT;
        EXPECT_EQ(mList.AppendData(conf.data(), 1), 0);
        const int at = mList.Count() - 1;
        EXPECT_EQ(mList.CStructArrDlg::InitEntry(at, nullptr), 0);
        auto* tables = dynamic_cast<CIMEXTEXTConfig*>(mList.StructArr(at));
        EXPECT_NE(tables, nullptr);
        EXPECT_EQ(tables->AppendData(nullptr, 1), 0);
        EXPECT_EQ(tables->InitEntry(0, nullptr), 0);
        unsigned char* rec = tables->Table(0);
        imextext::PutI16(rec, imextext::TAB_TYP_AT, kSdfNodes);
        unsigned char* opt = rec + imextext::TAB_OPTIONS_AT;
        imextext::PutI16(opt, imexopt::TABOPT_REPEAT_AT, Repeats > 0);
        imextext::PutI16(opt, imexopt::TABOPT_REPEATCOUNT_AT, Repeats);
        imextext::PutI16(opt, imexopt::TABOPT_REPEATSTART_AT, 2);
        imextext::PutI16(opt, imexopt::TABOPT_REPEATSTEP_AT, 1);
        CIMEXTableDef* fields = tables->StructArrOf(0);
        EXPECT_NE(fields, nullptr);
        for (auto [name, typ, n] : {std::tuple{"KNAM", IMEXTYPESTRING, 0}, {"GEOH", IMEXTYPENUM, 1}}) {
            EXPECT_EQ(fields->AppendData(nullptr, 1), 0);
            unsigned char* def = fields->FldDef(fields->Count() - 1);
            std::fill(def, def + IMEXTEXTFLD_REC_SIZE, 0);
            imextext::PutText(def, imextext::FLD_FLDREF_AT, imextext::FLD_FLDREF_NAME_SIZE, name);
            imextext::PutI16(def, imextext::FLD_TYP_AT, typ);
            imextext::PutI16(def, imextext::FLD_START_AT, n);
            imextext::PutI16(def, imextext::FLD_END_AT, -1);
        }
        return at;
    }
    CIMEXConfList mList;
};

// A run of the configuration writes the nodes, which GDAL's CSV driver
// reads with their values.
TEST_F(TextConfFixture, ATextConfigurationExportsTheNodes)
{
    MakeNetwork("NET", kSdfRows);
    const int conf = NodeTextConfig(0);
    ASSERT_EQ(RunImex(conf, 0, 0, IMEXKIND_TEXT, mScratch.path(), "NET", mScratch.path(), "nodes.csv"), 0) << Trace();
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({"/usr/bin/ogrinfo", "-q", "-ro", "-oo", "HEADERS=NO", "-al",
                                   (mScratch.path() / "nodes.csv").string()},
                                  out),
              0)
        << out;
    for (const char* value : {"field_1 (String) = K1", "field_2 (String) = 12.50", "field_1 (String) = K 2",
                              "field_2 (String) = -3.25", "field_1 (String) = K3"})
        EXPECT_NE(out.find(value), std::string::npos) << value << "\n" << out;
}

// A repeated table is built again for each repetition, its fields from the
// repeat start on moved by the repeat step each time.
TEST_F(TextConfFixture, RepeatedTablesShiftTheirFields)
{
    const int conf = NodeTextConfig(3);
    std::unique_ptr<CTEXTNetWork> net(
        BuildTEXTObj(dynamic_cast<CIMEXConfig*>(mList.StructArr(conf)), static_cast<unsigned char*>(mList.Data(conf))));
    ASSERT_NE(net, nullptr);
    ASSERT_EQ(net->TableCount(), 4);
    for (int k = 0; k < 4; ++k) {
        auto* t = net->Table(k);
        ASSERT_EQ(t->FldCount(), 2);
        EXPECT_EQ(static_cast<CTEXTFld*>(t->Fld(0))->StartPos(), 0) << "before the repeat start";
        EXPECT_EQ(static_cast<CTEXTFld*>(t->Fld(1))->StartPos(), 1 + k);
        EXPECT_EQ(static_cast<CTEXTFld*>(t->Fld(1))->EndPos(), -1) << "an open end stays open";
    }
}

// An import through the configuration appends the file's lines to the
// node table; comment lines and a blank line are passed over.
TEST_F(TextConfFixture, ATextConfigurationImportsTheNodes)
{
    MakeNetwork("NEW", {});
    const int conf = NodeTextConfig(0);
    unsigned char* desc = static_cast<unsigned char*>(mList.Data(conf));
    imextext::PutI16(desc, IMEXNET_POSTPROCESS_AT, 0);
    imextext::PutText(desc, IMEXNET_COMMENT_AT, IMEXNET_SHORT_TEXT, "//");
    WriteFile("in.csv", "// made by hand\n\"N 1\";1,5\nN2;-2.25\n\n  // the end\n");
    ASSERT_EQ(RunImex(conf, 1, 0, IMEXKIND_TEXT, mScratch.path(), "NEW", mScratch.path(), "in.csv"), 0) << Trace();
    EXPECT_EQ(zlxtest::DbfColumnRepr(mScratch.path() / "KNEW.DBF", "KNAM"), (std::vector<std::string>{"'N 1'", "'N2'"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mScratch.path() / "KNEW.DBF", "GEOH"), (std::vector<std::string>{"15.0", "-2.25"}))
        << "a comma is a thousands separator beside the decimal point";
}

} // namespace
