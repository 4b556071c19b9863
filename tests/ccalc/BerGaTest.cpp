// The genetic-algorithm engine alone: its generator, the binary coding and
// the repair of codes without an option, the tournament, the odd
// population with two children per pair, creep mutation at the edges, the
// micro-GA overrides, the niching that no switch allows, and the restart
// file (written, read back, refused when damaged, and read by gfortran's
// list-directed READ).
#include "calc/CCALC/BerGa.h"
#include "calc/CCALC/F77Units.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"
#include "tests/ccalc/SolverFixture.h"
#include "tests/ccalc/GfortranOracle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A population of n individuals of p parameters over the given option
// count, with its arrays.
struct Population {
    Population(int32_t n, int32_t p, int32_t options)
    {
        s.npopsiz = n;
        s.ld = n;
        s.nparam = p;
        s.noptions = options;
        s.parmin = 1.0f;
        s.parmax = static_cast<float>(options);
        s.pardel = 1.0f;
        s.spread = s.parmax - s.parmin;
        s.nbits = 1;
        while ((1 << s.nbits) < options)
            ++s.nbits;
        s.nchrome = p * s.nbits;
        s.capacity = s.nchrome;
        s.nchild = 1;
        parent.assign(static_cast<size_t>(n * p), 0.0f);
        child = parent;
        iparent.assign(static_cast<size_t>(n * s.nchrome), 0);
        ichild = iparent;
        ibest.assign(static_cast<size_t>(s.nchrome), 0);
        fitness.assign(static_cast<size_t>(n), 0.0f);
        a.parent = parent.data();
        a.child = child.data();
        a.iparent = iparent.data();
        a.ichild = ichild.data();
        a.ibest = ibest.data();
        a.fitness = fitness.data();
    }

    float& Value(int32_t k, int32_t j) { return parent[static_cast<size_t>((k - 1) * s.ld + (j - 1))]; }
    uint8_t& Bit(int32_t i, int32_t j) { return iparent[static_cast<size_t>((i - 1) * s.ld + (j - 1))]; }
    std::string Bits(int32_t j)
    {
        std::string out;
        for (int32_t i = 1; i <= s.nchrome; ++i)
            out += static_cast<char>('0' + Bit(i, j));
        return out;
    }

    GaSettings s;
    GaArrays a;
    std::vector<float> parent, child, fitness;
    std::vector<uint8_t> iparent, ichild, ibest;
};

// A text for a free-form character constant, continued after every 40
// characters ("&" at the end of a line, "&" again at the start of the
// next), so that no line of the program passes its end however long the
// text is.
std::string ContinuedText(const std::string& text)
{
    std::string out;
    for (size_t at = 0; at < text.size(); at += 40)
        out += (at == 0 ? "" : "&\n  &") + text.substr(at, 40);
    return out;
}

class GaEngine : public zlxtest::LoggingSolverFixture {
protected:
    std::string Ga() const { return zlxtest::ScratchDir::read(File("ga.out")); }
};

TEST(GaGenerator, SameSeedSameSequenceWithinItsMaximum)
{
    GaSeed(1);
    std::vector<int32_t> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(GaRand());
    GaSeed(1);
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(GaRand(), first[static_cast<size_t>(i)]);
    // The classic generator with multiplier 1103515245: its first values
    // from seed 1 are machine-independent.
    EXPECT_EQ(first[0], 16838);
    EXPECT_EQ(first[1], 5758);
    int32_t lo = kGaRandMax, hi = 0;
    float r = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const int32_t v = GaRand();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        GaRandom(1, r);
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, kGaRandMax);
    // A seed other than 1 re-seeds first.
    float a = 0.0f, b = 0.0f;
    GaRandom(7, a);
    GaSeed(7);
    GaRandom(1, b);
    EXPECT_EQ(a, b);
}

TEST(GaCoding, BitsPerOptionCountAndMostSignificantFirst)
{
    struct Case {
        int32_t options, bits;
        float value;
        const char* code;
    };
    for (const Case& c : {Case{8, 3, 1.0f, "000"}, Case{8, 3, 8.0f, "111"}, Case{8, 3, 5.0f, "100"},
                          Case{9, 4, 9.0f, "1000"}, Case{9, 4, 2.0f, "0001"}, Case{1, 1, 1.0f, "0"},
                          Case{2, 1, 2.0f, "1"}}) {
        Population pop(1, 2, c.options);
        int32_t first = 0, possible = 0, coded = 0, status = -1;
        pop.s.capacity = 64;
        pop.s.nbits = 0;
        GaSeed(3);
        GaInitialPopulation(pop.s, first, possible, coded, pop.a, status);
        ASSERT_EQ(status, 0) << c.options;
        EXPECT_EQ(pop.s.nbits, c.bits) << c.options;
        EXPECT_EQ(pop.s.nchrome, 2 * c.bits);
        EXPECT_EQ(possible, 2 * c.options);
        EXPECT_EQ(coded, 2 * (1 << c.bits));
        pop.Value(2, 1) = c.value;
        GaEncode(pop.s, 1, 2, pop.a.parent, pop.a.iparent);
        EXPECT_EQ(pop.Bits(1).substr(static_cast<size_t>(c.bits)), c.code) << c.options << " " << c.value;
        pop.Value(2, 1) = 0.0f;
        GaDecode(pop.s, 1, pop.a.parent, pop.a.iparent);
        EXPECT_EQ(pop.Value(2, 1), c.value);
    }
}

TEST_F(GaEngine, RepairReplacesOnlyCodesBeyondTheLargestOption)
{
    gBerCom.iprint = 2;
    Population pop(40, 1, 9); // 4 bits, codes 9 .. 15 name no option
    for (int32_t j = 1; j <= 40; ++j) {
        pop.Value(1, j) = static_cast<float>(1 + (j - 1) % 16);
        pop.s.parmax = 16.0f; // encode beyond the options first
        GaEncode(pop.s, j, 1, pop.a.parent, pop.a.iparent);
    }
    pop.s.parmax = 9.0f;
    GaSeed(5);
    GaRepairImpossible(pop.s, pop.a.parent, pop.a.iparent);
    for (int32_t j = 1; j <= 40; ++j) {
        GaDecode(pop.s, j, pop.a.parent, pop.a.iparent);
        EXPECT_GE(pop.Value(1, j), 1.0f);
        EXPECT_LE(pop.Value(1, j), 9.0f) << j;
        if ((j - 1) % 16 < 9) {
            EXPECT_EQ(pop.Value(1, j), static_cast<float>(1 + (j - 1) % 16)) << j;
        }
    }
    // Option count 8 is a power of two: nothing to repair.
    Population full(2, 1, 8);
    full.Bit(1, 1) = full.Bit(2, 1) = full.Bit(3, 1) = 1;
    GaRepairImpossible(full.s, full.a.parent, full.a.iparent);
    EXPECT_EQ(full.Bits(1), "111");
    Log();
    EXPECT_NE(zlxtest::ScratchDir::read(File("BER.TXT")).find("Unmoegliche Option ersetzt"), std::string::npos);
}

TEST(GaTournament, ATieGoesToTheLaterIndividual)
{
    Population pop(2, 1, 2);
    pop.Bit(1, 1) = 0;
    pop.Bit(1, 2) = 1;
    pop.fitness = {5.0f, 5.0f};
    int32_t pick = 1, mate = 0;
    GaTournamentPick(pop.s, mate, pick, pop.a.iparent, pop.a.fitness);
    EXPECT_EQ(mate, 2);
    EXPECT_EQ(pick, 3);
    // The first wins only when the second is lower.
    pop.fitness = {5.0f, 4.0f};
    pick = 1;
    GaTournamentPick(pop.s, mate, pick, pop.a.iparent, pop.a.fitness);
    EXPECT_EQ(mate, 1);
    // A pick beyond the population shuffles it first: bits and fitness
    // move together.
    pop.fitness = {1.0f, 2.0f};
    GaSeed(11);
    GaTournamentPick(pop.s, mate, pick, pop.a.iparent, pop.a.fitness);
    EXPECT_EQ(pop.fitness[0] == 1.0f ? 0 : 1, pop.Bit(1, 1));
    EXPECT_EQ(pop.Bit(1, mate), 1); // fitness 2 belongs to the individual with bit 1
}

TEST(GaPairs, TwoChildrenPerPairInAnOddPopulationStayInside)
{
    // Five individuals, two children per pair: three pairs, the last second
    // child is dropped; a guard individual behind the arrays stays intact.
    Population pop(5, 2, 4);
    pop.s.nchild = 2;
    pop.s.pcross = 1.0f;
    pop.ichild.resize(pop.ichild.size() + 8, 7);
    pop.a.ichild = pop.ichild.data();
    for (int32_t j = 1; j <= 5; ++j)
        for (int32_t i = 1; i <= pop.s.nchrome; ++i)
            pop.Bit(i, j) = static_cast<uint8_t>((i + j) % 2);
    pop.fitness = {1, 2, 3, 4, 5};
    GaSeed(2);
    int32_t pick = pop.s.npopsiz, ncross = 0;
    for (int32_t j = 1; j <= 5; j += 2) {
        int32_t m1 = 0, m2 = 0;
        GaSelectParents(pop.s, pick, j, m1, m2, pop.a);
        GaCrossover(pop.s, ncross, j, m1, m2, pop.a);
    }
    EXPECT_EQ(ncross, 3);
    for (size_t g = pop.ichild.size() - 8; g < pop.ichild.size(); ++g)
        EXPECT_EQ(pop.ichild[g], 7);
    for (size_t g = 0; g + 8 < pop.ichild.size(); ++g)
        EXPECT_LE(pop.ichild[g], 1);
}

TEST_F(GaEngine, CreepAtTheEdgesStepsBackInside)
{
    Population pop(200, 1, 8);
    pop.s.icreep = 1;
    pop.s.pcreep = 1.0f;
    pop.s.pmutate = -1.0f; // no jump mutation
    for (int32_t j = 1; j <= 200; ++j) {
        pop.child[static_cast<size_t>(j - 1)] = j % 2 ? 8.0f : 1.0f;
        GaEncode(pop.s, j, 1, pop.a.child, pop.a.ichild);
    }
    GaSeed(9);
    GaMutate(pop.s, pop.a);
    int moved[2][9] = {};
    for (int32_t j = 1; j <= 200; ++j) {
        GaDecode(pop.s, j, pop.a.child, pop.a.ichild);
        const int v = static_cast<int>(pop.child[static_cast<size_t>(j - 1)]);
        ++moved[j % 2][v];
    }
    // From 8: down to 7 or, creeping up, back to largest - 1 = 7.
    EXPECT_EQ(moved[1][7], 100);
    // From 1: up to 2 or, creeping down, smallest + 1 = 2.
    EXPECT_EQ(moved[0][2], 100);
}

TEST_F(GaEngine, MicroGaOverridesAndNichingWithoutSwitch)
{
    for (const auto& [uniform, cross] : {std::pair{0, 1.0f}, std::pair{1, 0.5f}}) {
        GaSettings s;
        s.microga = 1;
        s.iuniform = uniform;
        s.npopsiz = 5;
        s.pmutate = 0.3f;
        s.pcreep = 0.2f;
        s.nchild = 2;
        s.iniche = 1;
        int32_t status = -1;
        GaOpenLog(s, File("ga.out"), status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(s.pcross, cross);
        EXPECT_EQ(s.pmutate, 0.0f);
        EXPECT_EQ(s.pcreep, 0.0f);
        EXPECT_EQ(s.ielite, 1);
        EXPECT_EQ(s.iniche, 0);
        EXPECT_EQ(s.nchild, 1);
        EXPECT_EQ(s.ld, 5);
        f_close(kGaUnit, "KEEP");
    }
    const std::string head = Ga();
    EXPECT_EQ(head.rfind("\n ZOLVEX Netz-Optimierung\n Datum/Zeit: ", 0), 0u) << head;
    EXPECT_EQ(head.size(), std::string("\n ZOLVEX Netz-Optimierung\n Datum/Zeit: ").size() + 24 + 3);
    EXPECT_EQ(head.substr(head.size() - 3), " \n\n");

    // INICHE on: the niche switch is never set, so the run ends.
    Population pop(3, 1, 4);
    int32_t status = 0;
    GaOpenLog(pop.s, File("ga.out"), status);
    pop.s.ld = 3;
    GaNiche(pop.s, pop.a, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(gBerCom.dataFileErrorFlag, 1);
    EXPECT_EQ(f_isopen(kGaUnit), 0);
    EXPECT_NE(Ga().find("Nischenschalter"), std::string::npos);
    EXPECT_NE(Log().find("Nischenschalter"), std::string::npos);
}

class GaRestart : public GaEngine {
protected:
    // A population of 4 with 2 parameters of 8 options, its bits drawn.
    Population Fresh()
    {
        Population pop(4, 2, 8);
        pop.s.restartPath = File("NETZ.RST");
        for (int32_t j = 1; j <= 4; ++j)
            for (int32_t i = 1; i <= pop.s.nchrome; ++i)
                pop.Bit(i, j) = static_cast<uint8_t>((i * j + j) % 3 == 0);
        return pop;
    }

    void Write(const std::string& text) { std::ofstream(File("NETZ.RST"), std::ios::binary) << text; }
};

TEST_F(GaRestart, WrittenFileContinuesTheSameGeneration)
{
    Population pop = Fresh();
    pop.s.bestFitness = -1234.75f;
    int32_t counter = 7, status = -1;
    GaWriteRestart(pop.s, 12, counter, pop.a, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(counter, 0);
    const std::string text = zlxtest::ScratchDir::read(File("NETZ.RST"));
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "13 4 -1234 \n");

    Population back(4, 2, 8);
    back.s.restartPath = File("NETZ.RST");
    back.s.irestart = 1;
    int32_t first = 0, possible = 0, coded = 0;
    GaInitialPopulation(back.s, first, possible, coded, back.a, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(first, 13);
    EXPECT_EQ(back.s.bestFitness, -1234.0f);
    for (int32_t j = 1; j <= 4; ++j)
        EXPECT_EQ(back.Bits(j), pop.Bits(j)) << j;
    EXPECT_EQ(Log().find("Restartdatei"), std::string::npos);
}

TEST_F(GaRestart, GfortranReadsTheFileListDirected)
{
    ZLX_REQUIRE_ORACLE("gfortran");
    Population pop = Fresh();
    pop.s.bestFitness = -20000.0f;
    int32_t counter = 0, status = -1;
    GaWriteRestart(pop.s, 4, counter, pop.a, status);
    ASSERT_EQ(status, 0);
    // Free form, the file's path continued over as many lines as it needs,
    // so that a long temporary directory does not pass a line's end.
    const std::string program = "PROGRAM RST\n"
                                "  INTEGER IG, NP, IB, I, J, N, K(6)\n"
                                "  OPEN(25, FILE='" + ContinuedText(File("NETZ.RST")) + "', STATUS='OLD')\n"
                                "  READ(25,*) IG, NP, IB\n"
                                "  WRITE(*,'(3I6)') IG, NP, IB\n"
                                "  DO J = 1, NP\n"
                                "    READ(25,*) N, (K(I), I = 1, 6)\n"
                                "    WRITE(*,'(I3,1X,6I1)') N, (K(I), I = 1, 6)\n"
                                "  END DO\n"
                                "END\n";
    const auto lines = zlxtest::RunGfortranProgram(mScratch, "rst.f90", program, File("rst"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "     5     4-20000");
    for (int32_t j = 1; j <= 4; ++j)
        EXPECT_EQ(lines[static_cast<size_t>(j)], "  " + std::to_string(j) + " " + pop.Bits(j));
}

TEST_F(GaRestart, DamagedOrForeignFilesGiveANewPopulation)
{
    const std::string good = "9 4 -5 \n1 0 1 1 0 0 1 \n2 1 1 1 1 1 1 \n3 0 0 0 0 0 0 \n4 1 0 1 0 1 0 \n";
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"missing", ""},
        {"other population", "9 5 -5 \n"},
        {"empty", " "},
        {"truncated", good.substr(0, good.size() - 6)},
        {"bit 2", "9 4 -5 \n1 0 1 1 0 0 2 \n2 1 1 1 1 1 1 \n3 0 0 0 0 0 0 \n4 1 0 1 0 1 0 \n"},
        {"letter", "9 4 -5 \n1 0 1 1 0 0 x \n2 1 1 1 1 1 1 \n3 0 0 0 0 0 0 \n4 1 0 1 0 1 0 \n"},
        {"order", "9 4 -5 \n2 0 1 1 0 0 1 \n1 1 1 1 1 1 1 \n3 0 0 0 0 0 0 \n4 1 0 1 0 1 0 \n"},
        {"trailing", good + "5 1 1 1 1 1 1 \n"},
        {"huge population", "9 2000000000 -5 \n1 0 \n"},
        {"generation 0", "0 4 -5 \n1 0 1 1 0 0 1 \n2 1 1 1 1 1 1 \n3 0 0 0 0 0 0 \n4 1 0 1 0 1 0 \n"},
    };
    for (const Case& c : cases) {
        if (std::string(c.name) != "missing")
            Write(c.text);
        else
            std::filesystem::remove(File("NETZ.RST"));
        Population pop(4, 2, 8);
        pop.s.restartPath = File("NETZ.RST");
        pop.s.irestart = 1;
        pop.s.bestFitness = 3.0f;
        int32_t first = 0, possible = 0, coded = 0, status = -1;
        GaInitialPopulation(pop.s, first, possible, coded, pop.a, status);
        EXPECT_EQ(status, 0) << c.name;
        EXPECT_EQ(first, 1) << c.name;
        EXPECT_EQ(pop.s.bestFitness, -1e20f) << c.name;
        // A new population starts every pipe at the last option.
        for (int32_t j = 1; j <= 4; ++j)
            EXPECT_EQ(pop.Bits(j), "111111") << c.name;
    }
    // The good file is taken as it is.
    Write(good);
    Population pop(4, 2, 8);
    pop.s.restartPath = File("NETZ.RST");
    pop.s.irestart = 1;
    int32_t first = 0, possible = 0, coded = 0, status = -1;
    GaInitialPopulation(pop.s, first, possible, coded, pop.a, status);
    EXPECT_EQ(first, 9);
    EXPECT_EQ(pop.Bits(1), "011001");
    const std::string log = Log();
    size_t n = 0;
    for (size_t at = log.find("Restartdatei"); at != std::string::npos; at = log.find("Restartdatei", at + 1))
        ++n;
    EXPECT_EQ(n, cases.size());
}

TEST_F(GaRestart, AWriteThatFailsLeavesTheOldFile)
{
    Write("old");
    Population pop = Fresh();
    std::filesystem::create_directory(File("NETZ.RST.tmp"));
    int32_t counter = 3, status = 0;
    GaWriteRestart(pop.s, 1, counter, pop.a, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(zlxtest::ScratchDir::read(File("NETZ.RST")), "old");
    pop.s.restartPath.clear();
    GaWriteRestart(pop.s, 1, counter, pop.a, status);
    EXPECT_EQ(status, 1);
}

} // namespace
