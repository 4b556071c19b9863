// Questions answered from layers: special consumers, transparent pipes and
// whether the layer a table record names is switched off.
#include "SOURCE/base/Assert.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/LayerAssign.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"

#include <cstdio>

namespace {

constexpr const char* kSrc = "KYXPROJ";
constexpr int kLeiMngr = 2;
constexpr int kAbnMngr = 5;

// The caption of the consumers' type, or "" without one.
const char* ConsumerCaption()
{
    const CElementDesc* desc = gElementMngr ? gElementMngr->Get(kAbnMngr) : nullptr;
    return desc ? desc->Name() : "";
}

} // namespace

int IsSpecialConsumerRecord(CDbObj* table, CFldMap* map)
{
    uint32_t word = 0;
    uint32_t key = 0;
    CLayerRec rec(word, key);
    char what[300];
    std::snprintf(what, sizeof what, "%s %d", ConsumerCaption(), int(table->CurRec()) + 1);
    if (!rec.SetLayerFromRecord(table, map, what))
        return 0;
    return (word & LAYER_SONDERABN) ? 1 : 0;
}

int AbnSonderFlag(CCoreGraficObj* consumer)
{
    if (consumer->MngrIndex() != kAbnMngr) {
        InternalError("theAbn->MngrIndex() == ABNMNGR", consumer->MngrIndex(), kSrc, __LINE__);
        return 0;
    }
    return (consumer->mLayerWord & LAYER_SONDERABN) ? 1 : 0;
}

int LeiProjFlag(CCoreGraficObj* pipe)
{
    if (pipe->MngrIndex() != kLeiMngr) {
        InternalError("theLei->MngrIndex() == LEIMNGR", pipe->MngrIndex(), kSrc, __LINE__);
        return 0;
    }
    return (pipe->mLayerWord & LAYER_TRANSP) ? 1 : 0;
}

int IsRecordLayerOff(int mngr, CDbObj* record)
{
    // The manager's own copy of the type's field map is the one resolved
    // against its table.
    CKyxObjArr* arr = gNetzMngr && mngr >= 1 && mngr <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[size_t(mngr)] : nullptr;
    CFldMap* map = arr ? arr->mFldMap.get() : nullptr;
    if (!map)
        return 0;
    const int16_t layerFld = (*map)[CFldMap::kLayer].FldNo();
    if (layerFld <= 0 || record->FldCount() < layerFld)
        return 0;
    const int number = record->GetInt(layerFld);
    char sign[256] = {};
    const int16_t signFld = (*map)[CFldMap::kProjektOff2].FldNo();
    if (signFld > 0 && signFld <= record->FldCount())
        record->GetText(signFld, sign);
    const CProjectRec* layer = gNetzMngr ? gNetzMngr->FindProjectRec(int16_t(number)) : nullptr;
    if (!layer)
        return 0;
    uint32_t off = layer->LoadFlags() & PRJ_ACTIVE;
    if (sign[0] == '-')
        off ^= PRJ_ACTIVE;
    return off ? 0 : 1;
}
