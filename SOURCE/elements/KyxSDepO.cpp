// Pipe-dependent objects: the chain of the objects of one manager on a
// pipe, ordered by their key (inserted behind equal keys, renumbered on
// request), and the binding to the pipe read from the record.
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/AskContinue.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/elements/NodeRefCheck.h"
#include "SOURCE/netmodel/BadRelation.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <string>

namespace {

constexpr const char* kSrc = "KYXSDEPO";
// Critical section of the chains of pipe-dependent objects.
constexpr int kChainSection = 12;
constexpr int kTxtForeignChain = 5029;
constexpr int kTxtBadParent = 3468;
constexpr int16_t kBendCode = 1010;

CKyxObjArr* NetMngr(int mngr)
{
    return gNetzMngr && mngr >= 1 && mngr <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[size_t(mngr)] : nullptr;
}

CNetMngrData* NetData()
{
    return gNetzMngr ? gNetzMngr->Data() : nullptr;
}

// The warning about an object of another manager in the chain of obj's
// pipe: asked once per network (on the interface thread), else logged.
void WarnForeignChain(CStrDepObj* obj, CCoreGraficObj* pipe, CCoreGraficObj* other)
{
    char text[1024];
    std::snprintf(text, sizeof text, GetStr1(kTxtForeignChain), obj->TypeName(), int(obj->OwnNo()),
                  pipe ? pipe->TypeName() : "", pipe ? int(pipe->ArrNo()) : 0, other->TypeName(), int(other->ArrNo()));
    CNetMngrData* data = NetData();
    int off = data ? data->mForeignChainOff.load() : 1;
    RunDialogOnInterfaceThread([&] { return AskContinue(&off, "%s", text); });
    if (data)
        data->mForeignChainOff = off;
}

// The record names parent manager typ, which the object may not have:
// asked once per network, else logged. table is put back on the record.
void ReportBadParent(CStrDepObj* obj, int typ, CDbObj* table)
{
    CKyxObjArr* stored = NetMngr(typ);
    char id[256] = {};
    if (const int16_t col = TableCol(table, "CLIENTID"); col > 0)
        table->GetText(col, id);
    char text[1024];
    std::snprintf(text, sizeof text, GetStr1(kTxtBadParent), obj->TypeName(), int(obj->OwnNo()),
                  stored ? stored->Name() : "", id);
    TraceMsg(0, "%s\n", text);
    if (obj->IsDeleted())
        return;
    CNetMngrData* data = NetData();
    if (data && !data->mBadParentOff && !gBatchMode && !gUnattendedRun) {
        AskRelationQuestion(text, data->mBadParentOff);
        if (table)
            table->ReadRec(obj->RecNo());
        return;
    }
    CurLogPrintf(LOG_ERROR, "%s\n", text);
}

// The number of objects a chain can hold: a walk beyond it runs in a
// circle.
int32_t ChainLimit(CKyxObjArr* mngr)
{
    return mngr ? mngr->Count() + 1 : 1;
}

} // namespace

int CStrDepObj::InsertInLei(int renumber)
{
    if (mLeiNo <= 0)
        return 0;
    CCoreGraficObj* pipe = Lei();
    if (!pipe) {
        AssertFailed("theLei = Lei()", kSrc, __LINE__);
        return 0;
    }
    // Renumbering writes records and tells the table editors: only the
    // interface thread does it.
    if (renumber && !IsApplThread()) {
        AssertFailed("IsApplThread()", kSrc, __LINE__);
        return -1;
    }
    CCritSectLock lock(kChainSection);
    CStrDepObj* prev = nullptr;
    CStrDepObj* last = nullptr;
    int occurs = 0;
    int32_t steps = 0;
    for (CStrDepObj* c = AsStrDep(FirstDepObj()); c;) {
        if (++steps > ChainLimit(Manager())) {
            InternalError("i <= Mngr()->Count()", steps, kSrc, __LINE__);
            return 0;
        }
        if (c->Manager() != Manager()) {
            WarnForeignChain(this, pipe, c);
            return 0;
        }
        CStrDepObj* next = AsStrDep(c->Next());
        if (c == this) {
            if (prev)
                prev->SetNextNo(mNextNo);
            else
                SetFirstDepObj(mNextNo);
            ++occurs;
            c = next;
            continue;
        }
        if (renumber && StrPos() <= c->StrPos())
            c->SetStrPos(float(int(c->StrPos()) + 1));
        prev = c;
        last = c;
        c = next;
    }
    if (occurs > 1)
        InternalError("i <= 1", occurs, kSrc, __LINE__);
    mNextNo = 0;
    CStrDepObj* s = last && StrPos() >= last->StrPos() ? last : AsStrDep(FirstDepObj());
    if (!s) {
        SetFirstDepObj(OwnNo());
        return 0;
    }
    CStrDepObj* pred = nullptr;
    while (s) {
        if (StrPos() < s->StrPos()) {
            if (pred)
                pred->SetNextNo(OwnNo());
            else
                SetFirstDepObj(OwnNo());
            SetNextNo(s->OwnNo());
            return 0;
        }
        CStrDepObj* next = AsStrDep(s->Next());
        if (!next) {
            s->SetNextNo(OwnNo());
            return 0;
        }
        pred = s;
        s = next;
    }
    return 0;
}

int CStrDepObj::RemoveFromLei(int renumber)
{
    if (mLeiNo < 1)
        return 0;
    // Removal takes no lock: the chains change only on the interface
    // thread outside the reading of a network.
    if (!IsApplThread()) {
        AssertFailed("IsApplThread()", kSrc, __LINE__);
        return -1;
    }
    if (FirstDepObj() == this)
        SetFirstDepObj(mNextNo);
    int32_t steps = 0;
    for (CStrDepObj* c = AsStrDep(FirstDepObj()); c; c = AsStrDep(c->Next())) {
        if (++steps > ChainLimit(Manager())) {
            InternalError("i <= Mngr()->Count()", steps, kSrc, __LINE__);
            break;
        }
        if (c->mNextNo == OwnNo())
            c->SetNextNo(mNextNo);
        if (renumber && c != this && c->StrPos() > 0.0f && StrPos() <= c->StrPos())
            c->SetStrPos(float(int(c->StrPos() - 1.0f)));
    }
    mNextNo = 0;
    return 0;
}

int CStrDepObj::AttachToLei(CStrObj* theLei)
{
    RemoveFromLei(0);
    if (!theLei) {
        AssertFailed("theLei", kSrc, __LINE__);
        return -1;
    }
    mLeiArr = theLei->Manager();
    mDepFlags &= ~STRDEP_PARENTUNREAD;
    AttachLei(this, theLei);
    InsertInLei(0);
    return 0;
}

int CStrDepObj::GetLeiNoFromRec(int fromBuffer, CDbObj* db)
{
    CDbObj* table = db ? db : (HasDB() ? static_cast<CDbObj*>(DB()) : nullptr);
    if (!table || !table->HasFile())
        return 0;
    int32_t t = 0;
    int32_t n = 0;
    const int16_t typCol = TableCol(table, "CLIENTTYP");
    const int16_t noCol = TableCol(table, "CLIENTNO");
    if (typCol > 0 && noCol > 0) {
        t = table->GetLong(typCol);
        n = table->GetLong(noCol);
    }
    CKyxObjArr* parent = LeiMngr();
    const int own = parent && t == parent->MngrIndex();
    if (t != 0 && !own && (Typ() == kBendCode || t != HLEIMNGR)) {
        ReportBadParent(this, t, table);
        return 0;
    }
    if (t != 0) {
        CKyxObjArr* named = NetMngr(t);
        if (named) {
            mLeiArr = named;
            const bool unread = !named->DataInMem();
            mDepFlags = unread ? (mDepFlags | STRDEP_PARENTUNREAD) : (mDepFlags & ~STRDEP_PARENTUNREAD);
            if (unread)
                n = 0;
            if (t == HLEIMNGR)
                named->mFlags |= OBJARR_TABLEOPENED;
        }
    }
    if (n == 0)
        if (const int16_t snum = TableCol(table, "SNUM"); snum > 0)
            n = table->GetLong(snum);
    if (fromBuffer || ParentUnread())
        return n;
    if (IsApplThread()) {
        // The check may ask: not in the silence of a bulk update.
        const int bulk = gBulkUpdate;
        gBulkUpdate = 0;
        if (ValidateObjRef(MngrIndex(), OwnNo(), &n, LeiMngr(), table) != 0)
            n = 0;
        gBulkUpdate = bulk;
    } else {
        if (!(gApplState.ReadingNetz || gApplState.ReadingNetzFile))
            InternalError("gApplState.ReadingNetz || gApplState.ReadingNetzFile", 0, kSrc, __LINE__);
        if (ValidateObjRef(MngrIndex(), OwnNo(), &n, LeiMngr(), table) != 0)
            n = 0;
    }
    if (n <= 0)
        return 0;
    auto* pipe = dynamic_cast<CStrObj*>(LeiMngr()->GetObj(n));
    if (!pipe) {
        AssertFailed("theLei", kSrc, __LINE__);
        return 0;
    }
    if (pipe->StartKno() == this || pipe->EndKno() == this) {
        char id[256] = {};
        if (const int16_t col = TableCol(table, "CLIENTID"); col > 0)
            table->GetText(col, id);
        ReportBadRelation(MngrIndex(), OwnNo(), id, pipe->MngrIndex(), n, 1);
    }
    return n;
}

void CStrDepObj::ReadFromDB(CDbObj* db)
{
    constexpr uint32_t kDetached = 0x20;
    mState &= ~kDetached;
    if (!gApplState.ReadingNetz)
        RemoveFromLei(0);
    CStuffedPntObj::ReadFromDB(db);
    const int32_t n = GetLeiNoFromRec(0, db);
    if (ParentUnread())
        return;
    if (n != 0)
        SetLeiNoChecked(OwnNo(), n);
    else
        SetLeiNo(0);
    if (mLeiNo < 1)
        mState |= kDetached;
    const CElementDesc* desc = Manager() ? Manager()->Desc() : nullptr;
    if (desc && desc->IsInLineStrDep())
        return;
    InsertInLei(0);
}

int CStrDepObj::PlaceOnLei(CStrObj* pipe, const CWorldPoint* pos)
{
    if (SetLei(pipe) != 0)
        return -1;
    IsInView();
    return NewMouseMove(pos);
}

void CStrDepObj::RemoveAndDelete()
{
    RemoveFromLei(1);
    DeleteRec();
}

CCoreGraficObj* CStrDepObj::PrevOnLei()
{
    int32_t steps = 0;
    for (CStrDepObj* c = AsStrDep(FirstDepObj()); c && ++steps <= ChainLimit(Manager()); c = AsStrDep(c->Next()))
        if (c->mNextNo == OwnNo())
            return c;
    return nullptr;
}
