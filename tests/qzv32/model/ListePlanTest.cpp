// The network container: ownership, searches on the plan grid, plan extents
// and normalisation, rows and columns put in and taken out.
#include "qzv32/model/ListePlan.h"

#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/PlanFensterDaten.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

std::unique_ptr<TBetriebsmittel> Element(uint8_t art, int16_t zei1, int16_t spa1, int16_t zei2,
                                         int16_t spa2, uint8_t ri = 1, const char* ka = "A")
{
    BMRecord rec;
    BMRecordVorbelegen(art, rec);
    rec.SetZei1(zei1);
    rec.SetSpa1(spa1);
    rec.SetZei2(zei2);
    rec.SetSpa2(spa2);
    rec.SetRi(ri);
    rec.SetKA(ka);
    rec.SetKB("B");
    return NeuesBetriebsmittel(rec);
}

// An element that notes when it is freed.
class Sonde : public TBetriebsmittel {
public:
    Sonde(int id, std::vector<int>& log) : TBetriebsmittel(BMRecord{}), mId(id), mLog(log) {}
    ~Sonde() override { mLog.push_back(mId); }

private:
    int mId;
    std::vector<int>& mLog;
};

TEST(ListePlan, EmptyListFindsNothing)
{
    TListPlan plan;
    EXPECT_EQ(plan.FindeBM(1, 1, 1, 1, true), -1);
    EXPECT_EQ(plan.FindeBM(1, 1, 1, 1, false), -1);
    EXPECT_EQ(plan.FindeBMAnfang(1, 1, 1), -1);
    EXPECT_EQ(plan.FindeBMEnde(1, 1, 0), -1);
    EXPECT_EQ(plan.FindeLetztesBM(1, 1, 1, 1), -1);
    EXPECT_EQ(plan.DatenBMAnzeigen(1, 1, 1, 1), -1);
    EXPECT_FALSE(plan.KnotenNameAnPunkt(1, 1));
    int32_t z = 7, s = 7;
    EXPECT_FALSE(plan.PlanGroesse(z, s));
    EXPECT_EQ(z, 0);
    EXPECT_EQ(s, 0);
    PlanFensterDaten.MaxZeile = PlanFensterDaten.MaxSpalte = 9;
    plan.PlanNormieren(true);
    EXPECT_EQ(PlanFensterDaten.MaxZeile, 0);
    EXPECT_EQ(PlanFensterDaten.MaxSpalte, 0);
    EXPECT_THROW(plan.GetBM(0), std::out_of_range);
}

TEST(ListePlan, SearchesByGridPosition)
{
    TListPlan plan;
    plan.AddBM(Element(Art::LTG, 5, 4, 5, 6));       // 0: a line along row 5
    plan.AddBM(Element(Art::KTN, 5, 3, 5, 9, 0, "S")); // 1: a busbar in row 5
    plan.AddBM(Element(Art::LTG, 7, 2, 9, 2));       // 2: a line along column 2
    plan.AddBM(Element(Art::TRA, 8, 8, 8, 8));       // 3: one cell
    struct Fall {
        int32_t z1, s1, z2, s2;
        bool knoten;
        int32_t erwartet;
    };
    for (const Fall& f : {Fall{5, 3, 5, 3, true, 1}, {5, 7, 5, 7, true, 1}, {5, 10, 5, 10, true, -1},
                          {5, 5, 5, 5, false, 0}, {5, 4, 5, 5, false, 0}, {8, 2, 8, 2, false, -1},
                          {7, 2, 8, 2, false, 2}, {8, 2, 9, 2, false, 2}, {8, 8, 8, 8, false, 3},
                          {6, 2, 7, 2, false, -1}})
        EXPECT_EQ(plan.FindeBM(f.z1, f.s1, f.z2, f.s2, f.knoten), f.erwartet)
            << f.z1 << "," << f.s1 << " " << f.z2 << "," << f.s2 << " " << f.knoten;

    EXPECT_EQ(plan.FindeBMAnfang(5, 4, 1), 1);
    EXPECT_EQ(plan.FindeBMAnfang(5, 4, 0), 0);
    EXPECT_EQ(plan.FindeBMEnde(9, 2, 0), 2);
    EXPECT_EQ(plan.FindeBMEnde(5, 6, 1), 1);
    EXPECT_EQ(plan.FindeLetztesBM(7, 2, 8, 2), 2);
    EXPECT_EQ(*plan.KnotenNameAnPunkt(5, 8), "S");
    EXPECT_EQ(*plan.KnotenNameAnPunkt(9, 2), "B");
}

TEST(ListePlan, NormalisingMovesThePlanTowardsTheOrigin)
{
    TListPlan plan;
    plan.AddBM(Element(Art::LTG, 2, 10, 2, 12));
    plan.AddBM(Element(Art::KTN, 1, 14, 1, 20, 0));
    plan.PlanNormieren(true);
    EXPECT_EQ(plan.GetBM(0)->Rec.Spa1(), 2);
    EXPECT_EQ(plan.GetBM(0)->Rec.Spa2(), 4);
    EXPECT_EQ(plan.GetBM(1)->Rec.Spa2(), 12);
    EXPECT_EQ(plan.GetBM(0)->Rec.Zei1(), 2);
    EXPECT_EQ(plan.GetBM(1)->Rec.Zei1(), 1);
    EXPECT_EQ(PlanFensterDaten.MaxSpalte, 12);
    EXPECT_EQ(PlanFensterDaten.MaxZeile, 2);

    TListPlan unten;
    unten.AddBM(Element(Art::LTG, 30, 2, 31, 2));
    unten.PlanNormieren(false);
    EXPECT_EQ(PlanFensterDaten.MaxZeile, 31);
    unten.PlanNormieren(true);
    EXPECT_EQ(unten.GetBM(0)->Rec.Zei1(), 2);
    EXPECT_EQ(PlanFensterDaten.MaxZeile, 3);
}

TEST(ListePlan, ColumnsAndRowsPutInAndTakenOut)
{
    TListPlan plan;
    plan.AddBM(Element(Art::LTG, 2, 2, 2, 4));
    plan.AddBM(Element(Art::LTG, 2, 4, 2, 6));
    plan.SpalteEinschieben(4);
    EXPECT_EQ(plan.GetBM(0)->Rec.Spa1(), 2);
    EXPECT_EQ(plan.GetBM(0)->Rec.Spa2(), 4);
    EXPECT_EQ(plan.GetBM(1)->Rec.Spa1(), 4);
    EXPECT_EQ(plan.GetBM(1)->Rec.Spa2(), 7);
    EXPECT_EQ(PlanFensterDaten.MaxSpalte, 7);
    plan.SpalteEntfernen(4);
    EXPECT_EQ(plan.GetBM(1)->Rec.Spa2(), 6);
    plan.ZeileEinschieben(1);
    EXPECT_EQ(plan.GetBM(0)->Rec.Zei1(), 3);
    plan.ZeileEntfernen(0);
    EXPECT_EQ(plan.GetBM(0)->Rec.Zei1(), 2);

    plan.AddBM(Element(Art::LTG, 2, 32766, 2, 32767));
    EXPECT_THROW(plan.SpalteEinschieben(32766), std::range_error);
}

TEST(ListePlan, OwnershipAndFreeingFromTheLastToTheFirst)
{
    std::vector<int> log;
    {
        TListPlan plan;
        for (int i = 1; i <= 3; ++i)
            plan.AddBM(std::make_unique<Sonde>(i, log));
        plan.FreeAllBM();
        EXPECT_EQ(log, (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(plan.Count(), 0);

        log.clear();
        plan.AddBM(std::make_unique<Sonde>(7, log));
        plan.AddBM(std::make_unique<Sonde>(8, log));
        auto genommen = plan.RemoveBM(plan.GetBM(0));
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(plan.Count(), 1);
        EXPECT_EQ(plan.IndexOfBM(genommen.get()), -1);
        plan.FreeBM(0);
        EXPECT_EQ(log, (std::vector<int>{8}));
    }
    EXPECT_EQ(log, (std::vector<int>{8, 7}));
}

} // namespace
