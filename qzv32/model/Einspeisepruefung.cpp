// The parts of the network that a calculation cannot reach: busbars with a
// load or a feed that no infeed reaches, and element terminals at a node
// that no busbar carries (an exchange file whose node row is missing). Each
// is named on a warning line of its own in the protocol, so that nothing is
// left out of a run without a word.
#include "qzv32/model/ListePlan.h"

#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Header.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

std::string Gross(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return name;
}

bool IstZweig(uint8_t typ)
{
    return typ == Art::TRA || typ == Art::LTG || typ == Art::DRO || typ == Art::KUP
        || typ == Art::DTR;
}

bool IstMaschineOderNetz(uint8_t typ)
{
    return typ == Art::DAM || typ == Art::DSM || typ == Art::GEN || typ == Art::NTZ;
}

// The node names an element's terminals name.
std::vector<std::string> Anschluesse(const BMRecord& r)
{
    if (IstMaschineOderNetz(r.Typ()))
        return {r.KA()};
    if (!IstZweig(r.Typ()))
        return {};
    std::vector<std::string> namen{r.KA(), r.KB()};
    if (r.Typ() == Art::DTR)
        namen.push_back(r.Text(BM::Dtr::KpC));
    return namen;
}

// A line of the protocol only: the caller tells the user once.
void Zeile(uint8_t art, const std::string& deutsch, const std::string& englisch)
{
    MeldungAusgeben(GlobalDaten.QZVinDeutsch ? deutsch : englisch, art, 0, 0, 0, "");
}

void Warnung(const std::string& deutsch, const std::string& englisch)
{
    Zeile(kMeldungWarnung, deutsch, englisch);
}

} // namespace

int32_t TListPlan::NichtErreichteMelden() const
{
    std::set<std::string> schienen;
    for (const auto& bm : mElemente)
        if (IstKnoten(bm->Rec.Typ()) && !bm->Rec.KA().empty())
            schienen.insert(Gross(bm->Rec.KA()));
    // Feeds and machines that are switched on, by the node they stand at.
    std::set<std::string> gespeist;
    for (const auto& bm : mElemente)
        if (IstMaschineOderNetz(bm->Rec.Typ()) && Eingeschaltet(bm->Rec.SKA()))
            gespeist.insert(Gross(bm->Rec.KA()));
    int32_t anzahl = 0;
    for (const auto& bm : mElemente) {
        const BMRecord& r = bm->Rec;
        if (!IstKnoten(r.Typ()) || bm->KnotenNrA > 0 || r.KA().empty())
            continue;
        const bool last = r.F32(BM::Ktn::PLastKp) != 0 || r.F32(BM::Ktn::QLastKp) != 0;
        if (!last && r.U8(BM::Ktn::KpTyp) == 0 && !gespeist.count(Gross(r.KA())))
            continue;
        Warnung("Sammelschiene " + r.KA() + " mit Last oder Einspeisung wird von keiner "
                    "Einspeisung erreicht, nicht berechnet",
                "busbar " + r.KA() + " with a load or a feed is reached by no infeed, not "
                    "calculated");
        ++anzahl;
    }
    for (const auto& bm : mElemente)
        for (const std::string& knoten : Anschluesse(bm->Rec)) {
            if (knoten.empty() || schienen.count(Gross(knoten)))
                continue;
            Warnung(bm->Rec.Name() + ": Anschluss " + knoten + " hat keine Sammelschiene, der "
                        "Knoten ist ohne Last und Einspeisung berechnet",
                    bm->Rec.Name() + ": terminal " + knoten + " has no busbar, the node is "
                        "calculated without a load or a feed");
            ++anzahl;
        }
    return anzahl;
}

bool TListPlan::BerechenbarMelden() const
{
    const auto hat = [this](auto&& wahr) {
        return std::any_of(mElemente.begin(), mElemente.end(),
                           [&](const auto& bm) { return wahr(bm->Rec); });
    };
    if (!hat([](const BMRecord& r) { return IstKnoten(r.Typ()); })) {
        Zeile(kMeldungFehler, "Netz ohne Sammelschiene, keine Berechnung",
              "network without a busbar, nothing calculated");
        return false;
    }
    // An infeed is a switched-on feed or machine, or a busbar of a feeding
    // node type (slack or generator node, as an exchange file gives them).
    if (!hat([](const BMRecord& r) {
            return (IstMaschineOderNetz(r.Typ()) && Eingeschaltet(r.SKA())) ||
                   (IstKnoten(r.Typ()) && r.U8(BM::Ktn::KpTyp) != 0);
        })) {
        Zeile(kMeldungFehler, "Netz ohne Einspeisung, keine Berechnung",
              "network without an infeed, nothing calculated");
        return false;
    }
    return true;
}
