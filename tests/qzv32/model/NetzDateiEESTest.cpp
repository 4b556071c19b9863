// The binary network file: its header words, its entries as an independent
// reader (Python's struct) sees them, reading back every kind byte for
// byte, skipped kinds, normalisation, and damaged files that add nothing.
#include "qzv32/model/ListePlan.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <sstream>

namespace {

class NetzDatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Programmeinstellungen = {};
        forms::ResetBoxes();
    }
    void TearDown() override
    {
        GlobalDaten = {};
        forms::ResetBoxes();
    }

    static TBetriebsmittel& Neu(TListPlan& plan, uint8_t art, int16_t zei, int16_t spa,
                                const std::string& ka = "A", const std::string& kb = "B")
    {
        BMRecord rec;
        BMRecordVorbelegen(art, rec);
        rec.SetName(std::string(ArtName(art)) + std::to_string(zei));
        rec.SetKA(ka);
        rec.SetKB(kb);
        rec.SetZei1(zei);
        rec.SetZei2(zei);
        rec.SetSpa1(spa);
        rec.SetSpa2(int16_t(spa + 1));
        return *plan.GetBM(plan.AddBM(NeuesBetriebsmittel(rec)));
    }
    static std::string Schreiben(const TListPlan& plan)
    {
        std::ostringstream out;
        EXPECT_TRUE(plan.SchreibenEES(out));
        return out.str();
    }
    static std::vector<uint16_t> Kopf(const std::string& d)
    {
        std::vector<uint16_t> w;
        for (size_t i = 0; i + 1 < 8 && i + 1 < d.size(); i += 2)
            w.push_back(uint16_t(uint8_t(d[i]) | uint8_t(d[i + 1]) << 8));
        return w;
    }
    bool Lesen(const std::string& d)
    {
        std::istringstream in(d);
        return plan.LesenEES(in);
    }
    // Every kind with a class, on its own row.
    void AlleArten(TListPlan& p)
    {
        int16_t zei = 5;
        for (uint8_t art : {Art::NTZ, Art::KTN, Art::TRA, Art::LTG, Art::DRO, Art::DAM, Art::DSM,
                            Art::GEN, Art::KUP, Art::KTN16, Art::VER, Art::DTR, Art::AUS,
                            Art::LEG})
            Neu(p, art, zei++, 7);
    }

    zlxtest::ScratchDir dir;
    TListPlan plan;
};

TEST_F(NetzDatei, HeaderWordsFollowTheElementCount)
{
    EXPECT_EQ(Schreiben(plan), std::string("\xFC\x03\x00\x00\x64\x00\x64\x00", 8));
    struct Fall {
        int n;
        uint16_t dritter;
    };
    TListPlan gross;
    int n = 0;
    for (const Fall f : {Fall{50, 100}, Fall{51, 200}, Fall{149, 200}, Fall{150, 300},
                         Fall{250, 300}, Fall{251, 400}}) {
        for (; n < f.n; ++n)
            Neu(gross, Art::KTN, int16_t(n), 1);
        const std::string d = Schreiben(gross);
        EXPECT_EQ(Kopf(d), (std::vector<uint16_t>{1020, uint16_t(f.n), f.dritter, 100}));
        EXPECT_EQ(d.size(), 8u + 332u * size_t(f.n));
    }
}

TEST_F(NetzDatei, EveryKindReadsBackAndTheSecondSaveIsTheSame)
{
    TListPlan quelle;
    AlleArten(quelle);
    const std::string erste = Schreiben(quelle);
    ASSERT_TRUE(Lesen(erste));
    ASSERT_EQ(plan.Count(), quelle.Count());
    EXPECT_NE(dynamic_cast<TNotiz*>(plan.GetBM(12)), nullptr);
    EXPECT_NE(dynamic_cast<TLegende*>(plan.GetBM(13)), nullptr);
    EXPECT_EQ(plan.GetBM(9)->Rec.Typ(), Art::KTN16);
    const std::string zweite = Schreiben(plan);
    TListPlan dritte;
    std::istringstream in(zweite);
    ASSERT_TRUE(dritte.LesenEES(in));
    EXPECT_EQ(Schreiben(dritte), zweite);
}

TEST_F(NetzDatei, AnIndependentReaderSeesTagsAndRecords)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    TListPlan quelle;
    AlleArten(quelle);
    const auto datei = dir.write("netz.ees", Schreiben(quelle));
    const std::string skript =
        "import struct,sys\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "m,n,r,h=struct.unpack_from('<4H',d,0)\n"
        "print(m,n,r,h)\n"
        "for i in range(n):\n"
        "  tag,=struct.unpack_from('<H',d,8+332*i)\n"
        "  rec=d[10+332*i:8+332*(i+1)]\n"
        "  z1,z2,s1,s2=struct.unpack_from('<4h',rec,0)\n"
        "  name=rec[9:26].split(b'\\0')[0].decode('cp1252')\n"
        "  print(tag,rec[79],z1,s1,s2,name)\n";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", skript, datei.string()}, out), 0);
    std::string erwartet = "1020 14 100 100\n";
    uint16_t tag = 100;
    for (int32_t i = 0; i < quelle.Count(); ++i) {
        const auto& r = quelle.GetBM(i)->Rec;
        const std::map<int, uint16_t> tags{{0, 1001},  {13, 1002}, {2, 1003},  {1, 1004},
                                           {3, 1005},  {4, 1007},  {5, 1007},  {6, 1008},
                                           {8, 1010},  {10, 1011}, {16, 1011}, {11, 1013},
                                           {15, 1014}};
        if (auto t = tags.find(r.Typ()); t != tags.end())
            tag = t->second;
        erwartet += std::to_string(tag) + " " + std::to_string(r.Typ()) + " " +
                    std::to_string(r.Zei1()) + " " + std::to_string(r.Spa1()) + " " +
                    std::to_string(r.Spa2()) + " " + r.Name() + "\n";
    }
    EXPECT_EQ(out, erwartet);
}

TEST_F(NetzDatei, HeaderAloneIsAnEmptyNetworkWithoutNodeListMessage)
{
    ASSERT_TRUE(Lesen(Schreiben(plan)));
    EXPECT_EQ(plan.Count(), 0);
    EXPECT_EQ(AnzahlKnoten, 0);
    EXPECT_TRUE(forms::ShownBoxes().empty());
}

TEST_F(NetzDatei, KindsWithoutClassAreSkipped)
{
    TListPlan quelle;
    Neu(quelle, Art::LTG, 3, 3);
    Neu(quelle, Art::LTG, 4, 3);
    std::string d = Schreiben(quelle);
    std::string fremd = d.substr(8, 332);
    fremd[2 + 79] = char(Art::LAS);
    d.insert(8 + 332, fremd);
    d[2] = 3;
    ASSERT_TRUE(Lesen(d));
    ASSERT_EQ(plan.Count(), 2);
    EXPECT_EQ(plan.GetBM(0)->Rec.Typ(), Art::LTG);
    EXPECT_EQ(plan.GetBM(1)->Rec.Typ(), Art::LTG);
}

TEST_F(NetzDatei, PlanAwayFromTheOriginComesBackAtRowAndColumnTwo)
{
    TListPlan quelle;
    Neu(quelle, Art::LTG, 40, 30);
    Neu(quelle, Art::LTG, 45, 33);
    ASSERT_TRUE(Lesen(Schreiben(quelle)));
    EXPECT_EQ(plan.GetBM(0)->Rec.Zei1(), 2);
    EXPECT_EQ(plan.GetBM(0)->Rec.Spa1(), 2);
    EXPECT_EQ(plan.GetBM(1)->Rec.Zei1(), 7);
    EXPECT_EQ(plan.GetBM(1)->Rec.Spa1(), 5);
}

TEST_F(NetzDatei, DamagedFilesAreReportedAndAddNothing)
{
    TListPlan quelle;
    Neu(quelle, Art::LTG, 3, 3);
    Neu(quelle, Art::LTG, 4, 3);
    const std::string d = Schreiben(quelle);
    std::string falscheZahl = d;
    falscheZahl[2] = char(0xFF);
    falscheZahl[3] = char(0xFF);
    Neu(plan, Art::KTN, 1, 1);
    for (const std::string& kaputt : {std::string(d, 0, 5), d.substr(0, d.size() - 1),
                                      d.substr(0, 8 + 332 + 100), falscheZahl}) {
        forms::ResetBoxes();
        EXPECT_FALSE(Lesen(kaputt)) << kaputt.size();
        EXPECT_EQ(plan.Count(), 1);
        ASSERT_EQ(forms::ShownBoxes().size(), 1u);
        EXPECT_EQ(forms::ShownBoxes()[0].text.rfind("Netzdatei besch\xE4" "digt", 0), 0u);
    }
}

TEST_F(NetzDatei, SavingReplacesTheFileWholeAndRefusesTooManyElements)
{
    AlleArten(plan);
    const auto datei = dir / "netz.ees";
    ASSERT_TRUE(plan.SpeichernEES(datei));
    EXPECT_EQ(zlxtest::ScratchDir::read(datei), Schreiben(plan));
    TListPlan gelesen;
    ASSERT_TRUE(gelesen.OeffnenEES(datei));
    EXPECT_EQ(gelesen.Count(), plan.Count());

    TListPlan zuViele;
    for (int32_t i = 0; i < 65536; ++i)
        Neu(zuViele, Art::VER, int16_t(i % 30000), int16_t(i / 30000));
    forms::ResetBoxes();
    EXPECT_THROW((void)zuViele.SchreibenEES(std::cout), std::range_error);
    EXPECT_FALSE(zuViele.SpeichernEES(datei));
    EXPECT_EQ(zlxtest::ScratchDir::read(datei), Schreiben(plan));
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_NE(forms::ShownBoxes()[0].text.find("65535"), std::string::npos);
    EXPECT_FALSE(plan.SpeichernEES(dir / "fehlt" / "netz.ees"));
}

} // namespace
