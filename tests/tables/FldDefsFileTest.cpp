// The field definitions file and the long-text file (a fixture of both in
// tests/tables/fixtures/fielddefs) and the loading sequence over the fake
// type table: section handling, columns, words, failed lines, long texts,
// static records, the DEFAULT section and related types.
#include "SOURCE/tables/FldDefsFile.h"
#include "tests/tables/FieldTypesFixture.h"

#include <filesystem>
#include <string>

namespace {

using zlxtest::SourceDir;

class FldDefs : public zlxtest::FieldTypesFixture {
protected:
    void LoadFixture()
    {
        const auto dir = SourceDir() / "tests/tables/fixtures/fielddefs";
        std::filesystem::copy_file(dir / "FIELDDEF.INI", mScratch / "fielddef.ini");
        std::filesystem::copy_file(dir / "FIELDTXT.INI", mScratch / "FIELDTXT.INI");
        EXPECT_EQ(LoadFieldDefinitions(gElementMngr), 0);
    }

    static const CDefaultFldDef* Def(int typ, const char* name)
    {
        for (const CDefaultFldDef* d = GetDefaultFldDefs(typ); d && d->Ref.Name()[0]; ++d)
            if (d->Ref == name)
                return d;
        return nullptr;
    }

    static std::string Names(int typ)
    {
        std::string s;
        for (const CDefaultFldDef* d = GetDefaultFldDefs(typ); d && d->Ref.Name()[0]; ++d)
            s += std::string(s.empty() ? "" : ",") + d->Ref.Name();
        return s;
    }
};

TEST_F(FldDefs, SectionsColumnsAndWords)
{
    LoadFixture();
    const std::string trace = Trace();
    EXPECT_NE(trace.find("Unknown Section Type \"default\" found in "), std::string::npos);
    EXPECT_NE(trace.find("Unknown Section Type \"UNKNOWNTYPE\" found in "), std::string::npos);
    const size_t node = trace.find("Reading Fielddescriptions for NODE                    : ");
    ASSERT_NE(node, std::string::npos);
    EXPECT_NE(trace.find("  4 Fields\n", node), std::string::npos);
    EXPECT_EQ(GetDefaultFldDefs(99), nullptr);

    const CDefaultFldDef* knam = Def(1, "KNAM");
    ASSERT_NE(knam, nullptr);
    EXPECT_EQ(knam->Flags, 0x40100u);
    EXPECT_EQ(knam->DispGroup, 12);
    EXPECT_EQ(knam->DbTyp, 'C');
    EXPECT_EQ(knam->Len, 20);
    EXPECT_STREQ(knam->Text, "Knotenname");
    EXPECT_STREQ(knam->PlotText, "Name");
    EXPECT_EQ(knam->ScnFlags, 0);
    EXPECT_EQ(knam->Origin, FLDORIGIN_DEFS);

    const CDefaultFldDef* geoh = Def(1, "GEOH");
    ASSERT_NE(geoh, nullptr);
    EXPECT_EQ(geoh->ScnFlags, 0x802);
    EXPECT_EQ(geoh->MinMaxNo, 1);
    EXPECT_EQ(geoh->Dec, 2);
    EXPECT_STREQ(geoh->Unit, "m");

    const CDefaultFldDef* lastmodi = Def(0, "LASTMODI");
    ASSERT_NE(lastmodi, nullptr);
    EXPECT_EQ(lastmodi->DbTyp, 'C');
    EXPECT_EQ(lastmodi->Flags, 0x1803u);

    // A unit of 16 characters: the message gives the room 16, 15 are kept.
    const CDefaultFldDef* longUnit = Def(1, "LONGUNIT");
    ASSERT_NE(longUnit, nullptr);
    EXPECT_STREQ(longUnit->Unit, "0123456789ABCDE");
    EXPECT_EQ(longUnit->ScnFlags, 0xFFFF);
    EXPECT_NE(trace.find("Column 4:  \"0123456789ABCDEF\" is too long for buffer (max 16 characters)!"),
              std::string::npos)
        << trace;
    EXPECT_STREQ(gElementMngr->Get(1)->GroupName(3), " [ Hydraulik ]");
}

// Failed lines are reported one by one and take no slot, so the lines
// behind them are still read.
TEST_F(FldDefs, FailedLinesAreReportedAndSkipped)
{
    LoadFixture();
    const std::string trace = Trace();
    EXPECT_NE(trace.find("Line No 14:\n\"\"BAD1\",C,abc,0,,\"L"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Column 2:  \"abc\" is not a Number!"), std::string::npos);
    EXPECT_NE(trace.find("Line No 15:"), std::string::npos);
    EXPECT_NE(trace.find("Missing required Data fields"), std::string::npos);
    EXPECT_NE(trace.find("Too many Columns (\"extra\") in Fielddefinition."), std::string::npos);
    EXPECT_NE(Def(1, "AFTER"), nullptr);
    EXPECT_EQ(Def(1, "BAD1"), nullptr);
    EXPECT_EQ(Def(1, "BAD3"), nullptr);
}

// A group index outside 0..23 and a field name longer than a field
// reference holds are damaged lines: each is reported with its line and
// skipped, none is an internal error, and the sound lines around them load.
TEST_F(FldDefs, DamagedGroupIndexAndLongNameAreReportedLines)
{
    const auto dir = SourceDir() / "tests/tables/fixtures/fielddefs";
    std::filesystem::copy_file(dir / "FIELDTXT.INI", mScratch / "FIELDTXT.INI");
    const std::string name30(30, 'N');
    const std::string name31(31, 'L');
    WriteMaster("fielddef.ini",
                "$SECTION NODE\n"
              "$GROUPNAME,24,Zu hoch\n"
              "$GROUPNAME,-1,Negativ\n"
              "$GROUPNAME,99999999999999999999,Riesig\n"
              "$GROUPNAME,x,Keine Zahl\n"
              "$GROUPNAME,23,Letzte\n"
              "$GROUPNAME,0,Erste\n"
              "\"" + name31 + "\",C,10,0,,\"Name zu lang\",,0,,\n"
              "\"" + name30 + "\",C,10,0,,\"Name passt\",,0,,\n"
              "\"KNAM\",C,20,0,,\"Knotenname\",,0,,\n");
    EXPECT_EQ(LoadFieldDefinitions(gElementMngr), 0);
    const std::string trace = Trace();
    EXPECT_EQ(trace.find("Internal Error"), std::string::npos) << trace;
    for (const char* bad : {"\"24\"", "\"-1\"", "\"99999999999999999999\"", "\"x\""})
        EXPECT_NE(trace.find(std::string("Column 1:  ") + bad + " is not a group number (0 to 23)!"),
                  std::string::npos)
            << bad << trace;
    EXPECT_NE(trace.find("Line No 8:"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Column 0:  \"" + name31 + "\" is too long for a field name (max 30 characters)!"),
              std::string::npos)
        << trace;
    EXPECT_STREQ(gElementMngr->Get(1)->GroupName(23), " [ Letzte ]");
    EXPECT_STREQ(gElementMngr->Get(1)->GroupName(0), " [ Erste ]");
    EXPECT_EQ(Def(1, name31.c_str()), nullptr);
    EXPECT_NE(Def(1, name30.c_str()), nullptr);
    EXPECT_NE(Def(1, "KNAM"), nullptr);
}

TEST_F(FldDefs, StaticRecordsDefaultsAndRelatedTypes)
{
    LoadFixture();
    // NODE: file definitions, then the static records it lacks.
    EXPECT_EQ(Names(1), "KNAM,GEOH,LONGUNIT,AFTER,XRECHTS,ZUFLUSS,USERNAME");
    const CDefaultFldDef* knam = Def(1, "KNAM");
    EXPECT_EQ(knam->GlobalRef1, &zlxtest::gRefKnam);
    EXPECT_EQ(knam->OldNo, 1);
    EXPECT_EQ(uint8_t(Def(1, "GEOH")->OldNo), 200);
    EXPECT_EQ(Def(1, "GEOH")->CacheTyp, 4);
    const CDefaultFldDef* xr = Def(1, "XRECHTS");
    EXPECT_STREQ(xr->Text, "XRECHTS");
    EXPECT_EQ(xr->CacheTyp, 4);
    EXPECT_EQ(xr->Editable, 1); // appended definitions are converted
    // ZUFLUSS: description from the last DEFAULT definition, values from the record.
    const CDefaultFldDef* zu = Def(1, "ZUFLUSS");
    EXPECT_STREQ(zu->Text, "Zufluss (DEFAULT zuletzt)");
    EXPECT_STREQ(zu->Unit, "l/s");
    EXPECT_EQ(zu->ShowDB, 1);
    EXPECT_EQ(zu->CalcMode, 1);
    EXPECT_STREQ(zu->ZeroText, "-");
    EXPECT_EQ(zu->OldNo, 3);
    EXPECT_EQ(zu->CacheTyp, 4);
    EXPECT_EQ(zu->GlobalRef2, &zlxtest::gRefKnam2);
    // DEFAULT takes the catalogue reference of its static record.
    EXPECT_EQ(Def(0, "LASTMODI")->GlobalRef1, &zlxtest::gRefLastModi);

    // PIPE, and PIPERESULTS taking the PIPE definitions with cleared values.
    EXPECT_EQ(Names(2), "ANFNAM,FLUSS,ENDNAM");
    EXPECT_EQ(Def(2, "ANFNAM")->OldNo, 1);
    EXPECT_EQ(Names(3), "ANFNAM,FLUSS,ENDNAM");
    EXPECT_EQ(Def(3, "ANFNAM")->OldNo, 0);
    EXPECT_STREQ(Def(3, "FLUSS")->Text, "Durchfluss");
    // NETPARAMS: no section, one definition per static record, no caching.
    EXPECT_EQ(Names(4), "KTEX,MEDI,PMINISERR");
    EXPECT_STREQ(Def(4, "MEDI")->Text, "MEDI");
    EXPECT_EQ(Def(4, "MEDI")->CacheTyp, 0);
}

TEST_F(FldDefs, LongTexts)
{
    LoadFixture();
    EXPECT_EQ(Def(1, "KNAM")->LongText, "Der Name des Knotens");
    EXPECT_EQ(Def(1, "GEOH")->LongText, "H\xF6he \xFC" "ber Normalnull"); // Windows-1252
    EXPECT_EQ(Def(2, "FLUSS")->LongText, "Durchfluss durch das Rohr");
    EXPECT_EQ(Def(3, "FLUSS")->LongText, "");
    EXPECT_NE(Trace().find("Reading Fieldlong text for NODE"), std::string::npos);
}

TEST_F(FldDefs, RepeatedSectionReplacesTheEarlierOne)
{
    WriteMaster("FIELDDEF.INI", "$SECTION PIPE\n"
                                "A1,C,1,0,,\"eins\",,0,,\n"
                                "$SECTION NODE\n"
                                "$GROUPNAME,24,Zu weit\n"
                                "B1,C,1,0,,\"zwei\",,0,,\n"
                                "$SECTION PIPE\n"
                                "C1,C,1,0,,\"drei\",,0,,\n");
    LoadFieldDefinitions(gElementMngr);
    EXPECT_NE(Trace().find("Section Type \"$SECTION PIPE\" already defined in "), std::string::npos) << Trace();
    EXPECT_NE(Trace().find("FIELDDEF.INI Line 6"), std::string::npos);
    EXPECT_EQ(Names(2), "C1,ANFNAM,ENDNAM");
    EXPECT_NE(Trace().find("Column 1:  \"24\" is not a group number (0 to 23)!"), std::string::npos);
    EXPECT_STREQ(gElementMngr->Get(1)->GroupName(23), "");
    EXPECT_NE(Trace().find("Field Long Text Description"), std::string::npos);
}

TEST_F(FldDefs, SurplusLinesAreRefused)
{
    std::string text = "$SECTION NODE\n";
    for (int i = 0; i < MAXFLDDEFS + 3; ++i)
        text += std::string("F").append(std::to_string(i)) + ",N,4,0,,\"Feld\",,0,,\n";
    WriteMaster("FIELDDEF.INI", text);
    LoadFieldDefinitions(gElementMngr);
    EXPECT_EQ(Def(1, "F511") != nullptr, true);
    EXPECT_EQ(Def(1, "F512"), nullptr);
    EXPECT_EQ(Count(Trace(), "Too many Fielddefinitions in this Section (max 512)."), 1);
    int n = 0;
    for (const CDefaultFldDef* d = GetDefaultFldDefs(1); d->Ref.Name()[0]; ++d)
        ++n;
    EXPECT_EQ(n, MAXFLDDEFS + 5); // and the five static records of NODE
}

TEST_F(FldDefs, MissingFilesAreReported)
{
    EXPECT_EQ(LoadFieldDefinitions(gElementMngr), 0);
    EXPECT_NE(Trace().find("Field Definitions"), std::string::npos);
    EXPECT_EQ(Names(1), "KNAM,XRECHTS,ZUFLUSS,GEOH,USERNAME");
}

TEST_F(FldDefs, PolygonShapesShareThePolygonList)
{
    mTypes = std::make_unique<CElementMngr>();
    for (int t = 0; t <= 52; ++t) {
        const std::string name = t == 20 ? std::string("POLYGON") : std::string("T").append(std::to_string(t));
        mTypes->Add(-1, std::make_unique<CElementDesc>(name.c_str(), 0, 1, nullptr));
    }
    gElementMngr = mTypes.get();
    WriteMaster("FIELDDEF.INI", "$SECTION POLYGON\nPNTCOUNT,N,4,0,,\"Punkte\",,0,,\n");
    LoadFieldDefinitions(gElementMngr);
    for (int t : {20, 24, 26, 28, 52})
        EXPECT_EQ(GetDefaultFldDefs(t), GetDefaultFldDefs(20)) << t;
    EXPECT_NE(GetDefaultFldDefs(20), nullptr);
    EXPECT_EQ(GetDefaultFldDefs(25), nullptr);
}

} // namespace
