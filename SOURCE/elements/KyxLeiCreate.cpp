// Creating a pipe between two nodes: the layer and pressure-zone rules,
// the supply-side question of thermal networks, the refusal of a pump,
// valve, regulator or transformer already between the nodes, and the
// defaults of a new pipe or electric line.
#include "SOURCE/elements/LeiCreate.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/InputPalette.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/Bends6To7.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/LayerAssign.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <string>
#include <strings.h>

namespace {

constexpr int kTxtZonesDiffer = 3037;
constexpr int kTxtSupplyReturn = 3834;
constexpr int kBtnCancel = 214;
constexpr int kBtnGoOn = 215;
// The kinds a pipe may not run beside: pumps, valves, regulators and
// transformers.
constexpr short kRefusedParallels[] = {3, 4, 7, 42, 0};

int HasCol(CGraficObjwDB* obj, const CFldRef& ref)
{
    return obj && obj->HasDB() && obj->DB()->HasFile() && ColumnOf(obj->DB(), ref) > 0 ? 1 : 0;
}

// The PZONE text of a pipe of manager 2 that has a record, blanks
// trimmed; empty otherwise.
std::string PZoneOf(CCoreGraficObj* obj)
{
    auto* pipe = dynamic_cast<CGraficObjwDB*>(obj);
    CFldRef pzone("PZONE");
    if (!pipe || pipe->MngrIndex() != LEIMNGR || !HasCol(pipe, pzone) || pipe->RecNo() >= pipe->DB()->RecCount())
        return {};
    char text[256] = {};
    return TrimBlanks(pipe->GetStr(pzone, text));
}

// Asks a question of creation with the two buttons cancel and go on: 1
// when the user goes on.
int AskGoOn(const std::string& text)
{
    const std::string cancel = GetStr1(kBtnCancel);
    const std::string goOn = GetStr2(kBtnGoOn);
    return Ask4Dlog(cancel.c_str(), nullptr, goOn.c_str(), nullptr, "%s", text.c_str()) != 0 ? 1 : 0;
}

std::string DescribeOf(CCoreGraficObj* obj)
{
    char text[512] = {};
    return obj ? obj->Describe(text) : "";
}

} // namespace

int SupplyOf(CMoveableObj* node)
{
    CFldRef supply("SUPPLY");
    auto* obj = dynamic_cast<CGraficObjwDB*>(node);
    if (!HasCol(obj, supply))
        return -1;
    return obj->GetLogical(supply) ? 1 : 0;
}

int ZonesCompatible(int layerA, int layerB, const char* zoneA, const char* zoneB)
{
    if (gOptn.DenyConnectLayers && layerA != 0 && layerB != 0 && layerA != layerB)
        return 0;
    if (gOptn.DenyConnectPressClass && zoneA && zoneB && *zoneA && *zoneB && strcasecmp(zoneA, zoneB) != 0)
        return 0;
    return 1;
}

int CheckConnectZones(CKyxObjArr* pipeMngr, CStrObj* pipe, CCoreGraficObj* a, CCoreGraficObj* b)
{
    if (!pipeMngr)
        return 1;
    const int ownLayer = pipe ? int(pipe->mLayerKey) : int(pipeMngr->GetNewObjLayer());
    const std::string ownZone = PZoneOf(pipe);
    int layerAt[2] = {0, 0};
    std::string zoneAt[2];
    for (int32_t n = 1; n <= pipeMngr->Count(); ++n) {
        auto* other = dynamic_cast<CStrObj*>(pipeMngr->GetObj(n));
        if (!other || other == pipe || other->IsDeleted() || other->IsStateHidden())
            continue;
        const bool atNode[2] = {a && other->IsChildOf(dynamic_cast<CKyxDrawObj*>(a)),
                                b && other->IsChildOf(dynamic_cast<CKyxDrawObj*>(b))};
        if (!atNode[0] && !atNode[1])
            continue;
        const int layer = int(other->mLayerKey);
        if (pipe) {
            if (gOptn.DenyConnectLayers && layer != ownLayer)
                return 0;
            if (gOptn.DenyConnectPressClass && !ownZone.empty() && other->MngrIndex() == LEIMNGR &&
                strcasecmp(PZoneOf(other).c_str(), ownZone.c_str()) != 0)
                return 0;
        }
        for (int side = 0; side < 2; ++side) {
            if (atNode[side] && layerAt[side] == 0) {
                layerAt[side] = layer;
                if (other->MngrIndex() == LEIMNGR)
                    zoneAt[side] = PZoneOf(other);
            }
        }
    }
    return ZonesCompatible(layerAt[0], layerAt[1], zoneAt[0].c_str(), zoneAt[1].c_str());
}

int CLeiObj::Create(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt, const CWorldPoint* endPt,
                    int noSpread)
{
    const int mngr = MngrIndex();
    if (mngr == LEIMNGR && AskCreateRules(start, end) != 0)
        return -1;
    if (mngr != LEIMNGR && mngr != HLEIMNGR)
        noSpread = 1;
    if (ConnectNodes(start, end, startPt, endPt) != 0) {
        Disconnect();
        return -1;
    }
    int total = 0;
    if (start && end && CheckParallels(start, end, &total, kRefusedParallels) != 0) {
        Disconnect();
        return -1;
    }
    SetParallelNo(total);
    mPipeWord &= ~1u;
    // A record that cannot be made or written has taken the pipe out; once
    // appended, a record whose defaults cannot be written is deleted with
    // the pipe, so that no live record of an unconnected pipe stays.
    if (StoreNodeLinks() != 0)
        return -1;
    if (WriteNewPipeDefaults() != 0 || FlushRec() < 0) {
        Delete();
        return -1;
    }
    if (!gApplState.ReadingNetz && !gBulkUpdate)
        UpdateNodeClasses();
    gStyleMngr.UpdateObjStyles(this);
    if (!gApplState.ReadingNetz && !noSpread && !mStart.KnoIsBar() && !mEnd.KnoIsBar())
        AddParallelKnis(this);
    if (gNewObjPrefs.NewReqParams && HasEditDlg2())
        OpenEditDlg();
    return 0;
}

int CLeiObj::AskCreateRules(CMoveableObj* start, CMoveableObj* end)
{
    CKyxObjArr* own = Manager();
    if (const uint16_t layer = own ? own->GetNewObjLayer() : 0; layer != 0)
        CLayerRec(*this).SetLayer(layer, "", "CLeiObj::Create");
    const CElementDesc* desc = own ? own->Desc() : nullptr;
    if ((gOptn.DenyConnectLayers || gOptn.DenyConnectPressClass) && !gBulkUpdate &&
        !CheckConnectZones(own, this, start, end)) {
        char text[2048];
        std::snprintf(text, sizeof text, GetStr1(kTxtZonesDiffer), DescribeOf(start).c_str(), DescribeOf(end).c_str(),
                      desc ? desc->Name() : "", desc ? desc->NameStem() : "");
        if (!AskGoOn(text))
            return -1;
    }
    if (gNetzMngr && IsThermalMedium(gNetzMngr->Medium())) {
        const int a = SupplyOf(start);
        const int b = SupplyOf(end);
        if (a >= 0 && b >= 0 && a != b) {
            char text[2048];
            std::snprintf(text, sizeof text, GetStr1(kTxtSupplyReturn), DescribeOf(start).c_str(),
                          DescribeOf(end).c_str());
            // In bulk mode the question answers itself with cancel; the
            // refusal is logged so that an import does not lose the pipe
            // without a trace.
            if (gBulkUpdate) {
                CurLogPrintf(LOG_ERROR, "%s\n", text);
                return -1;
            }
            if (!AskGoOn(text))
                return -1;
        }
    }
    return 0;
}

int CLeiObj::WriteNewPipeDefaults()
{
    CKyxObjArr* own = Manager();
    CFldMap* map = own ? own->mFldMap.get() : nullptr;
    if (!map)
        return 0;
    SetInt((*map)[CFldMap::kParallel], ParallelNo());
    const bool electric = gNetzMngr && IsElectricMedium(gNetzMngr->Medium());
    CTypeTableDef* pipeTypes = FindTypeTable("PIPETYPE");
    if (Typ() == 1002 && !electric) {
        SetStr((*map)[CFldMap::kMaterial], gNewObjPrefs.StrMat);
        SetStr((*map)[CFldMap::kRohrTyp], pipeTypes ? pipeTypes->mCurValue : "");
        SetStr((*map)[CFldMap::kDn], gNewObjPrefs.StrNennDN);
    }
    if (MngrIndex() == LEIMNGR) {
        if (electric) {
            CTypeTableDef* cables = FindTypeTable("CABLETYPE");
            if (cables)
                cables->CopyCurEntry(this);
            CFldRef cabletyp("CABLETYP"), un("UN"), id("ID"), systeme("SYSTEME"), nklass("NKLASS");
            SetStr(cabletyp, cables ? cables->mCurValue : "");
            SetStr(un, gNewObjPrefs.StrEltUN);
            SetStr(id, gNewObjPrefs.StrEltID);
            SetStr(systeme, gNewObjPrefs.StrEltSysteme);
            if (HasCol(this, systeme))
                SetInt(systeme, 1);
            if (HasCol(this, nklass))
                SetStr(nklass, "1");
        } else if (pipeTypes) {
            pipeTypes->CopyCurEntry(this);
        }
        CFldRef pzone("PZONE");
        if (HasCol(this, pzone))
            SetStr(pzone, gNewObjPrefs.StrPZone);
        if (!IsBlankStr(gNewObjPrefs.StrangNo))
            own->NewLocalID(this, 0);
        UpdateInputPalette();
    }
    return 0;
}
