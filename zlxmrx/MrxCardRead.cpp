// Transient gas simulation: reading the cards of a block. The end of the
// card file where a card is expected, and a card field that cannot be read,
// are counted errors with the card number, after which the run goes to the
// common end (abort note, error file, exit status 1).
#include "zlxmrx/MrxKernel.h"

#include "zlxmrx/MrxBlocks.h"
#include "zlxmrx/MrxOutput.h"

namespace {

constexpr const char* kEndOfFileLine =
    "(/,1X,4A4,4X,'DATEIENDE VON MEROXA.NET, *. KARTE ERWARTET, /END FEHLT',25X,2A4,2X,A4,4X,"
    "2A4,2X,I4)";
constexpr const char* kFieldLine =
    "(/,1X,4A4,4X,'KARTE NICHT LESBAR, *. FEHLERHAFTES ZAHLENFELD, STATUS',I6,20X,2A4,2X,A4,4X,"
    "2A4,2X,I4)";

// Writes an error line with the usual tail to the log and the console and
// counts it.
template <class... Values>
void CountedLine(MrxData& d, const char* format, int32_t card, const Values&... values)
{
    const MrxMarks m = ErrorMarks(d);
    for (int32_t unit : {d.KANLOG, d.KANBIL})
        MrxWrite(d, unit, format, m.m1, m.m2, m.m3, m.m4, values..., m.betr1, m.betr2,
                 A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, card);
    ++d.NFEHL;
}

} // namespace

bool ReadBlockCard(MrxData& d, MrxCardFile& cards, std::string& card)
{
    if (!cards.Next(card)) {
        CardFileEnded(d);
        return false;
    }
    ++d.NKARTE;
    return true;
}

MrxBlockCard NextBlockCard(MrxData& d, MrxCardFile& cards, std::string& card, Word& name)
{
    if (!ReadBlockCard(d, cards, card))
        return MrxBlockCard::FileEnded;
    name = CardWord(card, 0);
    if (const int32_t key = CardKey(d, name)) {
        d.IBA = key;
        ++d.NFEHL;
        return MrxBlockCard::End;
    }
    return name == d.BLANK ? MrxBlockCard::End : MrxBlockCard::Data;
}

void CardFileEnded(MrxData& d)
{
    CountedLine(d, kEndOfFileLine, d.NKARTE + 1);
}

void CardFieldError(MrxData& d, int status)
{
    CountedLine(d, kFieldLine, d.NKARTE, int32_t{status});
}
