// The element of each record kind and what the kinds' constructors add.
#include "qzv32/model/Bm_Arten.h"

#include "qzv32/model/Bm_GrafL.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

template <class T>
bool Ist(const TBetriebsmittel* bm)
{
    return bm && typeid(*bm) == typeid(T);
}

BMRecord Neu(uint8_t kind)
{
    BMRecord rec;
    rec.Bytes.fill(0x5A);
    BMRecordVorbelegen(kind, rec);
    rec.SetKA("Sammelschiene 1");
    rec.SetKB("anders");
    return rec;
}

TEST(ElementKinds, EachKindGetsItsClass)
{
    struct Fall {
        uint8_t kind;
        bool (*ist)(const TBetriebsmittel*);
    };
    const Fall faelle[] = {
        {Art::TRA, Ist<TTra>},   {Art::LTG, Ist<TLtg>},    {Art::DRO, Ist<TDro>},
        {Art::DAM, Ist<TDAM>},   {Art::DSM, Ist<TGen>},    {Art::GEN, Ist<TGen>},
        {Art::NTZ, Ist<TNtz>},   {Art::KUP, Ist<Tkup>},    {Art::KTN, Ist<TKtn>},
        {Art::VER, Ist<TVER>},   {Art::DTR, Ist<TDTr>},    {Art::AUS, Ist<TNotiz>},
        {Art::LEG, Ist<TLegende>}, {Art::KTN16, Ist<TKtn>},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(int(f.kind));
        const BMRecord rec = Neu(f.kind);
        const auto bm = NeuesBetriebsmittel(rec);
        ASSERT_TRUE(f.ist(bm.get()));
        EXPECT_EQ(bm->Rec.Typ(), f.kind); // kind 16 keeps its code
        EXPECT_EQ(bm->Rec.Bytes[329], 0x5A); // bytes no field names are kept
        for (const auto& zeile : bm->Beschriftung)
            EXPECT_TRUE(zeile.empty());
        EXPECT_EQ(bm->Markiert, 0);
        EXPECT_EQ(bm->EbeneA + bm->EbeneB + bm->StiftA + bm->StiftB + bm->ErgebnisFarbe, 0);
    }
}

TEST(ElementKinds, KindsWithoutAClassAreNotMade)
{
    for (uint8_t kind : {7, 9, 12, 17, 18, 19, 20, 21, 255}) {
        SCOPED_TRACE(int(kind));
        BMRecord rec;
        rec.SetTyp(kind);
        EXPECT_EQ(NeuesBetriebsmittel(rec), nullptr);
    }
}

TEST(ElementKinds, ABusbarCopiesItsNodeNameOthersKeepBoth)
{
    const auto ktn = NeuesBetriebsmittel(Neu(Art::KTN16));
    EXPECT_EQ(ktn->Rec.KB(), "Sammelschiene 1");
    EXPECT_EQ(ktn->Rec.Bytes[43 + 16], 0x5A); // bytes after the name's zero kept
    const auto ltg = NeuesBetriebsmittel(Neu(Art::LTG));
    EXPECT_EQ(ltg->Rec.KB(), "anders");
}

TEST(ElementKinds, AThreeWindingTransformerStartsWithDrawingColourZero)
{
    Zeichenmittel = {};
    Zeichenmittel.Stifte[0].color = 0x123456;
    const auto dtr = NeuesBetriebsmittel(Neu(Art::DTR));
    EXPECT_EQ(static_cast<TDTr&>(*dtr).EbeneC, 0x123456);
    Zeichenmittel = {};
}

} // namespace
