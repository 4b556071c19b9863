// Transient gas simulation: the set-up of the network solution step (the
// segments, unknowns, coefficients and start values) and the preparation
// of every later call (save or restore the unknowns, rescale after a new
// time step, restart the node unknowns after changed states).
#include "zlxmrx/MrxStepImpl.h"

#include "zlxmrx/MrxCompress.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kPmLine = "(' Fehler INSTAB: PM > 1E20, PM = ',E12.3)";
constexpr const char* kPm2Line = "(' 2. Fehler INSTAB: PM > 1E20, PM = ',E12.3)";
constexpr const char* kAkompLine = "(' Fehler INSTAB: AKOMP = ',E12.3)";
constexpr const char* kZeroMean = "(' Achtung: In INSTAB PM gleich Null')";
constexpr const char* kNoPipeLine = "(' Fehler INSTAB: Knoten ohne Rohr, Knoten-Nummer:',I6)";
constexpr const char* kNoRowLine =
    "(' Fehler INSTAB: Knoten ohne Knotengleichung, Knoten-Nummer:',I6)";
constexpr double kGravity = 9.80665;
constexpr double kLimit = 1.0e20f;
constexpr double kFourThirds = 4.0f / 3.0f;

template <class T>
void Fit(std::vector<T>& v, size_t n)
{
    v.assign(n, T{});
}

} // namespace

void Instab::SetUp()
{
    s.ZNULL = static_cast<float>(AKOMP(d, 0.0));
    Segments();
    const bool stored = NodeCoefficients();
    int32_t nmat = s.NPRO + d.NKNOT;
    int32_t flag = 0;
    GRENZE(d, nmat, NMATX1, flag, "NMATX1");
    if (nmat != s.NPRO + d.NKNOT) {
        IFEHL = 1;
        return;
    }
    if (!stored) {
        IFEHL = 3;
        return;
    }
    s.NMAT = nmat;
    const auto rows = static_cast<size_t>(nmat) + 2;
    for (auto* v : {&s.X, &s.B, &s.BALT, &s.DVEK})
        Fit(*v, rows);
    Fit(s.XSICH, rows);
    for (auto* v : {&s.IMAT1, &s.IMAT2, &s.IMAT3, &s.IMAT4, &s.ICR})
        Fit(*v, rows);
    Fit(s.IMAT5, 5 * rows);
    // Room for the assembled matrix of any network: a row holds at most
    // the pipes of a node and two more entries.
    s.capacity = std::max(s.capacity, std::min((kStride + 2) * nmat, s.slotLimit));
    const auto slots = static_cast<size_t>(s.capacity) + 2;
    for (auto* v : {&s.IZEIL, &s.ISPAL, &s.INZW3, &s.INZW4})
        Fit(*v, slots);
    Fit(s.AWERT, slots);
    if (!StartProfile())
        return;
    StartNodes();
    for (int32_t L = 1; L <= d.NROHR; ++L)
        a.QRO2[L] = a.QRO1[L];
    for (int32_t j = 1; j <= s.NMAT; ++j)
        s.XSICH[j] = static_cast<float>(s.X[j]);
    s.MYBEN = 1.0f - d.MYBE;
    s.MYKON = 1.0f - d.MYKO;
}

void Instab::Segments()
{
    Fit(s.NXR, 2 * static_cast<size_t>(d.NROHR) + 2);
    Fit(s.ROKOEF, 3 * static_cast<size_t>(d.NROHR) + 2);
    Fit(s.ROGRAV, static_cast<size_t>(d.NROHR) + 2);
    int64_t NANF = 1;
    for (int32_t L = 1; L <= d.NROHR; ++L) {
        const float length = d.ROHDAT[5 * L - 3], area = d.ROHDAT[5 * L - 1];
        const double parts =
            std::min(std::floor(double(length / d.DELX)), static_cast<double>(NMATX1));
        int32_t NANZ = 2 * (static_cast<int32_t>(parts) / 2);
        NANZ = std::max(NANZ, 2);
        s.NXR[2 * L - 1] = static_cast<int32_t>(std::min<int64_t>(NANF, NMATX1 + 1));
        NANF += NANZ - 1;
        s.NXR[2 * L] = NANZ;
        const double slope = static_cast<size_t>(L) < d.RSTEIG.size() ? d.RSTEIG[L] : 0.0;
        s.ROGRAV[L] = static_cast<float>(slope * s.DT * area * kGravity / (d.RTGAS + d.RTGAS));
        const float dx = length / static_cast<float>(NANZ);
        s.ROKOEF[3 * L - 2] = static_cast<float>(double(s.DT) * d.RTGAS / (double(dx) * area * 2));
        s.ROKOEF[3 * L - 1] = static_cast<float>(double(s.DT) * area / (double(dx) * 2));
        s.ROKOEF[3 * L] =
            static_cast<float>(double(s.DT) * d.RTGAS / (double(area) * d.ROHDAT[5 * L - 4]));
    }
    s.NPRO = static_cast<int32_t>(std::min<int64_t>(NANF - 1, NMATX1 + 1));
}

// The storage coefficient of every node; a node without pipes has no
// storage and no row that could be solved: it is reported and refused.
bool Instab::NodeCoefficients()
{
    Fit(s.KNKOEF, static_cast<size_t>(d.NKNOT) + 2);
    Fit(s.KNRVZ, d.KNROHR.size());
    bool all = true;
    for (int32_t K = 1; K <= d.NKNOT; ++K) {
        const int32_t n = d.KNROHR[kStride * K];
        float V = 0.0f;
        for (int32_t j = 1; j <= n; ++j) {
            const int32_t i = kStride * (K - 1) + j;
            const int32_t e = d.KNROHR[i];
            s.KNRVZ[i] = e >= 0 ? 1.0f : -1.0f;
            const int32_t L = std::abs(e);
            V += d.ROHDAT[5 * L - 1] * d.ROHDAT[5 * L - 3] / static_cast<float>(s.NXR[2 * L]);
        }
        if (V == 0.0f) {
            for (int32_t unit : {d.KANLOG, d.KANBIL})
                MrxWrite(d, unit, kNoPipeLine, K);
            s.KNKOEF[K] = 0.0f;
            all = false;
            continue;
        }
        s.KNKOEF[K] = static_cast<float>(double(s.DT) * d.RTGAS / V);
    }
    return all;
}

bool Instab::StartProfile()
{
    for (int32_t L = 1; L <= d.NROHR; ++L) {
        if (!PipeProfile(L))
            return false;
    }
    return true;
}

// The steady profile of the squared pressure along a pipe, corrected for
// the compressibility between neighbouring points. End pressures that sum
// to zero, a compressibility of zero and a negative square are refused
// with the zero-mean-pressure line instead of dividing by zero.
bool Instab::PipeProfile(int32_t L)
{
    const int32_t NANF = s.NXR[2 * L - 1], NANZ = s.NXR[2 * L];
    const double p1 = a.PKN[d.ROKN[2 * L - 1]], p2 = a.PKN[d.ROKN[2 * L]];
    if (p1 + p2 == 0.0) {
        Fail(5, kZeroMean);
        return false;
    }
    double PM = (p1 + p2 - p2 * p1 / (p1 + p2)) * kFourThirds;
    float v = static_cast<float>(p1), w = static_cast<float>(p1 * p1);
    const float dd = static_cast<float>((double(w) - p2 * p2) / NANZ * 2.0);
    if (PM > kLimit) {
        Fail(5, kPmLine, PM);
        return false;
    }
    const double z = AKOMP(d, PM);
    if (z < 0.0 || std::isnan(z)) {
        Fail(4, kAkompLine, z);
        return false;
    }
    if (z == 0.0) {
        Fail(5, kZeroMean);
        return false;
    }
    const float dz = static_cast<float>(dd / z);
    const float Q = a.QRO1[L];
    s.X[NANF] = Q;
    for (int32_t J = 1; J <= NANZ - 3; J += 2) {
        float t = w - dd;
        for (int pass = 0; pass < 3; ++pass) {
            if (!(t >= 0.0f)) {
                Fail(5, kZeroMean);
                return false;
            }
            const float root = std::sqrt(t);
            if (pass == 2) {
                v = root;
                break;
            }
            PM = double(v) + root;
            if (PM > kLimit) {
                Fail(5, kPm2Line, PM);
                return false;
            }
            t = static_cast<float>(w - AKOMP(d, PM) * dz);
        }
        w = t;
        s.X[NANF + J] = v;
        s.X[NANF + J + 1] = Q;
    }
    return true;
}

void Instab::StartNodes()
{
    for (int32_t K = 1; K <= d.NKNOT; ++K) {
        double& x = s.X[s.NPRO + K];
        const int32_t NEL = std::abs(d.KNELEM[K]);
        const int32_t code = a.KNKODE[K];
        if (NEL > 1000 || code < 10)
            x = a.PKN[K];
        else if (code == 10)
            x = a.QKN[K];
        else
            x = a.QEL[NEL];
    }
}

void Instab::Prepare()
{
    s.JACMOD = std::abs(s.IWDH) >= 2 ? 1 : 0;
    for (int32_t j = 1; j <= s.NMAT; ++j) {
        if (s.IWDH < 0)
            s.XSICH[j] = static_cast<float>(s.X[j]);
        else
            s.X[j] = s.XSICH[j];
    }
    if (s.DT != s.DTALT) {
        s.JACMOD = 1;
        const float r = s.DT / s.DTALT;
        for (int32_t j = 1; j <= 3 * d.NROHR; ++j)
            s.ROKOEF[j] *= r;
        if (heights) {
            for (int32_t L = 1; L <= d.NROHR; ++L)
                s.ROGRAV[L] *= r;
        }
        for (int32_t K = 1; K <= d.NKNOT; ++K)
            s.KNKOEF[K] *= r;
    }
    s.ERSTIT = 1;
}

void Instab::RestartNodes()
{
    if (std::abs(s.IWDH) < 3)
        return;
    const int32_t feeds = d.NKGRP[1], offtakes = d.NKGRP[2];
    for (int32_t K = 1; K <= std::min(feeds, d.NKNOT); ++K)
        s.X[s.NPRO + K] = a.KNKODE[K] == 10 ? a.QKNALT[K] : a.PKNALT[K];
    for (int32_t K = feeds + offtakes + 1; K <= d.NKNOT; ++K) {
        const int32_t NEL = std::abs(d.KNELEM[K]);
        const bool pressure = NEL > 1000 || a.KNKODE[K] <= 10;
        s.X[s.NPRO + K] = pressure ? a.PKNALT[K] : a.QELALT[NEL];
    }
}

// A node whose row needs one element but has none, or meets several
// (an element star), has no equation that could be solved: refused.
bool Instab::NodesCanBeSolved()
{
    for (int32_t K = 1; K <= d.NKNOT; ++K) {
        const int32_t code = a.KNKODE[K], element = std::abs(d.KNELEM[K]);
        const bool needsElement = code != 1 && code != 10;
        if (needsElement && (element == 0 || element >= 1000 || element > d.NELEM)) {
            IFEHL = 3;
            for (int32_t unit : {d.KANLOG, d.KANBIL})
                MrxWrite(d, unit, kNoRowLine, K);
            return false;
        }
    }
    return true;
}
