// The genetic-algorithm operators: coding, selection, crossover, mutation,
// elitism, niching and the micro-GA restart.
#include "calc/CCALC/BerGa.h"

#include "calc/CCALC/BerGaLog.h"
#include "calc/CCALC/F77Intrinsics.h"
#include "calc/CCALC/SolverCommon.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t gGaState = 1;

size_t At(const GaSettings& s, int32_t row, int32_t j)
{
    return static_cast<size_t>(row - 1) * static_cast<size_t>(s.ld) + static_cast<size_t>(j - 1);
}

float Draw()
{
    float r = 0.0f;
    GaRandom(1, r);
    return r;
}

void CopyIndividual(const GaSettings& s, const uint8_t* from, int32_t jf, uint8_t* to, int32_t jt)
{
    for (int32_t i = 1; i <= s.nchrome; ++i)
        to[At(s, i, jt)] = from[At(s, i, jf)];
}

} // namespace

void GaSeed(uint32_t seed)
{
    gGaState = seed;
}

int32_t GaRand()
{
    gGaState = gGaState * 1103515245u + 12345u;
    return static_cast<int32_t>((gGaState >> 16) & 0x7fffu);
}

void GaRandom(int32_t seed, float& value)
{
    if (seed != 1)
        GaSeed(static_cast<uint32_t>(seed));
    value = static_cast<float>(GaRand() / static_cast<double>(kGaRandMax));
}

void GaEncode(const GaSettings& s, int32_t j, int32_t k, const float* values, uint8_t* chrom)
{
    if (s.pardel == 0.0f)
        return;
    int32_t code = static_cast<int16_t>(f_nint((values[At(s, k, j)] - s.parmin) / s.pardel));
    for (int32_t p = s.nbits - 1; p >= 0; --p) {
        const int32_t weight = 1 << p;
        const int32_t bit = (k - 1) * s.nbits + (s.nbits - p);
        chrom[At(s, bit, j)] = weight <= code ? 1 : 0;
        if (weight <= code)
            code -= weight;
    }
}

void GaDecode(const GaSettings& s, int32_t j, float* values, const uint8_t* chrom)
{
    for (int32_t k = 1; k <= s.nparam; ++k) {
        int32_t code = 0;
        for (int32_t pos = 1; pos <= s.nbits; ++pos)
            code += chrom[At(s, (k - 1) * s.nbits + pos, j)] << (s.nbits - pos);
        values[At(s, k, j)] = s.parmin + static_cast<float>(code) * s.pardel;
    }
}

void GaShuffle(const GaSettings& s, int32_t& pick, uint8_t* chrom, float* fitness)
{
    const int32_t n = s.npopsiz;
    for (int32_t j = 1; j <= n - 1; ++j) {
        const int32_t other = std::min(n, j + static_cast<int32_t>((n - j) * Draw()));
        for (int32_t i = 1; i <= s.nchrome; ++i)
            std::swap(chrom[At(s, i, j)], chrom[At(s, i, other)]);
        std::swap(fitness[j - 1], fitness[other - 1]);
    }
    pick = 1;
}

void GaTournamentPick(const GaSettings& s, int32_t& mate, int32_t& pick, uint8_t* chrom, float* fitness)
{
    if (pick + 1 > s.npopsiz)
        GaShuffle(s, pick, chrom, fitness);
    if (pick + 1 > s.npopsiz) {
        // A population of one has no rival: the only individual is the mate.
        mate = pick;
    } else {
        mate = fitness[pick] < fitness[pick - 1] ? pick : pick + 1;
    }
    pick += 2;
}

void GaSelectParents(const GaSettings& s, int32_t& pick, int32_t j, int32_t& mate1, int32_t& mate2,
                     GaArrays& a)
{
    GaTournamentPick(s, mate1, pick, a.iparent, a.fitness);
    GaTournamentPick(s, mate2, pick, a.iparent, a.fitness);
    CopyIndividual(s, a.iparent, mate1, a.ichild, j);
    // The second child of the last pair of an odd population has no slot:
    // it is dropped.
    if (s.nchild == 2 && j + 1 <= s.npopsiz)
        CopyIndividual(s, a.iparent, mate2, a.ichild, j + 1);
}

void GaCrossover(const GaSettings& s, int32_t& ncross, int32_t j, int32_t mate1, int32_t mate2, GaArrays& a)
{
    const bool second = s.nchild == 2 && j + 1 <= s.npopsiz;
    if (s.iuniform) {
        for (int32_t i = 1; i <= s.nchrome; ++i) {
            if (Draw() > s.pcross)
                continue;
            ++ncross;
            a.ichild[At(s, i, j)] = a.iparent[At(s, i, mate2)];
            if (second)
                a.ichild[At(s, i, j + 1)] = a.iparent[At(s, i, mate1)];
        }
        return;
    }
    if (Draw() > s.pcross)
        return;
    ++ncross;
    const int32_t cut = 2 + static_cast<int32_t>((s.nchrome - 1) * Draw());
    for (int32_t i = cut; i <= s.nchrome; ++i) {
        a.ichild[At(s, i, j)] = a.iparent[At(s, i, mate2)];
        if (second)
            a.ichild[At(s, i, j + 1)] = a.iparent[At(s, i, mate1)];
    }
}

void GaMutate(const GaSettings& s, GaArrays& a)
{
    const SolverCommon& c = gBerCom;
    int32_t jumps = 0;
    int32_t creeps = 0;
    for (int32_t j = 1; j <= s.npopsiz; ++j) {
        for (int32_t i = 1; i <= s.nchrome; ++i) {
            if (Draw() > s.pmutate)
                continue;
            uint8_t& bit = a.ichild[At(s, i, j)];
            bit = bit == 0 ? 1 : 0;
            ++jumps;
            if (c.iprint > 1)
                GaLogTxtGa(15099, "%ld %ld \n", j, i);
        }
    }
    if (s.icreep) {
        for (int32_t j = 1; j <= s.npopsiz; ++j) {
            for (int32_t k = 1; k <= s.nparam; ++k) {
                if (Draw() > s.pcreep)
                    continue;
                GaDecode(s, j, a.child, a.ichild);
                float& v = a.child[At(s, k, j)];
                v += Draw() < 0.5f ? -s.pardel : s.pardel;
                if (v > s.parmax)
                    v = s.parmax - s.pardel;
                if (v < s.parmin)
                    v = s.parmin + s.pardel;
                GaEncode(s, j, k, a.child, a.ichild);
                ++creeps;
                if (c.iprint > 1)
                    GaLogTxtGa(15100, "%ld %ld \n", j, k);
            }
        }
    }
    if (c.iprint >= 2) {
        GaLogTxt(15101, "%hd %hd \n", static_cast<int16_t>(jumps), static_cast<int16_t>(creeps));
        GaLogGa(15101, "%ld %ld \n", jumps, creeps);
    }
}

void GaRepairImpossible(const GaSettings& s, float* values, uint8_t* chrom)
{
    if (int64_t{1} << s.nbits == s.noptions)
        return;
    for (int32_t j = 1; j <= s.npopsiz; ++j) {
        GaDecode(s, j, values, chrom);
        for (int32_t k = 1; k <= s.nparam; ++k) {
            float& v = values[At(s, k, j)];
            if (v <= s.parmax)
                continue;
            v = std::min(s.parmax, s.parmin + static_cast<float>(static_cast<int32_t>(s.noptions * Draw())) * s.pardel);
            GaEncode(s, j, k, values, chrom);
            if (gBerCom.iprint > 1)
                GaLogTxtGa(15104, "%ld %ld \n", j, k);
        }
    }
}

void GaNewGeneration(const GaSettings& s, int32_t possible, int32_t coded, GaArrays& a)
{
    if (possible < coded)
        GaRepairImpossible(s, a.child, a.ichild);
    bool bestKept = false;
    for (int32_t j = 1; j <= s.npopsiz; ++j) {
        bool same = true;
        for (int32_t i = 1; i <= s.nchrome; ++i) {
            a.iparent[At(s, i, j)] = a.ichild[At(s, i, j)];
            same = same && a.iparent[At(s, i, j)] == a.ibest[i - 1];
        }
        for (int32_t k = 1; k <= s.nparam; ++k)
            a.parent[At(s, k, j)] = a.child[At(s, k, j)];
        bestKept = bestKept || same;
    }
    if (!s.ielite || bestKept)
        return;
    const int32_t j = std::min(s.npopsiz, 1 + static_cast<int32_t>(s.npopsiz * Draw()));
    for (int32_t i = 1; i <= s.nchrome; ++i)
        a.iparent[At(s, i, j)] = a.ibest[i - 1];
    GaLogGa(15102, "%ld \n", j);
}

void GaMicroRestart(const GaSettings& s, int32_t generation, int32_t possible, int32_t coded, GaArrays& a)
{
    if (s.npopsiz < 2 || s.nchrome < 1)
        return;
    int64_t differ = 0;
    for (int32_t j = 1; j <= s.npopsiz; ++j)
        for (int32_t i = 1; i <= s.nchrome; ++i)
            differ += a.iparent[At(s, i, j)] != a.ibest[i - 1] ? 1 : 0;
    const double share = static_cast<double>(differ) / (static_cast<double>(s.npopsiz - 1) * s.nchrome);
    if (share >= 0.05)
        return;
    for (int32_t i = 1; i <= s.nchrome; ++i)
        a.iparent[At(s, i, 1)] = a.ibest[i - 1];
    for (int32_t j = 2; j <= s.npopsiz; ++j)
        for (int32_t i = 1; i <= s.nchrome; ++i)
            a.iparent[At(s, i, j)] = Draw() < 0.5f ? 0 : 1;
    if (possible < coded)
        GaRepairImpossible(s, a.parent, a.iparent);
    GaLogTxtGa(15103, "%ld \n", generation);
}

void GaNiche(const GaSettings& s, GaArrays& a, int32_t& status)
{
    status = 0;
    const int32_t n = s.nichflg * s.nparam;
    if (n == 0) {
        GaLogAll(15097, "\n");
        GaCloseLog();
        gBerCom.dataFileErrorFlag = 1;
        status = 1;
        return;
    }
    for (int32_t j = 1; j <= s.npopsiz; ++j) {
        double share = 0.0;
        for (int32_t k = 1; k <= s.npopsiz; ++k) {
            double d2 = 0.0;
            for (int32_t p = 1; p <= s.nparam && s.spread != 0.0f; ++p) {
                const double d = (a.parent[At(s, p, k)] - a.parent[At(s, p, j)]) / s.spread;
                d2 += d * d;
            }
            share += 1.0 - std::sqrt(d2) / n;
        }
        // Every term may be negative for individuals far apart: a share
        // sum that is not positive leaves the fitness as it is.
        if (share > 0.0)
            a.fitness[j - 1] = static_cast<float>(a.fitness[j - 1] / share);
    }
}
