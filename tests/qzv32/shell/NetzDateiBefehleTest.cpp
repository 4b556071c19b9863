// The main window's save command and the opening of a chosen network file:
// the extension chooses the format, both read back the same network, and a
// file that cannot be written is reported and leaves nothing changed.
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

BMRecord Element(uint8_t art, int16_t zei1, int16_t spa1, int16_t zei2, int16_t spa2,
                 const char* ka, const char* kb)
{
    BMRecord rec;
    BMRecordVorbelegen(art, rec);
    rec.SetZei1(zei1);
    rec.SetSpa1(spa1);
    rec.SetZei2(zei2);
    rec.SetSpa2(spa2);
    rec.SetKA(ka);
    rec.SetKB(kb);
    return rec;
}

class NetzDateiBefehle : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        GlobalDaten.BatchModus = 1;
        forms::ResetBoxes();
        PlanListe.FreeAllBM();
        BMRecord slack = Element(Art::KTN, 2, 2, 2, 4, "S1", "S1");
        slack.SetU8(BM::Ktn::KpTyp, 2);
        BMRecord netz = Element(Art::NTZ, 1, 2, 2, 2, "S1", "");
        netz.SetF32(BM::Ntz::UnNTZ, 20);
        for (const BMRecord& rec : {slack, netz, Element(Art::KTN, 6, 2, 6, 4, "K\xC4" "1", "K\xC4" "1"),
                                    Element(Art::LTG, 2, 3, 6, 3, "S1", "K\xC4" "1")})
            PlanListe.AddBM(NeuesBetriebsmittel(rec));
        int32_t knoten = 0;
        PlanListe.Knotenliste_Neu(knoten);
    }
    void TearDown() override
    {
        PlanListe.FreeAllBM();
        GlobalDaten = {};
        forms::ResetBoxes();
    }

    zlxtest::ScratchDir dir;
    TMainForm form{{dir.path(), dir.path(), {}}};
};

TEST_F(NetzDateiBefehle, BothFormatsReadBackTheSameNodeList)
{
    const std::string vorher = KnotenlisteText();
    ASSERT_NE(vorher.find("Knotenliste: 2 Knoten"), std::string::npos) << vorher;
    for (const char* name : {"netz.ees", "NETZ.TXT", "netz.Txt"}) {
        form.NetzDatei = dir / name;
        Optionen.NetzGeaendert = true;
        ASSERT_TRUE(form.SpeichernClick()) << name;
        EXPECT_FALSE(Optionen.NetzGeaendert);
        const std::string inhalt = zlxtest::ScratchDir::read(dir / name);
        const bool text = std::string(name) != "netz.ees";
        EXPECT_EQ(Optionen.MitTextFileArbeiten, text);
        // The text file begins with its information line, the binary one
        // with the format word 1020 and the element count.
        if (text)
            EXPECT_EQ(inhalt.rfind("Typ=Info,Kennung=QZV32_TextFileFormat", 0), 0u) << name;
        else
            EXPECT_EQ(inhalt.substr(0, 4), std::string("\xFC\x03\x04\x00", 4));
        ASSERT_TRUE(form.NetzOeffnen(dir / name)) << name;
        EXPECT_EQ(PlanListe.Count(), 4);
        EXPECT_EQ(KnotenlisteText(), vorher) << name;
    }
}

TEST_F(NetzDateiBefehle, AFileThatCannotBeWrittenIsReportedAndKept)
{
    fs::create_directories(dir / "netz.ees"); // a directory in the file's place
    form.NetzDatei = dir / "netz.ees";
    Optionen.NetzGeaendert = true;
    EXPECT_FALSE(form.SpeichernClick());
    EXPECT_TRUE(Optionen.NetzGeaendert);
    EXPECT_TRUE(fs::is_directory(dir / "netz.ees"));

    fs::create_directories(dir / "netz.txt");
    form.NetzDatei = dir / "netz.txt";
    EXPECT_FALSE(form.SpeichernClick());
    EXPECT_TRUE(Optionen.NetzGeaendert);
}

// Save as: the chosen type's extension is added to a bare name; a
// cancelled dialog saves nothing.
TEST_F(NetzDateiBefehle, SaveAsGivesTheNameTheChosenTypesExtension)
{
    forms::ResetSaveDialogs();
    form.NetzDatei = dir / "alt.EES";
    EXPECT_FALSE(form.SpeichernunterClick());
    EXPECT_EQ(form.NetzDatei, dir / "alt.EES");
    forms::QueueSaveDialogAnswer(dir / "neu", 2);
    EXPECT_TRUE(form.SpeichernunterClick());
    EXPECT_EQ(form.NetzDatei, dir / "neu.TXT");
    EXPECT_TRUE(Optionen.MitTextFileArbeiten);
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "neu.TXT").substr(0, 9), "Typ=Info,");
    forms::QueueSaveDialogAnswer(dir / "bin.txt", 1);
    EXPECT_TRUE(form.SpeichernunterClick());
    EXPECT_EQ(form.NetzDatei, dir / "bin.EES");
    EXPECT_TRUE(fs::exists(dir / "bin.EES"));
    forms::ResetSaveDialogs();
}

// An existing file is replaced by Save as only after Yes to message 55.
TEST_F(NetzDateiBefehle, SaveAsAsksBeforeReplacingAFile)
{
    forms::ResetSaveDialogs();
    GlobalDaten.BatchModus = 0;
    const fs::path alt = dir.write("alt.EES", "old network");
    form.NetzDatei = dir / "neu.EES";
    for (const char* antwort : {"No", "Yes"}) {
        forms::QueueSaveDialogAnswer(dir / "alt", 1);
        forms::QueueAnswer(std::string(antwort) == "Yes" ? forms::Res::Yes : forms::Res::No);
        EXPECT_EQ(form.SpeichernunterClick(), std::string(antwort) == "Yes") << antwort;
        ASSERT_EQ(forms::ShownBoxes().size(), 1u) << antwort;
        EXPECT_NE(forms::ShownBoxes()[0].text.find("Diese Datei existiert bereits, \xFC" "berschreiben"),
                  std::string::npos);
        forms::ResetBoxes();
    }
    EXPECT_EQ(form.NetzDatei, alt);
    EXPECT_EQ(zlxtest::ScratchDir::read(alt).substr(0, 4), std::string("\xFC\x03\x04\x00", 4));
    forms::ResetSaveDialogs();
}

// The imported exchange file belongs to the main program: Save writes the
// network beside it as VonZOLVEX.ees, and Save as with the exchange file's
// own name gives it the binary type's extension; the file stays byte for byte.
TEST_F(NetzDateiBefehle, SavingAnImportedNetworkNeverReplacesTheExchangeFile)
{
    const fs::path daten = zlxtest::SourceDir() / "tests" / "data";
    const fs::path csv = dir / "QZVData.csv";
    const std::string erzeugen = "/usr/bin/python3 '" + (daten / "make_qzv_exchange.py").string()
                                 + "' ieee14 '" + csv.string() + "'";
    ASSERT_EQ(std::system(erzeugen.c_str()), 0);
    const std::string vorher = zlxtest::ScratchDir::read(csv);
    forms::ResetSaveDialogs();
    forms::QueueOpenDialogAnswer(csv);
    ASSERT_TRUE(form.ZOLVEXimportieren1Click());
    EXPECT_EQ(form.NetzDatei, dir / "VonZOLVEX.ees");
    ASSERT_TRUE(form.SpeichernClick());
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "VonZOLVEX.ees").substr(0, 2), "\xFC\x03");
    forms::QueueSaveDialogAnswer(csv, 1);
    ASSERT_TRUE(form.SpeichernunterClick());
    EXPECT_EQ(form.NetzDatei, dir / "QZVData.EES");
    EXPECT_EQ(zlxtest::ScratchDir::read(csv), vorher);
    ASSERT_TRUE(form.NetzOeffnen(dir / "QZVData.EES"));
    EXPECT_NE(KnotenlisteText().find("Knotenliste: 14 Knoten"), std::string::npos);
    forms::ResetSaveDialogs();
}

// The library saved under its own name gives message 54; onto another
// existing file only after Yes to message 55; the copy becomes the library.
TEST_F(NetzDateiBefehle, TheLibrarySavedUnderAnotherName)
{
    forms::ResetSaveDialogs();
    const fs::path bib = dir.write("a.bib", "Bibliothek: Leitungen\r\nLTG,K,10,1,1,1,1,1,1\r\n");
    const fs::path andere = dir.write("b.bib", "alt");
    GlobalDaten.BibPfad = bib.string();
    GlobalDaten.BatchModus = 0;
    forms::QueueSaveDialogAnswer(bib);
    EXPECT_FALSE(form.Bibliothekspeichernunter());
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_NE(forms::ShownBoxes()[0].text.find("Diese Datei existiert bereits"), std::string::npos);
    forms::QueueSaveDialogAnswer(andere);
    forms::QueueAnswer(forms::Res::No);
    EXPECT_FALSE(form.Bibliothekspeichernunter());
    EXPECT_EQ(zlxtest::ScratchDir::read(andere), "alt");
    forms::QueueSaveDialogAnswer(andere);
    forms::QueueAnswer(forms::Res::Yes);
    EXPECT_TRUE(form.Bibliothekspeichernunter());
    EXPECT_EQ(zlxtest::ScratchDir::read(andere), zlxtest::ScratchDir::read(bib));
    EXPECT_EQ(GlobalDaten.BibPfad, andere.string());
    forms::ResetSaveDialogs();
}

} // namespace
