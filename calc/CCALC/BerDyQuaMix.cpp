// Quality fronts at the nodes: the batches that leave the incoming links
// in one sub-step mix with the node's feed, and the outgoing links take
// new batches (or a longer last batch) with the mixed state.
#include "calc/CCALC/BerDyQuaRun.h"

#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <algorithm>
#include <cmath>

namespace dyqua_detail {

namespace {

constexpr FcrtFmtLabel kFormats[] = {
    {2420, "(' LEITUNG:',i5,'  NQ,IUF=',2i5,'  Q,V:',2(e12.4))"},
    {3020, "(' NQ =',i3)"},
    {3240, "(' ROHR:',i5,' IALT:',i4,'  LAENGE, POS. LETZTE FRONT:',2(1x,    e12.4))"},
    {3360, "(' LOESCHEN BATCH',i5,' L=',i4,' LAENGE:',e10.3,', REST:',e10    .3,'(M)',e10.3,' (S)')"},
    {3470, "(' PLATZRUNDUNG, K,QLEN,TOL,DIF,QALT:',2i5,3(e11.4))"},
    {3490, "(' K,BNEU,BA,TOL,DIF:',i5,4(e12.5))"},
    {4100, "(' ENDE,    NQ,N1:',2(1x,i4))"},
    {0, nullptr}};

// The values that meet at a node in one sub-step.
struct NodeSums {
    double flow = 0.0; // F
    double slot[kMaxSlots] = {};
    double age = 0.0;
    double heat = 0.0;
    double capacity = 0.0;
};

} // namespace

double DyQuaRun::NodeSlot(int32_t node, int slot) const
{
    if (slot == 0)
        return gBerCom.medium == 'G' && q.gasValue[0] ? q.gasValue[0][node] : q.b[node];
    return q.gasValue[slot] ? q.gasValue[slot][node] : 0.0;
}

void DyQuaRun::SetNodeSlot(int32_t node, int slot, double value)
{
    if (slot == 0 && !(gBerCom.medium == 'G' && q.gasValue[0]))
        q.b[node] = static_cast<float>(value);
    else if (q.gasValue[slot])
        q.gasValue[slot][node] = value;
}

bool DyQuaRun::IsCharacteristic(int32_t link) const
{
    return link > gBerCom.lvenEnd;
}

void DyQuaRun::Release(int32_t link, int32_t batch)
{
    lqu[link] = iqu[batch];
    if (lqu[link] == 0)
        lastq[link] = 0;
    pl[batch] = 0.0f;
    if (tem)
        tem[batch] = 0.0f;
    if (tim)
        tim[batch] = 0.0;
    for (int s = 0; s < slots; ++s)
        c[batch + s * pool] = 0.0f;
    iqu[batch] = Iuf();
    Iuf() = batch;
    --nbat[link];
    if (q.linkBatches)
        q.linkBatches[link] = nbat[link];
    --Nbatq();
}

// The length s leaves the link at its downstream end: the quality is the
// length-weighted mean of the pieces taken, temperature and age are those
// of the most downstream batch.
Outflow DyQuaRun::Take(int32_t link, double s)
{
    const SolverCommon& cells = gBerCom;
    const double speed = dt > 0.0 ? s / dt : 0.0;
    Outflow out;
    double length = 0.0;
    double sums[kMaxSlots] = {};
    while (s > 0.0 && lqu[link] != 0) {
        const int32_t k = lqu[link];
        if (!out.taken) {
            out.taken = true;
            out.temp = tem ? tem[k] : 0.0;
            out.age = tim ? tim[k] : 0.0;
            for (int i = 0; i < slots; ++i)
                out.slot[i] = c[k + i * pool];
        }
        if (pl[k] <= 0.0f && cells.iprint > 1)
            f_wrtseq(cells.nulog, f_fmtref(3240, kFormats), "%ld %ld %g %g \n", link, k, static_cast<double>(pl[k]),
                     s);
        const double piece = std::min<double>(pl[k], s);
        for (int i = 0; i < slots; ++i)
            sums[i] += piece * c[k + i * pool];
        length += piece;
        if (pl[k] > s) {
            pl[k] = static_cast<float>(pl[k] - s);
            s = 0.0;
            break;
        }
        s -= pl[k];
        if (cells.iprint > 3)
            f_wrtseq(cells.nulog, f_fmtref(3360, kFormats), "%ld %ld %g %g %g \n", k, link,
                     static_cast<double>(pl[k]), s, speed > 0.0 ? s / speed : 0.0);
        Release(link, k);
    }
    if (length > 0.0)
        for (int i = 0; i < slots; ++i)
            out.slot[i] = sums[i] / length;
    return out;
}

// Mixing at every active node: its own feed and what the incoming links
// give; the node's values, and whether it needs new batches.
bool DyQuaRun::Mix()
{
    const SolverCommon& cells = gBerCom;
    const double ff = cells.flowfactor;
    const bool feedHeat = cells.medium == 'F' || cells.medium == 'C';
    if (cells.iprint > 4)
        f_wrtseq(cells.nulog, f_fmtref(3020, kFormats), "%ld \n", int32_t{1});
    for (int32_t v = 1; v <= q.nodes; ++v) {
        if (q.kni[v] & kDyqNodeOff)
            continue;
        NodeSums sum;
        const double old0 = NodeSlot(v, 0);
        double e = q.nodeExtFlow[v];
        if (thermal && (q.kni[v] & kDyqNodeSupply) && e == 0.0)
            for (int32_t entry = head[v]; entry != 0 && e == 0.0; entry = next[entry])
                if (q.sni[LinkOf(entry)] & kDyqLinkSource)
                    e = std::fabs(q.linkFlow[LinkOf(entry)]);
        if (e > 0.0 && !(q.kni[v] & kDyqNodeFixedTransport)) {
            sum.flow += e;
            const int32_t series = ktomessq[v];
            const bool measured = series > 0 && q.seriesValue && series <= q.seriesCount
                                  && q.seriesValue[series] != 0.0f;
            if (slots > 0)
                sum.slot[0] += e * (measured ? q.seriesValue[series] : old0);
            if (slots > 1) {
                const double second = NodeSlot(v, 1);
                sum.slot[1] += e * (second != 0.0 ? second : cells.rhon[0]);
                for (int s = 2; s < slots; ++s)
                    sum.slot[s] += e * NodeSlot(v, s);
            }
            if (feedHeat) {
                const double set = q.nodeTempSet && q.nodeTempSet[v] != 0.0f ? q.nodeTempSet[v] + 273.15 : q.t[v];
                sum.heat += cells.cg * e * ff * set;
                sum.capacity += cells.cg * e * ff;
            }
        }
        for (int32_t entry = head[v]; entry != 0; entry = next[entry]) {
            const int32_t j = LinkOf(entry);
            const double flow = q.linkFlow[j];
            if (!((entry <= q.links && flow < 0.0) || (entry > q.links && flow > 0.0)))
                continue;
            const double speed = IsCharacteristic(j) || (q.kni[v] & kDyqNodeFixedTransport) ? 1.0 : std::fabs(q.vel[j]);
            if (speed <= vtol || std::fabs(flow) <= cells.qbaltol)
                continue;
            if (cells.iprint > 1)
                f_wrtseq(cells.nulog, f_fmtref(2420, kFormats), "%ld %ld %ld %g %g \n", j, int32_t{1}, Iuf(), flow,
                         speed);
            const Outflow out = Take(j, speed * dt);
            if (!out.taken)
                continue;
            const double a = std::fabs(flow);
            sum.flow += a;
            for (int s = 0; s < slots; ++s)
                sum.slot[s] += a * out.slot[s];
            sum.age += a * out.age;
            sum.heat += cells.cw * a * ff * out.temp;
            sum.capacity += cells.cw * a * ff;
        }
        if (sum.flow <= 0.0)
            continue;
        if (trackTemp && sum.capacity > 0.0001) {
            const double temp = sum.heat / sum.capacity;
            if (temp < 253.15)
                BerBoth(15320, "%ld %g \n", v, temp);
            q.t[v] = static_cast<float>(temp);
        }
        if (trackAge)
            q.age[v] = sum.age / sum.flow;
        if (!quaber)
            continue;
        const double new0 = sum.slot[0] / sum.flow;
        SetNodeSlot(v, 0, new0);
        if (slots > 1)
            SetNodeSlot(v, 1, sum.slot[1] / sum.flow);
        const double tol = tolqua[1];
        const double diff = std::fabs(new0 - old0);
        if (diff == 0.0 || diff <= tol)
            continue;
        if (diff > 2.0 * tol || Nbatq() < pool - pool / 5) {
            q.kni[v] = static_cast<int16_t>(q.kni[v] | kDyqNodeNewBatch);
            if (cells.iprint == 3)
                f_wrtseq(cells.nulog, f_fmtref(3490, kFormats), "%ld %g %g %g %g \n", v, new0, old0, tol, diff);
            continue;
        }
        if (cells.iprint > 1)
            f_wrtseq(cells.nulog, f_fmtref(3470, kFormats), "%ld %ld %g %g %g \n", v, Nbatq(), tol, diff, old0);
        BerLogMsg(4, "Kein Segment, HydStep, K,NBAT,TOL,DIF,Qalt: %ld %ld %ld %g %g %g \n", static_cast<long>(q.step),
                  static_cast<long>(v), static_cast<long>(Nbatq()), tol, diff, old0);
    }
    if (cells.iprint > 1)
        f_wrtseq(cells.nulog, f_fmtref(4100, kFormats), "%ld %ld \n", int32_t{1}, Nbatq());
    return true;
}

// Feeding of every outgoing link with the node's state. With the quality
// alone, a node whose quality has not changed lengthens the link's last
// batch, as long as that batch holds the node's quality within the
// tolerance; a feed node whose quality was changed between the steps gets
// a new batch, so the change is not lost in the old batch.
bool DyQuaRun::Feed()
{
    const SolverCommon& cells = gBerCom;
    if (cells.iprint > 4)
        f_wrtseq(cells.nulog, f_fmtref(3020, kFormats), "%ld \n", int32_t{1});
    for (int32_t v = 1; v <= q.nodes; ++v) {
        if (q.kni[v] & kDyqNodeOff)
            continue;
        for (int32_t entry = head[v]; entry != 0; entry = next[entry]) {
            const int32_t j = LinkOf(entry);
            const double flow = q.linkFlow[j];
            if (!((entry <= q.links && flow > 0.0) || (entry > q.links && flow < 0.0)))
                continue;
            if (Iuf() == 0) {
                BerLogMsg(4, "Quality Queue leer, HydStep, NQ: %ld %ld \n", static_cast<long>(q.step), 0L);
                return false;
            }
            const double speed = IsCharacteristic(j) || (q.kni[v] & kDyqNodeFixedTransport) ? 1.0 : std::fabs(q.vel[j]);
            // A flow too small to take batches out gives none either, so
            // the link's batches never outgrow its length.
            if (speed <= vtol || std::fabs(flow) <= cells.qbaltol)
                continue;
            const double length = std::min<double>(speed * dt, q.rol[j]);
            const int32_t last = lastq[j];
            const bool lengthen = !trackTemp && !trackAge && !(q.kni[v] & kDyqNodeNewBatch) && last != 0
                                  && std::fabs(c[last] - NodeSlot(v, 0)) <= tolqua[1];
            if (lengthen) {
                pl[last] = static_cast<float>(std::min<double>(pl[last] + length, q.rol[j]));
                continue;
            }
            int32_t code = 0;
            berdyqua_newseg(code, j, length, v, 1, q);
            if (code != 0)
                return false;
        }
    }
    if (cells.iprint > 1)
        f_wrtseq(cells.nulog, f_fmtref(4100, kFormats), "%ld %ld \n", int32_t{1}, Nbatq());
    return true;
}

} // namespace dyqua_detail
