// Transient gas simulation: the printout choices of the time loop. /PVL
// chooses the nodes of the node printout on one card of up to 16 names,
// /QVL the pipes of the pipe printout by the two end nodes of each, and
// /RKV switches the regulator printout on.
#include "zlxmrx/MrxBlocks.h"

#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"

#include <utility>

namespace {

constexpr int32_t kNameFields = 16;
constexpr const char* kEchoLine = "(/,1X,A4)";
constexpr const char* kNodeEcho = "(1X,16(A4,1X))";
constexpr const char* kPairEcho = "(1X,2(A4,1X))";
constexpr const char* kNoDataLine =
    "(/,1X,4A4,4X,2A4,1X,' ERWARTET KEINE DATEN * DATENKARTE MIT KENNUNG ',A4,' IGNORIERT',10X,"
    "2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kPipeMissingLine =
    "(/,1X,4A4,4X,3(A4,1X),'NICHT VORHANDEN ODER MEHR ALS 12 ROHRE VORGEGEBEN',16X,2A4,2X,A4,4X,"
    "2A4,2X,I4)";

void Enter(MrxData& d, int32_t key)
{
    d.IBA = 0;
    d.KBLOCK = key;
}

// A key card where a data card belongs: the block ends, one error.
bool EndsAtKey(MrxData& d, const Word& word)
{
    const int32_t key = CardKey(d, word);
    if (key == 0)
        return false;
    d.IBA = key;
    ++d.NFEHL;
    return true;
}

template <size_t... I>
void WriteNames(MrxData& d, int32_t unit, const std::array<Word, kNameFields>& names,
                std::index_sequence<I...>)
{
    MrxWrite(d, unit, kNodeEcho, A4(names[I])...);
}

void EchoNames(MrxData& d, const std::array<Word, kNameFields>& names)
{
    for (int32_t unit : {d.KANBIL, d.KANLOG})
        WriteNames(d, unit, names, std::make_index_sequence<kNameFields>{});
}

void PipeMissing(MrxData& d, const Word& first, const Word& second)
{
    const MrxMarks m = WarningMarks(d);
    MrxWrite(d, d.KANLOG, kPipeMissingLine, m.m1, m.m2, m.m3, m.m4, A4(d.ELTXT[3]), A4(first),
             A4(second), m.betr1, m.betr2, A4(d.BATAB[KEY_QVL]), m.da1, m.da2, d.NKARTE);
}

// Appends every pipe joining the two nodes, in either direction, to the
// pipe list; `found` counts the pipes of the block and goes on past the
// list's end, where each further pipe is reported.
void AddPipes(MrxData& d, const Word& first, const Word& second, int32_t& found)
{
    bool any = false;
    for (int32_t pipe = 1; pipe <= d.NROHR; ++pipe) {
        const Word& a = d.RKNA[pipe];
        const Word& b = d.RKNE[pipe];
        if (!((a == first && b == second) || (a == second && b == first)))
            continue;
        any = true;
        d.IQVL = 2;
        if (++found > MRX_LIST_MAX) {
            PipeMissing(d, first, second);
            return;
        }
        d.NQVL = found;
        d.KQVL[found] = pipe;
    }
    if (!any)
        PipeMissing(d, first, second);
}

bool IsNode(const MrxData& d, const Word& name)
{
    return LISUCH(d.KNAME, name, 1, d.NKNOT) != 0;
}

} // namespace

bool NodeListCards(MrxData& d, MrxCardFile& cards)
{
    Enter(d, KEY_PVL);
    d.NPVL = 0;
    std::string card;
    if (!ReadBlockCard(d, cards, card))
        return false;
    std::array<Word, kNameFields> names;
    bool blank = true;
    for (int32_t k = 0; k < kNameFields; ++k) {
        names[k] = CardWord(card, static_cast<size_t>(5 * k));
        blank = blank && names[k] == d.BLANK;
    }
    if (EndsAtKey(d, names[0]))
        return true;
    if (blank) {
        d.IPVL = 1;
        return true;
    }
    EchoNames(d, names);
    d.IPVL = 2;
    for (const Word& name : names) {
        if (d.NPVL == MRX_LIST_MAX)
            break;
        if (name == d.BLANK)
            continue;
        if (const int32_t node = LISUCH(d.KNAME, name, 1, d.NKNOT))
            d.KPVL[++d.NPVL] = node;
    }
    if (d.NPVL == 0)
        d.IPVL = 1;
    return true;
}

bool RegulatorListCards(MrxData& d, MrxCardFile& cards)
{
    Enter(d, KEY_RKV);
    std::string card;
    if (!ReadBlockCard(d, cards, card))
        return false;
    const Word word = CardWord(card, 0);
    if (word != d.BLANK) {
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kEchoLine, A4(word));
        const MrxMarks m = WarningMarks(d);
        MrxWrite(d, d.KANLOG, kNoDataLine, m.m1, m.m2, m.m3, m.m4, m.betr1, m.betr2, A4(word),
                 m.betr1, m.betr2, A4(d.BATAB[KEY_RKV]), m.da1, m.da2, d.NKARTE);
        if (EndsAtKey(d, word))
            return true;
    }
    d.IRKV = 1;
    return true;
}

bool PipeListCards(MrxData& d, MrxCardFile& cards)
{
    Enter(d, KEY_QVL);
    d.IQVL = 1;
    d.NQVL = 0;
    int32_t found = 0;
    for (;;) {
        std::string card;
        if (!ReadBlockCard(d, cards, card))
            return false;
        const Word first = CardWord(card, 0);
        const Word second = CardWord(card, 5);
        if (first == d.BLANK)
            return true;
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kPairEcho, A4(first), A4(second));
        if (EndsAtKey(d, first))
            return true;
        if (IsNode(d, first) && IsNode(d, second))
            AddPipes(d, first, second, found);
        else
            PipeMissing(d, first, second);
    }
}
