// Transient gas simulation: the blocks between calculation cases. /NEL
// ends the network read so far, and the cards after its blank card are a
// new calculation case; /CON, a continuation after a simulation, is
// refused, since a simulation never comes back to the card loop, and the
// run ends through /END.
#include "zlxmrx/MrxBlocks.h"

#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxOutput.h"

namespace {

constexpr const char* kEchoLine = "(/,1X,A4)";
constexpr const char* kNoDataLine =
    "(/,1X,4A4,4X,2A4,1X,' ERWARTET KEINE DATEN * DATENKARTE MIT KENNUNG ',A4,' IGNORIERT',10X,"
    "2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kSequenceLine =
    "(/,1X,4A4,4X,2A4,1X,A4,' NICHT NACH ',A4,', *. ERLAUBTE FOLGE ',6(1X,A4),1X,2A4,2X,A4,4X,"
    "2A4,2X,I4)";

// Reads the closing card of the block; a card that is not blank is echoed
// and warned of. `key` is the key it holds, or 0.
bool ClosingCard(MrxData& d, MrxCardFile& cards, int32_t block, int32_t& key)
{
    d.IBA = 0;
    d.KBLOCK = block;
    key = 0;
    std::string card;
    if (!ReadBlockCard(d, cards, card))
        return false;
    const Word word = CardWord(card, 0);
    if (word == d.BLANK)
        return true;
    for (int32_t unit : {d.KANBIL, d.KANLOG})
        MrxWrite(d, unit, kEchoLine, A4(word));
    const MrxMarks m = WarningMarks(d);
    MrxWrite(d, d.KANLOG, kNoDataLine, m.m1, m.m2, m.m3, m.m4, m.betr1, m.betr2, A4(word),
             m.betr1, m.betr2, A4(d.BATAB[block]), m.da1, m.da2, d.NKARTE);
    key = CardKey(d, word);
    return true;
}

void WriteSequence(MrxData& d)
{
    const MrxMarks m = WarningMarks(d);
    const auto& k = d.BATAB;
    const std::string blank = A4(d.BLANK);
    MrxWrite(d, d.KANLOG, kSequenceLine, m.m1, m.m2, m.m3, m.m4, m.betr1, m.betr2,
             A4(k[KEY_CON]), A4(k[KEY_ICO]), A4(k[KEY_ICO]), A4(k[KEY_SIM]), A4(k[KEY_CON]),
             blank, blank, blank, m.betr1, m.betr2, A4(k[KEY_CON]), m.da1, m.da2, d.NKARTE);
}

} // namespace

bool NewCaseCards(MrxData& d, MrxCardFile& cards, bool& restart)
{
    restart = false;
    int32_t key = 0;
    if (!ClosingCard(d, cards, KEY_NEL, key))
        return false;
    if (key != 0) {
        // A key card in place of the blank card: no new case, that block
        // goes on with the network of before.
        d.IBA = key;
        ++d.NFEHL;
        return true;
    }
    restart = true;
    return true;
}

bool ContinuationCards(MrxData& d, MrxCardFile& cards)
{
    int32_t key = 0;
    if (!ClosingCard(d, cards, KEY_CON, key))
        return false;
    if (key == 0)
        WriteSequence(d);
    d.IBA = KEY_END;
    ++d.NFEHL;
    return true;
}
