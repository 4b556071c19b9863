// The genetic-algorithm engine of the network optimisation: the binary
// coding of the decision variables, tournament selection, single-point and
// uniform crossover, jump and creep mutation, elitism, fitness sharing, the
// micro-GA restart, the restart file and the log ga.out (unit 24).
//
// The engine works on the settings block and on flat arrays that the
// optimisation driver allocates: parameter k of individual j is value
// [(k - 1) D + (j - 1)], bit i of individual j is chromosome byte
// [(i - 1) D + (j - 1)] (0 or 1), D the leading dimension. Parameter k
// occupies bits (k - 1) b + 1 .. k b, most significant first. Individuals,
// parameters and bits are counted from 1. Fitness is maximised.
#pragma once

#include <cstdint>
#include <string>

// The engine's own pseudo-random generator: the same sequence for the same
// seed on every machine (a 32-bit linear congruential generator whose
// values are bits 16 .. 30 of its state), values 0 .. kGaRandMax.
inline constexpr int32_t kGaRandMax = 32767;
void GaSeed(uint32_t seed);
int32_t GaRand();

// The unit of ga.out.
inline constexpr int kGaUnit = 24;
// The restart interval: generations between two restart writes.
inline constexpr int32_t kGaRestartInterval = 10;

struct GaSettings {
    // From the calculation parameters.
    int32_t maxgen = 0;
    int32_t microga = 0;
    int32_t iuniform = 0;
    int32_t iniche = 0;
    int32_t ielite = 0;
    int32_t icreep = 0;
    int32_t irestart = 0;
    int32_t nchild = 0;
    int32_t iskip = 0;
    int32_t iend = 0;
    float pmutate = 0.0f;
    float pcross = 0.0f;
    float pcreep = 0.0f;
    // Set by the driver and the engine.
    int32_t npopsiz = 0;   // population size
    int32_t nparam = 0;    // parameters
    int32_t noptions = 0;  // option count (the largest option as an integer)
    int32_t ld = 0;        // leading dimension (= population size)
    int32_t nbits = 0;     // bits per parameter b
    int32_t nchrome = 0;   // chromosome length
    int32_t capacity = 0;  // chromosome capacity allocated by the driver
    int32_t itourny = 1;   // tournament switch
    int32_t seed = 0;      // seed cell of a new population
    int32_t nichflg = 0;   // niche switch, counts for every parameter
    int32_t diarouting = 0; // the largest option is the no-pipe option
    float parmin = 1.0f;   // smallest option
    float parmax = 1.0f;   // largest option
    float pardel = 1.0f;   // step
    float spread = 0.0f;   // largest - smallest
    float bestFitness = -1e20f; // the overall best fitness
    // The restart file (empty: none can be named).
    std::string restartPath;
};

// The arrays of one run (owned by the driver).
struct GaArrays {
    float* parent = nullptr;    // parameter values of the population
    float* child = nullptr;     // parameter values of the children
    uint8_t* iparent = nullptr; // chromosomes of the population
    uint8_t* ichild = nullptr;  // chromosomes of the children
    uint8_t* ibest = nullptr;   // the best chromosome, bits 1 .. length at [0 .. length-1]
    float* fitness = nullptr;   // per individual, [0 .. N-1]
};

// Uniform value in [0, 1]: the generator's next value / 32767 as a float;
// a seed other than 1 re-seeds the generator first.
void GaRandom(int32_t seed, float& value);
void GaEncode(const GaSettings& s, int32_t j, int32_t k, const float* values, uint8_t* chrom);
void GaDecode(const GaSettings& s, int32_t j, float* values, const uint8_t* chrom);
void GaShuffle(const GaSettings& s, int32_t& pick, uint8_t* chrom, float* fitness);
void GaTournamentPick(const GaSettings& s, int32_t& mate, int32_t& pick, uint8_t* chrom, float* fitness);
void GaSelectParents(const GaSettings& s, int32_t& pick, int32_t j, int32_t& mate1, int32_t& mate2,
                     GaArrays& a);
void GaCrossover(const GaSettings& s, int32_t& ncross, int32_t j, int32_t mate1, int32_t mate2, GaArrays& a);
void GaMutate(const GaSettings& s, GaArrays& a);
void GaRepairImpossible(const GaSettings& s, float* values, uint8_t* chrom);
void GaNewGeneration(const GaSettings& s, int32_t possible, int32_t coded, GaArrays& a);
void GaMicroRestart(const GaSettings& s, int32_t generation, int32_t possible, int32_t coded, GaArrays& a);
void GaNiche(const GaSettings& s, GaArrays& a, int32_t& status);
// Writes the restart file; status 0, or 1 when it could not be written
// (the old file is left as it was).
void GaWriteRestart(const GaSettings& s, int32_t generation, int32_t& counter, const GaArrays& a,
                    int32_t& status);
void GaInitialPopulation(GaSettings& s, int32_t& firstGen, int32_t& possible, int32_t& coded, GaArrays& a,
                         int32_t& status);
// The local date and time in the 24-character asctime form.
std::string GaAscTime();
// Opens ga.out at `path` afresh and writes its header.
void GaOpenLog(GaSettings& s, const std::string& path, int32_t& status);

// The restart file as read: the generation to start with, the population
// size and the best fitness of the first record, then the bits of every
// individual. False with `why` when the file is not what the writer
// writes (missing numbers, a number out of range, a bit other than 0 or
// 1, an individual number out of order, data beyond the last individual).
struct GaRestartData {
    int32_t firstGen = 0;
    int32_t popSize = 0;
    int32_t bestFitness = 0;
    std::string bits; // individual-major: bit i of individual j at [(j-1) L + (i-1)], '\0' or '\1'
};
bool GaParseRestart(const std::string& text, int32_t chromeLength, GaRestartData& out, std::string& why);
