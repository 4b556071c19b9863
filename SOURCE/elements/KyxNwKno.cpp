// Node editing: the objects attached to a node (links, house pipes,
// regulators, tanks, consumers, generators), the node's deletion with them,
// the merge of two nodes with every reference moved onto the kept one,
// renaming and the calculation marks.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/ChildUpdate.h"
#include "SOURCE/loadprof/HouseKey.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kSrc = "..\\SOURCE\\KYXNWKNO";
constexpr int kTxtJoined = 1405;
constexpr int kTxtKept = 1686;
constexpr int kTxtDoubleLink = 2656;

CKyxObjArr* NetMngr(uint16_t m)
{
    return gNetzMngr ? gNetzMngr->Obj(m) : nullptr;
}

// Calls fn on every object of manager m that is not a null slot; fn
// answers false to stop. Gives false when stopped.
bool ForObjs(uint16_t m, const std::function<bool(CCoreGraficObj*)>& fn)
{
    CKyxObjArr* arr = NetMngr(m);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n)
        if (CCoreGraficObj* obj = arr->GetObj(n); obj && !fn(obj))
            return false;
    return true;
}

// The links that can end at nodes of mngr (1 or 37), in link-manager order.
std::vector<CStrObj*> LinksOf(CKyxObjArr* mngr)
{
    std::vector<CStrObj*> links;
    if (!gNetzMngr || !mngr)
        return links;
    const int32_t count = gNetzMngr->StrCount(mngr);
    for (int32_t i = 1; i <= count; ++i)
        if (auto* link = dynamic_cast<CStrObj*>(gNetzMngr->GetStr(mngr, i)))
            links.push_back(link);
    return links;
}

bool RefersTo(CStrObj* link, CKnoObj* kno)
{
    return link->mStart.IsLinkedTo(kno) || link->mEnd.IsLinkedTo(kno);
}

// The node at the other end of link seen from kno (null when neither end
// is kno).
CCoreGraficObj* FarEnd(CStrObj* link, CKnoObj* kno)
{
    if (link->mStart.IsLinkedTo(kno))
        return link->mEnd.TargetObj();
    if (link->mEnd.IsLinkedTo(kno))
        return link->mStart.TargetObj();
    return nullptr;
}

// Counts obj or, in callback mode, asks to delete it: true to stop.
bool Found(CKyxDrawObj* obj, int callback, int& count)
{
    ++count;
    return callback && ConfirmDeleteAttached(obj) != 0;
}

// Reports a refused merge: a protocol line with report set, else a
// message. -1.
int RefuseMerge(CKnoObj* kno, int report, int textNo)
{
    if (report) {
        char type[256] = {};
        std::snprintf(type, sizeof type, "%s", kno->Manager() ? kno->Manager()->Name() : "");
        CurLogPrintf(LOG_ERROR, "%s %d: %s\n", type, int(kno->ArrNo()), GetStr1(textNo));
    } else {
        MessageDlogTxt(textNo);
    }
    return -1;
}

// The node's name from its record, blanks trimmed.
std::string KnoName(CKnoObj* kno)
{
    char name[256] = {};
    kno->GetName(name);
    TrimBlanks(name);
    return name;
}

CFldRef* NameFld(CKnoObj* kno)
{
    CKyxObjArr* mngr = kno->Manager();
    return mngr && mngr->mFldMap ? &(*mngr->mFldMap)[CFldMap::kKnoName] : nullptr;
}

// Takes both nodes out of the identifier indexes for the time of a merge
// and puts them back, positioned on their records, on every way out.
class IndexLeave {
public:
    IndexLeave(CKnoObj* a, CKnoObj* b) : mA(a), mB(b)
    {
        Remove(mA);
        Remove(mB);
    }
    ~IndexLeave()
    {
        Add(mA);
        Add(mB);
    }
    IndexLeave(const IndexLeave&) = delete;
    IndexLeave& operator=(const IndexLeave&) = delete;

private:
    static void Remove(CKnoObj* kno)
    {
        RemoveObjZOLVEXID(kno);
        CKyxObjArr* mngr = kno->Manager();
        if (mngr && mngr->LocalIDIndex())
            mngr->RemoveLocalID(KnoName(kno).c_str(), kno->ArrNo());
    }
    static void Add(CKnoObj* kno)
    {
        if (kno->GoToRec() != 0)
            return;
        AddObjZOLVEXID(kno);
        CKyxObjArr* mngr = kno->Manager();
        if (mngr && mngr->LocalIDIndex())
            mngr->AddLocalID(KnoName(kno).c_str(), kno->ArrNo(), 0);
    }
    CKnoObj* mA;
    CKnoObj* mB;
};

// Copies the field values of from onto to (same table): 0 or -1. The
// identifying fields stay each record's own, as every copy of an object's
// values keeps them; two records with one identifier would make the merged
// nodes one object to the identifier index.
int CopyRecord(CKnoObj* from, CKnoObj* to)
{
    CDbObj* db = from->DB();
    if (!db || !db->HasFile() || db != to->DB())
        return -1;
    const CFldMap* map = from->Manager() ? from->Manager()->mFldMap.get() : nullptr;
    std::vector<char> buf(db->RecSize());
    // The target record is written where its read left the file, which a
    // read-ahead window would not do.
    db->EndBigRead();
    db->ReadRec(from->RecNo());
    if (db->GetRecBuf(buf.data(), int(buf.size())) != 0)
        return -1;
    db->ReadRec(to->RecNo());
    std::vector<std::pair<int16_t, std::string>> ids;
    for (int16_t no = 1; map && no <= db->FldCount(); ++no)
        if (const char* name = db->FldName(no); name && map->IsIdFld(name)) {
            char text[256] = {};
            ids.emplace_back(no, db->GetText(no, text));
        }
    if (db->SetRecBuf(buf.data(), int(buf.size())) != 0)
        return -1;
    for (const auto& [no, text] : ids)
        db->PutText(no, text.c_str());
    return db->RewriteRec() == 0 ? 0 : -1;
}

// Points a node reference of a table record (number and name columns) at
// kno when its number is one of a and b.
void Reattach(CGraficObjwDB* obj, const char* noCol, const char* nameCol, int32_t a, int32_t b, CKnoObj* kno)
{
    CFldRef noFld(noCol);
    CFldRef nameFld(nameCol);
    const int32_t no = obj->GetLong(noFld);
    if (no != a && no != b)
        return;
    obj->SetLong(noFld, kno->ArrNo());
    obj->SetStr(nameFld, KnoName(kno).c_str());
    if (obj->FlushRec() < 0)
        CurLogPrintf(LOG_ERROR, "%s %d: the node reference could not be written.\n",
                     obj->Manager() ? obj->Manager()->Name() : "", int(obj->ArrNo()));
}

} // namespace

int ConfirmDeleteAttached(CKyxDrawObj* obj)
{
    const int r = obj ? obj->AskAndDelete() : 0;
    if (r != 0)
        MessageDlogTxt(kTxtKept);
    return r;
}

CKyxObjArr* CKnoObj::LinkMngr()
{
    return NetMngr(MngrIndex() == HKNOMNGR ? HLEIMNGR : LEIMNGR);
}

int CKnoObj::CountConnectedObjs(int callback, int links, int regStart, int regEnd, int tanks, int consumers,
                                int generators, int twoPoleTanks, int inclDeleted, int heatGenerators)
{
    int count = 0;
    const bool mainNode = MngrIndex() == KNOMNGR;
    const auto skip = [inclDeleted](CCoreGraficObj* obj) { return !inclDeleted && obj->IsDeleted(); };
    if (links) {
        for (CStrObj* link : LinksOf(Manager()))
            if (!link->IsDeleted() && RefersTo(link, this) && Found(link, callback, count))
                return 1;
        if (mainNode && !ForObjs(HLEIMNGR, [&](CCoreGraficObj* obj) {
                auto* pipe = dynamic_cast<CStrObj*>(obj);
                return !pipe || pipe->IsDeleted() || !pipe->IsVisible() || !RefersTo(pipe, this) ||
                       !Found(pipe, callback, count);
            }))
            return 1;
    } else if ((regStart || regEnd) && mainNode) {
        if (!ForObjs(REGMNGR, [&](CCoreGraficObj* obj) {
                auto* reg = dynamic_cast<CStrObj*>(obj);
                if (!reg || skip(reg))
                    return true;
                const bool hit = (regStart && reg->mStart.IsLinkedTo(this)) || (regEnd && reg->mEnd.IsLinkedTo(this));
                return !hit || !Found(reg, callback, count);
            }))
            return 1;
    }
    if ((tanks || consumers || generators) && mainNode) {
        const uint16_t order[] = {ABNMNGR, BEHMNGR, DYNAMOMNGR};
        for (uint16_t m : order) {
            const bool asked = (m == ABNMNGR && consumers) || (m == BEHMNGR && tanks) || (m == DYNAMOMNGR && generators);
            if (!asked)
                continue;
            if (!ForObjs(m, [&](CCoreGraficObj* obj) {
                    auto* dep = dynamic_cast<CKnoDependentObj*>(obj);
                    return !dep || skip(dep) || dep->mKnoLink.TargetObj() != this || !Found(dep, callback, count);
                }))
                return 1;
        }
    }
    const auto startNodeOf = [&](uint16_t m) {
        return ForObjs(m, [&](CCoreGraficObj* obj) {
            auto* link = dynamic_cast<CStrObj*>(obj);
            return !link || skip(link) || link->mStart.KnoObj() != this || !Found(link, callback, count);
        });
    };
    if (twoPoleTanks && !startNodeOf(RESERVOIR2PMNGR))
        return 1;
    if (heatGenerators && !startNodeOf(HEATGENERATORMNGR))
        return 1;
    return callback ? 0 : count;
}

int CKnoObj::Delete()
{
    const int attached = CountConnectedObjs(0, 1, 0, 0, 1, 1, 1, 0, 0, 0);
    if (CountConnectedObjs(1, 1, 0, 0, 1, 1, 1, 0, 0, 0) != 0) {
        // What was deleted before the kept object stays deleted (the undo
        // restores it); the protocol and the trace show the partial stop.
        const int deleted = attached - CountConnectedObjs(0, 1, 0, 0, 1, 1, 1, 0, 0, 0);
        char text[256] = {};
        Describe(text);
        CurLogPrintf(LOG_ERROR, "%s: %s\n", text, GetStr1(kTxtKept));
        TraceMsg(-1, "Node deletion stopped: %s kept after %d of %d attached objects were deleted\n", text, deleted,
                 attached);
        return -1;
    }
    return CStuffedPntObj::Delete();
}

void ReplaceKnoInLinks(CKnoObj* oldKno, CKnoObj* newKno)
{
    if (!oldKno || !newKno)
        return;
    CKyxObjArr* mngr = newKno->Manager();
    if (newKno->Typ() != 1001 && oldKno->MngrIndex() == HKNOMNGR)
        mngr = NetMngr(HKNOMNGR);
    for (CStrObj* link : LinksOf(mngr)) {
        if (link->IsDeleted())
            continue;
        bool set = false;
        if (link->mStart.IsLinkedTo(oldKno) && !link->mEnd.IsLinkedTo(newKno)) {
            link->SetStartKno(newKno);
            set = true;
        } else if (link->mStart.IsLinkedTo(newKno)) {
            link->SetStartKno(newKno);
            set = true;
        }
        if (link->mEnd.IsLinkedTo(oldKno) && !link->mStart.IsLinkedTo(newKno)) {
            link->SetEndKno(newKno);
            set = true;
        } else if (link->mEnd.IsLinkedTo(newKno)) {
            link->SetEndKno(newKno);
            set = true;
        }
        if (set) {
            link->Reconnect();
            link->RecalcParallel();
        }
    }
}

int CKnoObj::MergeFrom(CKnoObj* removed)
{
    ReplaceKnoInLinks(removed, this);
    if (MngrIndex() == KNOMNGR && removed) {
        const int32_t a = removed->ArrNo();
        const int32_t b = ArrNo();
        for (uint16_t m : {ABNMNGR, BEHMNGR, DYNAMOMNGR}) {
            ForObjs(m, [&](CCoreGraficObj* obj) {
                auto* dep = dynamic_cast<CKnoDependentObj*>(obj);
                if (!dep || dep->IsDeleted())
                    return true;
                CCoreGraficObj* target = dep->mKnoLink.TargetObj();
                if (target != removed && target != this)
                    return true;
                dep->mKnoLink.SetKno(this);
                CFldMap* map = dep->Manager() ? dep->Manager()->mFldMap.get() : nullptr;
                if (map) {
                    dep->SetLong((*map)[CFldMap::kKnoNo], b);
                    dep->SetStr((*map)[CFldMap::kKnoName], KnoName(this).c_str());
                }
                if (dep->FlushRec() < 0)
                    CurLogPrintf(LOG_ERROR, "%s %d: the node reference could not be written.\n",
                                 dep->Manager() ? dep->Manager()->Name() : "", int(dep->ArrNo()));
                return true;
            });
        }
        const auto reattachAll = [&](uint16_t m, const char* noCol, const char* nameCol) {
            ForObjs(m, [&](CCoreGraficObj* obj) {
                if (auto* rec = dynamic_cast<CGraficObjwDB*>(obj); rec && !rec->IsDeleted() && rec->HasDB())
                    Reattach(rec, noCol, nameCol, a, b, this);
                return true;
            });
        };
        reattachAll(HAUMNGR, "KNONUM", "KNOTENNAME");
        reattachAll(METERMNGR, "KNONUM", "KNAM");
        reattachAll(FLAMNGR, "KNOTENNO", "KNOTEN");
    }
    ForObjs(LBLMNGR, [&](CCoreGraficObj* obj) {
        auto* lbl = dynamic_cast<CLblObj*>(obj);
        if (!lbl || !lbl->mLink.ObjExists())
            return true;
        CGraficObjwDB* target = lbl->mLink.Obj();
        if (target != removed && target != this)
            return true;
        lbl->mLink.SetObj(this);
        if (lbl->UpdateRec(1) != 0 || lbl->FlushRec() < 0)
            CurLogPrintf(LOG_ERROR, "%s %d: the label's reference could not be written.\n",
                         lbl->Manager() ? lbl->Manager()->Name() : "", int(lbl->ArrNo()));
        return true;
    });
    return 0;
}

int CKnoObj::Merge(CKnoObj* removed, int report)
{
    if (!removed || removed == this) {
        AssertFailed("theKno != this", kSrc, 67);
        return -1;
    }
    const bool bulk = gBulkUpdate != 0;
    const bool thorough = bulk && gAssignOptions.SwitchWord == 0;
    const std::vector<CStrObj*> links = LinksOf(Manager());
    for (CStrObj* link : links)
        if (!link->IsDeleted() && RefersTo(link, this) && RefersTo(link, removed))
            return RefuseMerge(this, report, kTxtJoined);
    if (thorough) {
        for (CStrObj* own : links) {
            if (own->IsDeleted() || !RefersTo(own, this))
                continue;
            CCoreGraficObj* far = FarEnd(own, this);
            for (CStrObj* other : links)
                if (other != own && !other->IsDeleted() && RefersTo(other, removed) && far &&
                    (other->mStart.TargetObj() == far || other->mEnd.TargetObj() == far))
                    return RefuseMerge(this, report, kTxtDoubleLink);
        }
    }
    if (!bulk) {
        UnDraw(0, 0);
        removed->UnDraw(0, 0);
    }
    {
        // Both nodes are back in the identifier indexes, positioned on
        // their records, whichever way this block is left.
        IndexLeave leave(this, removed);
        const bool main = MngrIndex() == KNOMNGR;
        const int32_t total = main ? GetLong(KNOFLDABNCOUNT) + removed->GetLong(KNOFLDABNCOUNT) : 0;
        const std::string keptName = KnoName(this);
        const std::string removedName = KnoName(removed);
        if ((bulk ? CopyRecord(removed, this) : CopyRecord(this, removed)) != 0) {
            char text[256] = {};
            CurLogPrintf(LOG_ERROR, "%s: the records could not be merged.\n", Describe(text));
            return -1;
        }
        if (main)
            SetLong(KNOFLDABNCOUNT, total);
        char former[256] = {};
        std::snprintf(former, sizeof former, "(%s)", keptName.c_str());
        if (Manager() && Manager()->FindObjByName(former))
            Manager()->MakeUniqueName(former);
        if (CFldRef* nameFld = NameFld(this)) {
            SetStr(*nameFld, removedName.c_str());
            removed->SetStr(*nameFld, former);
        }
        TrackKnoNameLength(removedName.c_str());
        if (FlushRec() < 0 || removed->FlushRec() < 0) {
            char text[256] = {};
            CurLogPrintf(LOG_ERROR, "%s: the merged records could not be written.\n", Describe(text));
            return -1;
        }
        ReadOwnRec();
        removed->ReadOwnRec();
    }
    MergeFrom(removed);
    if (!bulk)
        UnDraw(0, 0);
    return removed->Delete();
}

int CKnoObj::Rename(const char* name)
{
    UnDraw(0, 0);
    RemoveObjZOLVEXID(this);
    if (CFldRef* nameFld = NameFld(this))
        SetStr(*nameFld, name ? name : "");
    if (FlushRec() < 0) {
        char text[256] = {};
        CurLogPrintf(LOG_ERROR, "%s: the new name could not be written.\n", Describe(text));
    }
    TrackKnoNameLength(name ? name : "");
    if (GoToRec() == 0)
        AddObjZOLVEXID(this);
    MergeFrom(this);
    UnDraw(0, 0);
    EdiRecordChanged(MngrIndex(), RecNo());
    return 0;
}

void CKnoObj::SetNodeMode(int quiet, int flowUnknown, int pressureFixed)
{
    if (!quiet)
        UnDraw(0, 0);
    SetInt(KNOFLDZUFLUSS, 0);
    SetStr(KNOFLDFSTATUS, flowUnknown ? "?" : " ");
    SetDouble(KNOFLDMESSDRUCK, 0);
    SetStr(KNOFLDDSTATUS, pressureFixed ? "!" : " ");
    if (FlushRec() < 0) {
        char text[256] = {};
        CurLogPrintf(LOG_ERROR, "%s: the calculation marks could not be written.\n", Describe(text));
    }
    uint32_t old = mKnoState.load();
    uint32_t want;
    do {
        want = old & ~(KNOSTATE_INFLOW | KNOSTATE_FLOWUNKNOWN | KNOSTATE_PRESSFIXED);
        if (flowUnknown)
            want |= KNOSTATE_FLOWUNKNOWN;
        if (pressureFixed)
            want |= KNOSTATE_PRESSFIXED;
    } while (!mKnoState.compare_exchange_weak(old, want));
    if (!quiet) {
        UnDraw(0, 0);
        EdiRecordChanged(MngrIndex(), RecNo());
    }
}
