// Transient gas simulation: hourly node profile cards /QPR. A pair of cards
// per node: the first holds the flows of the twelve hours after its start
// hour, the second, at the start hour + 12, those of the twelve hours after
// that. The flows go as signed mass flows into the node's profile slot,
// added to what the slot holds; the block clears all slots when it begins.
#include "zlxmrx/MrxBlocks.h"

#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxNodes.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxStores.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* kValueFields = "(6X,I4,12G8.3)";
constexpr const char* kEchoLine = "(1X,A4,2X,I4,12G9.3)";
constexpr const char* kUnknownLine = "(/,1X,4A4,4X,4A4,' UNBEKANNT',54X,2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kNodeLine =
    "(/,1X,4A4,4X,2A4,1X,A4,1X,A4,' AUF START UND FOLGEKARTE NICHT NACH VEREINBARUNG',13X,2A4,2X,"
    "A4,4X,2A4,2X,I4)";
constexpr const char* kHourLine =
    "(/,1X,4A4,4X,'STD-ANGABEN AUF START UND FOLGEKARTE',I3,'UHR',I3,'UHR. ** DIFFERENZ=12STD "
    "VEREINBART',1X,2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kHourRangeLine =
    "(/,1X,4A4,4X,'STD-ANGABE',I6,'UHR AUSSERHALB 0 BIS 36 UHR * KARTE IGNORIERT',19X,2A4,2X,A4,"
    "4X,2A4,2X,I4)";

constexpr int32_t LAST_START_HOUR = 36;  // hours beyond wrap twice and leave the day
constexpr float TO_MASS_FLOW = 3.6f;

using Flows = std::array<float, 12>;

// The pair of cards in hand.
struct HourlyBlock {
    int32_t expected = 1;   // 1: a first card, 2: its second card
    int32_t node = 0;       // the first card's node, its name and its start hour
    Word name;
    int32_t hour = 0;
    int32_t slot = 0;       // the node's profile slot
    float sign = 1.0f;      // +1 at a feed node, -1 elsewhere
};

template <class... Values>
void LogLine(MrxData& d, const char* format, const Values&... values)
{
    const MrxMarks m = ErrorMarks(d);
    MrxWrite(d, d.KANLOG, format, m.m1, m.m2, m.m3, m.m4, values..., m.betr1, m.betr2,
             A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
    ++d.NFEHL;
}

// Adds the flows of the twelve hours after the hour into the slot.
void AddFlows(MrxData& d, const HourlyBlock& block, int32_t hour, const Flows& flows)
{
    for (int32_t j = 1; j <= 12; ++j) {
        int32_t h = hour + j;
        if (h > HOURS)
            h -= HOURS;
        d.QPROF[SlotIndex(h, block.slot)] += flows[static_cast<size_t>(j - 1)] * block.sign;
    }
}

void FirstCard(MrxData& d, HourlyBlock& block, int32_t node, const Word& name, int32_t hour,
               const Flows& flows)
{
    block.sign = node <= d.NKGRP[1] ? 1.0f : -1.0f;
    if (d.IPROF[node] == 0)
        d.IPROF[node] = NewProfileSlot(d);
    block.slot = d.IPROF[node];
    block.node = node;
    block.name = name;
    block.hour = hour;
    AddFlows(d, block, hour, flows);
    block.expected = 2;
}

void SecondCard(MrxData& d, HourlyBlock& block, int32_t node, const Word& name, int32_t hour,
                const Flows& flows)
{
    if (node != block.node)
        LogLine(d, kNodeLine, A4(d.ELTXT[1]), A4(d.ELTXT[2]), A4(block.name), A4(name));
    if (hour != block.hour + 12)
        LogLine(d, kHourLine, block.hour, hour);
    block.hour = hour;
    AddFlows(d, block, hour, flows);
    block.expected = 1;
}

void HourlyCard(MrxData& d, HourlyBlock& block, const Word& name, int32_t time, Flows flows)
{
    for (float& flow : flows)
        flow = flow * d.RHON / TO_MASS_FLOW;
    const int32_t node = FindNode(d, name);
    if (node == 0) {
        LogLine(d, kUnknownLine, A4(d.ELTXT[4]), A4(d.ELTXT[1]), A4(d.ELTXT[2]), A4(name));
        block.expected = 1;
        return;
    }
    const int32_t hour = time / 100;
    if (hour < 0 || hour > LAST_START_HOUR) {
        // Its hours would lie outside the node's day: nothing is stored.
        LogLine(d, kHourRangeLine, hour);
        block.expected = 1;
        return;
    }
    if (block.expected == 1)
        FirstCard(d, block, node, name, hour, flows);
    else
        SecondCard(d, block, node, name, hour, flows);
}

} // namespace

bool HourlyProfileCards(MrxData& d, MrxCardFile& cards)
{
    d.IBA = 0;
    d.KBLOCK = KEY_QPR;
    std::fill(d.QPROF.begin(), d.QPROF.end(), 0.0f);
    HourlyBlock block;
    std::string card;
    for (;;) {
        Word name;
        if (const MrxBlockCard next = NextBlockCard(d, cards, card, name); next != MrxBlockCard::Data)
            return next == MrxBlockCard::End;
        int32_t time = 0;
        Flows v{};
        if (const int status = MrxReadFields(card, kValueFields, "%d %f %f %f %f %f %f %f %f %f %f %f %f",
                                             &time, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                                             &v[6], &v[7], &v[8], &v[9], &v[10], &v[11])) {
            CardFieldError(d, status);
            return false;
        }
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kEchoLine, A4(name), time, v[0], v[1], v[2], v[3], v[4], v[5],
                     v[6], v[7], v[8], v[9], v[10], v[11]);
        HourlyCard(d, block, name, time, v);
    }
}
