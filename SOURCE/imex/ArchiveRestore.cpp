// Reading archive tables back into element tables: the search of one
// stored time among the archive's blocks, the copy by field names, the
// structure check against an element table, and the displayed path.
#include "SOURCE/imex/ArchiveRestore.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ArchiveStepRows.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CVirtualDb.h"
#include "SOURCE/tables/OneObjFld.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr uint16_t kArcGenParams = 12;
constexpr uint32_t kArcResultFldBit = 0x200000;
// Calculated (FLDCALCOUT) and result (FLDCALCANY) fields.
constexpr uint32_t kArcCalcFldBits = 0x8 | 0x10;
constexpr int kTxtArcNarrower = 3315;
constexpr int kTxtArcMissing = 3316;
constexpr int kTxtArcOtherType = 3334;
constexpr int kTxtArcTakeOver = 3738;
// The reference columns name the archive record's object; in an element
// record columns of these names refer elsewhere and are not overwritten.
constexpr const char* kArcRestoreSkip[] = {"CLIENTID", "CLIENTTYP", "CLIENTNO", nullptr};

using ArcMatchList = std::vector<FldMatch>;

CKyxObjArr* ArcMngr(uint16_t typ)
{
    if (!gNetzMngr || typ < 1 || typ > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(typ);
}

ArcMatchList ArcMatch(CDbObj* target, CDbObj* source)
{
    ArcMatchList list(size_t(std::max(target->FldCount(), 0)) + 1);
    if (target->MatchFlds(source, list.data(), kArcRestoreSkip, nullptr) != 0)
        list.clear();
    return list;
}

std::string ArcTrimmed(const char* text)
{
    std::string copy = text;
    return TrimBlanks(copy.data());
}

std::string ArcText(CDbObj* db, const char* fld)
{
    char text[256] = {};
    if (const int16_t no = db->FldNo(fld))
        db->GetText(no, text);
    return TrimBlanks(text);
}

// The object number the current archive record names: its CLIENTNO, else
// the number of the object its CLIENTID names; 0 when none.
int32_t ArcRecObjNo(CDbObj* arc, uint16_t typ)
{
    if (const int16_t no = arc->FldNo("CLIENTNO"))
        return arc->GetLong(no);
    const CGraficObjwDB* obj = ArchiveRowObject(arc, typ);
    return obj ? obj->ArrNo() : 0;
}

// The current archive record's mapped fields into record rec of table;
// a table whose values live in its field caches takes them there too.
int ArcCopyInto(CDbObj* table, int32_t rec, CDbObj* arc, ArcMatchList& map)
{
    if (map.empty() || table->ReadRec(rec) < 0)
        return -7;
    auto* cached = dynamic_cast<CVirtualDb*>(table);
    const bool caches = cached && cached->GetCachingMode() != CACHE_NONE && cached->HasCachedFlds();
    if (caches)
        cached->CacheToRec(rec, 0);
    if (table->CopyRecByNames(arc, map.data(), 0, 0) != 0)
        return -7;
    if (caches)
        cached->RecToCaches(map.data());
    return table->Flush() < 0 ? -7 : 0;
}

// The status window on the user-interface thread; a worker adds to the
// shared thread progress every kArcSharedStep records.
constexpr int32_t kArcSharedStep = 5000;

void ArcProgress(long every, int32_t pos, int32_t total, CDbObj* arc)
{
    if (IsApplThread())
        (void)StatusProgress(every, 1, pos, total, GetStr1(kTxtArcTakeOver), long(pos), long(total),
                             arc->FileName());
    else if ((pos + 1) % kArcSharedStep == 0)
        gMultiThreader.AddProgress(kArcSharedStep);
}

struct ArcRestoreRun {
    uint16_t typ = 0;
    CDbObj* table = nullptr;
    CDbObj* arc = nullptr;
    const std::set<std::string>* ids = nullptr;
    CDbObj* linked = nullptr;
    // A worker thread's own object of the linked table.
    std::unique_ptr<CKyxDbObj> privateLinked;
    ArcMatchList map;
    ArcMatchList linkedMap;

    int RestoreGen()
    {
        if (const int r = ArcCopyInto(table, 0, arc, map); r != 0)
            return r;
        if (gNetzMngr && gNetzMngr->ReadGenData() != 0)
            return -1;
        return linked ? ArcCopyInto(linked, 0, arc, linkedMap) : 0;
    }

    int RestoreObject()
    {
        if (const int16_t no = arc->FldNo("CLIENTTYP"); no && arc->GetLong(no) != typ) {
            AssertFailed("theID.MngrIndex() == Typ", __FILE__, __LINE__);
            return -1;
        }
        CGraficObjwDB* obj = ArchiveRowObject(arc, typ);
        if (!obj) {
            AssertFailed("theObj", __FILE__, __LINE__);
            return -1;
        }
        if (const int r = ArcCopyInto(table, obj->RecNo(), arc, map); r != 0)
            return r;
        if (!linked || !ids)
            return 0;
        char name[256] = {};
        if (!GetObjIDNameEx(obj, name, sizeof name, 1) || !ids->count(name))
            return 0;
        return ArcCopyInto(linked, obj->RecNo(), arc, linkedMap);
    }

    int Restore() { return typ == kArcGenParams ? RestoreGen() : RestoreObject(); }

    // The type's own open table as the linked table; a worker thread
    // writes through a private copy of it that shares the table's writer,
    // so that the manager's table object (its record buffer and position)
    // is never shared between threads.
    void Link(CKyxDbObj* own)
    {
        linked = own;
        if (!IsApplThread()) {
            privateLinked = std::make_unique<CKyxDbObj>(*own);
            if (privateLinked->CopyDb(own, 0) != 0 || privateLinked->ShareWriter(own) != 0) {
                TraceMsg(1, "RestoreFromArchive: \"%s\" can not be copied for this thread\n", own->Path());
                privateLinked.reset();
                linked = nullptr;
                return;
            }
            linked = privateLinked.get();
        }
        linkedMap = ArcMatch(linked, arc);
    }

    // The first record of the block stamped with time: from the first
    // record, a record of a later object than the first record's steps
    // back, one of an earlier object steps on, and a block start of
    // another time jumps ahead by the element table's records. No record
    // is read twice, so the search ends on any archive. -1 when not found.
    int32_t FindTime(const std::string& time)
    {
        const int32_t count = arc->RecCount();
        if (count <= 0 || arc->ReadRec(0) < 0)
            return -1;
        const bool gen = typ == kArcGenParams;
        const int32_t mark = gen ? 0 : ArcRecObjNo(arc, typ);
        const int32_t jump = std::max<int32_t>(gen ? 1 : table->RecCount(), 1);
        std::vector<char> seen(size_t(count), 0);
        for (int32_t r = 0; r >= 0 && r < count && !seen[size_t(r)];) {
            seen[size_t(r)] = 1;
            ArcProgress(1, r, count, arc);
            if (arc->ReadRec(r) < 0)
                return -1;
            const int32_t no = gen ? mark : ArcRecObjNo(arc, typ);
            if (no > mark)
                --r;
            else if (no < mark)
                ++r;
            else if (ArcText(arc, "TIME") == time)
                return r;
            else
                r += jump;
        }
        return -1;
    }
};

uint32_t ArcFldFlags(CDbObj* table, int16_t no)
{
    if (auto* kyx = dynamic_cast<CKyxDbObj*>(table)) {
        const OneObjFld* desc = kyx->FldDesc(no);
        return desc ? desc->Flags : 0;
    }
    OneObjFld desc;
    return table->FillFldDesc(no, &desc) == 0 ? desc.Flags : 0;
}

} // namespace

std::string ArchiveDisplayPath(const char* Directory, const char* Name)
{
    char joined[1024] = {};
    BuildPathStr(Name, Directory, joined, sizeof joined);
    std::string path = joined;
    int separators = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        if ((path[i] == '/' || path[i] == '\\') && ++separators == 3) {
            path.insert(i + 1, " ");
            break;
        }
    }
    return path;
}

int ListUnarchivedCalcFlds(uint16_t Typ, CDbObj* Archive)
{
    if (Typ == kArcGenParams)
        return kArcGenParams;
    CKyxObjArr* mngr = ArcMngr(Typ);
    CKyxDbObj* table = mngr && mngr->HasOwnTableFile() ? mngr->DB() : nullptr;
    if (!table || !Archive || !Archive->HasFile()) {
        AssertFailed("netDB && arcDB", __FILE__, __LINE__);
        return 0;
    }
    CFldArr& list = table->GrafFlds();
    list.Clear();
    for (int16_t f = 1; f <= table->FldCount(); ++f)
        if ((ArcFldFlags(table, f) & kArcCalcFldBits) && !Archive->FldNo(table->FldName(f)))
            list.Insert(f, -1);
    return table->FldCount();
}

int CheckArchiveFld(CFldRef& Ref, uint16_t Typ)
{
    if (Ref.FldFound())
        return 0;
    CKyxObjArr* mngr = ArcMngr(Typ);
    const char* table = mngr && mngr->HasOwnTableFile() ? mngr->DB()->FileName() : "";
    MessageDlog(GetStr1(kTxtArcMissing), Ref.Name(), table);
    return 1;
}

int CheckArchiveStructure(CDbObj* Table, CDbObj* Archive, CFldMap*, uint16_t Typ)
{
    if (!Table || !Archive || !Table->HasFile() || !Archive->HasFile()) {
        AssertFailed("Table && Archive", __FILE__, __LINE__);
        return 1;
    }
    int problems = 0;
    for (const char* name : kArchiveRefFlds) {
        CFldRef ref(name, Archive);
        problems += CheckArchiveFld(ref, Typ);
    }
    for (int16_t f = 1; f <= Table->FldCount(); ++f) {
        const char* name = Table->FldName(f);
        if (!(ArcFldFlags(Table, f) & kArcResultFldBit) || std::strstr(name, "SWMMPRINT"))
            continue;
        CFldRef ref(name, Archive);
        problems += CheckArchiveFld(ref, Typ);
    }
    ArcMatchList map(size_t(std::max(Archive->FldCount(), 0)) + 1);
    if (Archive->MatchFlds(Table, map.data(), nullptr, nullptr) != 0)
        return problems + 1;
    for (int16_t a = 1; a < int16_t(map.size()); ++a) {
        const int16_t t = int16_t(map[size_t(a)].SrcNo);
        if (t <= 0)
            continue;
        if (Archive->FldLen(a, 1) < Table->FldLen(t, 1)) {
            MessageDlog(GetStr1(kTxtArcNarrower), Archive->FldName(a));
            ++problems;
        }
        if (Archive->FldTyp(a) != Table->FldTyp(t))
            MessageDlog(GetStr1(kTxtArcOtherType), Archive->FldName(a));
    }
    return problems;
}

int RestoreFromArchive(uint16_t Typ, CDbObj* Table, CDbObj* Archive, const char* Time,
                       const std::set<std::string>* Ids)
{
    if (!Table || !Archive || !Table->HasFile() || !Archive->HasFile()) {
        AssertFailed("Table && Archive", __FILE__, __LINE__);
        return -1;
    }
    ArcRestoreRun run;
    run.typ = Typ;
    run.table = Table;
    run.arc = Archive;
    run.ids = Ids;
    run.map = ArcMatch(Table, Archive);
    if (Ids || Typ == kArcGenParams) {
        CKyxObjArr* mngr = ArcMngr(Typ);
        if (mngr && mngr->HasOwnTableFile() && mngr->DB() != Table)
            run.Link(mngr->DB());
    }
    const int32_t count = Archive->RecCount();
    int32_t first = 0;
    std::string time;
    if (Time) {
        if (!Archive->FldNo("TIME")) {
            AssertFailed("arcMap.DateTime().FldFound()", __FILE__, __LINE__);
            return -1;
        }
        time = ArcTrimmed(Time);
        first = run.FindTime(time);
        if (first < 0)
            return -1;
    }
    for (int32_t r = first; r < count; ++r) {
        ArcProgress(100, r, count, Archive);
        if (Archive->ReadRec(r) < 0)
            return -1;
        if (Time && ArcText(Archive, "TIME") != time)
            break;
        if (const int rc = run.Restore(); rc != 0)
            return rc;
    }
    return 0;
}

int RestoreFromArchiveFile(const char* Path, uint16_t Typ)
{
    CKyxObjArr* mngr = ArcMngr(Typ);
    if (!mngr || !mngr->HasOwnTableFile())
        return -1;
    CDbObj arc;
    if (!Path || arc.Open(Path, 1) != 0) {
        AssertFailed("! arcDB.Open(inDbName, 1)", __FILE__, __LINE__);
        return -4;
    }
    const int result = RestoreFromArchive(Typ, mngr->DB(), &arc, nullptr, nullptr);
    arc.Close();
    return result;
}

// The archive of Typ is the open table of the type whose description
// names Typ as the owner of its results; it holds every stored step, each
// stamped with its time.
int RestoreTypeAt(const char* Time, uint16_t Typ)
{
    CKyxObjArr* mngr = ArcMngr(Typ);
    if (!mngr || !mngr->HasOwnTableFile() || !gElementMngr)
        return -1;
    for (int t = 1; t <= gElementMngr->Count(); ++t) {
        if (!gElementMngr->HasDesc(t) || gElementMngr->Get(t)->mResultMngr != Typ)
            continue;
        CKyxObjArr* archive = ArcMngr(uint16_t(t));
        if (archive && archive->HasOwnTableFile())
            return RestoreFromArchive(Typ, mngr->DB(), archive->DB(), Time, nullptr);
    }
    return -1;
}
