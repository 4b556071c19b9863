// Quality fronts: the pool and its set-up, the node chains, flow
// reversals, the sub-step loop with cooling and ageing, the new batch and
// the consistency check of the chains.
#include "calc/CCALC/BerDyQua.h"

#include "calc/CCALC/BerDyQuaRun.h"
#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/BerTopo.h"
#include "calc/CCALC/F77Units.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace dyqua_detail;

namespace {

// The quality fronts' state between the hydraulic steps of a series.
struct SeriesState {
    std::vector<double> lastFlow;  // last non-zero flow per link
    std::vector<double> nodeAge;   // node ages when the caller keeps none
    double processed = 0.0;        // seconds
};

SeriesState gSeries;

// The most sub-steps of one hydraulic step.
constexpr int32_t kMaxSubSteps = 1000;

// The routine's own format texts, by label.
constexpr FcrtFmtLabel kFormats[] = {
    {2410, "(' ***** MT =',1x,i5,', TRMIN:',e10.3,' SEK.,',i5,    ' BATCHES; ZEISUM =',e10.3,' SEK.')"},
    {2450, "(1x,i3,i3,2(e11.5))"},
    {0, nullptr}};

} // namespace

namespace dyqua_detail {

void BothUnits(const char* text)
{
    for (const int unit : {gBerCom.nulog, gBerCom.nutxt})
        if (std::FILE* f = f_unitfile(unit))
            std::fputs(text, f);
}

// The entries of the quality block, checked against the pool: a call
// without a block (a series begun after its first step, or a block given
// back) fails instead of touching memory it does not have.
bool DyQuaRun::BindBlock()
{
    CCalcArrTable& t = gCalcArrTable;
    const int32_t l = q.links;
    bool ok = pool > 0 && t.pl.mCount >= pool && t.iqu.mCount >= pool && t.lqu.mCount >= l && t.lastq.mCount >= l
              && t.nbat.mCount >= l && t.iuf.mCount >= 1 && t.nbatq.mCount >= 1 && t.ktomessq.mCount >= q.nodes
              && t.c.mCount >= slots * pool && t.tolqua.mCount >= slots;
    ok = ok && (!trackTemp || t.tem.mCount >= pool) && (!trackAge || t.tim.mCount >= pool);
    ok = ok && q.linkFlow && q.vel && q.rol && q.dr && q.sni && q.knoa && q.knob && q.kni && q.b && q.t && q.age
         && q.nodeExtFlow;
    if (!q.prefs) {
        BerLogMsg(1, "Fehler: Qualitaetsverfolgung ohne Netzparameter");
        return false;
    }
    if (!ok) {
        BerLogMsg(1, "Fehler: Qualitaetsverfolgung ohne Speicher fuer die Qualitaetsfronten");
        return false;
    }
    pl = t.pl.mData;
    c = t.c.mData;
    tim = t.tim.mData;
    tem = t.tem.mData;
    iqu = t.iqu.mData;
    lqu = t.lqu.mData;
    lastq = t.lastq.mData;
    nbat = t.nbat.mData;
    ktomessq = t.ktomessq.mData;
    tolqua = t.tolqua.mData;
    return true;
}

// Closed links, heat consumers, closed regulators and fixed-flow links
// carry no batches.
void DyQuaRun::BuildChains()
{
    head.assign(static_cast<size_t>(q.nodes) + 1, 0);
    degree.assign(static_cast<size_t>(q.nodes) + 1, 0);
    next.assign(2 * static_cast<size_t>(q.links) + 1, 0);
    IncidenceArrays inc{q.links, q.sni, nullptr, q.knoa, q.knob, head.data(), degree.data(), next.data()};
    const int16_t mask = kDyqLinkClosed | kDyqLinkConsumer | kDyqLinkRegClosed | kDyqLinkFixedFlow;
    berinzid(1, q.links, inc, mask, 0);
    for (int32_t& h : head)
        h = std::abs(h);
}

// Heat media: the to-node of an open heat consumer takes the consumer's
// set temperature, the to-node of a heat source the node's set
// temperature (each only where given).
void DyQuaRun::ForceHeatTemperatures()
{
    for (int32_t j = 1; j <= q.links; ++j) {
        if (q.sni[j] & kDyqLinkClosed)
            continue;
        const int32_t to = q.knob[j];
        if ((q.sni[j] & kDyqLinkConsumer) && q.linkTempSet && q.linkTempSet[j] != 0.0f)
            q.t[to] = static_cast<float>(q.linkTempSet[j] + 273.15);
        else if ((q.sni[j] & kDyqLinkSource) && q.nodeTempSet && q.nodeTempSet[to] != 0.0f)
            q.t[to] = static_cast<float>(q.nodeTempSet[to] + 273.15);
    }
}

// Step 0: tolerances, the free chain over the whole pool, empty link
// chains, and one batch of full length in every link of an active node.
bool DyQuaRun::SetUp()
{
    if (quaber) {
        tolqua[1] = static_cast<float>(q.prefs->TOLQ1);
        if (slots == kMaxSlots) {
            tolqua[2] = static_cast<float>(q.prefs->TOLQ2);
            tolqua[3] = tolqua[4] = static_cast<float>(q.prefs->TOLQ3);
        }
    }
    for (int32_t j = 1; j <= pool; ++j) {
        iqu[j] = j < pool ? j + 1 : 0;
        pl[j] = 0.0f;
    }
    Iuf() = 1;
    Nbatq() = 0;
    for (int32_t j = 1; j <= q.links; ++j) {
        lqu[j] = lastq[j] = nbat[j] = 0;
        if (q.linkBatches)
            q.linkBatches[j] = 0;
    }
    double sum = 0.0;
    for (int32_t v = 1; v <= q.nodes; ++v)
        if (!(q.kni[v] & kDyqNodeOff))
            sum += NodeSlot(v, 0);
    if (sum == 0.0)
        BothUnits(" Achtung, zu Beginn keine Qualitaetsmesswert gegeben\n");
    for (int32_t v = 1; v <= q.nodes; ++v) {
        if (q.kni[v] & kDyqNodeOff)
            continue;
        for (int32_t e = head[v]; e != 0; e = next[e]) {
            if (e > q.links)
                continue;
            if (q.sni[e] & kDyqLinkClosed) {
                AssertFailed("Deleted line in node queue", kDyqSrc, 516);
                return false;
            }
            const int32_t up = q.linkFlow[e] >= 0.0 ? q.knoa[e] : q.knob[e];
            int32_t code = 0;
            berdyqua_newseg(code, e, q.rol[e], up, 1, q);
            if (code != 0)
                return false;
        }
    }
    return true;
}

// The batches of a link in reverse order: the former upstream batch
// leaves first.
void DyQuaRun::Reverse(int32_t link)
{
    int32_t prev = 0;
    int32_t j = lqu[link];
    while (j != 0) {
        const int32_t after = iqu[j];
        iqu[j] = prev;
        prev = j;
        j = after;
    }
    std::swap(lqu[link], lastq[link]);
}

// A link whose flow changed its direction against the last flow that
// moved its batches has its chain reversed. A link that stood still in
// between keeps the direction it had before it stopped, so its chain is
// not turned round when the flow comes back the same way.
bool DyQuaRun::Reversals()
{
    std::vector<double>& last = gSeries.lastFlow;
    for (int32_t j = 1; j <= q.links; ++j) {
        const double now = q.linkFlow[j];
        const bool same = (last[j] > 0.0 && now > 0.0) || (last[j] < 0.0 && now < 0.0);
        if (same || now == 0.0)
            continue;
        if (q.sni[j] & kDyqLinkClosed) {
            if (lqu[j] != 0) {
                AssertFailed("Deleted line in node queue", kDyqSrc, 648);
                return false;
            }
            continue;
        }
        Reverse(j);
    }
    return true;
}

// A node's density, or the normal density where the iteration left none
// (a node outside every iterated sub-network).
double DyQuaRun::NodeDensity(int32_t node) const
{
    return q.rho && q.rho[node] > 0.0f ? q.rho[node] : gBerCom.rhon[0];
}

// Cooling towards the ambient temperature and ageing of every batch, each
// link once (at its from-node).
void DyQuaRun::CoolAndAge()
{
    const SolverCommon& cells = gBerCom;
    for (int32_t v = 1; v <= q.nodes; ++v) {
        if (q.kni[v] & kDyqNodeOff)
            continue;
        for (int32_t e = head[v]; e != 0; e = next[e]) {
            if (e > q.links)
                continue;
            const int32_t j = e;
            if (trackTemp && (q.sni[j] & kDyqLinkSource))
                continue;
            if (trackTemp && !(q.sni[j] & kDyqLinkConsumer) && q.wdz && q.wdz[j] != 0.0f) {
                const double rhoA = NodeDensity(q.knoa[j]);
                const double rhoB = NodeDensity(q.knob[j]);
                double tau = 0.5 * (rhoA + rhoB) * q.dr[j] * cells.cw / (4.0 * q.wdz[j]);
                if (tau < 0.0) {
                    InternalError("Negative cooling time constant", static_cast<int32_t>(tau), kDyqSrc, 795);
                    tau = 1000.0;
                }
                const double ambient = q.linkAmbient && q.linkAmbient[j] != 0.0f ? q.linkAmbient[j] + 273.15 : cells.tu;
                const double decay = tau > 0.0 ? std::exp(-dt / tau) : 0.0;
                for (int32_t k = lqu[j]; k != 0; k = iqu[k])
                    tem[k] = static_cast<float>(ambient + (tem[k] - ambient) * decay);
            }
            if (trackAge)
                for (int32_t k = lqu[j]; k != 0; k = iqu[k])
                    tim[k] += dt / 3600.0;
        }
    }
}

bool DyQuaRun::SubStep(int32_t count)
{
    const SolverCommon& cells = gBerCom;
    for (int32_t v = 1; v <= q.nodes; ++v)
        q.kni[v] = static_cast<int16_t>(q.kni[v] & ~kDyqNodeNewBatch);
    if ((trackTemp || trackAge) && q.step >= 1)
        CoolAndAge();
    if (cells.iprint > 1)
        f_wrtseq(cells.nulog, f_fmtref(2410, kFormats), "%ld %g %ld %g \n", count, dt, Nbatq(),
                 gSeries.processed + (count - 1) * dt);
    if (!Mix())
        return false;
    if (!Feed())
        return false;
    if (cells.iprint > 4)
        ListBatches();
    return true;
}

void DyQuaRun::ListBatches() const
{
    const int unit = gBerCom.nulog;
    if (std::FILE* f = f_unitfile(unit))
        std::fputs("I IQU  LAENGE  QUALITAET  STREUUNG  WEITE  FRONTSTR. FRONTWEITE\n", f);
    for (int32_t j = 1; j <= q.links; ++j)
        for (int32_t k = lqu[j]; k != 0; k = iqu[k])
            f_wrtseq(unit, f_fmtref(2450, kFormats), "%ld %ld %g %g \n", k, iqu[k], static_cast<double>(pl[k]),
                     slots > 0 ? static_cast<double>(c[k]) : 0.0);
}

int32_t DyQuaRun::Run()
{
    SolverCommon& cells = gBerCom;
    pool = cells.qualTimeQ;
    quaber = cells.substanceActive != 0;
    slots = quaber ? std::clamp(cells.substanceComps, 0, kMaxSlots) : 0;
    trackTemp = cells.tempTracking[0] != 0;
    trackAge = cells.timeField1 != 0;
    thermal = cells.medium == 'F' || cells.medium == 'D' || cells.medium == 'C';
    if (q.step == 0) {
        gSeries = SeriesState{};
        if (cells.qualComps < 1) {
            BothUnits(" Zu wenig Qualitaeten erlaubt (dynqual.maxqual < 1)\n");
            AssertFailed("No Qualities ", kDyqSrc, 354);
            return kDyqFailed;
        }
    }
    if (!q.age) {
        gSeries.nodeAge.resize(static_cast<size_t>(q.nodes) + 1, 0.0);
        q.age = gSeries.nodeAge.data();
    }
    if (!BindBlock())
        return kDyqFailed;
    if (slots > 1 && !q.gasValue[1]) {
        BerLogMsg(1, "Fehler: die weiteren Gaswerte der Qualitaetsfronten sind nicht verfuegbar");
        return kDyqFailed;
    }
    vtol = q.prefs->VTOL;
    BuildChains();
    if (thermal)
        ForceHeatTemperatures();
    if (q.step == 0 && !SetUp())
        return kDyqFailed;
    gSeries.lastFlow.resize(static_cast<size_t>(q.links) + 1, 0.0);
    for (int32_t v = 1; v <= q.nodes; ++v)
        q.kni[v] = static_cast<int16_t>(q.kni[v] & ~kDyqNodeNewBatch);
    if (q.step > 1 && !Reversals())
        return kDyqFailed;
    double remaining = q.step > 0 ? q.stepSeconds : 0.0;
    double processed = 0.0;
    const double subStep = cells.qualTimeStep > 0 ? cells.qualTimeStep : 3600.0;
    for (int32_t count = 1; remaining > 0.0; ++count) {
        if (count > kMaxSubSteps) {
            InternalError("Quality loop in QELA step ", q.step, kDyqSrc, 724);
            break;
        }
        dt = std::min(subStep, remaining);
        if (!SubStep(count))
            return kDyqFailed;
        remaining -= dt;
        processed += dt;
    }
    gSeries.processed += processed;
    for (int32_t j = 1; j <= q.links; ++j)
        if (q.linkFlow[j] != 0.0)
            gSeries.lastFlow[j] = q.linkFlow[j];
    return kDyqOk;
}

} // namespace dyqua_detail

void berdyqua(int32_t& code, DyQuaArrays& q)
{
    DyQuaRun run(q);
    code = run.Run();
    if (code != kDyqOk)
        gBerCom.errorFlag = 1;
}

void berdyqua_newseg(int32_t& code, int32_t link, double length, int32_t node, int32_t type, DyQuaArrays& q)
{
    SolverCommon& cells = gBerCom;
    CCalcArrTable& t = gCalcArrTable;
    int32_t& iuf = t.iuf.mData[type];
    int32_t& nbatq = t.nbatq.mData[type];
    const int32_t pool = cells.qualTimeQ;
    if (iuf == 0) {
        BerLogMsg(4, "Quality Queue leer, HydStep, NQ: %ld %ld \n", static_cast<long>(q.step),
                  static_cast<long>(type - 1));
        cells.errorFlag = 1;
        code = 1;
        return;
    }
    const int32_t j = iuf;
    iuf = t.iqu.mData[j];
    t.pl.mData[j] = static_cast<float>(length);
    int32_t& count = t.nbat.mData[link];
    ++count;
    if (q.linkBatches)
        q.linkBatches[link] = count;
    ++nbatq;
    const int32_t freeShare = (pool - nbatq) * 100 / pool;
    if (cells.tempTracking[0]) {
        q.prefs->DQRESVTEMP = freeShare;
        t.tem.mData[j] = q.t[node];
    }
    if (cells.timeField1) {
        q.prefs->DQRESVTIME = freeShare;
        t.tim.mData[j] = q.age[node];
    }
    q.prefs->DQRESVQUAL = freeShare;
    if (cells.substanceActive) {
        const int32_t slots = std::clamp(cells.substanceComps, 0, kMaxSlots);
        DyQuaRun view(q);
        for (int s = 0; s < slots; ++s)
            t.c.mData[j + s * pool] = static_cast<float>(view.NodeSlot(node, s));
    }
    t.iqu.mData[j] = 0;
    int32_t& first = t.lqu.mData[link];
    int32_t& last = t.lastq.mData[link];
    if (last != 0)
        t.iqu.mData[last] = j;
    last = j;
    if (first == 0)
        first = j;
    if (cells.iprint > 3) {
        static constexpr FcrtFmtLabel fmt[] = {{3600, "(' NEUES BATCH KREIERT, QLEN =',i4'  L =',i5)"}, {0, nullptr}};
        f_wrtseq(cells.nulog, f_fmtref(3600, fmt), "%ld %ld \n", nbatq, link);
    }
}

void berdyqua_check(int32_t type, int32_t& code)
{
    const SolverCommon& cells = gBerCom;
    CCalcArrTable& t = gCalcArrTable;
    const int32_t pool = cells.qualTimeQ;
    const int32_t links = t.lqu.mCount;
    int32_t used = 0;
    for (int32_t j = 1; j <= links; ++j) {
        int32_t inChain = 0;
        for (int32_t k = t.lqu.mData[j]; k != 0; k = t.iqu.mData[k]) {
            if (++inChain > pool) {
                InternalError("Circle in Quality Queue ", j, kDyqSrc, 2097);
                code = 1;
                return;
            }
        }
        used += inChain;
    }
    int32_t free = 0;
    for (int32_t k = t.iuf.mData[type]; k != 0; k = t.iqu.mData[k]) {
        if (++free > pool) {
            InternalError("Quality: Circle in Free Queue ", type, kDyqSrc, 2119);
            code = 1;
            return;
        }
    }
    if (used + free != pool || used != t.nbatq.mData[type]) {
        BothUnits(" Error: Queue length \n");
        char line[96];
        std::snprintf(line, sizeof line, "%ld %ld %ld %ld \n", static_cast<long>(type),
                      static_cast<long>(t.nbatq.mData[type]), static_cast<long>(used), static_cast<long>(free));
        BothUnits(line);
        code = 1;
    }
}

double DyQuaProcessedSeconds()
{
    return gSeries.processed;
}

void ResetDyQuaState()
{
    gSeries = SeriesState{};
}
