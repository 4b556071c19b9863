// Transient gas simulation: the blocks without data. /NET requests the
// network listing and expects one blank card; /REM, entered only when a
// handler met a remark card in place of a data card, takes the card after
// it as the remark.
#include "zlxmrx/MrxBlocks.h"

#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxOutput.h"

namespace {

constexpr const char* kEchoLine = "(/,1X,A4)";
constexpr const char* kNoDataLine =
    "(/,1X,4A4,4X,2A4,1X,' ERWARTET KEINE DATEN * DATENKARTE MIT KENNUNG ',A4,' IGNORIERT',10X,"
    "2A4,2X,A4,4X,2A4,2X,I4)";

} // namespace

bool NetworkCards(MrxData& d, MrxCardFile& cards)
{
    d.IBA = 0;
    d.KBLOCK = KEY_NET;
    std::string card;
    if (!ReadBlockCard(d, cards, card))
        return false;
    const Word word = CardWord(card, 0);
    if (word != d.BLANK) {
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kEchoLine, A4(word));
        const MrxMarks m = WarningMarks(d);
        MrxWrite(d, d.KANLOG, kNoDataLine, m.m1, m.m2, m.m3, m.m4, m.betr1, m.betr2, A4(word),
                 m.betr1, m.betr2, A4(d.BATAB[KEY_NET]), m.da1, m.da2, d.NKARTE);
        if (const int32_t key = CardKey(d, word)) {
            // A key card where the blank card belongs: the listing is not requested.
            d.IBA = key;
            ++d.NFEHL;
            return true;
        }
    }
    d.INETZ = 1;
    return true;
}

bool RemarkCards(MrxData& d, MrxCardFile& cards)
{
    d.IBA = 0;
    d.KBLOCK = KEY_REM;
    std::string card;
    return ReadBlockCard(d, cards, card);
}
