// The lists of fields that refer to another object: an event's value
// shown and chosen as the field it targets, and the FIELD column of events,
// rules, result points and labels, which names a field of the object they
// refer to.
#include "SOURCE/editor/FldContentList.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/FldRules.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/tables/CFldMap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kEventValueFld = "VALUE";

// The column of role `entry` in type's table, 0 when it has none.
int16_t MapFldNo(int type, int entry)
{
    CKyxObjArr* mngr = EdiMngrOf(type);
    CKyxDbObj* db = EdiTableOf(type);
    if (!mngr || !db || !mngr->mFldMap)
        return 0;
    return mngr->mFldMap->Get(entry).GetFldNoInDB(db);
}

// The target record of a reference: 0 for the network parameters.
int32_t TargetRec(const CClientIDEx& id)
{
    return id.mTyp == GENMNGR ? 0 : id.mArrNo - 1;
}

// The event's target field with its record, when the event record holds a
// valid reference.
bool EventTarget(int32_t recPlus1, CClientIDEx& id, int16_t& targetFld)
{
    if (!GetRefClientID(EVENTMNGR, recPlus1 - 1, 0, 1, id))
        return false;
    targetFld = id.mFld.GetFldNo(id.mTyp);
    return targetFld > 0;
}

// The project-qualified parameter "project:name" of a result point as the
// project's title with the parameter; false when the text is not one.
bool ProjectParamText(char* text)
{
    const char* colon = std::strchr(text, ':');
    if (!colon || colon == text)
        return false;
    char title[FLDCONTENT_TEXTSIZE] = {};
    std::snprintf(title, sizeof title, "%.*s", int(colon - text), text);
    for (const char* c = title; *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    if (!ProjectIdToTitle(title))
        return false;
    const std::string out = std::string(title) + ": " + (colon + 1);
    std::snprintf(text, FLDCONTENT_TEXTSIZE, "%s", out.c_str());
    return true;
}

} // namespace

bool GetRefClientID(int type, int32_t rec, int anyField, int /*needField*/, CClientIDEx& out)
{
    CKyxObjArr* mngr = EdiMngrOf(type);
    CKyxDbObj* db = EdiOpenTableOf(type);
    if (!mngr || !db || !mngr->mFldMap || rec < 0 || rec >= db->RecCount())
        return false;
    if (db->ReadRec(rec) < 0 || out.ReadWriteRec(db, mngr->mFldMap.get(), 0, 0) != 0)
        return false;
    if (!out.IsValid(nullptr, 1) || out.mTyp == EVENTMNGR)
        return false;
    return anyField || out.IsFldValid(nullptr, 1);
}

bool CEventTargetFldContentSelList::Matches(int type, int16_t fld, int32_t recPlus1, int flag)
{
    CKyxDbObj* db = EdiTableOf(type);
    if (type != EVENTMNGR || !db || fld != db->FldNo(kEventValueFld))
        return false;
    CClientIDEx id;
    int16_t targetFld = 0;
    return EventTarget(recPlus1, id, targetFld) &&
           ChooseFldContent(id.mTyp, TargetRec(id), targetFld, nullptr, 1, flag) != 0;
}

void CEventTargetFldContentSelList::Choose(int, int16_t, int32_t recPlus1, char* text, int extra)
{
    CClientIDEx id;
    int16_t targetFld = 0;
    if (EventTarget(recPlus1, id, targetFld))
        (void)ChooseFldContent(id.mTyp, TargetRec(id), targetFld, text, 0, extra);
}

bool CEventTargetFldContentSelList::ToText(int, int16_t, int32_t recPlus1, char* text)
{
    CClientIDEx id;
    int16_t targetFld = 0;
    if (EventTarget(recPlus1, id, targetFld))
        (void)FldValueToText(id.mTyp, TargetRec(id), targetFld, text);
    return true;
}

bool CObjFldSelAsContentList::Matches(int type, int16_t fld, int32_t, int)
{
    if (type != mTyp || !gNetzMngr || !gNetzMngr->mIsOpen)
        return false;
    const int16_t fieldCol = MapFldNo(type, CFldMap::kField);
    return fieldCol > 0 && fld == fieldCol;
}

void CObjFldSelAsContentList::Choose(int type, int16_t, int32_t recPlus1, char* text, int)
{
    CClientIDEx id;
    if (!GetRefClientID(type, recPlus1 - 1, 1, 0, id)) {
        gDlgData.Result = 2;
        return;
    }
    CFldRef chosen(text);
    if (!id.ChooseFld(&chosen, 1)) {
        gDlgData.Result = 2;
        return;
    }
    std::snprintf(text, FLDCONTENT_TEXTSIZE, "%s", chosen.Name());
    gDlgData.Result = 1;
}

bool CObjFldSelAsContentList::ToText(int type, int16_t, int32_t recPlus1, char* text)
{
    CClientIDEx id;
    if (!GetRefClientID(type, recPlus1 - 1, 1, 0, id))
        return true;
    id.mFld = CFldRef(text);
    char name[FLDCONTENT_TEXTSIZE] = {};
    if (id.FldName(name) && *name)
        std::snprintf(text, FLDCONTENT_TEXTSIZE, "%s", name);
    return true;
}

// The network parameters of every project join the choice as additional
// field references ("project:name"), and leave it afterwards.
void CGENResFldList::Choose(int type, int16_t fld, int32_t recPlus1, char* text, int extra)
{
    CClientIDEx id;
    const bool params = GetRefClientID(type, recPlus1 - 1, 1, 0, id) && id.mTyp == GENMNGR;
    CKyxDbObj* gen = params ? EdiOpenTableOf(GENMNGR) : nullptr;
    const CProjectMap* projects = gen && gNetzMngr && gNetzMngr->Data() ? &gNetzMngr->Data()->ProjectMap() : nullptr;
    if (projects) {
        for (const auto& [projectId, project] : projects->Projects())
            for (int16_t f = 1; f <= gen->FldCount(); ++f) {
                char entry[FLDCONTENT_TEXTSIZE] = {};
                std::snprintf(entry, sizeof entry, "%d:%s", int(projectId), gen->FldName(f));
                if (gExtraFldList.Add(CFldRef(entry), nullptr) == 0)
                    break;
            }
    }
    CObjFldSelAsContentList::Choose(type, fld, recPlus1, text, extra);
    if (projects)
        gExtraFldList.Clear();
}

bool CGENResFldList::ToText(int type, int16_t fld, int32_t recPlus1, char* text)
{
    return ProjectParamText(text) || CObjFldSelAsContentList::ToText(type, fld, recPlus1, text);
}
