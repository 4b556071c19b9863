// The network container and its plan grid.
#include "qzv32/model/ListePlan.h"

#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/PlanFensterDaten.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

TListPlan PlanListe;
TListPlan RueckgaengigListe(false), MarkierListe(false), KopierListe;

namespace {

int16_t Gitter(int32_t wert)
{
    if (wert < std::numeric_limits<int16_t>::min() || wert > std::numeric_limits<int16_t>::max())
        throw std::range_error("plan grid coordinate outside the 16-bit range");
    return int16_t(wert);
}

bool IstSammelschiene(const BMRecord& r)
{
    return IstKnoten(r.Typ());
}

bool SchieneDurch(const BMRecord& r, int32_t zei, int32_t spa)
{
    if (r.Ri() == 0)
        return r.Zei1() == zei && r.Spa1() <= spa && spa <= r.Spa2();
    return r.Spa1() == spa && r.Zei1() <= zei && zei <= r.Zei2();
}

} // namespace

TBetriebsmittel* TListPlan::GetBM(int32_t i) const
{
    return mElemente.at(size_t(i)).get();
}

int32_t TListPlan::AddBM(std::unique_ptr<TBetriebsmittel> bm)
{
    mElemente.push_back(std::move(bm));
    return Count() - 1;
}

std::unique_ptr<TBetriebsmittel> TListPlan::DeleteBM(int32_t i)
{
    auto bm = std::move(mElemente.at(size_t(i)));
    if (bm.get() == mZuletzt)
        mZuletzt = nullptr;
    mElemente.erase(mElemente.begin() + i);
    if (!mBesitzt)
        (void)bm.release(); // the owner keeps it
    return bm;
}

int32_t TListPlan::IndexOfBM(const TBetriebsmittel* bm) const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (mElemente[size_t(i)].get() == bm)
            return i;
    return -1;
}

std::unique_ptr<TBetriebsmittel> TListPlan::RemoveBM(const TBetriebsmittel* bm)
{
    const int32_t i = IndexOfBM(bm);
    return i < 0 ? nullptr : DeleteBM(i);
}

void TListPlan::FreeBM(int32_t i)
{
    if (mElemente.at(size_t(i)).get() == mZuletzt)
        mZuletzt = nullptr;
    if (mBesitzt)
        mElemente.at(size_t(i)).reset();
    else
        (void)mElemente.at(size_t(i)).release();
    mElemente.erase(mElemente.begin() + i);
}

void TListPlan::FreeAllBM()
{
    for (int32_t i = Count() - 1; i >= 0; --i)
        FreeBM(i);
}

int32_t TListPlan::AddRef(TBetriebsmittel* bm)
{
    if (mBesitzt)
        throw std::logic_error("TListPlan::AddRef on a list that owns its elements");
    mElemente.emplace_back(bm);
    return Count() - 1;
}

int32_t TListPlan::FindeBM(int32_t Zei1, int32_t Spa1, int32_t Zei2, int32_t Spa2,
                           bool IsNode) const
{
    const bool zelle = Zei1 == Zei2 && Spa1 == Spa2;
    for (int32_t i = 0; i < Count(); ++i) {
        const BMRecord& r = mElemente[size_t(i)]->Rec;
        if (IstSammelschiene(r) != IsNode)
            continue;
        bool passt;
        if (IsNode) {
            passt = (zelle && r.Zei1() == Zei1 && r.Spa1() == Spa1)
                || (r.Zei1() == Zei1 && r.Zei2() == Zei2 && r.Spa1() <= Spa1 && r.Spa2() >= Spa2)
                || (r.Spa1() == Spa1 && r.Spa2() == Spa2 && r.Zei1() <= Zei1 && r.Zei2() >= Zei2);
        } else {
            passt = (zelle && r.Zei1() == Zei1 && r.Zei2() == Zei2 && r.Spa1() == Spa1
                     && r.Spa2() == Spa2)
                || (Zei1 == Zei2 && r.Zei1() == Zei1 && r.Zei2() == Zei1 && r.Spa1() <= Spa1
                    && r.Spa2() >= Spa2)
                || (Spa1 == Spa2 && Zei1 != Zei2 && r.Spa1() == Spa1 && r.Spa2() == Spa1
                    && r.Zei1() <= Zei1 && r.Zei2() >= Zei2);
        }
        if (!passt)
            continue;
        if (Programmeinstellungen.NEKennzeichnen && Planausgabe.Canvas)
            mElemente[size_t(i)]->Zeichnen();
        return i;
    }
    return -1;
}

int32_t TListPlan::FindeBMAnfang(int32_t Zei, int32_t Spa, int32_t NodesFirst) const
{
    if (NodesFirst == 1)
        for (int32_t i = 0; i < Count(); ++i) {
            const BMRecord& r = mElemente[size_t(i)]->Rec;
            if (IstSammelschiene(r) && SchieneDurch(r, Zei, Spa))
                return i;
        }
    for (int32_t i = 0; i < Count(); ++i) {
        const BMRecord& r = mElemente[size_t(i)]->Rec;
        if (!IstSammelschiene(r) && r.Zei1() == Zei && r.Spa1() == Spa)
            return i;
    }
    return -1;
}

int32_t TListPlan::FindeBMEnde(int32_t Zei, int32_t Spa, int32_t NodesFirst) const
{
    if (NodesFirst == 1)
        for (int32_t i = 0; i < Count(); ++i) {
            const BMRecord& r = mElemente[size_t(i)]->Rec;
            if (IstSammelschiene(r) && SchieneDurch(r, Zei, Spa))
                return i;
        }
    for (int32_t i = 0; i < Count(); ++i) {
        const BMRecord& r = mElemente[size_t(i)]->Rec;
        if (!IstSammelschiene(r) && r.Zei2() == Zei && r.Spa2() == Spa)
            return i;
    }
    return -1;
}

int32_t TListPlan::FindeLetztesBM(int32_t Zei1, int32_t Spa1, int32_t Zei2, int32_t Spa2) const
{
    for (int32_t i = Count() - 1; i >= 0; --i) {
        const BMRecord& r = mElemente[size_t(i)]->Rec;
        if (r.Zei1() == Zei1 && r.Spa1() == Spa1 && (r.Spa2() >= Spa2 || r.Zei2() >= Zei2))
            return i;
    }
    return -1;
}

std::optional<std::string> TListPlan::KnotenNameAnPunkt(int32_t Zei, int32_t Spa) const
{
    for (const auto& bm : mElemente)
        if (auto name = bm->KnotenAnPunkt(Zei, Spa))
            return name->Text();
    return std::nullopt;
}

int32_t TListPlan::DatenBMAnzeigen(int32_t Zei1, int32_t Spa1, int32_t Zei2, int32_t Spa2)
{
    for (const auto& bm : mElemente) {
        const BMRecord& r = bm->Rec;
        if (r.Zei1() == Zei1 && r.Spa1() == Spa1 && r.Zei2() == Zei2 && r.Spa2() == Spa2)
            return bm->Bearbeiten();
    }
    return -1;
}

bool TListPlan::PlanGroesse(int32_t& MaxZei, int32_t& MaxSpa) const
{
    MaxZei = MaxSpa = 0;
    for (const auto& bm : mElemente) {
        const BMRecord& r = bm->Rec;
        MaxZei = std::max({MaxZei, int32_t(r.Zei1()), int32_t(r.Zei2())});
        MaxSpa = std::max({MaxSpa, int32_t(r.Spa1()), int32_t(r.Spa2())});
    }
    return MaxZei > 1 || MaxSpa > 1;
}

void TListPlan::PlanNormieren(bool Verschieben)
{
    auto& fenster = PlanFensterDaten;
    PlanGroesse(fenster.MaxZeile, fenster.MaxSpalte);
    int32_t minZei = 65000, minSpa = 65000;
    for (const auto& bm : mElemente) {
        const BMRecord& r = bm->Rec;
        minZei = std::min({minZei, int32_t(r.Zei1()), int32_t(r.Zei2())});
        minSpa = std::min({minSpa, int32_t(r.Spa1()), int32_t(r.Spa2())});
    }
    if (!Verschieben || mElemente.empty())
        return;
    const int32_t dZei = minZei >= 3 ? minZei - 2 : 0;
    const int32_t dSpa = minSpa >= 3 ? minSpa - 2 : 0;
    for (const auto& bm : mElemente) {
        BMRecord& r = bm->Rec;
        r.SetZei1(Gitter(r.Zei1() - dZei));
        r.SetZei2(Gitter(r.Zei2() - dZei));
        r.SetSpa1(Gitter(r.Spa1() - dSpa));
        r.SetSpa2(Gitter(r.Spa2() - dSpa));
    }
    fenster.MaxZeile -= dZei;
    fenster.MaxSpalte -= dSpa;
}

void TListPlan::Verschieben(int32_t dZei, int32_t dSpa, int32_t abZei, int32_t abSpa)
{
    for (const auto& bm : mElemente) {
        BMRecord& r = bm->Rec;
        if (dZei != 0) {
            if (r.Zei1() > abZei)
                r.SetZei1(Gitter(r.Zei1() + dZei));
            if (r.Zei2() > abZei)
                r.SetZei2(Gitter(r.Zei2() + dZei));
        }
        if (dSpa != 0) {
            if (r.Spa1() > abSpa)
                r.SetSpa1(Gitter(r.Spa1() + dSpa));
            if (r.Spa2() > abSpa)
                r.SetSpa2(Gitter(r.Spa2() + dSpa));
        }
    }
    PlanNormieren(false);
}

void TListPlan::SpalteEinschieben(int32_t n)
{
    Verschieben(0, 1, 0, n);
}

void TListPlan::ZeileEinschieben(int32_t n)
{
    Verschieben(1, 0, n, 0);
}

void TListPlan::SpalteEntfernen(int32_t n)
{
    Verschieben(0, -1, 0, n);
}

void TListPlan::ZeileEntfernen(int32_t n)
{
    Verschieben(-1, 0, n, 0);
}
