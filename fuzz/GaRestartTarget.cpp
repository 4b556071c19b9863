// Fuzz target: the restart file of the network optimisation's genetic
// search, parsed alone for several chromosome lengths and read as the
// first generation of a population of four individuals of two 3-bit
// parameters. A damaged file must give a new population (every bit 0 or
// 1, the first generation 1); a read past its data, a bit other than 0 or
// 1 or an internal error is a finding.
#include "fuzz/FuzzHarness.h"

#include "calc/CCALC/BerGa.h"
#include "calc/CCALC/F77Units.h"
#include "calc/CCALC/SolverCommon.h"

#include <string>
#include <vector>

namespace {

void Parse(const std::string& text)
{
    for (int32_t length : {0, 1, 6, 40}) {
        GaRestartData data;
        std::string why;
        if (!GaParseRestart(text, length, data, why))
            continue;
        if (data.popSize < 1 || data.firstGen < 1)
            zlxfuzz::Finding("a restart file with a count below 1 was taken");
        if (data.bits.size() != 0 && data.bits.size() != static_cast<size_t>(data.popSize) * length)
            zlxfuzz::Finding("the bits taken do not fill the population");
        for (char b : data.bits)
            if (b != 0 && b != 1)
                zlxfuzz::Finding("a bit other than 0 or 1 was taken");
    }
}

void ReadAsPopulation(const std::string& path)
{
    const std::string log = (zlxfuzz::Scratch() / "BER.LOG").string();
    const std::string txt = (zlxfuzz::Scratch() / "BER.TXT").string();
    f_open(10, log.c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0);
    f_open(9, txt.c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0);
    GaSettings s;
    s.npopsiz = s.ld = 4;
    s.nparam = 2;
    s.noptions = 8;
    s.parmin = 1.0f;
    s.parmax = 8.0f;
    s.capacity = 6;
    s.irestart = 1;
    s.restartPath = path;
    std::vector<float> values(8, 0.0f);
    std::vector<uint8_t> bits(24, 9);
    GaArrays a;
    a.parent = values.data();
    a.iparent = bits.data();
    int32_t first = 0, possible = 0, coded = 0, status = 0;
    GaInitialPopulation(s, first, possible, coded, a, status);
    if (status != 0 || first < 1)
        zlxfuzz::Finding("the first generation was not set up");
    for (uint8_t b : bits)
        if (b > 1)
            zlxfuzz::Finding("a bit of the population is neither 0 nor 1");
    f_close(9, "DELETE");
    f_close(10, "DELETE");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view bytes = zlxfuzz::Bytes(Data, Size);
    const std::string path = (zlxfuzz::Scratch() / "NETZ.RST").string();
    zlxfuzz::WriteFile(path, bytes);
    Parse(std::string(bytes));
    ReadAsPopulation(path);
    zlxfuzz::TrimTrace();
    return 0;
}
