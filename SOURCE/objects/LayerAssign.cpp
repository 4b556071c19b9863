// The layer record of an object: applying a layer of the project list,
// refreshing it, and taking the layer over from the reference in a table
// record.
#include "SOURCE/objects/LayerAssign.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"

#include <array>
#include <cstdio>

namespace {

constexpr const char* kSrc = "KYXPROJ";
// Class codes of the objects that their layer never hides: nodes and
// curve points.
constexpr int16_t kCurvePointCode = 1010;
// The record's bytes in stored order (word, then key), little-endian.
std::array<uint8_t, 8> RecordBytes(uint32_t word, uint32_t key)
{
    std::array<uint8_t, 8> bytes{};
    for (int i = 0; i < 4; ++i) {
        bytes[size_t(i)] = uint8_t(word >> (8 * i));
        bytes[size_t(i) + 4] = uint8_t(key >> (8 * i));
    }
    return bytes;
}

// Types whose objects mark their layer as used by objects.
bool MarksLayerUsed(const CKyxObjArr* arr)
{
    const int m = arr->MngrIndex();
    if (IsHausMngr(m) || m == FIXMNGR || m == MEASUREPOINTSMNGR || m == WPROBEMNGR || m == WCHLORMNGR ||
        m == WCALZITMNGR)
        return true;
    // Supports are pipe-dependent in-line objects whose layer is not marked.
    return m != SUPPORTMNGR && arr->Desc() && arr->Desc()->IsInLineStrDep();
}

} // namespace

CLayerRec::CLayerRec(CCoreGraficObj& obj) : mWord(obj.mLayerWord), mKey(obj.mLayerKey) {}

void CLayerRec::SetFlags(uint32_t flags)
{
    mWord = (mWord & ~LAYER_FLAGBITS) | ((flags & 0xFFFFu) << 4);
}

void CLayerRec::ApplyLayer(const CProjectRec& layer)
{
    const uint32_t negated = Flags() & LAYERFLAG_NEGATED;
    uint32_t flags = negated | (uint32_t(uint16_t(layer.mEffFlags)) & ~LAYERFLAG_NEGATED);
    if (negated)
        flags ^= PRJ_VISIBLE | PRJ_ACTIVE;
    SetFlags(flags);
    mWord = (mWord & ~LAYER_COLORBITS) | (uint32_t(layer.mColor) & LAYER_COLORBITS);
}

CProjectRec* CLayerRec::FindLayer() const
{
    return gNetzMngr ? gNetzMngr->FindProjectRec(int16_t(mKey & 0xFFFFu)) : nullptr;
}

int CLayerRec::Refresh(int markUsed)
{
    CProjectRec* layer = FindLayer();
    if (!layer)
        return 0;
    const auto before = RecordBytes(mWord, mKey);
    if (markUsed)
        layer->SetFlagBits(PRJ_HINT);
    ApplyLayer(*layer);
    const auto after = RecordBytes(mWord, mKey);
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i])
            return after[i] > before[i] ? 1 : -1;
    return 0;
}

CProjectRec* CLayerRec::SetLayer(int number, const char* sign, const char* what)
{
    SetFlags(LAYERFLAG_DEFAULT);
    CProjectRec* layer = gNetzMngr ? gNetzMngr->FindProjectRec(int16_t(number)) : nullptr;
    if (!layer) {
        if (gNetzMngr && gNetzMngr->Data() && gNetzMngr->Data()->ProjectMap().TakeUnknownLayerWarning())
            MessageDlog(GetStr1(1500), number);
        char line[512];
        std::snprintf(line, sizeof line, GetStr1(3763), what ? what : "", number);
        CurLogPrintf(LOG_ERROR, "%s\n", line);
        return nullptr;
    }
    mKey = uint32_t(uint16_t(number));
    SetFlags(sign && sign[0] == '-' ? LAYERFLAG_NEGATED : 0);
    ApplyLayer(*layer);
    return layer;
}

int CLayerRec::SetLayerFromRecord(CDbObj* table, CFldMap* map, const char* what)
{
    int number = 0;
    char sign[256];
    if (!ReadLayerRef(table, map, &number, sign))
        return 0;
    SetLayer(number, sign, what);
    return 1;
}

int CLayerRec::SetLayerFromObj(CCoreGraficObj* obj, CDbObj* table)
{
    SetFlags(LAYERFLAG_DEFAULT);
    CKyxObjArr* arr = obj->Manager();
    if (!table && arr && arr->HasDB())
        table = arr->mDB;
    if (!table) {
        InternalError("theDB", obj->MngrIndex(), kSrc, __LINE__);
        return -1;
    }
    if (!table->HasFile()) {
        InternalError("theDB->HasFile()", obj->MngrIndex(), kSrc, __LINE__);
        return -1;
    }
    if (!arr || !arr->mFldMap) {
        InternalError("theMap", obj->MngrIndex(), kSrc, __LINE__);
        return -1;
    }
    int number = 0;
    char sign[256];
    if (!ReadLayerRef(table, arr->mFldMap.get(), &number, sign)) {
        mKey = 0;
        mWord &= ~LAYER_COLORBITS;
        return 0;
    }
    char what[300];
    std::snprintf(what, sizeof what, "%s %d", obj->TypeName(), int(obj->ArrNo()));
    CProjectRec* layer = SetLayer(number, sign, what);
    const int16_t code = obj->Typ();
    if (code == KNOOBJ || code == kCurvePointCode)
        mWord |= LAYER_VISIBLE | LAYER_AKTIV;
    if (layer && MarksLayerUsed(arr))
        layer->SetFlagBits(PRJ_HINT);
    return 1;
}

int CLayerRec::ReadObjLayerRef(CGraficObjwDB* obj, int* number, char* sign)
{
    *number = 0;
    sign[0] = 0;
    CKyxDbObj* table = obj->HasDB() ? obj->DB() : nullptr;
    if (!table) {
        InternalError("theObj->DB()", obj->MngrIndex(), kSrc, __LINE__);
        return -1;
    }
    if (!table->HasFile()) {
        InternalError("theObj->DB()->HasFile()", obj->MngrIndex(), kSrc, __LINE__);
        return -1;
    }
    CFldMap* map = obj->Manager() ? obj->Manager()->mFldMap.get() : nullptr;
    if (!map) {
        InternalError("theMap", obj->MngrIndex(), kSrc, __LINE__);
        return -1;
    }
    if (obj->GoToRec() != 0)
        return 0;
    return ReadLayerRef(table, map, number, sign);
}

int SetLayerFromObj(CCoreGraficObj* obj, CDbObj* db)
{
    return CLayerRec(*obj).SetLayerFromObj(obj, db);
}

int GetRecLayerState(uint32_t* state, CDbObj* table, CFldMap* map, const char* label)
{
    uint32_t word = 0;
    uint32_t key = 0;
    CLayerRec rec(word, key);
    rec.SetFlags(LAYERFLAG_DEFAULT);
    const int named = rec.SetLayerFromRecord(table, map, label);
    *state = word;
    return named;
}

int ReadLayerRef(CDbObj* table, CFldMap* map, int* number, char* sign)
{
    *number = 0;
    sign[0] = 0;
    CFldRef& layerRef = (*map)[CFldMap::kLayer];
    if (layerRef.Name()[0] == 0)
        return 0;
    if (table->FldCount() < layerRef.FldNo()) {
        StatusBarText(3, GetStr1(1291), table->FileName(), int(layerRef.FldNo()));
        return 0;
    }
    // The map's number is a cache: the name decides the column.
    const int16_t layerFld = table->CheckFldRef(layerRef);
    if (layerFld <= 0)
        return 0;
    char text[256];
    table->GetText(layerFld, text);
    if (IsBlankStr(text))
        return 0;
    const int16_t value = int16_t(table->GetInt(layerFld));
    if (value == 0)
        return 0;
    *number = value;
    CFldRef& signRef = (*map)[CFldMap::kProjektOff2];
    if (signRef.Name()[0] != 0)
        if (const int16_t signFld = table->CheckFldRef(signRef); signFld > 0)
            table->GetText(signFld, sign);
    return 1;
}
