// Transient gas simulation: node cards /KNO. A card names a node and, with
// the code "S" in column 6, makes it a feed node; every node card sets the
// node's limits to the atmospheric pressure and the default highest
// pressure.
#include "zlxmrx/MrxBlocks.h"

#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxNodes.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"

namespace {

constexpr const char* kEchoLine = "(A4,1X,A1)";
constexpr int32_t FEED_CODE = 5;        // "S" in the code-letter table
constexpr int32_t ELEMENT_FEED = 6;     // "EINSPEIS" in the element words
constexpr int32_t FEED_BY_FLOW = 1;
constexpr int32_t FEED_BY_PRESSURE = 3;

} // namespace

Word CardWord(const std::string& card, size_t first)
{
    return first < card.size() ? Word(std::string_view(card).substr(first, 4)) : Word();
}

int32_t CardKey(const MrxData& d, const Word& word)
{
    return LISUCH(d.BATAB, word, 1, MRX_KEY_COUNT);
}

void NodeCard(MrxData& d, const Word& name, const Word& code)
{
    const float low = d.PATM;
    const float high = d.PMAXDF;
    const bool feed = LISUCH(d.KNKENN, code, 1, 12) == FEED_CODE;
    const int32_t p = FindNode(d, name);
    int32_t at = p;
    if (p == 0) {
        at = EnterNode(d, name, feed ? 1 : 2, low, high);
    } else if (feed && p > GroupEnd(d, 2)) {
        // A regulator, compressor or valve node cannot feed the network.
        TOPFEL(d, p, ELEMENT_FEED, name, d.BLANK);
        ++d.NFEHL;
        return;
    } else if (feed && p > d.NKGRP[1]) {
        at = MoveToFeeds(d, p, low, high);
    } else {
        d.PMIN[p] = low;
        d.PMAX[p] = high;
    }
    if (at > 0 && at <= d.NKGRP[1] && d.SPTYP[at] != FEED_BY_PRESSURE)
        d.SPTYP[at] = FEED_BY_FLOW;
}

bool NodeCards(MrxData& d, MrxCardFile& cards)
{
    d.IBA = 0;
    d.KBLOCK = KEY_KNO;
    std::string card;
    for (;;) {
        Word name;
        if (const MrxBlockCard next = NextBlockCard(d, cards, card, name); next != MrxBlockCard::Data)
            return next == MrxBlockCard::End;
        const Word code = CardWord(card.size() > 5 ? card.substr(5, 1) : std::string(), 0);
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kEchoLine, A4(name), A4(code).substr(0, 1));
        NodeCard(d, name, code);
    }
}
