// Transient gas simulation: topology tables, connection checks and node
// numbering.
#include "zlxmrx/MrxTopology.h"

#include "zlxmrx/MrxNodeCodes.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kRow = NZMAX1 + 1;
constexpr const char* kNoPipesLine = "(/,1X,4A4,4X,'KEINE ROHRE EINGELESEN',58X,2A4,2X,A4)";
constexpr const char* kIsolatedLine =
    "(/,1X,4A4,4X,3A4,' IST ISOLIERTER KNOTEN',46X,2A4,2X,A4)";
constexpr const char* kStarLine =
    "(/,1X,4A4,4X,3A4,' IST VENTILSTERN OHNE ROHRANSCHLUSS',33X,2A4,2X,A4)";
constexpr const char* kElementLine =
    "(/,1X,4A4,4X,2A4,' VON ',A4,' NACH ',A4,' NICHT IM NETZ * AM KNOTEN ',A4,"
    "' KEIN ROHR ANGESCHL.',2X,2A4,2X,A4)";
constexpr const char* kNumberLine = "(/,' Fehler: Errechnete Knotennummer = ',I6,' Maximum:',I6)";
constexpr const char* kSameNumberLine =
    "(/,' Fehler: Knoten ',A4,' und ',A4,' haben dieselbe Knotennummer ',I6)";
constexpr int32_t kStarBase = 1000;

// The key of the initial-state block in hand, /ICO when none is.
std::string BlockKey(const MrxData& d)
{
    const int32_t key = d.KBLOCK == KEY_ICO || d.KBLOCK == KEY_ANF ? d.KBLOCK : KEY_ICO;
    return A4(d.BATAB[key]);
}

void Fault(MrxData& d)
{
    d.IBA = KEY_END;
}

void EndNodes(MrxData& d)
{
    for (int32_t j = 1; j <= d.NROHR; ++j) {
        d.ROKN[2 * j - 1] = LISUCH(d.KNAME, d.RKNA[j], 1, d.NKNOT);
        d.ROKN[2 * j] = LISUCH(d.KNAME, d.RKNE[j], 1, d.NKNOT);
    }
    for (int32_t j = 1; j <= d.NELEM; ++j) {
        d.ELKN[2 * j - 1] = LISUCH(d.KNAME, d.ELANF[j], 1, d.NKNOT);
        d.ELKN[2 * j] = LISUCH(d.KNAME, d.ELEND[j], 1, d.NKNOT);
    }
}

// 0, -j at the inlet of element j, +j at its outlet, and -(1000 m + s) for
// the s-th node joined to m >= 2 elements.
void ElementCodes(MrxData& d)
{
    int32_t stars = 0;
    for (int32_t k = 1; k <= d.NKNOT; ++k) {
        int32_t count = 0;
        d.KNELEM[k] = 0;
        for (int32_t j = 1; j <= d.NELEM; ++j) {
            int32_t sign = 0;
            if (d.ELKN[2 * j - 1] == k)
                sign = -1;
            else if (d.ELKN[2 * j] == k)
                sign = 1;
            else
                continue;
            ++count;
            if (count == 1) {
                d.KNELEM[k] = sign * j;
                continue;
            }
            if (count == 2)
                ++stars;
            d.KNELEM[k] = -(count * kStarBase + stars);
        }
    }
}

void ReportWithoutPipes(MrxData& d, int32_t k)
{
    const MrxMarks m = ErrorMarks(d);
    const int32_t code = d.KNELEM[k];
    const std::string key = BlockKey(d);
    if (code == 0 || code < -kStarBase) {
        MrxWrite(d, d.KANLOG, code == 0 ? kIsolatedLine : kStarLine, m.m1, m.m2, m.m3, m.m4,
                 A4(d.ELTXT[1]), A4(d.ELTXT[2]), A4(d.KNAME[k]), m.betr1, m.betr2, key);
    } else {
        const int32_t j = code < 0 ? -code : code;
        const auto [w1, w2] = ElementWords(d, j);
        MrxWrite(d, d.KANLOG, kElementLine, m.m1, m.m2, m.m3, m.m4, w1, w2, A4(d.ELANF[j]),
                 A4(d.ELEND[j]), A4(d.KNAME[k]), m.betr1, m.betr2, key);
    }
    ++d.NFEHL;
    d.IBA = KEY_END;
}

// The row of node k: its signed pipes, sorted by magnitude, zeros, count.
// False when the error count stops the scan.
bool PipeRow(MrxData& d, int32_t k)
{
    const int32_t base = kRow * (k - 1);
    int32_t count = 0;
    for (int32_t j = 1; j <= d.NROHR; ++j) {
        int32_t entry = 0;
        if (d.ROKN[2 * j - 1] == k)
            entry = -j;
        else if (d.ROKN[2 * j] == k)
            entry = j;
        else
            continue;
        ++count;
        GRENZE(d, count, LIM_NZMAX1);
        if (d.NFEHL != 0)
            return false;
        d.KNROHR[base + count] = entry;
    }
    if (count >= 2) {
        int32_t first = base + 1;
        SORT(d.KNROHR, first, base + count);
    }
    std::fill(d.KNROHR.begin() + base + count + 1, d.KNROHR.begin() + base + kRow, 0);
    d.KNROHR[base + kRow] = count;
    if (count == 0)
        ReportWithoutPipes(d, k);
    return true;
}

} // namespace

std::pair<std::string, std::string> ElementWords(const MrxData& d, int32_t j)
{
    int32_t word = 7;   // compressor
    if (j <= d.NELGRP[1])
        word = 5;
    else if (j > d.NELGRP[1] + d.NELGRP[2])
        word = 9;
    return {A4(d.ELTXT[word]), A4(d.ELTXT[word + 1])};
}

bool BuildTopology(MrxData& d)
{
    if (d.NROHR == 0) {
        const MrxMarks m = ErrorMarks(d);
        MrxWrite(d, d.KANLOG, kNoPipesLine, m.m1, m.m2, m.m3, m.m4, m.betr1, m.betr2, BlockKey(d));
        Fault(d);
        return false;
    }
    EndNodes(d);
    ElementCodes(d);
    for (int32_t k = 1; k <= d.NKNOT; ++k) {
        if (!PipeRow(d, k)) {
            Fault(d);
            return false;
        }
    }
    return d.IBA != KEY_END;
}

int32_t NodeNumber(const Word& name)
{
    int32_t number = 0;
    for (char c : name.Text()) {
        int32_t digit = 0;
        if (c >= '1' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        number = 16 * number + digit;
    }
    return number;
}

namespace {

void NumberLine(MrxData& d, int32_t number)
{
    for (int32_t unit : {d.KANLOG, d.KANPRN, d.KANBIL})
        MrxWrite(d, unit, kNumberLine, number, NKMAX1);
}

} // namespace

bool NumberNodes(MrxData& d)
{
    // A node order of an earlier initial-state block never stays behind.
    std::fill(d.KNFOLG.begin(), d.KNFOLG.end(), 0);
    std::vector<std::pair<int32_t, int32_t>> numbered;   // number, position
    int32_t highest = 0;
    bool sound = true;
    for (int32_t k = 1; k <= d.NKNOT; ++k) {
        const int32_t number = NodeNumber(d.KNAME[k]);
        highest = std::max(highest, number);
        GRENZE(d, highest, LIM_NKMAX1);
        if (number == 0 || number > NKMAX1) {
            NumberLine(d, number);
            if (number == 0)
                ++d.NFEHL;   // no limit line counted it
            return false;
        }
        numbered.emplace_back(number, k);
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < numbered.size(); ++i) {
        if (i > 0 && numbered[i].first == numbered[i - 1].first) {
            for (int32_t unit : {d.KANLOG, d.KANPRN, d.KANBIL})
                MrxWrite(d, unit, kSameNumberLine, A4(d.KNAME[numbered[i - 1].second]),
                         A4(d.KNAME[numbered[i].second]), numbered[i].first);
            ++d.NFEHL;
            sound = false;
        }
        d.KNFOLG[static_cast<int32_t>(i) + 1] = numbered[i].second;
    }
    return sound;
}

namespace {

constexpr const char* kNoPressurePartLine =
    "(/,1X,4A4,4X,'NETZTEIL MIT KNOTEN ',A4,' OHNE KNOTEN MIT DRUCKVORGABE',27X,2A4,2X,A4)";
constexpr int32_t kClosedMode = 2;

// The connected parts of the network as one representative node per node.
class NodeParts {
public:
    explicit NodeParts(int32_t nodes) : parent(static_cast<size_t>(nodes) + 1)
    {
        for (size_t k = 0; k < parent.size(); ++k)
            parent[k] = static_cast<int32_t>(k);
    }
    int32_t Root(int32_t k)
    {
        while (parent[k] != k) {
            parent[k] = parent[parent[k]];
            k = parent[k];
        }
        return k;
    }
    void Join(int32_t a, int32_t b)
    {
        if (a > 0 && b > 0)
            parent[Root(a)] = Root(b);
    }

private:
    std::vector<int32_t> parent;
};

bool PressureCode(int32_t code)
{
    return code >= 10 && code <= 12;
}

} // namespace

bool PressureInEveryPart(MrxData& d, std::span<const int32_t> feedModes,
                         std::span<const int32_t> elementModes)
{
    std::vector<int32_t> codes(static_cast<size_t>(d.NKNOT) + 1, 0);
    SUKOZU(d, codes, feedModes, elementModes, d.ELKN);
    NodeParts parts(d.NKNOT);
    for (int32_t j = 1; j <= d.NROHR; ++j)
        parts.Join(d.ROKN[2 * j - 1], d.ROKN[2 * j]);
    for (int32_t j = 1; j <= d.NELEM; ++j) {
        if (elementModes[j] != kClosedMode)
            parts.Join(d.ELKN[2 * j - 1], d.ELKN[2 * j]);
    }
    std::vector<char> given(codes.size(), 0), reported(codes.size(), 0);
    for (int32_t k = 1; k <= d.NKNOT; ++k) {
        if (PressureCode(codes[k]))
            given[parts.Root(k)] = 1;
    }
    bool sound = true;
    for (int32_t k = 1; k <= d.NKNOT; ++k) {
        const int32_t root = parts.Root(k);
        if (given[root] || reported[root])
            continue;
        reported[root] = 1;
        sound = false;
        const MrxMarks m = ErrorMarks(d);
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kNoPressurePartLine, m.m1, m.m2, m.m3, m.m4, A4(d.KNAME[k]),
                     m.betr1, m.betr2, BlockKey(d));
        ++d.NFEHL;
    }
    return sound;
}
