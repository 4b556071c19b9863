// Questions answered from layers: special consumers, transparent pipes,
// whether the layer a table record names is switched off, and the status
// text of a layer's calculation results.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/FldLine.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/LayerAssign.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>

namespace {

constexpr const char* kSrc = "KYXPROJ";

// The caption of the consumers' type, or "" without one.
const char* ConsumerCaption()
{
    const CElementDesc* desc = gElementMngr ? gElementMngr->Get(ABNMNGR) : nullptr;
    return desc ? desc->Caption() : "";
}

// The network-parameter table of the open network, or null.
CDbObj* NetParamsTable()
{
    if (!gNetzMngr || GENMNGR > gNetzMngr->mMaxObj)
        return nullptr;
    CKyxObjArr* arr = gNetzMngr->mObjects[size_t(GENMNGR)];
    return arr && arr->HasDB() ? arr->mDB : nullptr;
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
    if (consumer->MngrIndex() != ABNMNGR) {
        InternalError("theAbn->MngrIndex() == ABNMNGR", consumer->MngrIndex(), kSrc, __LINE__);
        return 0;
    }
    return (consumer->mLayerWord & LAYER_SONDERABN) ? 1 : 0;
}

int LeiProjFlag(CCoreGraficObj* pipe)
{
    if (pipe->MngrIndex() != LEIMNGR) {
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

char* LayerStatusText(const CProjectRec& layer, char* buffer, size_t size)
{
    const CProjectResults& res = layer.mResults;
    char status[256] = "OK";
    if (res.mCalcErr != 0)
        std::snprintf(status, sizeof status, GetStr1(3831), int(res.mCalcErr));
    CDbObj* table = NetParamsTable();
    char inflow[512];
    char outflow[512];
    FormatFieldValue(inflow, sizeof inflow, table, GENFLDSUMZUFLUSS, res.mInflow);
    FormatFieldValue(outflow, sizeof outflow, table, GENFLDGESMENGE, res.mOutflow);
    char counts[512];
    std::snprintf(counts, sizeof counts, GetStr2(3822), int(res.mBoundErrP), int(res.mBoundErrX), status,
                  int(res.mNodeCount), int(res.mSubNets.size()));
    std::snprintf(buffer, size, "%s\n%s%s", inflow, outflow, counts);
    return buffer;
}
