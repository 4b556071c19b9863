// Transient gas simulation: norm profile cards /NPV. A profile is a pair
// of cards of one name: card "1" holds the shares of hour slots 6 to 17,
// card "2" those of slots 18 to 24 and 1 to 5, in percent of the daily
// quantity (or, with KNPV 1, as factors of the mean hour). A complete
// profile is shifted so that its 24 shares add up to 100; a pair out of
// order is reported, and the profile begun is taken back.
#include "zlxmrx/MrxBlocks.h"

#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxStores.h"

#include <array>
#include <cmath>

namespace {

constexpr const char* kValueFields = "(5X,12F5.2)";
constexpr const char* kEchoLine = "(1X,A4,A1,12F9.3)";
constexpr const char* kIgnoredLine =
    "(/,1X,4A4,4X,2A4,'NAME ',A4,' IGNORIERT * SIEHE DATENKARTEN REIHENFOLGE BZW PROF.-NAMEN',"
    "5X,2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kDailySumLine =
    "(/,1X,4A4,4X,2A4,1X,A4,' , ** TAGESSUMME = ',F6.2,' PROZENT, TOLERANZ EPSI=0.5 PROZENT',7X,"
    "2A4,2X,A4,4X,2A4,2X,I4)";

constexpr int32_t PROFILE_WORD = 13;   // "PROFIL  " in the element words
constexpr int32_t FIRST_OFFSET = 5;    // card "1" begins at hour slot 6
constexpr int32_t SECOND_OFFSET = 17;  // card "2" begins at hour slot 18
constexpr float FULL_DAY = 100.0f;     // percent

using CardValues = std::array<float, 12>;

// The state of a pair of cards.
struct NormBlock {
    float tolerance = 0.5f;    // EPSI, percent of the daily sum
    int32_t expected = 1;      // the card of the pair that comes next
    Word name;                 // the profile begun last
    int32_t profile = 0;       // its number
    float sum = 0;             // TAGSUM, the shares stored so far
};

template <class... Values>
void LogLine(MrxData& d, const MrxMarks& m, const char* format, const Values&... values)
{
    MrxWrite(d, d.KANLOG, format, m.m1, m.m2, m.m3, m.m4, values..., m.betr1, m.betr2,
             A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
}

void Ignored(MrxData& d, const Word& name)
{
    LogLine(d, ErrorMarks(d), kIgnoredLine, A4(d.ELTXT[PROFILE_WORD]),
            A4(d.ELTXT[PROFILE_WORD + 1]), A4(name));
    ++d.NFEHL;
}

void NewPair(NormBlock& block)
{
    block.expected = 1;
    block.sum = 0;
}

void Store(MrxData& d, NormBlock& block, const CardValues& values, int32_t offset)
{
    for (int32_t i = 1; i <= 12; ++i) {
        int32_t hour = i + offset;
        if (hour > HOURS)
            hour -= HOURS;
        const float value = values[static_cast<size_t>(i - 1)];
        d.PROFWT[NormIndex(hour, block.profile)] = value;
        block.sum += value;
    }
}

void FirstCard(MrxData& d, NormBlock& block, const Word& name, const CardValues& values)
{
    block.sum = 0;
    block.profile = StartNormProfile(d, name);
    block.name = name;
    Store(d, block, values, FIRST_OFFSET);
    block.expected = 2;
}

// Shifts the 24 shares of the completed profile so that they add up to 100.
void CheckDailySum(MrxData& d, NormBlock& block)
{
    const float deviation = block.sum - FULL_DAY;
    if (std::fabs(deviation) > block.tolerance)
        LogLine(d, WarningMarks(d), kDailySumLine, A4(d.ELTXT[PROFILE_WORD]),
                A4(d.ELTXT[PROFILE_WORD + 1]), A4(block.name), block.sum);
    const float share = deviation / static_cast<float>(HOURS);
    for (int32_t hour = 1; hour <= HOURS; ++hour)
        d.PROFWT[NormIndex(hour, block.profile)] -= share;
    NewPair(block);
}

void NormCard(MrxData& d, NormBlock& block, const Word& name, const Word& number,
              const CardValues& values)
{
    if (block.expected == 1) {
        if (number == d.ZIFF1) {
            FirstCard(d, block, name, values);
        } else {
            Ignored(d, name);
            NewPair(block);
        }
        return;
    }
    if (number == d.ZIFF2 && name == block.name) {
        Store(d, block, values, SECOND_OFFSET);
        CheckDailySum(d, block);
        return;
    }
    const bool restart = number == d.ZIFF1 && name != block.name;
    Ignored(d, restart ? block.name : d.BLANK);
    --d.NPROF;
    NewPair(block);
    if (restart)
        FirstCard(d, block, name, values);
}

} // namespace

bool NormProfileCards(MrxData& d, MrxCardFile& cards)
{
    d.IBA = 0;
    d.KBLOCK = KEY_NPV;
    NormBlock block;
    std::string card;
    for (;;) {
        Word name;
        if (const MrxBlockCard next = NextBlockCard(d, cards, card, name); next != MrxBlockCard::Data)
            return next == MrxBlockCard::End;
        CardValues v{};
        if (const int status = MrxReadFields(card, kValueFields, "%f %f %f %f %f %f %f %f %f %f %f %f",
                                             &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                                             &v[7], &v[8], &v[9], &v[10], &v[11])) {
            CardFieldError(d, status);
            return false;
        }
        const Word number(card.size() > 4 ? std::string_view(card).substr(4, 1) : "");
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kEchoLine, A4(name), A4(number).substr(0, 1), v[0], v[1], v[2],
                     v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
        if (d.KNPV == 1) {
            for (float& value : v)
                value *= d.FAKNPV;
        }
        NormCard(d, block, name, number, v);
    }
}
