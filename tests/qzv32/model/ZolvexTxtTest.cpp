// The main program's network text file: tags without case, items by
// position and count, the grid columns per kind, and files that cannot be
// read whole.
#include "qzv32/model/ListePlan.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ImportVorgaben.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

float ImportVorgabeWert(uint8_t art, size_t at)
{
    return ImportVorgabe(art).F32(at);
}

class NetzText : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Programmeinstellungen = {};
        GlobalDaten.ProtokollDatei = dir.write("Pro_test01", "").string();
        GlobalDaten.ProtokollAktiv = 1;
        forms::ResetBoxes();
    }
    void TearDown() override
    {
        GlobalDaten = {};
        forms::ResetBoxes();
    }
    bool Lesen(const std::string& text)
    {
        return plan.NEReadTXT_ZOLVEX_TXT(dir.write("netz.txt", text));
    }
    std::string Protokoll() const
    {
        return zlxtest::ScratchDir::read(GlobalDaten.ProtokollDatei);
    }

    zlxtest::ScratchDir dir;
    TListPlan plan;
};

TEST_F(NetzText, KindsAndTheirItems)
{
    ASSERT_TRUE(Lesen("ntz A x x x 500 20 0.1 n 3 4 0\r\n"
                      "ktn SS_A A x x slackkp 1.02 0 0 0 -2 1 0 0\r\n"
                      "TRA T1 A B T630 20 0.4 0 n j 0 0 0 0 1 0\r\n"
                      "TRA T2 A B T630 20 0.4 0 j j 0 0 0 0 1 1 0.95\r\n"
                      "LTG L1 B C K1 0.5 2 0.3 0\r\n"
                      "GEN G1 C x G1 j 1.5 2.5 1\r\n"
                      "DAM M1 C x M1 j\r\n"));
    ASSERT_EQ(plan.Count(), 7);
    const auto& ntz = plan.GetBM(0)->Rec;
    EXPECT_EQ(ntz.Name(), "ntz");
    EXPECT_EQ(ntz.F32(BM::Ntz::Sk2NTZ), 500);
    EXPECT_EQ(ntz.F32(BM::Ntz::UnNTZ), 20);
    EXPECT_EQ(ntz.U8(BM::Ntz::SPENTZ), 0);
    EXPECT_EQ(ntz.F32(BM::Ntz::R0R1NTZ), ImportVorgabeWert(Art::NTZ, BM::Ntz::R0R1NTZ));
    EXPECT_EQ(ntz.SKA(), 0);
    const auto& ktn = plan.GetBM(1)->Rec;
    EXPECT_EQ(ktn.U8(BM::Ktn::KpTyp), 2);
    EXPECT_EQ(ktn.KB(), "A");
    EXPECT_EQ(ktn.F32(BM::Ktn::PLastKp), -2);
    const auto& t1 = plan.GetBM(2)->Rec;
    const auto& t2 = plan.GetBM(3)->Rec;
    EXPECT_EQ(t1.U8(BM::Tra::Erdung), 1);
    EXPECT_EQ(t2.U8(BM::Tra::Erdung), 2);
    EXPECT_EQ(t1.F32(BM::Tra::KKorr), ImportVorgabeWert(Art::TRA, BM::Tra::KKorr));
    EXPECT_FLOAT_EQ(t2.F32(BM::Tra::KKorr), 0.95f);
    EXPECT_EQ(t1.SKB(), 0);
    const auto& ltg = plan.GetBM(4)->Rec;
    EXPECT_EQ(ltg.U8(BM::Ltg::Anzahl), 2);
    EXPECT_EQ(ltg.SKA(), 0);
    EXPECT_EQ(ltg.SKB(), 255);
    const auto& gen = plan.GetBM(5)->Rec;
    EXPECT_EQ(gen.F32(BM::Gen::XMEGen), 2.5f);
    EXPECT_EQ(gen.U8(BM::Gen::ZGModell), 0);
    EXPECT_EQ(plan.GetBM(6)->Rec.SKA(), 1);
    EXPECT_NE(Protokoll().find("Ende : TListPlan.NEReadTXT_ZOLVEX_TXT > DAM"), std::string::npos);
}

TEST_F(NetzText, InfeedWithoutEarthFaultIgnoresItsZeroSequenceItems)
{
    ASSERT_TRUE(Lesen("NTZ A x x x 500 20 0.1 j 3 4\r\nNTZ B x x x 500 20 0.1 n 3 4\r\n"));
    EXPECT_EQ(plan.GetBM(0)->Rec.F32(BM::Ntz::R0R1NTZ), 3);
    EXPECT_EQ(plan.GetBM(1)->Rec.F32(BM::Ntz::R0R1NTZ),
              ImportVorgabeWert(Art::NTZ, BM::Ntz::R0R1NTZ));
}

TEST_F(NetzText, LinesAndReactorsShareTheirColumns)
{
    ASSERT_TRUE(Lesen("LTG L1 A B K1 1 1 0.3\r\nDRO D1 A B D1 0.3 1 1\r\nLTG L2 A B K1 1 1 0.3\r\n"
                      "KTN K1 A x x LastKp 0 0 0 0 0 0 0 0\r\n"));
    // Columns 1, 2 and 3; the normalisation moves the smallest row, 4, to 2.
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(plan.GetBM(i)->Rec.Spa1(), 1 + i);
        EXPECT_EQ(plan.GetBM(i)->Rec.Spa2(), 1 + i);
    }
    EXPECT_EQ(plan.GetBM(0)->Rec.Zei1(), 2);
    EXPECT_EQ(plan.GetBM(1)->Rec.Zei2(), 3);
    EXPECT_EQ(plan.GetBM(3)->Rec.Zei1(), 6);
    EXPECT_EQ(plan.GetBM(3)->Rec.Spa1(), 1);
}

TEST_F(NetzText, UnreadableNumbersKeepDefaultsWithAWarning)
{
    ASSERT_TRUE(Lesen("LTG L1 A B K1 abc 1 0.3\r\n"));
    EXPECT_EQ(plan.GetBM(0)->Rec.F32(BM::Ltg::L), ImportVorgabeWert(Art::LTG, BM::Ltg::L));
    EXPECT_NE(Protokoll().find("Warnung Netztext Zeile 1 Wert 5: abc nicht lesbar"),
              std::string::npos);
}

TEST_F(NetzText, FilesNotReadWholeAddNothing)
{
    for (const char* text : {"LTG L1 A B K1 1 1 0.3\r\nTRA T1 A B T 20 0.4 0 n\r\n",
                             "LTG L1 A B K1 1 1 0.3\r\nLTG L2 A B K1 1 300 0.3\r\n"}) {
        forms::ResetBoxes();
        EXPECT_FALSE(Lesen(text));
        EXPECT_EQ(plan.Count(), 0);
        ASSERT_EQ(forms::ShownBoxes().size(), 1u);
        EXPECT_EQ(forms::ShownBoxes()[0].text.rfind("Kein Netz gefunden TListPlan.NEReadTXT_ZOLVEX > ", 0), 0u);
    }
    EXPECT_TRUE(Lesen("LTG L1 A\r\n"));
    EXPECT_EQ(plan.Count(), 0);
    EXPECT_NE(Protokoll().find("Ende : TListPlan.NEReadTXT_ZOLVEX_TXT > AUS"), std::string::npos);
    forms::ResetBoxes();
    EXPECT_FALSE(plan.NEReadTXT_ZOLVEX_TXT(dir / "fehlt.txt"));
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
}

} // namespace

namespace {

// Lines exactly as the main program's writer of this file puts them:
// comma-separated, texts in double quotes, node numbers before names.
TEST_F(NetzText, ReadsTheFileTheMainProgramWrites)
{
    ASSERT_TRUE(Lesen("NTZ,\"K1\",\"K1\",\"NullSchiene\",\"NoBibName\",500.0,20.00,0.100,\"N\",3.00,4.00\n"
                      "LTG,\"L1\",\"K1\",\"K2\",\"BIB-L1\",1.5000,1,7\n"
                      "LTG,\"L2\",\"K2\",\"K3\",\"BIB-L2\",0.2500,2,8\n"
                      "KTN,\"1\",\"K1\",\"NoKpName\",\"NoBibName\",\"SlackKP\",20.500,1.500,\"0\",\"0\",\"0\",\"0\","
                      "\"0\",\"0\"\n"
                      "KTN,\"2\",\"K2\",\"NoKpName\",\"NoBibName\",\"GenKP\",21.000,0.000,21.000,3.500,\"0\",\"0\","
                      "\"0\",\"0\"\n"
                      "KTN,\"3\",\"K3\",\"NoKpName\",\"NoBibName\",\"LastKP\",0.000,0.000,\"0\",\"0\",\"1.250\","
                      "\"0.500\",\"1.000\",\"2.000\"\n"))
        << Protokoll();
    ASSERT_EQ(plan.Count(), 6);
    EXPECT_EQ(plan.GetBM(0)->Rec.F32(BM::Ntz::Sk2NTZ), 500);
    EXPECT_EQ(plan.GetBM(0)->Rec.U8(BM::Ntz::SPENTZ), 0);
    int lines = 0;
    std::vector<int> kinds;
    for (int32_t i = 0; i < plan.Count(); ++i) {
        const auto& rec = plan.GetBM(i)->Rec;
        if (rec.Name() == "L2") {
            EXPECT_EQ(rec.U8(BM::Ltg::Anzahl), 2);
            EXPECT_FLOAT_EQ(rec.F32(BM::Ltg::L), 0.25f);
            ++lines;
        } else if (rec.Name() == "L1") {
            EXPECT_EQ(rec.U8(BM::Ltg::Anzahl), 1);
            ++lines;
        } else if (rec.Name() == "3") {
            kinds.push_back(rec.U8(BM::Ktn::KpTyp));
            EXPECT_FLOAT_EQ(rec.F32(BM::Ktn::PLastKp), 1.25f);
        } else if (rec.Name() == "1" || rec.Name() == "2") {
            kinds.push_back(rec.U8(BM::Ktn::KpTyp));
        }
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(kinds, (std::vector<int>{2, 1, 0}));
}

} // namespace
