// The pressure references of a sub-network for the state estimation and
// the balance of its measured feeds and offtakes.
#include "calc/CCALC/BerSE.h"

#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int16_t kNodeSupply = 0x80;
constexpr int16_t kNodePreset = 0x1;
constexpr int16_t kNodeEstimated = 0x2;
constexpr int16_t kLinkOfftake = 0x4;
constexpr int16_t kLinkFixedFlow = 0x200;
constexpr int16_t kLinkFeed = 0x800;

bool Counted(const SESubnet& s, int32_t v)
{
    return !gSECells.supplyOnly || (s.kni[v] & kNodeSupply);
}

// Calls f(link) for every link end the balance visits: consumer and
// fixed-flow links at their start node, feeds at their end node, all
// others at both ends.
template <class F>
void VisitLinks(const SESubnet& s, F&& f)
{
    for (int32_t v = s.first; v != 0; v = s.nodeNext[v])
        for (int32_t e = s.FirstEnd(v); e != 0; e = s.nextEnd[e]) {
            const int32_t j = s.LinkOf(e);
            const bool start = e <= s.lmax;
            const int16_t flags = s.sni[j];
            if ((flags & (kLinkOfftake | kLinkFixedFlow)) && !start)
                continue;
            if ((flags & kLinkFeed) && start)
                continue;
            f(j);
        }
}

// The classes of measured feeds and offtakes.
enum Class { FixedOfftake, AdjustableOfftake, FixedFeed, AdjustableFeed, None };

struct Sums {
    double fe = 0, de = 0, fa = 0, da = 0, ce = 0, ca = 0;
    int32_t stations = 0, good = 0;
};

Class ClassOf(const SEStations& st, int32_t s, int16_t flags)
{
    const bool good = (st.Get(st.zlxstatus, s) & kSEFaultMask) == 0;
    const bool adjustable = !good && st.Letter(st.adaption, s) == 'J';
    if (flags & kLinkFeed)
        return adjustable ? AdjustableFeed : FixedFeed;
    if (flags & kLinkOfftake)
        return adjustable ? AdjustableOfftake : FixedOfftake;
    return None;
}

double Capacity(const SEStations& st, int32_t s)
{
    const float c = st.Get(st.maxvalue, s);
    return c != 0.0f ? c : st.Get(st.usedvalue, s);
}

// The factors of the four classes (fixed offtakes gA, adjustable offtakes
// fA, fixed feeds gE, adjustable feeds fE); true for the first choice.
bool Factors(const SESubnet& s, const Sums& m, double d, double f[4])
{
    const double ra = m.ca - m.da, re = m.ce - m.de, qmin = gSECells.qbalmin;
    double& gA = f[FixedOfftake];
    double& fA = f[AdjustableOfftake];
    double& gE = f[FixedFeed];
    double& fE = f[AdjustableFeed];
    const auto unfixable = [&](const char* format, double rest) {
        if (std::fabs(rest) > qmin)
            BerLogMsg(2, format, int(s.subnet), rest);
    };
    constexpr const char* kSurplus = "Teilnetz %d: Mehrmenge %.1f t/h nicht korrigierbar";
    constexpr const char* kDeficit = "Teilnetz %d: Defizit %.1f t/h nicht korrigierbar";
    if (d >= 0) {
        BerLogMsg(2, "Teilnetz %d(%ld): Mehrmenge %.1f t/h, Disp.Rest = %.1f t/h", int(s.subnet), long(s.nodeCount), d,
                  ra);
        // D / DA < 1 with DA = 0 would divide by zero: no adjustable
        // offtakes means the first choice cannot take the surplus.
        if (ra > 0 && m.da > 0 && d < m.da) {
            const double r = ra - d;
            if (r > 0) {
                fA = d / ra;
                return true;
            }
            fA = 1;
            const double r2 = m.de + r;
            if (r2 > 0 && m.de > 0)
                fE = r / m.de;
            else {
                if (m.de > 0)
                    fE = -1;
                unfixable(kSurplus, -r2);
            }
            return true;
        }
        const double r = m.de - d;
        if (r > 0 && m.de > 0) {
            fE = -d / m.de;
            return false;
        }
        if (m.de > 0)
            fE = -1;
        const double r2 = r + ra;
        if (r2 > 0 && ra > 0) {
            fA = -r / ra;
            return false;
        }
        if (ra > 0)
            fA = 1;
        const double r3 = r2 + m.fe;
        if (r3 > 0 && m.fe > 0)
            gE = r2 / m.fe;
        else {
            if (m.fe > 0)
                gE = -1;
            unfixable(kSurplus, -r3);
        }
        return false;
    }
    BerLogMsg(2, "Teilnetz %d: Defizit %.1f t/h, Disp.Abgabe = %.1f t/h", int(s.subnet), d, m.da);
    if (m.da > 0 && -d < m.da) {
        fA = d / m.da;
        return true;
    }
    const double r = re + d;
    if (r > 0 && re > 0) {
        fE = -d / re;
        return false;
    }
    if (re > 0)
        fE = 1;
    const double r2 = r + m.da;
    if (r2 > 0 && m.da > 0) {
        fA = r / m.da;
        return false;
    }
    if (m.da > 0)
        fA = -1;
    const double r3 = r2 + m.fa;
    if (r3 > 0 && m.fa > 0)
        gA = r2 / m.fa;
    else {
        if (m.fa > 0)
            gA = -1;
        unfixable(kDeficit, r3);
    }
    return false;
}

// Moves the measured values of every class by its factor.
void Correct(const SESubnet& s, const SEStations& st, CCalcArrTable& t, const double f[4])
{
    double delta[4] = {}, total[4] = {};
    VisitLinks(s, [&](int32_t j) {
        const int32_t k = *t.ltomes.At(j - 1);
        const Class c = k > 0 ? ClassOf(st, k, s.sni[j]) : None;
        if (c == None)
            return;
        const double v = st.Get(st.usedvalue, k);
        double d = 0;
        if (f[c] > 0)
            d = (Capacity(st, k) - v) * f[c];
        else if (f[c] < 0)
            d = v * f[c];
        if (d != 0)
            st.Set(st.usedvalue, k, float(v + d));
        delta[c] += d;
        total[c] += v + d;
    });
    static constexpr const char* kText[4] = {
        "Teilnetz %d: Korrektur/Summe der gemessenen Abnehmer: %.1f / %.1f t/h",
        "Teilnetz %d: Korrektur/Summe der disponiblen Abnehmer: %.1f / %.1f t/h",
        "Teilnetz %d: Korrektur/Summe der gemessenen Einspeiser: %.1f / %.1f t/h",
        "Teilnetz %d: Korrektur/Summe der disponiblen Einspeiser: %.1f / %.1f t/h"};
    for (int c = 0; c < 4; ++c)
        if (std::fabs(f[c]) > 1e-6)
            BerLogMsg(2, kText[c], int(s.subnet), delta[c], total[c]);
}

// Spreads the imbalance over the flow stations by their variances.
void Distribute(const SESubnet& s, const SEStations& st, CCalcArrTable& t, const Sums& m, double d)
{
    std::vector<std::pair<int32_t, bool>> list; // station, feed
    VisitLinks(s, [&](int32_t j) {
        const int32_t k = *t.ltomes.At(j - 1);
        if (k < 1 || st.Letter(st.valuetyp, k) != 'F' || st.Letter(st.aktiv, k) != 'J')
            return;
        if (st.Get(st.usedvalue, k) == 0.0f &&
            !(st.Get(st.zlxstatus, k) & (kSEFault | kSEMissing | kSEOwnSubst)))
            return;
        if (std::none_of(list.begin(), list.end(), [&](const auto& e) { return e.first == k; }))
            list.emplace_back(k, (s.sni[j] & kLinkFeed) != 0);
    });
    const auto bounded = [&](int32_t k) { return (st.Get(st.zlxstatus, k) & kSEBounded) != 0; };
    double sum = 0;
    for (const auto& [k, feed] : list)
        if (!bounded(k))
            sum += double(st.Get(st.sigmamess, k)) * st.Get(st.sigmamess, k);
    const auto share = [&](int32_t k) {
        const double sg = st.Get(st.sigmamess, k);
        double delta = sum > 0 ? sg * sg * d / sum : 0.0;
        return st.Get(st.clienttyp, k) == kSEClientHeatGen ? -delta : delta;
    };
    for (const auto& [k, feed] : list) {
        if (bounded(k))
            continue;
        const double old = st.Get(st.usedvalue, k);
        const float mx = st.Get(st.maxvalue, k);
        const double cap = mx != 0.0f ? mx : 3.0 * old;
        const double w = old + share(k);
        if (w < 0) {
            st.Set(st.usedvalue, k, 0.0f);
            st.Set(st.zlxstatus, k, st.Get(st.zlxstatus, k) | kSEBounded);
            d = feed ? d - old : d + old;
        } else if (w > cap) {
            st.Set(st.usedvalue, k, float(cap));
            st.Set(st.zlxstatus, k, st.Get(st.zlxstatus, k) | kSEBounded);
            d = feed ? d + (cap - old) : d - (cap - old);
        }
    }
    double feeds = 0, offtakes = 0;
    for (const auto& [k, feed] : list) {
        if (bounded(k))
            st.Set(st.zlxstatus, k, st.Get(st.zlxstatus, k) & ~kSEBounded);
        else
            st.Set(st.usedvalue, k, float(st.Get(st.usedvalue, k) + share(k)));
        (feed ? feeds : offtakes) += st.Get(st.usedvalue, k);
    }
    const double dFeed = (m.fe + m.de) - feeds, dOff = (m.fa + m.da) - offtakes;
    if (std::fabs(dFeed) > 1e-6 || std::fabs(dOff) > 1e-6)
        BerLogMsg(2, "Teilnetz %d: Einsp./Abn. Ausgleich: %.1f / %.1f t/h; Summe: %.1f / %.1f t/h", int(s.subnet),
                  -dFeed, -dOff, feeds, offtakes);
}

} // namespace

void CountMeasuredNodes(const SESubnet& s, CCalcData& cd, CCalcArrTable& t)
{
    SECells& e = gSECells;
    int32_t nodes = 0, links = 0;
    const int32_t pipes = cd.objcnt[kSEClientPipe];
    for (int32_t v = s.first; v != 0; v = s.nodeNext[v]) {
        if (!Counted(s, v))
            continue;
        if (*t.ktomes.At(v - 1) != 0)
            ++nodes;
        if (!e.pqEstimate)
            continue;
        for (int32_t x = s.FirstEnd(v); x != 0; x = s.nextEnd[x])
            if (x <= s.lmax && x <= pipes && t.ltomes.mData && *t.ltomes.At(x - 1) > 0)
                ++links;
    }
    e.npmess = nodes;
    if (e.pqEstimate)
        e.nqmess = links;
}

void SelectPressureReferences(int32_t& code, const SESubnet& s, CCalcArrTable& t, CCalcData& cd)
{
    SECells& e = gSECells;
    code = 0;
    int32_t presets = 0;
    if (e.supplyOnly) {
        e.npmess = 0;
        e.nqest = 0;
        for (int32_t v = s.first; v != 0; v = s.nodeNext[v]) {
            if (!(s.kni[v] & kNodeSupply))
                continue;
            presets += (s.kni[v] & kNodePreset) != 0;
            e.nqest += (s.kni[v] & kNodeEstimated) != 0;
        }
        e.npmess = presets;
    }
    CountMeasuredNodes(s, cd, t);
    if (e.npmess >= 1) {
        e.ponline = 1;
        return;
    }
    f_wrtseq(gBerCom.nulog, "(' Teilnetz ',i3,': Nur ',i3,' gueltige Online-Druckmesswerte')", "%d %d \n", s.subnet,
             0);
    const bool quiet = e.seiter == e.seitset;
    if (!quiet)
        BerLogMsg(2, "Teilnetz %d(%ld): Nur %d Online-Druckmesswerte", int(s.subnet), long(s.nodeCount), 0);
    if (presets < 1) {
        BerLogMsg(2, "Teilnetz %d: Zu wenig Druckvorgaben", int(s.subnet));
        code = 30;
        e.secfail = 1;
        return;
    }
    e.ponline = 0;
    e.npmess = presets;
    if (!quiet)
        BerLogMsg(2, "Teilnetz %d: Offline-Druckvorgaben benutzt", int(s.subnet));
}

void BalanceSubnetFlows(int32_t& code, const SESubnet& s, CCalcArrTable& t, CCalcData& cd, GenFileParams& g)
{
    code = 0;
    const SEStations st = SEStations::Bind(cd);
    Sums m;
    if (gSECells.nmess > 0)
        VisitLinks(s, [&](int32_t j) {
            const int32_t k = *t.ltomes.At(j - 1);
            if (k < 1)
                return;
            ++m.stations;
            m.good += (st.Get(st.zlxstatus, k) & kSEFaultMask) == 0;
            const double v = st.Get(st.usedvalue, k);
            const double c = Capacity(st, k);
            switch (ClassOf(st, k, s.sni[j])) {
            case AdjustableFeed: m.de += v, m.ce += c; break;
            case AdjustableOfftake: m.da += v, m.ca += c; break;
            case FixedFeed: m.fe += v; break;
            case FixedOfftake: m.fa += v; break;
            case None: break;
            }
        });
    if (m.good < m.stations)
        BerLogMsg(2, "Teilnetz %d(%ld): Gueltige Massenmesswerte %ld von %ld", int(s.subnet), long(s.nodeCount),
                  long(m.good), long(m.stations));
    BerLogMsg(2, "Teilnetz %d: Feste+disp.Einsp./Abgabe: %.1f + %.1f / %.1f + %.1f t/h", int(s.subnet), m.fe, m.de,
              m.fa, m.da);
    const double d = m.fe + m.de - m.fa - m.da;
    const double base = std::max(std::fabs(m.fe + m.de), std::fabs(m.fa + m.da));
    gSECells.imbalance = base > 0 ? std::fabs(d) * 100.0 / base : 0.0;
    if (std::fabs(d) < gBerCom.qbaltol)
        return;
    double f[4] = {};
    g.UNBALANCED = Factors(s, m, d, f) ? 0 : 1;
    if (g.BLNCECORR && gSECells.nmess > 0)
        Correct(s, st, t, f);
    if (g.QESTIMATE)
        Distribute(s, st, t, m, d);
}
