// The effects of dropping one object onto another: what each pair of
// element types writes into the records, or which topology change it makes.
#include "SOURCE/elements/KyxDropFx.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/loadprof/HouseKey.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kTxtMeterOnHouse = 2574;
constexpr int kTxtHouseWithoutNode = 3643;
constexpr int kTxtAssign = 2575;
constexpr int kTxtMergeNodes = 1399;
constexpr int kTxtMoveLinkEnd = 3685;
constexpr int kTxtLinkEnd = 3684;
constexpr int kTxtLinkStart = 3683;
constexpr int kTxtReplaceHouseNode = 3833;

using Desc = char[256];

CFldRef& Map(CKyxDrawObj* obj, int entry)
{
    static CFldRef none("");
    CFldMap* map = obj->Manager() ? obj->Manager()->FldMap() : nullptr;
    return map ? map->Get(entry) : none;
}

std::string Text(CKyxDrawObj* obj, CFldRef& ref)
{
    char buf[256] = {};
    obj->GetStr(ref, buf);
    return buf;
}

int IsNumeric(CKyxDrawObj* obj, CFldRef& ref)
{
    const int16_t no = obj->HasDB() ? obj->DB()->CheckFldRef(ref) : 0;
    if (no <= 0)
        return 0;
    const char type = obj->DB()->FldTyp(no);
    return type == 'N' || type == 'F' ? 1 : 0;
}

void PutNum(CKyxDrawObj* obj, CFldRef& ref, double value)
{
    if (IsNumeric(obj, ref)) {
        obj->SetDouble(ref, value);
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    obj->SetStr(ref, text);
}

void PutNum(CKyxDrawObj* obj, const char* column, double value)
{
    CFldRef ref(column);
    PutNum(obj, ref, value);
}

void PutStr(CKyxDrawObj* obj, const char* column, const std::string& text)
{
    CFldRef ref(column);
    obj->SetStr(ref, text.c_str());
}

// Copies one field from src to dst, each column through its own type's
// field map; numbers stay numbers.
void CopyFld(CKyxDrawObj* src, CKyxDrawObj* dst, int entry)
{
    CFldRef& from = Map(src, entry);
    CFldRef& to = Map(dst, entry);
    if (IsNumeric(dst, to))
        dst->SetDouble(to, src->dGetFld(from));
    else
        dst->SetStr(to, Text(src, from).c_str());
}

// Writes obj's changed record; 1, or -1 (logged) when it failed.
int Commit(CKyxDrawObj* obj)
{
    if (obj->FlushRec() == 0)
        return 1;
    Desc d = {};
    CurLogPrintf(LOG_ERROR, "%s: the dropped assignment could not be written.\n", obj->Describe(d));
    return -1;
}

// The base refresh: erased, re-read from its record, drawn again.
void Refresh(CKyxDrawObj* obj)
{
    const int shown = obj->IsShown();
    if (shown)
        obj->Draw(1, 0);
    (void)obj->ReadOwnRec(); // an unreadable record keeps the values held
    if (shown)
        obj->Draw(0, 0);
}

std::string IDName(CKyxDrawObj* obj)
{
    char name[IDNAME_BUFSIZE] = {};
    return GetObjIDNameEx(obj, name, sizeof name, 1) ? std::string(name) : std::string();
}

int ModeModifier(int ctrl)
{
    const int cur = gModes.CurOpMode;
    if (cur < 0 || cur > MaxOpModes || !gModes.OpModes[size_t(cur)])
        return 0;
    const COpMode& mode = *gModes.OpModes[size_t(cur)];
    return ctrl ? mode.mDragCtrl : mode.mDragShift;
}

// The meter's node columns from node; the pipe columns as given.
int PutMeterNode(CKyxDrawObj* meter, CKyxDrawObj* node, CStrObj* pipe)
{
    const std::string name = Text(node, Map(node, CFldMap::kKnoName));
    const std::string id = pipe ? IDName(pipe) : std::string();
    meter->SetStr(Map(meter, CFldMap::kKnoName), name.c_str());
    PutNum(meter, Map(meter, CFldMap::kKnoNo), node->ArrNo());
    if (pipe) {
        PutNum(meter, "PIPENO", pipe->ArrNo());
        PutNum(meter, Map(meter, CFldMap::kClientTyp), LEIMNGR);
        meter->SetStr(Map(meter, CFldMap::kClientID), id.c_str());
    } else {
        PutStr(meter, "PIPENO", "");
        meter->SetStr(Map(meter, CFldMap::kClientTyp), "");
        meter->SetStr(Map(meter, CFldMap::kClientID), "");
    }
    return Commit(meter);
}

int NodeCarriesNoFixture(CCoreGraficObj* node)
{
    auto* kno = dynamic_cast<CKnoObj*>(node);
    return kno && kno->CountConnectedObjs(0, 0, 1, 1, 1, 0, 1, 0, 0, 0) == 0 ? 1 : 0;
}

} // namespace

int HasIDName(CKyxDrawObj* obj)
{
    return obj && obj->HasDB() && !IDName(obj).empty() ? 1 : 0;
}

CStrObj* FirstExchangerAt(CKyxDrawObj* node)
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(WAEMNGR) : nullptr;
    for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
        auto* link = dynamic_cast<CStrObj*>(arr->GetObj(n));
        if (link && !link->IsDeleted() && (link->StartKno() == node || link->EndKno() == node))
            return link;
    }
    return nullptr;
}

int DropMeterOnHouse(CKyxDrawObj* meter, CKyxDrawObj* house)
{
    Desc hd = {}, md = {};
    if (AskOkCancel(GetStr1(kTxtMeterOnHouse), house->Describe(hd), meter->Describe(md)) != 1)
        return 0;
    if (house->GetLong(Map(house, CFldMap::kKnoNo)) == 0 &&
        AskOkCancel(GetStr1(kTxtHouseWithoutNode), house->TypeName(), int(house->ArrNo()), meter->TypeName(),
                    int(meter->ArrNo())) != 1)
        return 0;
    for (int entry : {CFldMap::kStraNum, CFldMap::kHausNum, CFldMap::kHausNoZus, CFldMap::kKnoNo, CFldMap::kKnoName,
                      CFldMap::kHausID})
        CopyFld(house, meter, entry);
    PutNum(meter, "HAUSINDEX", house->ArrNo());
    const int done = Commit(meter);
    if (done == 1)
        (void)UpdateHouseKeyOfObj(meter, 0); // reports its own failure
    return done;
}

int DropMeterOnPipe(CKyxDrawObj* meter, CStrObj* pipe, const CWorldPoint& point)
{
    if (!pipe)
        return 0;
    const float p = pipe->NearestPosPercent(point, nullptr, nullptr);
    CCoreGraficObj* end = pipe->EndKno();
    CCoreGraficObj* node = p > 50 && NodeCarriesNoFixture(end) ? end : pipe->StartKno();
    auto* kno = dynamic_cast<CKyxDrawObj*>(node);
    return kno ? PutMeterNode(meter, kno, pipe) : 0;
}

int DropMeterOnNode(CKyxDrawObj* meter, CKyxDrawObj* node)
{
    return PutMeterNode(meter, node, nullptr);
}

int DropHouseOnNode(CKyxDrawObj* house, CKyxDrawObj* node)
{
    PutStr(house, "KNOTENNAME", Text(node, Map(node, CFldMap::kKnoName)));
    PutNum(house, "KNONUM", node->ArrNo());
    return Commit(house);
}

int DropTankOnPump(CKyxDrawObj* tank, CKyxDrawObj* pump)
{
    Desc pd = {}, td = {};
    if (AskOkCancel(GetStr1(kTxtAssign), pump->Describe(pd), tank->Describe(td)) != 1)
        return 0;
    CFldRef bnam("BNAM");
    std::string name = Text(tank, bnam);
    if (IsBlankStr(name.c_str())) {
        char made[32];
        std::snprintf(made, sizeof made, "BEH_%d", int(tank->ArrNo()));
        name = made;
        tank->SetStr(bnam, made);
        if (Commit(tank) < 0)
            return -1;
    }
    PutStr(pump, "BEHNAM", name);
    PutNum(pump, "BEHNR", tank->ArrNo());
    return Commit(pump);
}

int DropNodeOnNode(CKyxDrawObj* dropped, CKyxDrawObj* target)
{
    auto* o = dynamic_cast<CKnoObj*>(dropped);
    auto* t = dynamic_cast<CKnoObj*>(target);
    if (!o || !t)
        return 0;
    if (ModeModifier(1))
        std::swap(o, t);
    const std::string on = Text(o, Map(o, CFldMap::kKnoName));
    const std::string tn = Text(t, Map(t, CFldMap::kKnoName));
    if (AskOkCancel(GetStr1(kTxtMergeNodes), on.c_str(), tn.c_str(), on.c_str()) != 1)
        return 0;
    return t->Merge(o, 0) == 0 ? 1 : 0;
}

int DropDrainOnNode(CKyxDrawObj* area, CKyxDrawObj* node)
{
    const int second = ModeModifier(0);
    PutNum(area, second ? "KNOTEN2NO" : "KNOTENNO", node->ArrNo());
    PutStr(area, second ? "KNOTEN2" : "KNOTEN", Text(node, Map(node, CFldMap::kKnoName)));
    return Commit(area);
}

int DropAsClient(CKyxDrawObj* obj, CKyxDrawObj* target, int first)
{
    const std::string id = IDName(target);
    if (id.empty())
        return 0;
    obj->SetStr(Map(obj, first ? CFldMap::kClientID : CFldMap::kClient2ID), id.c_str());
    PutNum(obj, Map(obj, first ? CFldMap::kClientTyp : CFldMap::kClient2Typ), target->MngrIndex());
    PutNum(obj, Map(obj, first ? CFldMap::kClientNo : CFldMap::kClient2No), target->ArrNo());
    return Commit(obj);
}

int DropLabel(CKyxDrawObj* label, CKyxDrawObj* target)
{
    if (gEdiDropCol >= 0 && target->HasDB()) {
        const char* column = target->DB()->FldName(int16_t(gEdiDropCol + 1));
        label->SetStr(Map(label, CFldMap::kField), column ? column : "");
    }
    const int done = DropAsClient(label, target, 0);
    if (done == 1 && IsSingleSelect()) {
        (void)label->ReadOwnRec(); // the dialog shows what the record holds
        label->OpenEditDlg();
    }
    return done;
}

int DropNodeOnHeatGen(CKyxDrawObj* node, CKyxDrawObj* heatGen)
{
    CStrObj* exchanger = FirstExchangerAt(node);
    if (!exchanger)
        return 0;
    Desc hd = {}, ed = {};
    if (AskOkCancel(GetStr1(kTxtAssign), heatGen->Describe(hd), exchanger->Describe(ed)) != 1)
        return 0;
    const std::string id = Text(exchanger, Map(exchanger, CFldMap::kZolvexID));
    heatGen->SetStr(Map(heatGen, CFldMap::kClientID), id.c_str());
    PutNum(heatGen, Map(heatGen, CFldMap::kClientTyp), WAEMNGR);
    PutNum(heatGen, Map(heatGen, CFldMap::kClientNo), exchanger->ArrNo());
    return Commit(heatGen);
}

int DropBendOnNode(CKniObj* bend, CKyxDrawObj* node)
{
    auto* pipe = bend ? dynamic_cast<CStrObj*>(bend->Lei()) : nullptr;
    auto* kno = dynamic_cast<CKnoObj*>(node);
    if (!pipe || !kno || !bend->Pos())
        return 0;
    const float p = pipe->NearestPosPercent(*bend->Pos(), nullptr, nullptr);
    Desc pd = {}, nd = {};
    if (AskOkCancel(GetStr1(kTxtMoveLinkEnd), GetStr2(p > 50 ? kTxtLinkEnd : kTxtLinkStart), pipe->Describe(pd),
                    node->Describe(nd)) != 1)
        return 0;
    const int r = p > 50 ? pipe->SetEndKno(kno) : pipe->SetStartKno(kno);
    return r < 0 ? -1 : 1;
}

int DropOnPipe(CKyxDrawObj* obj, CStrObj* pipe, const CWorldPoint& point)
{
    auto* dep = dynamic_cast<CStrDepObj*>(obj);
    if (!dep || !pipe)
        return 0;
    dep->NewMouseDown(&point);
    if (dep->AttachToLei(pipe) < 0)
        return -1;
    if (auto* defect = dynamic_cast<CDrumaxDefektObj*>(obj))
        (void)defect->CopyFromLei(); // a missing pipe column leaves the defect's own
    CWorldPoint foot = point;
    (void)pipe->NearestPosPercent(point, nullptr, &foot);
    if (const CWorldPoint* at = dep->Pos())
        dep->MoveBy(CWorldPoint(foot.x - at->x, foot.y - at->y));
    const int stored = dep->StorePos(1);
    Refresh(dep);
    return stored < 0 ? -1 : 1;
}

int DropSupportOnNode(CKyxDrawObj* support, CKyxDrawObj* node)
{
    auto* onAny = dynamic_cast<COnAnyOtherObj*>(support);
    if (!onAny)
        return 0;
    onAny->DropOn(node);
    Refresh(onAny);
    return 1;
}

int DropKksOnPipe(CKyxDrawObj* engine, CKyxDrawObj* pipe)
{
    const std::string id = Text(engine, Map(engine, CFldMap::kZolvexID));
    PutStr(pipe, "KKSNAME", id);
    PutNum(pipe, "KKSNO", engine->ArrNo());
    const int done = Commit(pipe);
    Refresh(pipe);
    return done;
}

int DropHouseNode(CKyxDrawObj* houseNode, CKyxDrawObj* target)
{
    auto* o = dynamic_cast<CKnoObj*>(houseNode);
    auto* t = dynamic_cast<CMoveableObj*>(target);
    if (!o || !t || !gNetzMngr)
        return 0;
    Desc od = {}, td = {};
    o->Describe(od);
    if (AskOkCancel(GetStr1(kTxtReplaceHouseNode), od, t->Describe(td), od) != 1)
        return 0;
    // The links of the house-node manager that end at the house node now
    // end at the target.
    for (uint16_t m : gNetzMngr->mStrMngrs[1]) {
        CKyxObjArr* arr = m ? gNetzMngr->Obj(m) : nullptr;
        for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
            auto* link = dynamic_cast<CStrObj*>(arr->GetObj(n));
            if (link && link->StartKno() == o && link->SetStartKno(t) < 0)
                return -1;
            if (link && link->EndKno() == o && link->SetEndKno(t) < 0)
                return -1;
        }
    }
    return o->Delete() == 0 ? 1 : 0;
}
