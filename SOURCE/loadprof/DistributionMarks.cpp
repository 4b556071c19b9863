// The marks of the consumption distribution on nodes, houses and meters.
#include "SOURCE/loadprof/DistributionMarks.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/PlaceLists.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <strings.h>

namespace {

constexpr int kTxtNodes = 2777;
constexpr int kTxtPlacesWithoutNode = 2778;
constexpr int kTxtConnected = 2779;
constexpr long kProgressEvery = 5000;

void SetMark(CCoreGraficObj* obj, bool on)
{
    if (obj)
        obj->mState = on ? (obj->mState | OBJSTATE_DISTRIBMARK) : (obj->mState & ~OBJSTATE_DISTRIBMARK);
}

bool IsMarked(CCoreGraficObj* obj)
{
    return obj && (obj->mState & OBJSTATE_DISTRIBMARK);
}

// Every object of the manager unmarked.
void ClearMarks(uint16_t mngr)
{
    CKyxObjArr* arr = ElementArr(mngr);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n)
        SetMark(arr->GetObj(n), false);
}

void MarkIfHouseOrMeter(CCoreGraficObj* obj)
{
    if (obj && (obj->MngrIndex() == METERMNGR || obj->MngrIndex() == HAUMNGR))
        SetMark(obj, true);
}

// The node takes the numbers of the place entries that name it; it is
// marked when its pressure is fixed or, in thermal networks, when it is
// not on the supply line.
void MarkNode(CKnoObj* node, int32_t number, bool thermal)
{
    char name[256] = {};
    node->GetName(name);
    for (int i = 0; OrtsListe && i < OrtsListe->Count(); ++i) {
        OrtsEntry* entry = OrtsListe->Entry(i);
        if (entry && strcasecmp(entry->Kno, name) == 0)
            entry->KnoNo = number;
    }
    bool mark = node->HasState(KNOSTATE_PRESSFIXED);
    if (!mark && thermal) {
        CDbObj* db = node->Manager() ? node->Manager()->DB() : nullptr;
        const int16_t col = db ? db->FldNo("SUPPLY") : int16_t(0);
        mark = col > 0 && db->ReadRec(node->RecNo()) >= 0 && !db->GetBoolFld(col);
    }
    SetMark(node, mark);
}

// The end nodes of transport pipes and of the links that are no valves.
void MarkLinkEnds()
{
    for (uint16_t m = LEIMNGR; gNetzMngr && m <= gNetzMngr->mMaxObj; ++m) {
        CKyxObjArr* arr = ElementArr(m);
        if (!arr || m == VENMNGR)
            continue;
        for (int32_t n = 1; n <= arr->Count(); ++n) {
            auto* link = dynamic_cast<CStrObj*>(arr->GetObj(n));
            if (!link || link->IsDeleted())
                continue;
            if (m == LEIMNGR && !(link->mLayerWord & LAYER_TRANSP))
                continue;
            SetMark(link->EndKno(), true);
            if (m != WAEMNGR)
                SetMark(link->StartKno(), true);
        }
    }
}

} // namespace

int PrepareDistributionMarks()
{
    CKyxObjArr* nodes = ElementArr(KNOMNGR);
    const bool thermal = IsThermalMedium(NetMedium()) != 0;
    for (int i = 0; OrtsListe && i < OrtsListe->Count(); ++i)
        if (OrtsEntry* entry = OrtsListe->Entry(i))
            entry->KnoNo = 0;
    for (int32_t n = 1; nodes && n <= nodes->Count(); ++n) {
        if (StatusProgress(kProgressEvery, 1, n, nodes->Count(), "%s", GetStr1(kTxtNodes)) != 0)
            return -1;
        auto* node = dynamic_cast<CKnoObj*>(nodes->GetObj(n));
        if (node && !node->IsDeleted() && !node->IsStateHidden())
            MarkNode(node, n, thermal);
    }
    MarkLinkEnds();
    int withoutNode = 0;
    for (int i = 0; OrtsListe && i < OrtsListe->Count(); ++i)
        if (OrtsEntry* entry = OrtsListe->Entry(i); entry && entry->KnoNo == 0)
            ++withoutNode;
    if (withoutNode > 0)
        BaseMessage(GetStr1(kTxtPlacesWithoutNode), withoutNode);
    return 0;
}

void MarkConnectedHouses()
{
    StatusLog2Msg(STATUS_INFO, 3, "%s", GetStr1(kTxtConnected));
    ClearMarks(METERMNGR);
    ClearMarks(HAUMNGR);
    CKyxObjArr* housePipes = ElementArr(HLEIMNGR);
    for (int32_t n = 1; housePipes && n <= housePipes->Count(); ++n) {
        auto* pipe = dynamic_cast<CStrObj*>(housePipes->GetObj(n));
        if (!pipe || pipe->IsDeleted())
            continue;
        MarkIfHouseOrMeter(pipe->StartKno());
        MarkIfHouseOrMeter(pipe->EndKno());
    }
}

CCoreGraficObj* ChooseHouseNode(CStrObj* Pipe, int AtStart)
{
    if (!Pipe)
        return nullptr;
    CCoreGraficObj* start = Pipe->StartKno();
    CCoreGraficObj* end = Pipe->EndKno();
    const bool startMarked = IsMarked(start);
    const bool endMarked = IsMarked(end);
    if (startMarked && endMarked)
        return nullptr;
    if (startMarked)
        return end;
    if (endMarked)
        return start;
    return AtStart ? start : end;
}
