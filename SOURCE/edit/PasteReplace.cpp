// The decisions of the paste with replacement. A pasted object of an
// identifier type is looked up by its ZOLVEX ID; the options decide
// whether the match is overwritten, left alone or complemented by a new
// object. An overwrite keeps the existing object's identifying and
// numbering fields: they tie the object into this network (a link's end
// nodes, an object's host), and the block's values of them name objects
// of the copying network.
#include "SOURCE/edit/PasteReplace.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/edit/PasteSteps.h"
#include "SOURCE/netfiles/DbfRebuild.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <strings.h>
#include <vector>

namespace {

constexpr const char* kSrc = "KYXPASTE";
constexpr int kTextWrongMngr = 3105;
constexpr int kTextSummary = 3104;
constexpr int kTextPreflightSummary = 3167;
constexpr int kTextDeleted = 3169;
constexpr int kTextOverwritten = 3170;
constexpr int kTextWouldInsert = 3172;
constexpr int kTextWouldDelete = 3173;
constexpr int kTextWouldOverwrite = 3174;
constexpr int kTextIDConflicts = 3175;
constexpr int kTextEndNodes = 3176;
constexpr int kTextNoID = 3263;
constexpr int kTextInsertButton = 3271;
constexpr int kTextSkipButton = 760;
constexpr int kTextCancelButton = 214;
constexpr int kTextNewLink = 3280;
constexpr int kTextEndNodesKept = 3281;
constexpr int kTextNotReplaced = 3871;
constexpr int kTextWriteFailed = 3748;
constexpr int kTextResetProgress = 3166;
// The field attributes: copied by a paste of marked fields, compared.
constexpr uint32_t kFldPasteAttrib = 0x800;
constexpr uint32_t kFldCompareAttrib = 0x1000;
// The answers of the identifier question.
constexpr int kAnswerSkip = 0;
constexpr int kAnswerInsert = 2;

std::string Text(int id)
{
    return GetStr1(id);
}

int FldIn(const dfile* d, const char* name)
{
    for (uint32_t i = 1; d && i <= d->num_flds; ++i)
        if (strcasecmp(d->fields[i].name, name) == 0)
            return int(i);
    return 0;
}

std::string Trim(std::string s)
{
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The trimmed text of a field of the structure's record buffer.
std::string RecText(const dfile* d, const char* name)
{
    const int no = FldIn(d, name);
    if (!no)
        return {};
    const fld_des& f = d->fields[no];
    return Trim(std::string(d->record.data() + f.rec_pos, size_t(f.width)));
}

std::string ObjText(CGraficObjwDB* obj, const char* name)
{
    CFldRef ref(name);
    char text[256] = {};
    obj->GetStr(ref, text);
    return Trim(text);
}

bool IsBlankState(const std::string& s)
{
    return s.find_first_not_of(" .\t\r\n") == std::string::npos;
}

// A 14-digit time stamp (YYYYMMDDhhmmss) as seconds since 1970.
std::optional<int64_t> StampSeconds(const std::string& s)
{
    if (s.size() < 14 || s.find_first_not_of("0123456789") < 14)
        return std::nullopt;
    const auto num = [&s](size_t at, size_t len) { return std::atoi(s.substr(at, len).c_str()); };
    std::tm t{};
    t.tm_year = num(0, 4) - 1900;
    t.tm_mon = num(4, 2) - 1;
    t.tm_mday = num(6, 2);
    t.tm_hour = num(8, 2);
    t.tm_min = num(10, 2);
    t.tm_sec = num(12, 2);
    return int64_t(timegm(&t));
}

const char* Tag(const CKyxObjArr* m)
{
    return m && m->Desc() ? m->Desc()->IDTag() : "";
}

// The identifier question, asked once per paste: -1 cancel, 0 skip, 2
// insert without a match.
int AskNoIdentifier(CKyxObjArr* m)
{
    if (gPasteState.IDAnswer == -1) {
        const std::string skip = Text(kTextSkipButton);
        const std::string cancel = Text(kTextCancelButton);
        const std::string insert = Text(kTextInsertButton);
        const std::string question = Text(kTextNoID);
        gPasteState.IDAnswer =
            Ask4Dlog(skip.c_str(), cancel.c_str(), insert.c_str(), nullptr, question.c_str(), m->Caption());
    }
    if (gPasteState.IDAnswer == kAnswerSkip)
        return 0;
    return gPasteState.IDAnswer == kAnswerInsert ? 2 : -1;
}

// A link whose end-node names differ from the pasted ones: logged, counted
// and marked "N"; true when it stays the match.
bool CheckLinkEnds(CGraficObjwDB* link, const dfile* pasted, const std::string& id, CLogFile* log, bool* changed)
{
    const std::string exStart = ObjText(link, "ANFNAM");
    const std::string exEnd = ObjText(link, "ENDNAM");
    const std::string paStart = RecText(pasted, "ANFNAM");
    const std::string paEnd = RecText(pasted, "ENDNAM");
    if (strcasecmp(exStart.c_str(), paStart.c_str()) == 0 && strcasecmp(exEnd.c_str(), paEnd.c_str()) == 0)
        return true;
    *changed = true;
    const std::string outcome = Text(gClipOptn.ReplDiffNodesToNewPipe ? kTextNewLink : kTextEndNodesKept);
    if (log) {
        log->Printf(kPasteLogError, GetStr1(kTextEndNodes), Tag(link->Manager()), long(link->ArrNo()), id.c_str(),
                    exStart.c_str(), exEnd.c_str(), paStart.c_str(), paEnd.c_str(), outcome.c_str());
        log->Printf(kPasteLogError, "\n");
    }
    ++gPasteState.ChangedEndNodes;
    SetPasteState(link, "N");
    if (!gClipOptn.ReplDiffNodesToNewPipe)
        return true;
    link->mState |= PASTEMARK_NEWLINK;
    return false;
}

// A pipe-dependent object on a link that a new link replaces is no match:
// it comes in again on the new link.
bool OnReplacedLink(CGraficObjwDB* obj)
{
    auto* dep = dynamic_cast<CVirtStrDepObj*>(obj);
    if (!dep || dep->LeiNo() <= 0)
        return false;
    CCoreGraficObj* link = dep->Lei();
    return link && (link->mState & PASTEMARK_NEWLINK);
}

// The node at the pasted record's coordinates (within the pick
// tolerance), or null.
CGraficObjwDB* NodeAtPastedPos(CKyxObjArr* nodes, const dfile* pasted)
{
    const std::string x = RecText(pasted, "XRECHTS");
    const std::string y = RecText(pasted, "YHOCH");
    if (x.empty() || y.empty())
        return nullptr;
    CWorldPoint pos;
    pos.SetWorld(std::atof(x.c_str()), std::atof(y.c_str()));
    const double point[2] = {double(pos.IntX()), double(pos.IntY())};
    return dynamic_cast<CGraficObjwDB*>(nodes->FindFreeXY(point, nullptr, 0));
}

// The pasted LASTMODI is later than the existing one; false when the
// block has no such field or its stamp cannot be read.
bool PastedIsLater(const PasteTypeData& work, CGraficObjwDB* existing)
{
    if (!FldIn(work.BlockStruct, "LASTMODI"))
        return false;
    const std::optional<int64_t> pasted = StampSeconds(RecText(work.BlockStruct, "LASTMODI"));
    if (!pasted)
        return false;
    const std::optional<int64_t> present = StampSeconds(ObjText(existing, "LASTMODI"));
    return !present || *pasted > *present;
}

// Copies the pasted record over the existing object's record, its
// identifying and numbering fields kept (and with the paste attribute
// only the marked fields copied): 0, or -1 when the record was not
// written.
int OverwriteRecord(CGraficObjwDB* existing, PasteTypeData& work)
{
    CKyxDbObj* db = existing->DB();
    dfile* recv = work.RecvStruct.get();
    const CFldMap* map = existing->Manager()->Desc()->FldMap();
    if (!db || !recv || !map)
        return -1;
    // The record is written back where its read left the file, which a
    // read-ahead window would not do.
    db->EndBigRead();
    if (existing->GoToRec() != 0)
        return -1;
    std::vector<FldMatch> match = work.Match;
    const bool marked = gClipOptn.ReplUsePasteFldAttrib != 0;
    for (uint32_t no = 1; no <= recv->num_flds && no < match.size(); ++no) {
        const char* name = recv->fields[no].name;
        if (map->IsIdFld(name) || map->IsNoFld(name))
            match[no].SrcNo = -1;
        if (marked) {
            OneObjFld desc;
            (void)db->FillFldDesc(int16_t(no), &desc);
            match[no].Selected =
                (desc.Flags & kFldPasteAttrib) || !strcasecmp(name, "USERNAME") || !strcasecmp(name, "LASTMODI");
        }
    }
    const int size = int(recv->rec_size);
    if (db->GetRecBuf(recv->record.data(), size) != 0)
        return -1;
    if (ConvertDbfRecord(recv, work.BlockStruct, match.data(), nullptr, 0, 0, 0, marked ? 1 : 0) != 0)
        return -1;
    if (db->SetRecBuf(recv->record.data(), size) != 0)
        return -1;
    return db->RewriteRec() < 0 ? -1 : 0;
}

// Overwrites the match (or, in a preflight, notes that it would). A failed
// record write is logged as an error and not counted as overwritten.
void Overwrite(CGraficObjwDB* existing, PasteTypeData& work, const std::string& id, bool changed, CLogFile* log)
{
    const bool preflight = gClipOptn.ReplPreflightOnly != 0;
    const int text = preflight && gClipOptn.ReplModifiedOnly ? kTextWouldOverwrite : kTextOverwritten;
    const char* state = changed ? "N" : "U";
    if (preflight) {
        PasteLogObj(log, kPasteLogInfo, text, existing);
        ++gPasteState.Overwritten;
        SetPasteState(existing, state);
        return;
    }
    TraceMsg(0, "Paste Overwrite %s\n", id.c_str());
    const int indexed = RemoveObjZOLVEXID(existing);
    if (OverwriteRecord(existing, work) != 0) {
        if (indexed)
            (void)AddObjZOLVEXID(existing);
        PasteLogObj(log, kPasteLogError, kTextWriteFailed, existing);
        return;
    }
    PasteLogObj(log, kPasteLogInfo, text, existing);
    ++gPasteState.Overwritten;
    SetPasteState(existing, state);
    (void)AddObjZOLVEXID(existing);
    (void)existing->ReadOwnRec();
    existing->RecordChanged(2);
}

// What the options make of a match.
int DecideMatch(CGraficObjwDB* existing, PasteTypeData& work, const std::string& id, bool changed, CLogFile* log,
                CCoreGraficObj** out)
{
    existing->mState |= PASTEMARK_TOUCHED;
    // The pasted object stands for the existing one: references of other
    // pasted objects to it reach the existing object.
    *out = existing;
    if (gClipOptn.ReplDontTouchDel && existing->IsDeleted())
        return 0;
    if (existing->GoToRec() != 0)
        return 0;
    if (gClipOptn.ReplModifiedOnly && !RecordsDiffer(work.RecvStruct.get(), existing->DB()))
        return 0;
    if (gClipOptn.ReplModiDate && !PastedIsLater(work, existing))
        return 0;
    if (!gClipOptn.ReplDoReplace) {
        if (log) {
            log->Printf(kPasteLogInfo, GetStr1(kTextNotReplaced), Tag(existing->Manager()), long(existing->ArrNo()),
                        id.c_str());
            log->Printf(kPasteLogInfo, "\n");
        }
        return 0;
    }
    Overwrite(existing, work, id, changed, log);
    return 0;
}

// Whether an object of manager m may be deleted now: nodes only without
// attached objects.
bool MayDelete(CCoreGraficObj* obj, const CElementDesc* desc)
{
    auto* kno = dynamic_cast<CKnoObj*>(obj);
    if (!kno || desc->TypeCode() != 1001)
        return true;
    return kno->CountConnectedObjs(0, 1, 0, 0, 1, 1, 1, 0, 0, 0) == 0;
}

bool SkippedByDeleteOptions(CGraficObjwDB* rec, CKyxObjArr* m, uint16_t x)
{
    if (gClipOptn.ReplDelOnlyFromImport && rec && IsPasteIdType(x)) {
        CFldRef imex("IMEXSTATE");
        if (m->mDB->CheckFldRef(imex) > 0 && ObjText(rec, "IMEXSTATE").empty())
            return true;
    }
    return gClipOptn.ReplDelOnlyIfPastState && !(rec ? rec->mState & PASTEMARK_HADSTATE : 0);
}

} // namespace

int IsPasteIdType(uint16_t x)
{
    CKyxObjArr* m = PasteMngr(x);
    if (!m || !m->HasDB() || !m->mDB || !m->Desc() || !m->Desc()->FldMap())
        return 0;
    CFldRef id("ZOLVEXID");
    return m->mDB->CheckFldRef(id) > 0 ? 1 : 0;
}

void SetPasteState(CCoreGraficObj* obj, const char* letter)
{
    auto* rec = dynamic_cast<CGraficObjwDB*>(obj);
    if (!rec || !rec->Manager() || !IsPasteIdType(rec->Manager()->MngrIndex()))
        return;
    CFldRef state("PASTESTATE");
    if (rec->DB()->CheckFldRef(state) > 0)
        (void)rec->SetStr(state, letter);
}

void ResetPasteStates()
{
    long total = 0;
    for (uint16_t x = 1; gNetzMngr && x <= gNetzMngr->mMaxObj; ++x)
        total += PasteMngr(x) ? long(PasteMngr(x)->Count()) : 0;
    const std::string progress = Text(kTextResetProgress);
    long done = 0;
    for (uint16_t x = 1; gNetzMngr && x <= gNetzMngr->mMaxObj; ++x) {
        CKyxObjArr* m = PasteMngr(x);
        if (!m)
            continue;
        CFldRef state("PASTESTATE");
        const bool withState = IsPasteIdType(x) && m->mDB->CheckFldRef(state) > 0;
        for (int32_t n = 1; n <= m->Count(); ++n) {
            CCoreGraficObj* obj = m->GetObj(n);
            if (!obj || obj->IsDeleted() || obj->IsStateHidden())
                continue;
            obj->mState &= ~PASTEMARK_HADSTATE;
            if (auto* rec = dynamic_cast<CGraficObjwDB*>(obj); rec && withState) {
                (void)StatusProgress(50, 0, done + n, total, "%s", progress.c_str());
                const std::string before = ObjText(rec, "PASTESTATE");
                if (!IsBlankState(before))
                    obj->mState |= PASTEMARK_HADSTATE;
                if (!before.empty())
                    (void)rec->SetStr(state, "");
            }
            obj->mState &= ~(PASTEMARK_TOUCHED | PASTEMARK_NEWLINK);
        }
        done += m->Count();
    }
}

int RecordsDiffer(const dfile* pasted, CDbObj* existing)
{
    const int count = existing->FldCount();
    for (int no = 1; no <= count; ++no) {
        if (uint32_t(no) > pasted->num_flds || std::strcmp(pasted->fields[no].name, existing->FldName(int16_t(no)))) {
            AssertFailed("! strcmp(DBa.FldName(No), DBb.FldName(No))", kSrc, __LINE__);
            return -1;
        }
        const fld_des& f = pasted->fields[no];
        if (f.fld_type != existing->FldTyp(int16_t(no)))
            return 1;
        OneObjFld desc;
        (void)existing->FillFldDesc(int16_t(no), &desc);
        if (!(desc.Flags & kFldCompareAttrib))
            continue;
        const std::string a = Trim(std::string(pasted->record.data() + f.rec_pos, size_t(f.width)));
        char buffer[256] = {};
        const std::string b = Trim(existing->GetText(int16_t(no), buffer));
        if (existing->FldIsNum(int16_t(no), 0)) {
            const char* format = existing->FldFormat(int16_t(no), 0);
            char ta[64] = {};
            char tb[64] = {};
            std::snprintf(ta, sizeof ta, format, std::atof(a.c_str()));
            std::snprintf(tb, sizeof tb, format, std::atof(b.c_str()));
            if (std::strcmp(ta, tb) != 0)
                return 1;
        } else if (a != b) {
            return 1;
        }
    }
    return 0;
}

int DecidePasteReplace(uint16_t x, PasteTypeData& work, CLogFile* log, CCoreGraficObj** out)
{
    *out = nullptr;
    CKyxObjArr* m = PasteMngr(x);
    const std::string id = RecText(work.RecvStruct.get(), "ZOLVEXID");
    if (id.empty()) {
        const int answer = AskNoIdentifier(m);
        if (answer != 2)
            return answer;
    }
    CGraficObjwDB* existing = id.empty() ? nullptr : FindObjByZOLVEXID(id.c_str());
    bool changed = false;
    if (existing && existing->Manager() != m) {
        if (log) {
            char name[256] = {};
            existing->GetName(name);
            log->Printf(kPasteLogError, GetStr1(kTextWrongMngr), id.c_str(), m->Name(), name);
            log->Printf(kPasteLogError, "\n");
        }
        return 0;
    }
    if (existing && m->Desc()->IsStrek() && !CheckLinkEnds(existing, work.RecvStruct.get(), id, log, &changed))
        existing = nullptr;
    if (existing && OnReplacedLink(existing))
        existing = nullptr;
    if (!existing && gClipOptn.ReplNodesOnSamePos && x == KNOMNGR && m->Count() > 0)
        existing = NodeAtPastedPos(m, work.RecvStruct.get());
    if (existing)
        return DecideMatch(existing, work, id, changed, log, out);
    if (!gClipOptn.ReplDoPaste)
        return 0;
    if (gClipOptn.ReplPreflightOnly) {
        if (log) {
            log->Printf(kPasteLogInfo, GetStr1(kTextWouldInsert), Tag(m), id.c_str());
            log->Printf(kPasteLogInfo, "\n");
        }
        ++gPasteState.Inserted;
        return 1;
    }
    TraceMsg(0, "Paste Insert %s\n", id.c_str());
    return 2;
}

int DeleteMissingElements(CLogFile* log)
{
    if (!gClipOptn.ReplDelMissingElements || !gNetzMngr)
        return 0;
    const bool preflight = gClipOptn.ReplPreflightOnly != 0;
    int count = 0;
    const int32_t savedDeleting = gNetzMngr->mDeleting;
    gNetzMngr->mDeleting = 1;
    for (uint16_t x = gNetzMngr->mMaxObj; x >= 1; --x) {
        CKyxObjArr* m = PasteMngr(x);
        const CElementDesc* desc = m ? m->Desc() : nullptr;
        if (!desc || desc->IsPointSrvr())
            continue;
        for (int32_t n = m->Count(); n >= 1; --n) {
            CCoreGraficObj* obj = m->GetObj(n);
            if (!obj || obj->IsDeleted() || (obj->mState & PASTEMARK_TOUCHED))
                continue;
            auto* rec = dynamic_cast<CGraficObjwDB*>(obj);
            if (SkippedByDeleteOptions(rec, m, x))
                continue;
            // A node that still carries objects stays: it is not counted
            // among the deleted objects.
            if (!preflight && !MayDelete(obj, desc)) {
                TraceMsg(0, "Paste: %s %ld kept, objects are attached\n", Tag(m), long(obj->ArrNo()));
                continue;
            }
            SetPasteState(obj, "D");
            PasteLogObj(log, kPasteLogInfo, preflight ? kTextWouldDelete : kTextDeleted, obj);
            ++count;
            if (!preflight)
                if (auto* draw = dynamic_cast<CKyxDrawObj*>(obj))
                    (void)draw->Delete();
        }
    }
    gNetzMngr->mDeleting = savedDeleting;
    return count;
}

void WritePasteReport(CLogFile* log, int deleted, std::string& text)
{
    const int format = gClipOptn.ReplPreflightOnly ? kTextPreflightSummary : kTextSummary;
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, GetStr1(format), gPasteState.Overwritten, gPasteState.Inserted, deleted,
                  gPasteState.ChangedEndNodes);
    text = buffer;
    if (gPasteRenamedIDs > 0) {
        std::snprintf(buffer, sizeof buffer, GetStr1(kTextIDConflicts), gPasteRenamedIDs);
        text += "\n";
        text += buffer;
    }
    if (!log)
        return;
    log->Printf(kPasteLogInfo, "\n");
    log->Printf(kPasteLogInfo, "%s", text.c_str());
    log->Printf(kPasteLogInfo, "\n");
    log->Printf(kPasteLogInfo, "\n");
    log->CloseAndShow(0, 0);
}
