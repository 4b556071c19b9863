// Transient gas simulation: the control schedule of the simulation block.
// The time loop calls the reader whenever its clock reaches the next
// control time; it reads the cards of that time up to the INT card that
// names the following one (or the blank card that ends the schedule) and
// applies each accepted card to the solver's state: regulators ("R"),
// compressors ("K"), valves ("V"), feed nodes ("S") and off-take nodes ("A").
#include "zlxmrx/MrxRun.h"

#include "zlxmrx/MrxBlocks.h"
#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxNodes.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"
#include "zlxmrx/MrxTimes.h"

#include <cmath>
#include <string_view>

namespace {

constexpr const char* kControlFields = "(12X,3(F8.3,1X))";
constexpr const char* kControlEcho = "(1X,2(A4,1X),A1,1X,3G9.3)";
constexpr const char* kControlHead =
    "(/,/,/,1X,'>>>> ZEIT  ',F6.2,' UHR',' <<<<',4X,'NETZSTEUERUNG')";
constexpr const char* kControlLine =
    "(/,1X,'SPEZ.= ',A4,' KNOTEN= ',A4,' KENNUNG= ',A1,13X,'[',3F10.3,']')";
constexpr const char* kUnknownWordLine =
    "(/,1X,4A4,4X,'STEUERUNG ',A4,' UNBEKANNT, * NICHT BERUECKSICHTIGT',31X,2A4,2X,A4,4X,2A4,"
    "2X,I4)";
constexpr const char* kLetterLine =
    "(/,1X,4A4,4X,'KENNUNG ',A4,' UNBEKANNT ODER NICHT ZULAESSIG, *NICHT BERUECKSICHTIGT',13X,"
    "2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kOutletLine =
    "(/,1X,4A4,4X,'KNOTEN ',A4,' KEIN HINTERDRUCKKNOTEN VON ',2A4,' *NICHT BERUECKSICHTIGT',10X,"
    "2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kRangeLine =
    "(/,1X,4A4,4X,'VORGABEWERTE AUSSERHALB PLAUSIBLER GRENZEN, ','*NICHT BERUECKSICHTIGT',14X,"
    "2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kNoFeedLine =
    "(/,1X,4A4,4X,'KNOTEN ',A4,' KEIN SPEISEKNOTEN, *NICHT BERUECKSICHTIGT',27X,2A4,2X,A4,4X,"
    "2A4,2X,I4)";
constexpr const char* kNoOfftakeLine =
    "(/,1X,4A4,4X,'KNOTEN ',A4,' KEIN ABNAHMEKNOTEN, *NICHT BERUECKSICHTIGT',26X,2A4,2X,A4,4X,"
    "2A4,2X,I4)";

constexpr float kNoMoreControl = 1.0e10f;
constexpr float kDay = 86400.0f;

// Places of the control words and of the code letters in their tables.
enum : int32_t { WORD_INT = 1, WORD_R, WORD_K, WORD_V, WORD_S, WORD_A };
enum : int32_t { LETTER_P = 2, LETTER_X = 3, LETTER_Q = 4, LETTER_O = 8, LETTER_0 = 9,
                 LETTER_Z = 10 };

struct ControlCard {
    Word word, node, letter;
    float v[3] = {0, 0, 0};
};

template <class... Values>
void Warning(MrxData& d, const char* format, const Values&... values)
{
    const MrxMarks m = WarningMarks(d);
    for (int32_t unit : {d.KANBIL, d.KANLOG})
        MrxWrite(d, unit, format, m.m1, m.m2, m.m3, m.m4, values..., m.betr1, m.betr2,
                 A4(d.BATAB[KEY_SIM]), m.da1, m.da2, d.NKARTE);
}

bool Accepts(int32_t word, int32_t letter)
{
    switch (word) {
    case WORD_R:
        return letter == LETTER_P || letter == LETTER_X || letter == LETTER_Q;
    case WORD_K:
        return letter == LETTER_P || letter == LETTER_Q || letter == LETTER_O || letter == LETTER_0;
    case WORD_V:
        return letter == LETTER_O || letter == LETTER_0 || letter == LETTER_Z;
    case WORD_S:
        return letter == LETTER_P || letter == LETTER_X || letter == LETTER_Q || letter == LETTER_Z;
    default:
        return letter == LETTER_O || letter == LETTER_0 || letter == LETTER_Z;
    }
}

// First and last node position of node group g (1..5).
std::pair<int32_t, int32_t> Group(const MrxData& d, int32_t g)
{
    return {GroupEnd(d, g - 1) + 1, GroupEnd(d, g)};
}

float Pressure(const MrxData& d, float bar)
{
    return bar * 1.0e5f + d.PATM;
}

// A flow limit of the card: 1000 m3/h to kg/s; 0 leaves the flow unbounded
// as on the element and feed cards.
float FlowLimit(const MrxData& d, float value)
{
    return value == 0.0f ? d.QUNBEG : value * d.RHON / 3.6f;
}

void ChangedState(MrxRun& r)
{
    r.ISTUF = 0;
    r.step.IWDH = -3;
}

void ApplyElement(const MrxData& d, MrxRun& r, int32_t j, int32_t letter, const ControlCard& c)
{
    int32_t mode = 3;
    bool values = true;
    r.ELRICH[j] = 0;
    if (letter == LETTER_P) {
        r.ELQGR[j] = 0.0f;
    } else if (letter == LETTER_X) {
        r.ELQGR[j] = -d.QUNBEG;
        r.ELRICH[j] = 1;
    } else if (letter == LETTER_Q) {
        mode = 1;
    } else if (letter == LETTER_Z) {
        r.ELQGR[j] = 0.0f;
        mode = 2;
        values = false;
    } else {
        mode = 5;
        values = false;
    }
    r.EZU[j] = r.EZUA[j] = mode;
    if (!values)
        return;
    if (c.v[0] != 0.0f)
        r.ELPH[j] = Pressure(d, c.v[0]);
    if (c.v[2] != 0.0f) {
        // A regulator's least pressure difference is a difference, not an
        // absolute pressure; a compressor's least inlet pressure is absolute.
        if (j <= d.NELGRP[1])
            r.ELDP[j] = c.v[2] * 1.0e5f;
        else
            r.ELPV[j] = Pressure(d, c.v[2]);
    }
    r.ELQN[j] = FlowLimit(d, c.v[1]);
}

void ApplyFeed(const MrxData& d, MrxRun& r, int32_t i, int32_t letter, const ControlCard& c)
{
    int32_t mode = 3;
    if (letter == LETTER_P)
        r.SPQGR[i] = 0.0f;
    else if (letter == LETTER_X)
        r.SPQGR[i] = c.v[1] < 0.0f ? d.QUNBEG : -d.QUNBEG;
    else if (letter == LETTER_Q)
        mode = 1;
    else
        mode = 2;
    r.SZU[i] = r.SZUA[i] = mode;
    if (letter == LETTER_Z) {
        r.SPQGR[i] = 0.0f;
        return;
    }
    if (c.v[0] != 0.0f)
        r.SPP[i] = Pressure(d, c.v[0]);
    if (c.v[2] != 0.0f)
        r.SPPMIN[i] = Pressure(d, c.v[2]);
    r.SPQN[i] = FlowLimit(d, c.v[1]);
}

bool InRange(const ControlCard& c)
{
    return c.v[0] >= 0.0f && c.v[0] < 100.0f && c.v[1] >= 0.0f && c.v[1] < 10000.0f &&
           c.v[2] >= 0.0f && c.v[2] < 100.0f;
}

void ElementCard(MrxData& d, MrxRun& r, int32_t word, int32_t letter, const ControlCard& c)
{
    const auto [first, last] = Group(d, word - WORD_R + 3);
    const int32_t k = LISUCH(d.KNAME, c.node, first, last);
    const int32_t j = k != 0 ? d.KNELEM[k] : 0;
    if (j < 1) {
        const int32_t w = 5 + 2 * (word - WORD_R);
        Warning(d, kOutletLine, A4(c.node), A4(d.ELTXT[w]), A4(d.ELTXT[w + 1]));
        return;
    }
    if (!InRange(c)) {
        Warning(d, kRangeLine);
        return;
    }
    ApplyElement(d, r, j, letter, c);
    ChangedState(r);
}

// One control card other than INT.
void ControlCardEffect(MrxData& d, MrxRun& r, int32_t word, const ControlCard& c)
{
    const int32_t letter = LISUCH(d.KNKENN, c.letter, 1, 12);
    const auto letterWarning = [&] { Warning(d, kLetterLine, A4(c.letter)); };
    if (word == WORD_S) {
        const auto [first, last] = Group(d, 1);
        const int32_t i = LISUCH(d.KNAME, c.node, first, last);
        if (i == 0)
            Warning(d, kNoFeedLine, A4(c.node));
        else if (!Accepts(word, letter))
            letterWarning();
        else {
            ApplyFeed(d, r, i, letter, c);
            ChangedState(r);
        }
    } else if (word == WORD_A) {
        const int32_t k = LISUCH(d.KNAME, c.node, d.NKGRP[1] + 1, d.NKNOT);
        if (k == 0)
            Warning(d, kNoOfftakeLine, A4(c.node));
        else if (!Accepts(word, letter))
            letterWarning();
        else {
            r.KNSCHA[k] = letter == LETTER_Z ? 2 : 1;
            r.ISTUF = 0;
        }
    } else if (letter == 0 || !Accepts(word, letter)) {
        letterWarning();
    } else {
        ElementCard(d, r, word, letter, c);
    }
}

// Reads one control card and echoes it; false when the card file failed.
bool ReadControlCard(MrxData& d, MrxCardFile& cards, ControlCard& c)
{
    std::string card;
    if (!ReadBlockCard(d, cards, card))
        return false;
    c.word = CardWord(card, 0);
    c.node = CardWord(card, 5);
    c.letter = Word(card.size() > 10 ? std::string_view(card).substr(10, 1) : std::string_view());
    if (const int status = MrxReadFields(card, kControlFields, "%f %f %f", &c.v[0], &c.v[1],
                                         &c.v[2])) {
        CardFieldError(d, status);
        return false;
    }
    for (int32_t unit : {d.KANBIL, d.KANLOG})
        MrxWrite(d, unit, kControlEcho, A4(c.word), A4(c.node), A4(c.letter).substr(0, 1),
                 c.v[0], c.v[1], c.v[2]);
    return true;
}

} // namespace

MrxScheduleEnd ReadSchedule(MrxData& d, MrxRun& r, MrxCardFile& cards)
{
    bool headWritten = false;
    for (;;) {
        ControlCard c;
        if (!ReadControlCard(d, cards, c))
            return MrxScheduleEnd::FileFailed;
        if (c.word == d.BLANK) {
            d.TSTNEU = kNoMoreControl;
            return MrxScheduleEnd::NextTime;
        }
        const int32_t word = LISUCH(d.ELKENN, c.word, 1, 6);
        if (word == WORD_INT) {
            const float clock = std::fabs(c.v[0]);
            if (clock == 0.0f)
                return MrxScheduleEnd::RunEnds;
            d.TSTNEU = RZEITB(clock);
            while (d.TSTNEU <= d.ZEIT)
                d.TSTNEU += kDay;
            return MrxScheduleEnd::NextTime;
        }
        if (!headWritten) {
            for (int32_t unit : {d.KANBIL, d.KANLOG})
                MrxWrite(d, unit, kControlHead, RZEITA(d.ZEIT));
            headWritten = true;
        }
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kControlLine, A4(c.word), A4(c.node), A4(c.letter).substr(0, 1),
                     c.v[0], c.v[1], c.v[2]);
        if (word == 0)
            Warning(d, kUnknownWordLine, A4(c.word));
        else
            ControlCardEffect(d, r, word, c);
    }
}
