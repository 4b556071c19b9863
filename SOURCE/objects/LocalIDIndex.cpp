// The local-ID index of an object array and the array's operations over it:
// registering and removing local IDs, finding an object by its local ID,
// and giving an object a local ID that is unique within its type (a letter
// suffix of its current ID, or the next value of the type's pattern).
#include "SOURCE/objects/LocalIDIndex.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace {

constexpr const char* kSrc = "KYXDRWAR";
constexpr int kTxtDuplicateLocalID = 3261;
constexpr int kTxtLocalIDPatternFull = 3262;
// Message boxes shown from worker threads are serialised by this section.
constexpr int kCritSectWorkerBoxes = 6;
// Log kind of the duplicate reports after the first one.
constexpr int kLogKindLocalID = 0x80000;
// Type flag: the duplicate message box needs no critical section.
constexpr uint32_t kFlagBoxWithoutCritSect = 0x200;
// Room for an ID read from or written into a field.
constexpr size_t kIDSize = 256;

// The ID without leading and trailing blanks and tabs (the padding of the
// table's fixed-width column).
std::string_view Key(const char* id)
{
    std::string_view s(id);
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

int32_t CLocalIDIndex::Insert(std::string_view id, int32_t objNo)
{
    const auto [entry, filed] = mIndex.Insert(id, objNo);
    if (filed && id.size() > kInlineChars)
        mLongIDBytes += int64_t(id.size()) + 1;
    return entry->value;
}

int32_t CLocalIDIndex::Find(std::string_view id) const
{
    const auto* entry = mIndex.Find(id);
    return entry ? entry->value : 0;
}

int CLocalIDIndex::Erase(std::string_view id, int32_t objNo)
{
    const auto* entry = mIndex.Find(id);
    if (!entry || entry->value != objNo)
        return 0;
    if (id.size() > kInlineChars)
        mLongIDBytes -= int64_t(id.size()) + 1;
    mIndex.Erase(entry);
    return 1;
}

int CKyxObjArr::HasLocalIDIndex()
{
    if (!mLocalIDAVL) {
        InternalError("mLocalIDAVL", mMngrIndex, kSrc, __LINE__);
        return 0;
    }
    if (!mDesc || !mDesc->LocalIDFld()) {
        InternalError("Desc()->LocalIDFld()", mMngrIndex, kSrc, __LINE__);
        return 0;
    }
    return 1;
}

void CKyxObjArr::AddLocalID(const char* id, int objNo, int warn)
{
    if (!HasLocalIDIndex() || !id)
        return;
    // A read-only network keeps its index empty.
    if (gNetzMngr && gNetzMngr->IsReadOnly())
        return;
    if (IsBlankStr(id))
        return;
    const std::string_view key = Key(id);
    if (mLocalIDAVL->Empty())
        mLocalIDAVL->Reserve(size_t(std::max(RecCount(), int32_t(0))));
    const int32_t stored = mLocalIDAVL->Insert(key, objNo);
    if (stored == objNo || gPasting)
        return;
    // The first object keeps the ID; the second keeps its record as it is.
    char text[1024];
    const std::string keyText(key);
    std::snprintf(text, sizeof text, GetStr1(kTxtDuplicateLocalID), mDesc->LocalIDFld()->Name(), NameStem(),
                  keyText.c_str(), int(stored), objNo);
    if (warn || !mLocalIDWarned) {
        // The collector that files local IDs runs on a worker thread: its
        // message box is shown on the interface thread, which shows one box
        // at a time. The section is held only where the box is shown on this
        // thread: held across the wait for the interface thread it would stop
        // the readers, which queue local IDs under the same section, and the
        // interface thread with them.
        const auto show = [&text] {
            MessageDlog("%s", text);
            return 0;
        };
        int shown = 0;
        if ((mDesc->Flags() & kFlagBoxWithoutCritSect) || !DialogRunsHere()) {
            shown = RunDialogOnInterfaceThread(show);
        } else {
            CCritSectLock lock(kCritSectWorkerBoxes);
            shown = RunDialogOnInterfaceThread(show);
        }
        // Nobody could be shown the box (the wait was aborted): log it.
        if (shown == RUN_REQUEST_CANCELLED)
            CurLogPrintf(kLogKindLocalID, "%s\n", text);
    } else {
        CurLogPrintf(kLogKindLocalID, "%s\n", text);
    }
    mLocalIDWarned = 1;
}

void CKyxObjArr::RemoveLocalID(const char* id, int objNo)
{
    if (!HasLocalIDIndex() || !id || IsBlankStr(id))
        return;
    mLocalIDAVL->Erase(Key(id), objNo);
}

CGraficObjwDB* CKyxObjArr::FindLocalID(const char* id)
{
    if (!HasLocalIDIndex() || !id)
        return nullptr;
    const int32_t n = mLocalIDAVL->Find(Key(id));
    return n ? dynamic_cast<CGraficObjwDB*>(GetObj(n)) : nullptr;
}

void CKyxObjArr::AddObjLocalID(CGraficObjwDB* obj)
{
    if (!HasLocalIDIndex() || !obj)
        return;
    char id[kIDSize] = {};
    obj->GetStr(*mDesc->LocalIDFld(), id);
    if (!IsBlankStr(id))
        AddLocalID(id, obj->ArrNo(), 0);
}

int CKyxObjArr::NewLocalID(CGraficObjwDB* obj, int force)
{
    if (!HasLocalIDIndex())
        return -1;
    char* pattern = mDesc->LocalIDBuf();
    const bool hasPattern = pattern && !IsBlankStr(pattern);
    if (!force && !hasPattern)
        return 0;
    CFldRef& fld = *mDesc->LocalIDFld();
    if (!obj || !mDB || mDB->CheckFldRef(fld) <= 0)
        return -1;
    const int width = std::min(mDB->FldLen(fld.FldNo(), 0), int(kIDSize) - 1);
    char id[kIDSize] = {};
    TrimBlanks(obj->GetStr(fld, id));
    bool suffixes = force != 0;
    for (;;) {
        if (suffixes && !NextLetterSuffix(id, width))
            suffixes = false;
        if (!suffixes) {
            if (!hasPattern) {
                TraceMsg(2, "%s: no local-ID pattern to draw a new local ID for object %d from\n", Name(),
                         int(obj->ArrNo()));
                return -1;
            }
            if (IncrementNumberSuffix(pattern, id, width, 1) != 0) {
                if (!force)
                    MessageDlog(GetStr1(kTxtLocalIDPatternFull), pattern, fld.Name(), Name());
                return -1;
            }
        }
        if (!FindLocalID(id))
            break;
    }
    obj->SetStr(fld, id);
    AddObjLocalID(obj);
    return 0;
}
