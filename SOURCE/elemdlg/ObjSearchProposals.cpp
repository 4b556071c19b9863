// Collecting the object search's proposals. Each field of an element type
// that has an open table and objects is searched by the worker job, one
// clone per worker over a slice of the type's elements.
#include "SOURCE/elemdlg/ObjSearchProposals.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/elemdlg/EditListProposalsLRU.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr int kMaxProposals = 100;

// A field of a type by its name, or (name null) by its field-map entry.
struct ProposalField {
    int16_t mngr;
    const char* name;
    int mapEntry;
};

constexpr ProposalField kFields[] = {
    {1, "LOCATION", -1},        {5, "NAME", -1},           {5, "ZANR", -1},           {5, "BEZEICH1", -1},
    {5, "BEZEICH2", -1},        {5, "LANGNAME", -1},       {18, "TEXT", -1},          {2, nullptr, CFldMap::kStrasse},
    {8, nullptr, CFldMap::kStrasse}, {36, nullptr, CFldMap::kStrasse}, {7, nullptr, CFldMap::kOrt},
    {6, nullptr, CFldMap::kOrt}, {33, nullptr, CFldMap::kOrt}, {69, "MESSPUNKT", -1},      {75, "ZAEHLERNO", -1},
    {75, "NAME", -1},           {75, "ORT", -1},           {75, "KUNDENNO", -1}};

CKyxObjArr* TypeArr(int typ)
{
    return gNetzMngr && typ >= 1 && typ <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(uint16_t(typ)) : nullptr;
}

// The field-map entry i; an entry out of range is reported and the first
// is taken.
CFldRef MapField(CFldMap& map, int i)
{
    if (i < 0) {
        AssertFailed("i >= 0", __FILE__, __LINE__);
        i = 0;
    } else if (i >= CFldMap::kENUMCOUNT) {
        AssertFailed("i < kENUMCOUNT", __FILE__, __LINE__);
        i = 0;
    }
    return map.Get(i);
}

void ProposeField(const ProposalField& f, const std::string& upperText, CEditListProposals& proposals)
{
    CKyxObjArr* arr = TypeArr(f.mngr);
    CKyxDbObj* db = arr && arr->Count() > 0 && arr->HasDB() ? arr->mDB : nullptr;
    if (!db || !db->HasFile())
        return;
    CFldRef fld;
    if (f.name) {
        fld = CFldRef(f.name, db);
    } else if (CFldMap* map = arr->FldMap()) {
        fld = MapField(*map, f.mapEntry);
    } else {
        return;
    }
    if (db->CheckFldRef(fld) <= 0)
        return;
    CAddProposalFldsThread job(f.mngr, upperText.c_str(), &proposals, fld);
    gMultiThreader.Execute(&job, OBJARR_JOB_FLAGS, &job);
}

// The first type (in manager order) whose name begins the text, followed
// by a number n of one of its elements: "name n" stands for element n.
void ProposeTypeAndNumber(const std::string& upperText, CEditListProposals& proposals)
{
    for (int typ = 1; gNetzMngr && typ <= gNetzMngr->mMaxObj; ++typ) {
        CKyxObjArr* arr = TypeArr(typ);
        const char* name = arr && arr->Desc() ? arr->Desc()->Name() : nullptr;
        if (!name || !*name)
            continue;
        const std::string folded = FoldProposalText(name);
        if (upperText.compare(0, folded.size(), folded) != 0)
            continue;
        const std::string rest = upperText.substr(folded.size());
        if (IsBlankStr(rest.c_str()) || !IsNumeric(rest.c_str()))
            continue;
        const long n = std::strtol(rest.c_str(), nullptr, 10);
        if (n <= 0 || n > arr->Count())
            continue;
        char text[300];
        std::snprintf(text, sizeof text, "%s %ld", name, n);
        proposals.Add(text, int16_t(typ), int32_t(n));
        return;
    }
}
} // namespace

std::string FoldProposalText(std::string_view text)
{
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    OemUmlautsToAnsi(buf.data());
    std::string folded(buf.data());
    for (char& c : folded)
        c = char(UpperCp1252(static_cast<unsigned char>(c)));
    return folded;
}

CCoreGraficObj* ProposedObj(const CEditListProposals::Source& source)
{
    CKyxObjArr* arr = TypeArr(source.Mngr);
    if (!arr || source.ObjNo < 1 || source.ObjNo > arr->Count())
        return nullptr;
    CCoreGraficObj* obj = arr->GetObj(source.ObjNo);
    return obj && !obj->IsDeleted() ? obj : nullptr;
}

void ClearAuxBits()
{
    for (int typ = 1; gNetzMngr && typ <= gNetzMngr->mMaxObj; ++typ)
        if (CKyxObjArr* arr = TypeArr(typ))
            for (int32_t i = 1; i <= arr->Count(); ++i)
                if (CCoreGraficObj* obj = arr->GetObj(i))
                    obj->mState &= ~OBJSTATE_AUXBIT1;
}

void CollectObjectProposals(const std::string& upperText, CEditListProposals& proposals)
{
    for (const ProposalField& f : kFields) {
        ProposeField(f, upperText, proposals);
        if (proposals.Count() > kMaxProposals)
            return;
    }
    (void)ProposeLocalIDs(upperText.c_str(), proposals);
    if (proposals.Count() > kMaxProposals)
        return;
    ProposeTypeAndNumber(upperText, proposals);
}

void CEditListProposalsLRU::CollectProposals(const std::string& upperText)
{
    CollectObjectProposals(upperText, mProposals);
}
