// Transient gas simulation: pipe cards /ROR. A card names the two end nodes
// of a pipe with its diameter, length and roughness; the pipe is stored
// with its area and its friction factor, and end nodes not held yet become
// ordinary nodes.
#include "zlxmrx/MrxBlocks.h"

#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxNodes.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr const char* kValueFields = "(10X,G5.0,G10.0,G5.2)";
constexpr const char* kEchoLine = "(1X,A4,1X,A4,3(1X,E12.5))";
constexpr const char* kUndefinedLine =
    "(/,1X,4A4,4X,'ROHR',2X,A4,1X,A4,2X,'UNDEFINIERT ODER SCHLEIFE, *. NICHT BERUECKSICHTIGT',"
    "12X,2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kParallelLine =
    "(/,1X,4A4,4X,'ROHR ',A4,1X,A4,2X,'UND ROHR ',A4,1X,A4,', *. PARALLEL-ROHRE',27X,2A4,2X,A4,"
    "4X,2A4,2X,I4)";
constexpr const char* kImplausibleLine =
    "(/,1X,4A4,4X,'ROHRDATEN.',1X,A4,1X,A4,F5.0,F10.0,F5.2,' *. AUSSERHALB PLAUSIBLER GRENZEN',"
    "7X,2A4,2X,A4,4X,2A4,2X,I4)";

constexpr float MIN_DIAMETER = 10.0f;      // mm
constexpr float MIN_ROUGHNESS = 1.0e-10f;  // mm
constexpr float MM_TO_M = 0.001f;
constexpr float AREA_FACTOR = 7.85398e-7f; // pi/4 for a diameter in mm, area in m2
constexpr float ROUGH_RATIO = 3.715f;
constexpr float ROUGH_FACTOR = 0.8686f;

// Writes a message line of this block with its marker and tail to the log.
template <class... Values>
void LogLine(MrxData& d, const MrxMarks& m, const char* format, const Values&... values)
{
    MrxWrite(d, d.KANLOG, format, m.m1, m.m2, m.m3, m.m4, values..., m.betr1, m.betr2,
             A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
}

// The first stored pipe between the two nodes, in either direction, or 0.
int32_t FindParallel(const MrxData& d, const Word& a, const Word& b)
{
    for (int32_t j = 1; j <= d.NROHR; ++j) {
        if ((d.RKNA[j] == a && d.RKNE[j] == b) || (d.RKNA[j] == b && d.RKNE[j] == a))
            return j;
    }
    return 0;
}

bool Plausible(float diameter, float length, float roughness)
{
    return diameter > 10.0f && diameter < 3000.0f && length > 1.0f && length < 1.0e6f &&
           roughness >= 0.0f && roughness <= 100.0f;
}

// The value when it is finite, else the largest finite value of its sign;
// `finite` turns false in that case.
float Finite(float value, bool& finite)
{
    if (std::isfinite(value))
        return value;
    finite = false;
    const float largest = std::numeric_limits<float>::max();
    return std::signbit(value) ? -largest : largest;
}

void EnterEndNodes(MrxData& d, const Word& first, const Word& second)
{
    for (const Word& name : {first, second}) {
        if (FindNode(d, name) == 0)
            EnterNode(d, name, 2, d.PMINDF, d.PMAXDF);
    }
}

} // namespace

bool StorePipeData(MrxData& d, int32_t pipe, float diameter, float length, float roughness)
{
    const float dia = std::max(diameter, MIN_DIAMETER);
    const float rough = std::max(roughness, MIN_ROUGHNESS);
    const float x = ROUGH_FACTOR * std::log(ROUGH_RATIO * dia / rough);
    bool finite = true;
    float* record = &d.ROHDAT[5 * (pipe - 1)];
    record[1] = Finite(dia * MM_TO_M, finite);
    record[2] = Finite(length, finite);
    record[3] = Finite(rough * MM_TO_M, finite);
    record[4] = Finite(dia * dia * AREA_FACTOR, finite);
    record[5] = Finite(1.0f / (x * x), finite);
    return finite;
}

void PipeCard(MrxData& d, const Word& first, const Word& second, float diameter, float length,
              float roughness)
{
    if (first == d.BLANK || second == d.BLANK || first == second) {
        LogLine(d, WarningMarks(d), kUndefinedLine, A4(first), A4(second));
        return;
    }
    if (const int32_t j = FindParallel(d, first, second))
        LogLine(d, WarningMarks(d), kParallelLine, A4(first), A4(second), A4(d.RKNA[j]),
                A4(d.RKNE[j]));
    const int32_t before = d.NROHR;
    ++d.NROHR;
    GRENZE(d, d.NROHR, LIM_NRMAX1);
    if (d.NROHR == before)
        return;   // the table is full: the stored pipes stay as they are
    d.RKNA[d.NROHR] = first;
    d.RKNE[d.NROHR] = second;
    const bool finite = StorePipeData(d, d.NROHR, diameter, length, roughness);
    if (!Plausible(diameter, length, roughness) || !finite) {
        LogLine(d, ErrorMarks(d), kImplausibleLine, A4(first), A4(second), diameter, length,
                roughness);
        ++d.NFEHL;
    }
    EnterEndNodes(d, first, second);
}

bool PipeCards(MrxData& d, MrxCardFile& cards)
{
    d.IBA = 0;
    d.KBLOCK = KEY_ROR;
    std::string card;
    for (;;) {
        if (!ReadBlockCard(d, cards, card))
            return false;
        const Word first = CardWord(card, 0);
        const Word second = CardWord(card, 5);
        if (const int32_t key = CardKey(d, first)) {
            d.IBA = key;
            ++d.NFEHL;
            return true;
        }
        if (first == d.BLANK && second == d.BLANK)
            return true;
        float diameter = 0, length = 0, roughness = 0;
        if (const int status = MrxReadFields(card, kValueFields, "%f %f %f", &diameter, &length,
                                             &roughness)) {
            CardFieldError(d, status);
            return false;
        }
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kEchoLine, A4(first), A4(second), diameter, length, roughness);
        PipeCard(d, first, second, diameter, length, roughness);
    }
}
