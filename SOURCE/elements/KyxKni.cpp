// Bends: their number along the pipe and their activity in the schematic
// and topographic views, the repair of a missing number while a network
// is read, creation by a click on a pipe, renumbering on insertion,
// deletion and restoring, the rubber lines of a move and the hit test.
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/ChildUpdate.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kSrc = "KYXKNI";
constexpr int kChainSection = 12;
constexpr int kSeveralObjects = 100;

// The bend's own table has this column.
int HasColumn(CKniObj* bend, CFldRef& ref)
{
    return bend->HasDB() && bend->DB()->HasFile() && ColumnOf(bend->DB(), ref) > 0 ? 1 : 0;
}

CFldRef& ActiveFld()
{
    static CFldRef ref("ACTIVE");
    return ref;
}

// The bends of pipe's chain counted from its head to its end or to bend.
int CountBefore(CStrKniObj* pipe, CKniObj* bend)
{
    CKyxObjArr* mngr = pipe->KniMngr();
    const int32_t limit = mngr ? mngr->Count() : 0;
    int n = 0;
    for (CKniObj* b = pipe->FirstKni(); b && b != bend && n <= limit; b = AsKni(b->Next()))
        ++n;
    return n;
}

} // namespace

CFldRef& KnickNoFld(int mngrIndex)
{
    static CFldRef main("KNICKNO");
    static CFldRef house("KNICKNO");
    if (mngrIndex == HKNIMNGR)
        return house;
    if (mngrIndex != KNIMNGR)
        AssertFailed("No Global Flddef for KnickNoField", kSrc, __LINE__);
    return main;
}

CStrKniObj* CKniObj::KniLei()
{
    return dynamic_cast<CStrKniObj*>(Lei());
}

void CKniObj::SetStrPos(float v)
{
    mKniNo = int16_t(v);
    if (!HasDB() || !DB()->HasFile())
        return;
    SetInt(KnickNoFld(MngrIndex()), mKniNo);
    if (FlushRec() < 0)
        CurLogPrintf(LOG_ERROR, "%s %d: KNICKNO %d not written\n", TypeName(), int(ArrNo()), int(mKniNo));
    EdiRecordChanged(MngrIndex(), RecNo());
}

int CKniObj::IsOtherViewBend() const
{
    return (mActive == 'T' && gOptnGraf.Scheme) || (mActive == 'S' && !gOptnGraf.Scheme) ? 1 : 0;
}

void CKniObj::MarkViewActive()
{
    if (MngrIndex() != KNIMNGR || !HasColumn(this, ActiveFld()))
        return;
    mActive = gOptnGraf.Scheme ? 'S' : 'T';
    SetStr(ActiveFld(), gOptnGraf.Scheme ? "S" : "T");
}

int CKniObj::IsActive() const
{
    return IsOtherViewBend() ? 0 : CStrDepObj::IsActive();
}

int CKniObj::IsInactive() const
{
    return CStrDepObj::IsInactive() || IsOtherViewBend() ? 1 : 0;
}

int CKniObj::IsDragLocked() const
{
    auto* pipe = dynamic_cast<CCoreGraficObj*>(const_cast<CKniObj*>(this)->Lei());
    return (pipe && pipe->IsDragLocked()) || CStrDepObj::IsDragLocked() ? 1 : 0;
}

int CKniObj::IsPointInRect(const CWorldPoint* p)
{
    return IsScaleAboveThreshold() ? 0 : CStrDepObj::IsPointInRect(p);
}

void CKniObj::ReadFromDB(CDbObj* db)
{
    const int16_t noCol = TableCol(db, "KNICKNO");
    mKniNo = int16_t(noCol > 0 ? db->GetInt(noCol) : 0);
    if (mKniNo == 0 && gApplState.ReadingNetz) {
        const int16_t snum = TableCol(db, "SNUM");
        SetLeiNoChecked(OwnNo(), snum > 0 ? db->GetLong(snum) : 0);
        if (CStrKniObj* pipe = mLeiNo > 0 ? KniLei() : nullptr) {
            int n = 0;
            {
                CCritSectLock lock(kChainSection);
                n = CountBefore(pipe, this);
            }
            mKniNo = int16_t(n + 1);
            // The repair is kept in memory only where the record may not
            // be written: a read-only network, or several readers of the
            // table.
            const bool writable = gThreadsPerFile <= 1 && gNetzMngr && !gNetzMngr->IsReadOnly() && noCol > 0;
            if (writable) {
                db->EndBigRead();
                db->ReadRec(RecNo());
                db->PutDouble(noCol, mKniNo);
                if (db->RewriteRec() != 0)
                    CurLogPrintf(LOG_ERROR, "%s %d: KNICKNO %d not written\n", TypeName(), int(OwnNo()), int(mKniNo));
            }
        }
    }
    mActive = 0;
    if (MngrIndex() == KNIMNGR)
        if (const int16_t col = TableCol(db, "ACTIVE"); col > 0) {
            char text[256] = {};
            db->GetText(col, text);
            mActive = char(std::toupper(static_cast<unsigned char>(text[0])));
        }
    CStrDepObj::ReadFromDB(db);
}

int CKniObj::NewMouseMove(const CWorldPoint* pos)
{
    auto* pipe = KniLei();
    if (!pipe || !pos)
        return -1;
    // The new bend ends the part that was clicked: the part nearest to the
    // point, among those drawn, as the hit test found it.
    int part = 0;
    StrPartGeom rec{};
    StrPartNearestPos(&rec, pipe, *pos, &part, nullptr);
    const int no = part + 1;
    UnDraw(1, 0);
    if (CStrDepObj::NewMouseMove(pos) != 0)
        return -1;
    MarkViewActive();
    if (SetStr(pipe, no, 1) != 0 || FlushRec() < 0)
        return -1;
    UpdateChildObjs(this);
    int area[4];
    pipe->DevRect(area);
    area[0] = std::min(area[0] - 2, mPos.IntX());
    area[1] = std::min(area[1] - 2, mPos.IntY());
    area[2] = std::max(area[2] + 2, mPos.IntX());
    area[3] = std::max(area[3] + 2, mPos.IntY());
    InvalidateGrafWinRect(area);
    return 0;
}

int CKniObj::Delete()
{
    CStrKniObj* pipe = KniLei();
    // Undo and redo put the numbers of the bends behind back from their
    // records; renumbering them here as well would count them down twice.
    const int renumber = gUndoRedoActive ? 0 : 1;
    if (gBulkUpdate) {
        RemoveFromLei(renumber);
    } else {
        UnDraw(1, 0);
        RemoveFromLei(renumber);
        if (pipe)
            UpdateChildObjs(pipe);
    }
    return CStrDepObj::Delete();
}

int CKniObj::Restore()
{
    UnDraw(1, 0);
    const int r = CStuffedPntObj::Restore();
    InsertInLei(1);
    UnDraw(0, 0);
    return r;
}

void CKniObj::BeginMove(const CWorldPoint& start)
{
    CStrKniObj* pipe = KniLei();
    if (pipe && ScreenDragState() != kSeveralObjects) {
        CWorldPoint prev;
        CWorldPoint next;
        if (HasDB() && ArrNo() > DB()->RecCount()) {
            // A bend being created has no record yet: the ends of the
            // part it is placed on.
            const StrPartGeom& rec = SharedStrPartGeom();
            StrPartStartPoint(&rec, &prev);
            StrPartEndPoint(&rec, &next);
        } else {
            CWorldPoint* s = pipe->StartPos(0);
            CWorldPoint* e = pipe->EndPos(0);
            auto* before = AsKni(PrevOnLei());
            auto* after = AsKni(Next());
            if (before)
                prev = before->mPos;
            else if (s)
                prev = *s;
            if (after)
                next = after->mPos;
            else if (e)
                next = *e;
        }
        SetMoveAnchors(&prev, &next);
    }
    CStrDepObj::BeginMove(start);
}

CWorldPoint* CKniObj::TransformPos(CWorldPoint* out, const CPointTransform& t)
{
    if (CStrKniObj* pipe = KniLei())
        pipe->InvalidateKnis();
    return CStrDepObj::TransformPos(out, t);
}

int CKniObj::InsertInLei(int renumber)
{
    if (CStrKniObj* pipe = KniLei())
        pipe->InvalidateKnis();
    return CStrDepObj::InsertInLei(renumber);
}

int CKniObj::RemoveFromLei(int renumber)
{
    if (CStrKniObj* pipe = KniLei())
        pipe->InvalidateKnis();
    return CStrDepObj::RemoveFromLei(renumber);
}

int CKniObj::SetStr(CStrObj* pipe, int no, int renumber)
{
    RemoveFromLei(0);
    if (AttachToLei(pipe) != 0)
        return -1;
    mKniNo = int16_t(no);
    if (HasDB() && DB()->HasFile())
        SetInt(KnickNoFld(MngrIndex()), no);
    InsertInLei(renumber);
    return 0;
}
