// Making a link and its record for the link input and for the split of a
// pipe: the new link between its two nodes, and for a copy of a template
// link its fields, a unique local ID and a ZOLVEX ID with a letter suffix.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/LinkInput.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

constexpr const char* kSrc = "KYXNETIN";
constexpr int kNodeInsertMode = 133;

// An object of the manager kept by manager index and array number, so
// that it can be found again after the arrays grew.
struct ObjAt {
    int mngr = 0;
    int32_t no = 0;
    static ObjAt Of(CKyxDrawObj* obj) { return obj ? ObjAt{obj->MngrIndex(), obj->ArrNo()} : ObjAt{}; }
    CKyxDrawObj* Resolve() const
    {
        if (no <= 0 || !gNetzMngr || mngr <= 0 || mngr >= int(gNetzMngr->mObjects.size()))
            return nullptr;
        CKyxObjArr* arr = gNetzMngr->mObjects[size_t(mngr)];
        return arr && no <= arr->Count() ? dynamic_cast<CKyxDrawObj*>(arr->GetObj(no)) : nullptr;
    }
};

std::string Trim(const char* text)
{
    std::string s(text ? text : "");
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

bool HasBends(CKyxDrawObj* templ)
{
    auto* link = dynamic_cast<CStrKniObj*>(templ);
    return link && link->KniMngr() && link->FirstKni();
}

// The copy's local ID: the template's, made unique with force. The
// preference text keeps a value the creation took from it only when the
// copy's ID is that value.
void CopyLocalID(CKyxObjArr* mngr, CStrObj* link, CKyxDrawObj* templ, const std::string& saved)
{
    CElementDesc* desc = mngr->Desc();
    CFldRef* ref = desc ? desc->LocalIDFld() : nullptr;
    if (!ref || !mngr->HasDB() || ref->GetFldNoInDB(mngr->DB()) <= 0 || !mngr->LocalIDIndex())
        return;
    const std::string noted = gNewObjPrefs.StrangNo;
    char text[256] = {};
    mngr->RemoveLocalID(Trim(link->GetStr(*ref, text)).c_str(), link->ArrNo());
    link->SetStr(*ref, dynamic_cast<CGraficObjwDB*>(templ)->GetStr(*ref, text));
    (void)mngr->NewLocalID(link, 1);
    if (strcasecmp(Trim(link->GetStr(*ref, text)).c_str(), Trim(noted.c_str()).c_str()) != 0)
        StrCopyN(gNewObjPrefs.StrangNo, saved.c_str(), sizeof gNewObjPrefs.StrangNo);
}

// The copy's ZOLVEX ID: the template's with the first free letter suffix;
// without one that fits the column the link keeps the ID it was made with.
void CopyZolvexID(CKyxObjArr* mngr, CStrObj* link, CKyxDrawObj* templ)
{
    CFldMap* map = mngr->mFldMap.get();
    if (!map || gApplSetup.LowMem || !mngr->HasDB())
        return;
    CFldRef& ref = map->ZolvexID();
    const int16_t col = ref.GetFldNoInDB(mngr->DB());
    if (col <= 0)
        return;
    const int width = mngr->DB()->FldLen(col, 0);
    char id[256] = {};
    char next[256] = {};
    dynamic_cast<CGraficObjwDB*>(templ)->GetStr(ref, id);
    if (width <= 0 || width >= int(sizeof next) || !NextFreeZolvexID(Trim(id).c_str(), width, next))
        return;
    (void)RemoveObjZOLVEXID(link);
    link->SetStr(ref, next);
    (void)AddObjZOLVEXID(link);
}

// The template's fields into the new link. The link's end numbers stay
// those of its own ends, written when it was joined: a copy between other
// nodes than the template's would otherwise name the template's nodes,
// and the calculation, which builds its network from these numbers, would
// find the copy on the template's ends.
void CopyTemplateFields(CStrObj* link, CKyxDrawObj* templ)
{
    CFldMap* map = link->Manager() ? link->Manager()->mFldMap.get() : nullptr;
    std::vector<std::pair<CFldRef*, std::string>> ends;
    if (map && link->Manager()->HasDB())
        for (const int entry : {CFldMap::kKnoNo, CFldMap::kEndNo})
            if (CFldRef& ref = (*map)[entry]; ref.GetFldNoInDB(link->Manager()->DB()) > 0) {
                char text[64] = {};
                ends.emplace_back(&ref, link->GetStr(ref, text));
            }
    CopyObjFields(link, templ);
    for (const auto& [ref, text] : ends)
        link->SetStr(*ref, text.c_str());
}

} // namespace

bool NextFreeZolvexID(const char* id, int width, char* out)
{
    std::string work(id ? id : "");
    if (work.size() > size_t(width))
        return false;
    std::vector<char> buf(size_t(width) + 1 > work.size() + 1 ? size_t(width) + 1 : work.size() + 1, '\0');
    std::memcpy(buf.data(), work.c_str(), work.size() + 1);
    bool ok = NextLetterSuffix(buf.data(), width) != nullptr;
    while (ok && FindObjByZOLVEXID(buf.data()))
        ok = NextLetterSuffix(buf.data(), width) != nullptr;
    if (!ok)
        return false;
    std::memcpy(out, buf.data(), std::strlen(buf.data()) + 1);
    return true;
}

void CopyObjFields(CGraficObjwDB* obj, CGraficObjwDB* templ)
{
    if (!obj || !templ || obj->Manager() != templ->Manager()) {
        AssertFailed("newObj->Manager() == oldObj->Manager()", kSrc, __LINE__);
        return;
    }
    CKyxObjArr* mngr = obj->Manager();
    CKyxDbObj* db = mngr->HasDB() ? mngr->DB() : nullptr;
    CFldMap* map = mngr->mFldMap.get();
    if (!db || !db->HasFile())
        return;
    // The template's values are read first, so that its record and the
    // new one are not made current in turns.
    std::vector<std::pair<int16_t, std::string>> values;
    const int count = db->FldCount();
    for (int16_t no = 1; no <= count; ++no) {
        const char* name = db->FldName(no);
        if (!name || (map && map->IsIdFld(name)) || (mngr->MngrIndex() == LEIMNGR && !std::strcmp(name, "STRANGNR")))
            continue;
        char text[1024] = {};
        values.emplace_back(no, templ->GetStr(no, text));
    }
    for (const auto& [no, text] : values)
        obj->SetStr(no, text.c_str());
}

int CStrInputMode::CreateStr(CKyxDrawObj* start, CKyxDrawObj* end, const CWorldPoint* startPnt,
                             const CWorldPoint* endPnt, CKyxDrawObj* templ)
{
    const std::string saved = gNewObjPrefs.StrangNo;
    if (PrepareInputMngr() != 0)
        return -1;
    CKyxObjArr* mngr = Mngr();
    if (!mngr)
        return -1;
    // Appending may move the object arrays: the objects are kept by number.
    const ObjAt templAt = ObjAt::Of(templ);
    const int withBends = HasBends(templ) ? 1 : 0;
    const ObjAt startAt = ObjAt::Of(start);
    const ObjAt endAt = ObjAt::Of(end);
    auto* link = dynamic_cast<CStrObj*>(mngr->AddObjects(1));
    if (!link)
        return -1;
    start = startAt.Resolve();
    end = endAt.Resolve();
    templ = templAt.Resolve();
    if (link->Create(dynamic_cast<CMoveableObj*>(start), dynamic_cast<CMoveableObj*>(end), startPnt, endPnt,
                     withBends) != 0) {
        if (mngr->RecCount() < mngr->Count() && mngr->GetObj(mngr->Count()) == link)
            mngr->RemoveLast();
        return -1;
    }
    if (templ) {
        CopyTemplateFields(link, templ);
        CopyLocalID(mngr, link, templ, saved);
        CopyZolvexID(mngr, link, templ);
        if (link->FlushRec() != 0) {
            TraceMsg(0, "%s %d: the copied fields were not written\n", link->TypeName(), int(link->ArrNo()));
            return -1;
        }
    }
    if (!gBulkUpdate)
        link->Draw(0, 0);
    if (gModes.CurOpMode != kNodeInsertMode && !gStatusWindow)
        EdiNewObjInput(mMngr);
    return 0;
}
