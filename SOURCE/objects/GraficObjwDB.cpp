// Graphic objects with a table record: positioning on the record, reading
// and refreshing the object from it, new records, record snapshots and the
// deletion mark.
#include "SOURCE/objects/GraficObjwDB.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/charts/ChartRefresh.h"
#include "SOURCE/conflists/ZoneList.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/LayerAssign.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/ObjOptStatus.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

int gLastMark = 0;
int gBulkUpdate = 0;
int gNoRefCheck = 0;

namespace {

constexpr const char* kSrc = "KYXOBDB";
// Field-map entries used here.
constexpr int kEntryStatus = 78;
constexpr int kEntryZone = 80;

// True when an object of obj's manager other than obj, not deleted, has the
// local ID that obj's record holds.
bool LocalIDUsedByOther(CGraficObjwDB* obj, CFldRef& fld)
{
    char id[256] = {};
    TrimBlanks(obj->GetStr(fld, id));
    if (IsBlankStr(id))
        return false;
    CKyxObjArr* mngr = obj->Manager();
    for (int32_t n = 1; n <= mngr->mCount; ++n) {
        auto* other = dynamic_cast<CGraficObjwDB*>(mngr->GetObj(n));
        if (!other || other == obj || other->IsDeleted())
            continue;
        char text[256] = {};
        TrimBlanks(other->GetStr(fld, text));
        if (std::strcmp(text, id) == 0)
            return true;
    }
    return false;
}

} // namespace

int CGraficObjwDB::HasDB()
{
    return Manager() && Manager()->HasDB() ? 1 : 0;
}

CKyxDbObj* CGraficObjwDB::DB()
{
    return Manager() ? Manager()->DB() : nullptr;
}

CFldRef* CGraficObjwDB::MapEntry(int entry)
{
    CFldMap* map = Manager() ? Manager()->mFldMap.get() : nullptr;
    return map ? &(*map)[entry] : nullptr;
}

int CGraficObjwDB::GoToRec()
{
    if (!HasDB()) {
        InternalError("DB()", 0, kSrc, __LINE__);
        return -1;
    }
    if (!DB()->HasFile()) {
        InternalError("DB()->HasFile()", 0, kSrc, __LINE__);
        return -1;
    }
    return DB()->ReadRec(RecNo()) < 0 ? -1 : 0;
}

int CGraficObjwDB::FlushRec()
{
    if (!HasDB()) {
        InternalError("DB()", 0, kSrc, __LINE__);
        return -1;
    }
    if (!DB()->HasFile()) {
        InternalError("DB()->HasFile()", 0, kSrc, __LINE__);
        return -1;
    }
    return DB()->Flush() < 0 ? -1 : 0;
}

int CGraficObjwDB::ReadOwnRec()
{
    if (GoToRec() != 0)
        return -1;
    return ReadRec();
}

int CGraficObjwDB::ReadRec()
{
    ReadFromDB(DB());
    return 0;
}

void CGraficObjwDB::ApplyZone(CDbObj* db)
{
    CFldRef* zone = MapEntry(kEntryZone);
    const int16_t zoneFld = zone ? db->CheckFldRef(*zone) : 0;
    if (zoneFld <= 0)
        return;
    char text[256] = {};
    db->GetText(zoneFld, text);
    TrimBlanks(text);
    const int i = gSEZoneList.Find(text);
    if (i < 0)
        return;
    if (gSEZoneList.At(i).Value == 0)
        mState |= OBJSTATE_ZONEINACTIVE;
    else
        mState &= ~OBJSTATE_ZONEINACTIVE;
}

void CGraficObjwDB::ReadFromDB(CDbObj* db)
{
    if (!db) {
        InternalError("theDB", 0, kSrc, __LINE__);
        return;
    }
    if (!db->HasFile()) {
        InternalError("theDB->HasFile()", 0, kSrc, __LINE__);
        return;
    }
    SetDeleted(db->GetDel());
    SetLayerFromObj(this, db);
    ApplyZone(db);
    if (gApplState.ReadingNetz || IsApplThread())
        gStyleMngr.ApplyStyles(this, db);
    CFldRef* status = MapEntry(kEntryStatus);
    if (const int16_t statusFld = status ? db->CheckFldRef(*status) : 0; statusFld > 0 && gNetzMngr)
        gNetzMngr->Data()->RaiseMaxStatus(db->GetInt(statusFld));
    // An element that cannot take over its record reports it as an internal
    // error; reading the table goes on with the next record.
    (void)ReadWriteRec(0, db);
    RegisterObjID(this, db);
}

int CGraficObjwDB::UpdateRec(int write)
{
    if (GoToRec() != 0)
        return -1;
    // A record the element could not transfer is a failure, not a success.
    return ReadWriteRec(write, DB()) != 0 ? -1 : 0;
}

int CGraficObjwDB::ReadWriteRec(int /*write*/, CDbObj* /*db*/)
{
    return 0;
}

void CGraficObjwDB::RecordChanged(int mode)
{
    const bool highlighted = gGraphxState.HiLiteObj.Mngr == MngrIndex() && gGraphxState.HiLiteObj.ObjNo == ArrNo();
    if (!gBulkUpdate && IsShown() && mode == 0)
        UnDraw(1, 1);
    ReadOwnRec();
    if (gBulkUpdate)
        return;
    gStyleMngr.UpdateObjStyles(this);
    IsInView();
    if (IsMngrScaleHidden(MngrIndex()))
        SetShown(0);
    if (mode != 2)
        UnDraw(0, 1);
    if (highlighted)
        HighLight();
    FreePictCache();
    EdiRecordChanged(MngrIndex(), RecNo());
    if (Typ() != CHART_TYPECODE)
        RefreshChartsOf(this);
}

int CGraficObjwDB::CheckFldValue(int fldNo, const char* text, int silent, char* errText)
{
    if (!HasDB()) {
        InternalError("HasDB()", 0, kSrc, __LINE__);
        return 0;
    }
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s", text);
    return DB()->CheckFldValue(int16_t(fldNo), buf, silent, errText);
}

int CGraficObjwDB::InitNewRec()
{
    if (!HasDB()) {
        InternalError("DB()", 0, kSrc, __LINE__);
        return -1;
    }
    CKyxDbObj* db = DB();
    if (db->Append(gOptnEdi.CarryOn ? 1 : 0, 0) != 0)
        return -1;
    if (!gPasting && !gInsertingTraps && db->CheckOutOfDate() != 0) {
        // The header does not count the appended record: it is taken back,
        // so that the close, which writes the count, does not make a record
        // live whose object was refused.
        (void)db->DropLastRec();
        return -1;
    }
    gStyleMngr.ReapplyStyles(this, db);
    if (CFldRef* layer = MapEntry(CFldMap::kLayer); layer && db->CheckFldRef(*layer) > 0) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", Manager()->GetNewObjLayer());
        SetStr(*layer, text);
    }
    SetLayerFromObj(this, db);
    const CElementDesc* desc = Manager()->Desc();
    if (desc && desc->LocalIDFld())
        SetStr(*desc->LocalIDFld(), "");
    if (!gSkipIDRegistration)
        RegisterNewObjZOLVEXID(this);
    SetObjOptStatus(this, "N", 0);
    return 0;
}

int CGraficObjwDB::LoadRecFromBuffer(const char* buf, unsigned len)
{
    if (!HasDB()) {
        InternalError("HasDB()", 0, kSrc, __LINE__);
        return -1;
    }
    if (RecNo() > DB()->RecCount() - 1 && InitNewRec() != 0)
        return -1;
    if (GoToRec() != 0)
        return -1;
    CFldRef* idRef = MapEntry(CFldMap::kZolvexID);
    if (idRef && DB()->CheckFldRef(*idRef) <= 0)
        idRef = nullptr;
    char oldID[256] = {};
    if (idRef)
        GetStr(*idRef, oldID);
    // A snapshot buffer may be larger than the record; the record's bytes
    // are its start.
    const int r = DB()->SetRecBuf(buf, int(std::min<unsigned>(len, DB()->RecSize())));
    if (r == 0 && idRef)
        ChangeIDAfterCopy(*idRef, oldID);
    CElementDesc* desc = Manager()->Desc();
    if (desc && desc->LocalIDFld() && LocalIDUsedByOther(this, *desc->LocalIDFld()))
        Manager()->NewLocalID(this, 1);
    // The searches above moved the table; callers read the object's own
    // record next.
    if (desc && desc->LocalIDFld())
        GoToRec();
    return r;
}

void CGraficObjwDB::ChangeIDAfterCopy(CFldRef& idRef, const char* oldID)
{
    char id[256] = {};
    GetStr(idRef, id);
    TrimBlanks(id);
    if (std::strcmp(id, oldID) == 0)
        return;
    const auto usedByOther = [this](const char* text) {
        CGraficObjwDB* other = FindObjByZOLVEXID(text);
        return other && other != this;
    };
    const int width = DB()->FldLen(idRef.FldNo(), 0);
    if (usedByOther(id)) {
        ++gPasteRenamedIDs;
        while (usedByOther(id) && NextLetterSuffix(id, width)) {
        }
    }
    const bool stillUsed = usedByOther(id);
    SetStr(idRef, oldID);
    if (stillUsed)
        return;
    RemoveObjZOLVEXID(this);
    SetStr(idRef, id);
    AddObjZOLVEXID(this);
}

int CGraficObjwDB::SaveToBuffer(char* dst, unsigned maxSize)
{
    if (!HasDB())
        return CDrawGraficObj::SaveToBuffer(dst, maxSize);
    if (GoToRec() != 0)
        return -1;
    if (DB()->RecSize() > maxSize) {
        InternalError("mDbf->rec_size <= MaxSize", int32_t(maxSize), kSrc, __LINE__);
        return -1;
    }
    return DB()->GetRecBuf(dst, int(maxSize)) < 0 ? -1 : 0;
}

int CGraficObjwDB::LoadFromBuffer(const char* src, unsigned size)
{
    if (!HasDB())
        return CDrawGraficObj::LoadFromBuffer(src, size);
    if (LoadRecFromBuffer(src, size) != 0)
        return -1;
    ReadRec();
    return FlushRec() < 0 ? -1 : 0;
}

char* CGraficObjwDB::GetName(char* buf)
{
    *buf = 0;
    if (!HasDB() || !DB()->HasFile() || RecNo() < 0 || RecNo() >= DB()->RecCount())
        return buf;
    if (CFldRef* name = MapEntry(CFldMap::kKnoName))
        GetStr(*name, buf);
    return buf;
}

void CGraficObjwDB::DeleteRec()
{
    SetObjOptStatus(this, "L", 0);
    if (GoToRec() == 0)
        DB()->SetDel();
}

void CGraficObjwDB::UndeleteRec()
{
    if (GoToRec() == 0)
        DB()->ClearDel();
    SetObjOptStatus(this, "R", 0);
}

int CGraficObjwDB::SetMark(int mark)
{
    mState = (mark & 1) ? (mState | OBJSTATE_MARKED) : (mState & ~OBJSTATE_MARKED);
    if (mark)
        gLastMark = mark;
    return mark & 1;
}

void CGraficObjwDB::ReadLayer()
{
    if (HasDB() && GoToRec() == 0)
        SetLayerFromObj(this, DB());
}
