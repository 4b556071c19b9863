// The element library file: reading entries by the column tables, storing
// and deleting them with the file rewritten, names for a combo box and the
// listing.
#include "qzv32/model/TextFileZugriff.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kBibliothek =
    "; Bibliothek des Testnetzes\r\n"
    "TRA,T1,20,0.4,0.63,6.5,4\r\n"
    "TRA  T2   110  20  40  120  12  Dy5  FSK\r\n"
    "TRA,T3,20,0.4,0.63,6.5\r\n"
    "TRA,\"Mein Trafo\",10,0.4,0.25,3.2,4,Yz5\r\n"
    "/ Kabel\r\n"
    "LTG,K1,10,0.2,0.1,300,0.8,0.4,250,0.00002,0,25\r\n"
    "LTG,K2,10,0.2,0.1,300,0.8,0.4,250,0.000005,0.1,20\r\n"
    "LTG,K3,10,0.2,0.1,300,0.8,0.4,250,0,0,-1\r\n"
    "LTG,ABCDEFGHIJKLMNO,1,1,1,1,1,1,1\r\n"
    "LTG,ABCDEFGHIJKLMNOP,1,1,1,1,1,1,1\r\n"
    "DRO,D1,10,1,6\r\n"
    "DAM,M1,0.4,0.1,5,20\r\n"
    "GEN,G1,10.5,50,0.12\r\n"
    "DTR,D3,110,40,12,100,20,40,10,90,10,20,8,50,YZD,FSK\r\n"
    "DAM,M2,0.4,abc,5,20\r\n"
    "GEN,G2,10.5,50,1e39\r\n"
    "---- Ende Bibliothek ----- \r\n";

class Bibliothek : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        GlobalDaten.BibPfad = dir.write("QZVwin.BIB", kBibliothek).string();
        GlobalDaten.ProtokollDatei = dir.write("Pro_test01", "").string();
        GlobalDaten.ProtokollAktiv = 1;
        forms::ResetBoxes();
    }
    void TearDown() override
    {
        GlobalDaten = {};
        forms::ResetBoxes();
    }
    std::string Protokoll() const { return zlxtest::ScratchDir::read(GlobalDaten.ProtokollDatei); }
    std::string Datei() const { return zlxtest::ScratchDir::read(GlobalDaten.BibPfad); }

    zlxtest::ScratchDir dir;
};

TEST_F(Bibliothek, ATransformerIsFoundWithoutRegardToCase)
{
    BibRecord rec;
    ASSERT_TRUE(LadeRecBib("t1", kBibTrafo, rec));
    EXPECT_EQ(rec.Name, "T1");
    EXPECT_EQ(rec.Kind, kBibTrafo);
    EXPECT_FLOAT_EQ(rec.Wert("UrOS"), 20.0f);
    EXPECT_FLOAT_EQ(rec.Wert("UrUS"), 0.4f);
    EXPECT_FLOAT_EQ(rec.Wert("Sr"), 0.63f);
    EXPECT_FLOAT_EQ(rec.Wert("Pvk"), 6.5f);
    EXPECT_FLOAT_EQ(rec.Wert("uk"), 4.0f);
    EXPECT_EQ(rec.SG, 2);
    EXPECT_EQ(rec.Kern, 0);

    ASSERT_TRUE(LadeRecBib("T2", kBibTrafo, rec)); // blanks instead of commas
    EXPECT_FLOAT_EQ(rec.Wert("UrOS"), 110.0f);
    EXPECT_FLOAT_EQ(rec.Wert("uk"), 12.0f);
    EXPECT_EQ(rec.SG, 1);
    EXPECT_EQ(rec.Kern, 1);
    ASSERT_TRUE(LadeRecBib("mein trafo", kBibTrafo, rec)); // quoted name with a blank
    EXPECT_EQ(rec.Name, "Mein Trafo");
    EXPECT_EQ(rec.SG, 3);
    EXPECT_TRUE(forms::ShownBoxes().empty());
}

TEST_F(Bibliothek, AShortLineIsReported)
{
    BibRecord rec;
    EXPECT_FALSE(LadeRecBib("T3", kBibTrafo, rec));
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].text,
              "Fehler in der Bibliothek, Anzahl der Spalten stimmt nicht !  > Trafo: T3");
    EXPECT_EQ(forms::ShownBoxes()[0].kind, forms::BoxKind::Error);
}

TEST_F(Bibliothek, LineCorrectionsAndDefaultsOfShortLines)
{
    struct Case {
        const char* name;
        uint8_t kind;
        const char* feld;
        float wert;
    };
    const Case cases[] = {
        {"K1", kBibLeitung, "G1", 0.0f},       {"K1", kBibLeitung, "Id", 0.0f},
        {"K2", kBibLeitung, "G1", 0.000005f},  {"K2", kBibLeitung, "Id", 20.0f},
        {"K2", kBibLeitung, "tandel", 0.1f},   {"K3", kBibLeitung, "Id", 0.0f},
        {"D1", kBibDrossel, "rx", 0.0f},       {"D1", kBibDrossel, "uk", 6.0f},
        {"M1", kBibAsynchron, "Tm", 5.0f},     {"M1", kBibAsynchron, "mw(s=1)", 0.0f},
        {"M1", kBibAsynchron, "mw(s=0.5)", 0.0f}, {"M1", kBibAsynchron, "mw(s=0)", 1.0f},
        {"M1", kBibAsynchron, "RA", 20.0f},    {"G1", kBibGenerator, "cos", 0.95f},
        {"G1", kBibGenerator, "mw10M", 0.0f},  {"G1", kBibGenerator, "mw05M", 0.5f},
        {"G1", kBibGenerator, "mw00M", 1.0f},  {"G1", kBibGenerator, "xd2", 0.12f},
        {"D3", kBibDreiwickler, "UrTS", 10.0f}, {"D3", kBibDreiwickler, "Pvk3", 50.0f},
        {"D3", kBibDreiwickler, "Sr2", 40.0f}, {"D3", kBibDreiwickler, "uk1", 12.0f},
        {"ABCDEFGHIJKLMNO", kBibLeitung, "Ur", 1.0f},
    };
    for (const auto& c : cases) {
        BibRecord rec;
        ASSERT_TRUE(LadeRecBib(c.name, c.kind, rec)) << c.name;
        EXPECT_FLOAT_EQ(rec.Wert(c.feld), c.wert) << c.name << " " << c.feld;
    }
    BibRecord rec;
    ASSERT_TRUE(LadeRecBib("D3", kBibDreiwickler, rec));
    EXPECT_EQ(rec.SG, 1);
    EXPECT_EQ(rec.Kern, 1);
}

TEST_F(Bibliothek, WhatCannotBeFoundOrReadIsSaid)
{
    BibRecord rec;
    EXPECT_FALSE(LadeRecBib("ABCDEFGHIJKLMNOP", kBibLeitung, rec));
    EXPECT_EQ(rec.Name, "???");
    for (uint8_t kind : {4, 6, 8})
        EXPECT_FALSE(LadeRecBib("G1", kind, rec)) << int(kind);
    EXPECT_FALSE(LadeRecBib("T1", kBibLeitung, rec));

    // An unreadable value becomes 0 with a protocol warning naming it.
    ASSERT_TRUE(LadeRecBib("M2", kBibAsynchron, rec));
    EXPECT_FLOAT_EQ(rec.Wert("Ir"), 0.0f);
    EXPECT_NE(Protokoll().find("Warnung Bibliothek DAM M2, Spalte Ir: \"abc\" ist keine Zahl"),
              std::string::npos)
        << Protokoll();

    // A value beyond the float range ends the conversion.
    EXPECT_FALSE(LadeRecBib("G2", kBibGenerator, rec));
    ASSERT_FALSE(forms::ShownBoxes().empty());
    EXPECT_EQ(forms::ShownBoxes().back().text,
              "Fehler in der Bibliothek, Anzahl der Spalten stimmt nicht !  > GEN: G2");

    GlobalDaten.BibPfad = (dir / "none.bib").string();
    EXPECT_FALSE(LadeRecBib("T1", kBibTrafo, rec));
}

TEST_F(Bibliothek, StoringRewritesTheLibraryAndKeepsComments)
{
    BibRecord rec;
    ASSERT_TRUE(LadeRecBib("T1", kBibTrafo, rec));
    ASSERT_TRUE(SpeichereRecBib(rec, kBibTrafo));
    const std::string text = Datei();
    EXPECT_NE(text.find("\r\nTRA,T1,20.000,0.400,0.630,6.500,4.000,Yy0,DSK\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\n; Bibliothek des Testnetzes\r\nTRA,T1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n/ Kabel\r\nLTG,K1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nTRA,T2,110,20,40,120,12,Dy5,FSK\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nTRA,\"Mein Trafo\","), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\r\n---- Ende Bibliothek ----- \r\n"));
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "QZVwin.bak"), kBibliothek);

    // What was stored reads back the same; a new name joins its section.
    BibRecord again;
    ASSERT_TRUE(LadeRecBib("T1", kBibTrafo, again));
    EXPECT_EQ(again.Werte, rec.Werte);
    rec.Name = "A,B.C";
    ASSERT_TRUE(SpeichereRecBib(rec, kBibTrafo));
    const std::string after = Datei();
    const auto neu = after.find("\r\nTRA,A?B?C,20.000,");
    ASSERT_NE(neu, std::string::npos) << after;
    EXPECT_LT(neu, after.find("Dreiwicklungs-Transformatoren"));
    EXPECT_GT(neu, after.find("TRA,\"Mein Trafo\""));
    EXPECT_NE(Protokoll().find("Info in Bib. speichern KeyPut:A,B.C\r\n"), std::string::npos);
}

TEST_F(Bibliothek, DeletingLeavesTheEntryOutAndFailuresAreSaid)
{
    ASSERT_TRUE(BibEintragLoeschen("k2", kBibLeitung));
    BibRecord rec;
    EXPECT_FALSE(LadeRecBib("K2", kBibLeitung, rec));
    EXPECT_TRUE(LadeRecBib("K1", kBibLeitung, rec));

    rec.Name = "";
    EXPECT_FALSE(SpeichereRecBib(rec, kBibLeitung));
    rec.Name = "X";
    EXPECT_FALSE(SpeichereRecBib(rec, 8)); // no section takes a coupler
    GlobalDaten.BibPfad = (dir / "none.bib").string();
    EXPECT_FALSE(SpeichereRecBib(rec, kBibLeitung));
    ASSERT_FALSE(forms::ShownBoxes().empty());
    EXPECT_EQ(forms::ShownBoxes().back().text, "Bib ex.nicht  > " + GlobalDaten.BibPfad);
}

TEST_F(Bibliothek, NamesForACombo)
{
    forms::TComboBox combo{{"old"}, ""};
    EXPECT_TRUE(BibNamenLaden(kBibLeitung, combo));
    EXPECT_EQ(combo.Items, (std::vector<std::string>{"K1", "K2", "K3", "ABCDEFGHIJKLMNO"}));
    EXPECT_FALSE(BibNamenLaden(4, combo));
    EXPECT_TRUE(combo.Items.empty());
}

TEST_F(Bibliothek, HeadingsAndListing)
{
    std::string title, headings, dashes, units;
    BibKopfZeilen(kBibTrafo, title, headings, dashes, units);
    EXPECT_EQ(title, "Bibliothek: Transformatoren");
    EXPECT_EQ(headings, "    Kennzeichen     UrOS     UrUS       Sr      Pvk       uk       SG     Kern");
    EXPECT_EQ(units, "                      kV       kV      MVA       kW        %                  ");
    struct Case {
        uint8_t kind;
        size_t dashes;
    };
    for (const Case c : {Case{kBibTrafo, 78}, {kBibDreiwickler, 141}, {kBibLeitung, 105},
                         {kBibDrossel, 51}, {kBibGenerator, 195}, {kBibAsynchron, 141}}) {
        BibKopfZeilen(c.kind, title, headings, dashes, units);
        EXPECT_EQ(dashes, std::string(c.dashes, '-')) << int(c.kind);
        // "mw(s=0.5)" is wider than its column and pushes the line on.
        EXPECT_EQ(headings.size(), c.dashes + (c.kind == kBibAsynchron)) << int(c.kind);
    }
    ASSERT_TRUE(BibAusgeben(dir / "liste.txt"));
    const std::string list = zlxtest::ScratchDir::read(dir / "liste.txt");
    EXPECT_NE(list.find("\r\n             T1       20      0.4     0.63      6.5        4\r\n"),
              std::string::npos)
        << list;
    EXPECT_LT(list.find("Bibliothek: Leitungen"), list.find("Bibliothek: Transformatoren"));
    EXPECT_TRUE(list.ends_with("\r\n----Ende Datenausgabe----\r\n"));
    EXPECT_FALSE(BibAusgeben(dir / "no" / "dir" / "liste.txt"));
}

// An independent reader of the library format, in Python, reads back what
// we store, comments and the trailer skipped.
TEST_F(Bibliothek, APythonReaderReadsTheRewrittenLibrary)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    BibRecord rec;
    ASSERT_TRUE(LadeRecBib("G1", kBibGenerator, rec));
    ASSERT_TRUE(SpeichereRecBib(rec, kBibGenerator));
    const char* reader = R"(
import csv, sys
keys = {'TRA','DTR','LTG','DRO','GEN','DAM'}
rows = []
with open(sys.argv[1], encoding='cp1252', newline='') as f:
    for line in f.read().split('\r\n'):
        if not line or line[0] in ';/':
            continue
        items = next(csv.reader([line]))
        if len(items) > 2 and items[0].upper() in keys:
            rows.append(items)
for r in rows:
    print('|'.join(r))
)";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", reader, GlobalDaten.BibPfad}, out), 0);
    EXPECT_NE(out.find("TRA|Mein Trafo|10|0.4|0.25|3.2|4|Yz5\n"), std::string::npos) << out;
    EXPECT_NE(out.find("GEN|G1|10.500|50.000|0.120|0.000|0.000|0.000|0.000|0.000|0.000|0.000|"
                       "0.000|0.000|0.000|0.000|0.000|0.000|0.950|0.000|0.500|1.000\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Ende"), std::string::npos);
}

} // namespace
