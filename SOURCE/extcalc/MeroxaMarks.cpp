// The working marks of the card writer: isolated nodes and pressure nodes,
// and the further consumers of one node.
#include "SOURCE/extcalc/MeroxaNet.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/extcalc/MeroxaCardFile.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"

namespace {

void MrxSetMark(CCoreGraficObj* Obj, uint32_t Mark, bool On)
{
    if (!Obj)
        return;
    if (On)
        Obj->mState |= Mark;
    else
        Obj->mState &= ~Mark;
}

// Every live consumer after the first on its node gets mark 1.
void MrxMarkFurtherConsumers()
{
    for (int32_t n = 1; n <= MEROXAObjCount(KNOMNGR); ++n)
        MrxSetMark(MEROXALiveObj(KNOMNGR, n), MEROXAMARK_1, false);
    for (int32_t n = 1; n <= MEROXAObjCount(ABNMNGR); ++n) {
        auto* consumer = dynamic_cast<CKnoDependentObj*>(MEROXALiveObj(ABNMNGR, n));
        if (!consumer)
            continue;
        CCoreGraficObj* node = consumer->Kno();
        MrxSetMark(consumer, MEROXAMARK_1, node && (node->mState & MEROXAMARK_1));
        MrxSetMark(node, MEROXAMARK_1, true);
    }
}

// A link in operation (and any active regulator) connects its nodes; a
// regulator's outlet is no pressure node of its own.
void MrxClearLinkedNodes()
{
    for (uint16_t m = 1; gNetzMngr && m <= gNetzMngr->mMaxObj; ++m)
        for (int32_t n = 1; n <= MEROXAObjCount(m); ++n) {
            auto* link = dynamic_cast<CStrObj*>(gNetzMngr->Obj(m)->GetObj(n));
            if (!link || !link->IsActive())
                continue;
            const bool regulator = m == REGMNGR;
            if (!regulator && !MEROXALinkInOperation(m, n))
                continue;
            MrxSetMark(link->EndKno(), MEROXAMARK_1, false);
            if (regulator)
                MrxSetMark(link->EndKno(), MEROXAMARK_2, false);
            else
                MrxSetMark(link->StartKno(), MEROXAMARK_1, false);
        }
}

} // namespace

void MarkMEROXANodes()
{
    // Mark 2 on a consumer would leave it out of the file; nothing here
    // sets it, so a mark left by another pass is cleared.
    for (int32_t n = 1; n <= MEROXAObjCount(ABNMNGR); ++n)
        MrxSetMark(MEROXALiveObj(ABNMNGR, n), MEROXAMARK_1 | MEROXAMARK_2, false);
    MrxMarkFurtherConsumers();
    for (int32_t n = 1; n <= MEROXAObjCount(KNOMNGR); ++n) {
        auto* node = dynamic_cast<CKnoObj*>(MEROXALiveObj(KNOMNGR, n));
        MrxSetMark(node, MEROXAMARK_1, true);
        MrxSetMark(node, MEROXAMARK_2, node && node->HasState(KNOSTATE_PRESSFIXED));
    }
    MrxClearLinkedNodes();
    for (int32_t n = 1; n <= MEROXAObjCount(KNOMNGR); ++n)
        if (CGraficObjwDB* node = MEROXALiveObj(KNOMNGR, n); node && (node->mState & MEROXAMARK_1)) {
            char text[512] = {};
            TraceMsg(1, "Isolierter %s ausgenommen\n", node->Describe(text));
        }
}

bool IsMEROXAIsolatedNode(int32_t NodeNo)
{
    CKyxObjArr* nodes = gNetzMngr && NodeNo >= 1 ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    CCoreGraficObj* node = nodes && NodeNo <= nodes->Count() ? nodes->GetObj(NodeNo) : nullptr;
    return node && (node->mState & MEROXAMARK_1);
}
