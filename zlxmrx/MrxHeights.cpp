// Transient gas simulation: the completion of the geodetic heights and the
// pipe slopes. One pass over the elements in table order, so a height
// handed from one element to the next passes along a chain of elements in
// that order only.
#include "zlxmrx/MrxHeights.h"

#include "zlxmrx/MrxOutput.h"

#include <cstring>
#include <unordered_map>

namespace {

constexpr const char* kNoReferenceLine =
    "(/,1X,4A4,4X,'KEINE REFERENZHOEHE GEGEBEN.-MINIMALE HOEHE WIRD VERWENDET (=',F5.0,').',"
    "12X,2A4,2X,A4)";
constexpr const char* kNodeLine =
    "(/,1X,4A4,4X,'KEINE HOEHE AN ',A4,' GEGEBEN.-REFERENZHOEHE WIRD VERWENDET.',22X,2A4,2X,A4)";
constexpr const char* kNeitherLine =
    "(/,1X,4A4,4X,'KEINE HOEHE AN ',A4,' UND AN ',A4,' GEG. -REFERENZHOEHE WIRD VERWENDET.',"
    "13X,2A4,2X,A4)";
constexpr const char* kOneSideLine =
    "(/,1X,4A4,4X,'KEINE HOEHE AN ',A4,' ODER AN ',A4,' GEG.-BEIDE WERTE INTERN "
    "GLEICHGESETZT.',9X,2A4,2X,A4)";

// The node positions by name, each name at its first position, so that
// the pipes and elements of a large network are looked up at once.
class NodeIndex {
public:
    explicit NodeIndex(const MrxData& d)
    {
        mFirst.reserve(static_cast<size_t>(d.NKNOT));
        for (int32_t i = 1; i <= d.NKNOT; ++i)
            mFirst.emplace(Key(d.KNAME[i]), i);
    }
    // The position of the name, or 0.
    int32_t Find(const Word& name) const
    {
        const auto it = mFirst.find(Key(name));
        return it == mFirst.end() ? 0 : it->second;
    }

private:
    static uint32_t Key(const Word& w)
    {
        uint32_t key = 0;
        std::memcpy(&key, w.c.data(), sizeof key);
        return key;
    }
    std::unordered_map<uint32_t, int32_t> mFirst;
};

// Writes a warning of the block end: marker, values, the block key.
template <class... Values>
void BlockEndLine(MrxData& d, const char* format, const Values&... values)
{
    const MrxMarks m = WarningMarks(d);
    MrxWrite(d, d.KANLOG, format, m.m1, m.m2, m.m3, m.m4, values..., m.betr1, m.betr2,
             A4(d.BATAB[d.KBLOCK]));
}

void SetHeight(MrxData& d, int32_t position, float height)
{
    d.KHOEH[position] = 1;
    d.HGEO[position] = height;
}

bool HasHeight(const MrxData& d, int32_t position)
{
    return d.KHOEH[position] == 1;
}

// An element end that is not a node of the table is left out; the other
// end then gets the reference height when it has none.
void CompleteElement(MrxData& d, const NodeIndex& nodes, int32_t element)
{
    const Word& inlet = d.ELANF[element];
    const Word& outlet = d.ELEND[element];
    const int32_t a = nodes.Find(inlet);
    const int32_t e = nodes.Find(outlet);
    if (a == 0 || e == 0) {
        const int32_t known = a + e;
        if (known > 0 && !HasHeight(d, known))
            SetHeight(d, known, d.HREF);
        return;
    }
    const bool atInlet = HasHeight(d, a);
    const bool atOutlet = HasHeight(d, e);
    if (atInlet && atOutlet)
        return;
    if (atInlet || atOutlet) {
        if (atInlet)
            SetHeight(d, e, d.HGEO[a]);
        else
            SetHeight(d, a, d.HGEO[e]);
        BlockEndLine(d, kOneSideLine, A4(inlet), A4(outlet));
        return;
    }
    BlockEndLine(d, kNeitherLine, A4(inlet), A4(outlet));
    SetHeight(d, a, d.HREF);
    SetHeight(d, e, d.HREF);
}

} // namespace

void CompleteHeights(MrxData& d, const HeightBlock& block)
{
    if (d.IREFH >= 0) {
        BlockEndLine(d, kNoReferenceLine, block.lowest);
        d.HREF = block.lowest;
    }
    for (int32_t i = 1; i <= block.networkNodes; ++i) {
        if (!HasHeight(d, i)) {
            BlockEndLine(d, kNodeLine, A4(d.KNAME[i]));
            SetHeight(d, i, d.HREF);
        }
    }
    const NodeIndex nodes(d);
    for (int32_t element = 1; element <= d.NELEM; ++element)
        CompleteElement(d, nodes, element);
    d.IREFH = 1;
    PipeSlopes(d);
}

void PipeSlopes(MrxData& d)
{
    const NodeIndex nodes(d);
    for (int32_t j = 1; j <= d.NROHR; ++j) {
        const int32_t a = nodes.Find(d.RKNA[j]);
        const int32_t e = nodes.Find(d.RKNE[j]);
        const float length = d.ROHDAT[5 * (j - 1) + 2];
        if (a == 0 || e == 0 || length == 0.0f) {
            d.RSTEIG[j] = 0.0f;
            continue;
        }
        const float rise = d.HGEO[e] - d.HGEO[a];
        d.RSTEIG[j] = rise / length;
    }
}
