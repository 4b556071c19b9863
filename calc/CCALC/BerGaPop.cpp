// The population of the genetic search: ga.out and its header, the first
// generation (new or from the restart file) and the restart file itself.
//
// The restart file holds "generation population best" on its first line
// and then one line per individual: its number and its bits as
// whitespace-separated 0 and 1, so that a list-directed READ takes it. It
// is outside input when read: every number is checked, and a file that is
// missing, cut short or not of this form gives a new population.
#include "calc/CCALC/BerGa.h"

#include "calc/CCALC/BerGaLog.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/Trace.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

size_t At(const GaSettings& s, int32_t row, int32_t j)
{
    return static_cast<size_t>(row - 1) * static_cast<size_t>(s.ld) + static_cast<size_t>(j - 1);
}

// Whitespace-separated tokens as 64-bit integers.
class Tokens {
public:
    explicit Tokens(const std::string& text) : mText(text) {}

    // False at the end of the text; `ok` false when the token is not an
    // integer.
    bool Next(int64_t& value, bool& ok)
    {
        while (mPos < mText.size() && std::isspace(static_cast<unsigned char>(mText[mPos])))
            ++mPos;
        if (mPos >= mText.size())
            return false;
        size_t end = mPos;
        while (end < mText.size() && !std::isspace(static_cast<unsigned char>(mText[end])))
            ++end;
        const char* first = mText.data() + mPos;
        const char* last = mText.data() + end;
        if (first != last && *first == '+')
            ++first;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        ok = ec == std::errc() && ptr == last;
        mPos = end;
        return true;
    }

private:
    const std::string& mText;
    size_t mPos = 0;
};

bool ReadWhole(const std::string& path, std::string& text, std::string& why)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        why = "not readable";
        return false;
    }
    // The largest population the counters allow, each bit two characters.
    if (size > (uintmax_t{1} << 31)) {
        why = "too large";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "not readable";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) {
        why = "read error";
        return false;
    }
    return true;
}

// The first generation from a restart file that fits this population:
// true with the parents' bits filled in and the overall best taken.
bool ReadRestart(GaSettings& s, int32_t& firstGen, GaArrays& a)
{
    std::string text;
    std::string why;
    GaRestartData data;
    if (s.restartPath.empty()) {
        why = "no file name";
    } else if (ReadWhole(s.restartPath, text, why) && GaParseRestart(text, s.nchrome, data, why)) {
        GaSeed(static_cast<uint32_t>(s.seed - data.firstGen));
        if (data.popSize != s.npopsiz) {
            why = "another population size";
        } else {
            firstGen = data.firstGen;
            s.bestFitness = static_cast<float>(data.bestFitness);
            for (int32_t j = 1; j <= s.npopsiz; ++j)
                for (int32_t i = 1; i <= s.nchrome; ++i)
                    a.iparent[At(s, i, j)] = static_cast<uint8_t>(
                        data.bits[static_cast<size_t>(j - 1) * static_cast<size_t>(s.nchrome) + (i - 1)]);
            GaSeed(static_cast<uint32_t>(s.npopsiz));
            return true;
        }
    }
    TraceMsg(1, "restart file %s not used: %s\n", s.restartPath.c_str(), why.c_str());
    GaLogAll(15095, "\n");
    return false;
}

} // namespace

std::string GaAscTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32] = {};
    asctime_r(&tm, text);
    text[24] = '\0';
    return text;
}

bool GaParseRestart(const std::string& text, int32_t chromeLength, GaRestartData& out, std::string& why)
{
    Tokens tokens(text);
    int64_t head[3] = {};
    for (int64_t& v : head) {
        bool ok = false;
        if (!tokens.Next(v, ok) || !ok) {
            why = "first record incomplete";
            return false;
        }
    }
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (head[0] < 1 || head[0] > kMax || head[1] < 1 || head[1] > kMax || head[2] < -kMax - 1 || head[2] > kMax) {
        why = "first record out of range";
        return false;
    }
    out.firstGen = static_cast<int32_t>(head[0]);
    out.popSize = static_cast<int32_t>(head[1]);
    out.bestFitness = static_cast<int32_t>(head[2]);
    out.bits.clear();
    const uint64_t total = static_cast<uint64_t>(out.popSize) * static_cast<uint64_t>(std::max(chromeLength, 0));
    // Each bit needs at least two characters: a file too short for its
    // announced population is refused before anything is sized by it.
    if (total > text.size()) {
        why = "shorter than its population";
        return false;
    }
    out.bits.reserve(total);
    for (int64_t j = 1; j <= out.popSize; ++j) {
        int64_t v = 0;
        bool ok = false;
        if (!tokens.Next(v, ok) || !ok || v != j) {
            why = "individual " + std::to_string(j) + " missing or out of order";
            return false;
        }
        for (int32_t i = 1; i <= chromeLength; ++i) {
            if (!tokens.Next(v, ok) || !ok || (v != 0 && v != 1)) {
                why = "bit " + std::to_string(i) + " of individual " + std::to_string(j) + " not 0 or 1";
                return false;
            }
            out.bits.push_back(static_cast<char>(v));
        }
    }
    int64_t extra = 0;
    bool ok = false;
    if (tokens.Next(extra, ok)) {
        why = "data beyond the last individual";
        return false;
    }
    return true;
}

void GaOpenLog(GaSettings& s, const std::string& path, int32_t& status)
{
    status = 0;
    f_open(kGaUnit, path.c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0);
    if (FcrtUnitTable[kGaUnit].err != 0) {
        f_close(kGaUnit, "KEEP");
        status = 1;
        return;
    }
    f_close(kGaUnit, "DELETE");
    if (f_open(kGaUnit, path.c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0) != 1) {
        status = 1;
        return;
    }
    if (std::FILE* f = f_unitfile(kGaUnit)) {
        std::fprintf(f, "\n ZOLVEX Netz-Optimierung\n");
        std::fprintf(f, " Datum/Zeit: %s \n\n", GaAscTime().c_str());
    }
    if (s.nchild == 0)
        s.nchild = 1;
    s.ld = s.npopsiz;
    s.itourny = 1;
    if (s.microga) {
        s.pmutate = 0.0f;
        s.pcreep = 0.0f;
        s.itourny = 1;
        s.ielite = 1;
        s.iniche = 0;
        s.nchild = 1;
        s.pcross = s.iuniform ? 0.5f : 1.0f;
    }
}

void GaInitialPopulation(GaSettings& s, int32_t& firstGen, int32_t& possible, int32_t& coded, GaArrays& a,
                         int32_t& status)
{
    status = 0;
    s.pardel = 1.0f;
    s.spread = s.parmax - s.parmin;
    int32_t bits = 1;
    while (bits < 32 && (int64_t{1} << bits) < s.noptions)
        ++bits;
    if (bits >= 32) {
        GaLogAll(15088, "\n");
        GaCloseLog();
        status = 1;
        return;
    }
    s.nbits = bits;
    s.nchrome = s.nparam * bits;
    possible = s.nparam * s.noptions;
    coded = s.nparam * (1 << bits);
    if (s.nchrome > s.capacity) {
        GaLogAll(15093, "%ld \n", s.nchrome);
        GaCloseLog();
        gBerCom.dataFileErrorFlag = 1;
        status = 1;
        return;
    }
    if (possible < coded && s.microga)
        GaLogTxtGa(15094, "\n");
    if (s.irestart) {
        if (ReadRestart(s, firstGen, a))
            return;
        s.bestFitness = -1e20f;
    }
    GaSeed(static_cast<uint32_t>(s.seed));
    firstGen = 1;
    for (int32_t j = 1; j <= s.npopsiz; ++j)
        for (int32_t i = 1; i <= s.nchrome; ++i) {
            float r = 0.0f;
            GaRandom(1, r);
            a.iparent[At(s, i, j)] = r < 0.5f ? 0 : 1;
        }
    // Every pipe starts at the last selected catalogue type.
    const float start = s.diarouting ? s.parmax - 1.0f : s.parmax;
    for (int32_t j = 1; j <= s.npopsiz; ++j)
        for (int32_t k = 1; k <= s.nparam; ++k) {
            a.parent[At(s, k, j)] = start;
            GaEncode(s, j, k, a.parent, a.iparent);
        }
    if (possible < coded)
        GaRepairImpossible(s, a.parent, a.iparent);
}

void GaWriteRestart(const GaSettings& s, int32_t generation, int32_t& counter, const GaArrays& a,
                    int32_t& status)
{
    counter = 0;
    status = 1;
    if (s.restartPath.empty()) {
        TraceMsg(0, "restart file not written: the network names no file for it\n");
        return;
    }
    // Written beside the old file and renamed over it, so that a failed
    // write leaves the last good file.
    const std::string tmp = s.restartPath + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) {
        TraceMsg(0, "restart file %s not written: %s\n", tmp.c_str(), std::strerror(errno));
        return;
    }
    double best = std::trunc(static_cast<double>(s.bestFitness));
    best = std::clamp(best, -2147483648.0, 2147483647.0);
    bool ok = std::fprintf(f, "%ld %ld %ld \n", static_cast<long>(generation + 1), static_cast<long>(s.npopsiz),
                           static_cast<long>(best)) > 0;
    for (int32_t j = 1; j <= s.npopsiz && ok; ++j) {
        ok = std::fprintf(f, "%ld ", static_cast<long>(j)) > 0;
        for (int32_t i = 1; i <= s.nchrome && ok; ++i)
            ok = std::fprintf(f, "%d ", a.iparent[At(s, i, j)] != 0 ? 1 : 0) > 0;
        ok = ok && std::fputc('\n', f) != EOF;
    }
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), s.restartPath.c_str()) != 0) {
        TraceMsg(0, "restart file %s not written\n", s.restartPath.c_str());
        std::remove(tmp.c_str());
        return;
    }
    status = 0;
}
