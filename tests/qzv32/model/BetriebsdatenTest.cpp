// The network data listing: its three formats, the element filter, the
// kinds chosen, and a write that fails.
#include "qzv32/model/Betriebsdaten.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Bm_Hilfen.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

std::vector<std::string> Zeilen(const std::string& text)
{
    std::vector<std::string> zeilen;
    std::istringstream in(text);
    for (std::string z; std::getline(in, z);) {
        if (!z.empty() && z.back() == '\r')
            z.pop_back();
        zeilen.push_back(z);
    }
    return zeilen;
}

bool Enthaelt(const std::string& text, std::string_view teil)
{
    return text.find(teil) != std::string::npos;
}

class Betriebsdaten : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        GlobalDaten.BibPfad = "/bib/QZVwin.BIB";
        Programmeinstellungen = {};
        Programmeinstellungen.NetzDatei = "/netz/PLAN.EES";
        PlanListe.FreeAllBM();
        forms::ResetBoxes();
        Neu(Art::LTG, "L1", 1, 1).SetF32(BM::Ltg::L, 1.5f);
        Neu(Art::LTG, "L2", 1, 0).SetF32(BM::Ltg::L, 2.25f); // switch B open
        Neu(Art::DAM, "M1", 1, 0);
        Neu(Art::DAM, "M2", 0, 1);
        Neu(Art::KTN, "K1", 255, 255);
    }
    void TearDown() override
    {
        PlanListe.FreeAllBM();
        GlobalDaten = {};
        Programmeinstellungen = {};
        forms::ResetBoxes();
    }
    static BMRecord& Neu(uint8_t art, const char* name, uint8_t ska, uint8_t skb)
    {
        BMRecord rec;
        BMRecordVorbelegen(art, rec);
        rec.SetName(name);
        rec.SetKA("K1");
        rec.SetKB("K2");
        rec.SetSKA(ska);
        rec.SetSKB(skb);
        return PlanListe.GetBM(PlanListe.AddBM(NeuesBetriebsmittel(rec)))->Rec;
    }
    std::string Schreiben(int32_t format)
    {
        GlobalDaten.CSVkonform = format;
        const auto datei = dir / "liste.txt";
        EXPECT_TRUE(BetriebsdatenSchreiben(datei));
        EXPECT_EQ(GlobalDaten.CSVkonform, 0);
        EXPECT_EQ(DezimalTrenner, '.');
        return zlxtest::ScratchDir::read(datei);
    }

    zlxtest::ScratchDir dir;
};

TEST_F(Betriebsdaten, PlainFormatHasHeaderSectionsAndFooter)
{
    const auto z = Zeilen(Schreiben(0));
    ASSERT_GT(z.size(), 10u);
    EXPECT_EQ(z[0], "PC-Programm Netzberechnung");
    EXPECT_EQ(z[1].rfind("Systemzeit:  ", 0), 0u) << z[1];
    EXPECT_EQ(z[2], "Bibliothek:  /bib/QZVwin.BIB");
    EXPECT_EQ(z[3], "Netzplan  :  /netz/PLAN.EES");
    EXPECT_EQ(z[4], "");
    EXPECT_EQ(z[5], std::string(77, '-')); // the infeeds' section comes first
    EXPECT_EQ(z[6], "Netzplan  : Fremdnetzeinspeisungen");
    EXPECT_EQ(z[7].substr(0, 31), "           Name        Knoten A");
    const std::string text = Schreiben(0);
    EXPECT_TRUE(Enthaelt(text, "1.500")); // the first element is listed too
    EXPECT_TRUE(Enthaelt(text, "2.250"));
    EXPECT_TRUE(Enthaelt(text, "QZV32 - Netzberechnung"));
}

TEST_F(Betriebsdaten, HeadingsAndUnitsLineUp)
{
    for (uint8_t art : {Art::NTZ, Art::TRA, Art::KUP, Art::LTG, Art::DRO, Art::DTR, Art::DAM,
                        Art::GEN, Art::KTN}) {
        const TListenKopf kopf = ListenKopf(art);
        EXPECT_EQ(kopf.Spalten.size(), kopf.Einheiten.size()) << int(art);
        EXPECT_FALSE(kopf.Linie.empty());
    }
    const TListenKopf ltg = ListenKopf(Art::LTG);
    EXPECT_EQ(ltg.Linie.size(), 103u);
    EXPECT_TRUE(Enthaelt(ltg.Spalten, "   L\xE4nge Anz     Id"));
    EXPECT_TRUE(Enthaelt(ltg.Einheiten, "      km         kA"));
    EXPECT_TRUE(ListenKopf(Art::DSM).Titel.empty()); // synchronous machines of kind 4: none
    EXPECT_TRUE(ListenAbschnitt(Art::DSM).empty());
}

TEST_F(Betriebsdaten, FormatTwoHasNoHeaderBlockAndFooter)
{
    const std::string text = Schreiben(2);
    const auto z = Zeilen(text);
    ASSERT_FALSE(z.empty());
    EXPECT_EQ(z[0], std::string(77, '-'));
    EXPECT_FALSE(Enthaelt(text, "PC-Programm"));
    EXPECT_FALSE(Enthaelt(text, "QZV32 - Netzberechnung"));
}

TEST_F(Betriebsdaten, SpreadsheetStyleQuotesJoinsAndUsesDecimalCommas)
{
    const std::string text = Schreiben(1);
    const auto z = Zeilen(text);
    EXPECT_EQ(z[0], "\"PC-Programm Netzberechnung\"");
    EXPECT_EQ(z[2], "\"Bibliothek: -/bib/QZVwin.BIB\"");
    EXPECT_EQ(z[3], "\"Netzplan  : -/netz/PLAN.EES\"");
    EXPECT_EQ(z[6], "\"Netzplan  : Fremdnetzeinspeisungen\"");
    EXPECT_TRUE(Enthaelt(text, "\"Knoten A\""));
    EXPECT_TRUE(Enthaelt(text, "1,500"));
    EXPECT_FALSE(Enthaelt(text, "1.500"));
    // The unit line has the separator under the text columns.
    const TListenKopf kopf = [] {
        GlobalDaten.CSVkonform = 1;
        TListenKopf k = ListenKopf(Art::DRO);
        GlobalDaten.CSVkonform = 0;
        return k;
    }();
    EXPECT_EQ(kopf.Einheiten.substr(0, 16), "              - ");
}

TEST_F(Betriebsdaten, TheFilterAndTheKindsChooseWhatIsListed)
{
    Programmeinstellungen.ListenFilter = 2;
    std::string text = Schreiben(0);
    EXPECT_TRUE(Enthaelt(text, "L1"));
    EXPECT_FALSE(Enthaelt(text, "L2"));  // switch B open
    EXPECT_TRUE(Enthaelt(text, "M1"));   // a machine with switch A closed
    EXPECT_FALSE(Enthaelt(text, "M2"));

    Programmeinstellungen.ListenFilter = 1;
    PlanListe.GetBM(3)->Markiert = 1;
    text = Schreiben(0);
    EXPECT_FALSE(Enthaelt(text, "L1"));
    EXPECT_TRUE(Enthaelt(text, "M2"));

    Programmeinstellungen.ListenFilter = 0;
    Programmeinstellungen.ListenArten[Art::LTG] = false;
    text = Schreiben(0);
    EXPECT_FALSE(Enthaelt(text, "Leitungen"));
    for (const auto& z : Zeilen(text))
        EXPECT_NE(z, std::string(103, '-')); // not even the rules
    EXPECT_TRUE(Enthaelt(text, "Asynchronmaschinen"));
}

TEST_F(Betriebsdaten, AListingThatCannotBeWrittenIsReported)
{
    std::filesystem::create_directories(dir / "liste.txt");
    GlobalDaten.CSVkonform = 1;
    EXPECT_FALSE(BetriebsdatenSchreiben(dir / "liste.txt"));
    EXPECT_EQ(GlobalDaten.CSVkonform, 0);
    EXPECT_EQ(DezimalTrenner, '.');
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].kind, forms::BoxKind::Error);
}

} // namespace
