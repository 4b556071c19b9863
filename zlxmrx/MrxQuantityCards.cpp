// Transient gas simulation: norm-profile quantity cards /QPV. A card names
// a node, a sign (blank, "+" or "-"), a norm profile and a daily quantity
// in 1000 m3 at norm conditions; the profile spreads the quantity over the
// 24 hour slots, and the hourly mass flows are added into the node's
// profile slot, in the node's own direction or, with "-", against it.
#include "zlxmrx/MrxBlocks.h"

#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxNodes.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"
#include "zlxmrx/MrxStores.h"

namespace {

constexpr const char* kQuantityField = "(10X,G10.3)";
constexpr const char* kEchoLine = "(1X,A4,1X,A1,A4,G10.3)";
constexpr const char* kUnknownLine = "(/,1X,4A4,4X,4A4,' UNBEKANNT',54X,2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kSignLine =
    "(/,1X,4A4,4X,'AM ',3A4,' MENGEN',3A4,' MIT FALSCHER KENNUNG EINGELESEN',12X,2A4,2X,A4,4X,"
    "2A4,2X,I4)";
constexpr const char* kRepeatedLine =
    "(/,1X,4A4,4X,'AN ',3A4,' WAR SCHON FL.-, STD.-PROFIL GEG. ** ZUGRIFF NUR AUF AKT. DATEN  ',"
    "2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kNewProfileLine =
    "(/,1X,4A4,4X,'AM ',3A4,' MENGEN',3A4,'MIT ',A1,' ADDIERT OHNE VORHERIGE MENGENVORGABE',4X,"
    "2A4,2X,A4,4X,2A4,2X,I4)";

constexpr int32_t NODE_WORD = 1;       // "KNOTEN  " in the element words
constexpr int32_t PROFILE_WORD = 13;   // "PROFIL  "
constexpr int32_t NORM_WORD = 15;      // "NORM"
constexpr float TO_MASS_FLOW = 3.6f;
constexpr float PERCENT = 100.0f;

// What a card names.
struct QuantityCard {
    Word node, sign, profile;
    float quantity = 0;   // as read
};

template <class... Values>
void LogLine(MrxData& d, const MrxMarks& m, const char* format, const Values&... values)
{
    MrxWrite(d, d.KANLOG, format, m.m1, m.m2, m.m3, m.m4, values..., m.betr1, m.betr2,
             A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
}

void Failed(MrxData& d, const char* format, const std::string& a, const std::string& b,
            const std::string& c, const std::string& name)
{
    LogLine(d, ErrorMarks(d), format, a, b, c, name);
    ++d.NFEHL;
}

std::string SignText(const Word& sign)
{
    return A4(sign).substr(0, 1);
}

// The node's profile slot; a new one starts at zero.
int32_t Slot(MrxData& d, const QuantityCard& c, int32_t node)
{
    const auto& e = d.ELTXT;
    int32_t k = d.IPROF[node];
    if (k != 0) {
        if (c.sign == d.BLANK)
            LogLine(d, WarningMarks(d), kRepeatedLine, A4(e[NODE_WORD]), A4(e[NODE_WORD + 1]),
                    A4(c.node));
        return k;
    }
    k = NewProfileSlot(d);
    if (c.sign != d.BLANK)
        LogLine(d, WarningMarks(d), kNewProfileLine, A4(e[NODE_WORD]), A4(e[NODE_WORD + 1]),
                A4(c.node), A4(e[PROFILE_WORD]), A4(e[PROFILE_WORD + 1]), A4(c.profile),
                SignText(c.sign));
    for (int32_t h = 1; h <= HOURS; ++h)
        d.QPROF[SlotIndex(h, k)] = 0.0f;
    d.IPROF[node] = k;
    return k;
}

void Quantity(MrxData& d, const QuantityCard& c)
{
    const auto& e = d.ELTXT;
    const float q = d.RHON * c.quantity / TO_MASS_FLOW;
    const int32_t node = FindNode(d, c.node);
    if (node == 0) {
        Failed(d, kUnknownLine, A4(e[4]), A4(e[NODE_WORD]), A4(e[NODE_WORD + 1]), A4(c.node));
        return;
    }
    const int32_t p = LISUCH(d.PROFNA, c.profile, 1, d.NPROF);
    if (p == 0) {
        Failed(d, kUnknownLine, A4(e[NORM_WORD]), A4(e[PROFILE_WORD]), A4(e[PROFILE_WORD + 1]),
               A4(c.profile));
        return;
    }
    if (c.sign != d.BLANK && c.sign != d.PLUS && c.sign != d.MINUS) {
        LogLine(d, ErrorMarks(d), kSignLine, A4(e[NODE_WORD]), A4(e[NODE_WORD + 1]), A4(c.node),
                A4(e[PROFILE_WORD]), A4(e[PROFILE_WORD + 1]), A4(c.profile));
        ++d.NFEHL;
        return;
    }
    const int32_t k = Slot(d, c, node);
    const bool feed = node <= d.NKGRP[1];
    const bool against = c.sign == d.MINUS;
    const float sign = feed != against ? 1.0f : -1.0f;
    for (int32_t h = 1; h <= HOURS; ++h) {
        const float share = d.PROFWT[NormIndex(h, p)] * q / PERCENT;
        d.QPROF[SlotIndex(h, k)] = share * sign + d.QPROF[SlotIndex(h, k)];
    }
}

} // namespace

bool QuantityCards(MrxData& d, MrxCardFile& cards)
{
    d.IBA = 0;
    d.KBLOCK = KEY_QPV;
    std::string card;
    for (;;) {
        if (!ReadBlockCard(d, cards, card))
            return false;
        QuantityCard c;
        c.node = CardWord(card, 0);
        if (const int32_t key = CardKey(d, c.node)) {
            d.IBA = key;
            ++d.NFEHL;
            return true;
        }
        if (c.node == d.BLANK)
            return true;
        if (const int status = MrxReadFields(card, kQuantityField, "%f", &c.quantity)) {
            CardFieldError(d, status);
            return false;
        }
        c.sign = Word(card.size() > 5 ? std::string_view(card).substr(5, 1) : "");
        c.profile = CardWord(card, 6);
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kEchoLine, A4(c.node), SignText(c.sign), A4(c.profile), c.quantity);
        Quantity(d, c);
    }
}
