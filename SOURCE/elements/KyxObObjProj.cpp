// Project result references of field-linked objects ("<ID>:<field>" on
// the network parameters): their value, their display text and the
// choices that the field lists of the network parameters offer, and the
// export field object that stores the value of its link after a
// calculation.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcrun/ProjectResults.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kSrc = "KYXOBOBJ";
// The project result fields, in the order the choices list them.
constexpr const char* kProjFlds[] = {"SUMZUFLUSS", "GESMENGE", "VIOLATX"};
// The field whose display name loses its bracketed part in the texts.
constexpr const char* kCutFld = "VIOLATX";
// How much of a project's name a choice shows.
constexpr size_t kChoiceNameLen = 12;

// A reference split at its first colon.
struct ProjRef {
    int ID = 0;
    std::string Fld;
};

bool SplitRef(const char* text, ProjRef* out)
{
    const char* colon = text ? std::strchr(text, ':') : nullptr;
    if (!colon)
        return false;
    out->ID = std::atoi(std::string(text, colon).c_str());
    out->Fld = colon + 1;
    return true;
}

bool IsProjFld(const std::string& name)
{
    return std::any_of(std::begin(kProjFlds), std::end(kProjFlds), [&](const char* f) { return name == f; });
}

CProjectMap* NetProjects()
{
    return gNetzMngr && gNetzMngr->Data() ? &gNetzMngr->Data()->ProjectMap() : nullptr;
}

// The display name of a network-parameter field; VIOLATX's ends before
// its first "(". The field name itself when the table lacks it.
std::string ParamFldText(const char* name)
{
    std::string text = name;
    CKyxObjArr* params = gNetzMngr ? gNetzMngr->Obj(GENMNGR) : nullptr;
    CKyxDbObj* db = params && params->HasDB() ? params->mDB : nullptr;
    if (const int16_t no = db ? db->FldNo(name) : 0; no > 0)
        if (OneObjFld* desc = db->FldDesc(no); desc && desc->Text[0])
            text = desc->Text;
    if (std::strcmp(name, kCutFld) == 0)
        text = text.substr(0, text.find('('));
    return text;
}

} // namespace

double CObjFieldLinkedObj::ProjFldValue(const char* text)
{
    ProjRef ref;
    if (!SplitRef(text, &ref)) {
        AssertFailed("p = strchr(tx, ':')", kSrc, __LINE__);
        return 0;
    }
    if (!IsProjFld(ref.Fld))
        return 0;
    double value = 0;
    return GetProjectCalcValue(ref.ID, ref.Fld.c_str(), &value) ? value : 0;
}

int CObjFieldLinkedObj::FormatProjFldRef(char* buf)
{
    ProjRef ref;
    if (!buf || !SplitRef(buf, &ref) || !IsProjFld(ref.Fld))
        return 0;
    CProjectMap* projects = NetProjects();
    const CProjectRec* project =
        projects && ref.ID > 0 && ref.ID <= PRJ_MAXID ? projects->FindID(uint16_t(ref.ID)) : nullptr;
    const std::string text = ParamFldText(ref.Fld.c_str());
    const std::string shown = std::string(project ? project->mTitle : "??") + "->" + text;
    // buf holds 256 bytes.
    std::memcpy(buf, shown.c_str(), std::min<size_t>(shown.size(), 255));
    buf[std::min<size_t>(shown.size(), 255)] = '\0';
    return 1;
}

void CObjFieldLinkedObj::FillProjFldList()
{
    CProjectMap* projects = NetProjects();
    if (!projects)
        return;
    std::vector<const CProjectRec*> ordered;
    for (const auto& [id, rec] : projects->Projects())
        ordered.push_back(&rec);
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->mID < b->mID; });
    for (const CProjectRec* project : ordered) {
        const std::string name = std::string(project->mTitle).substr(0, kChoiceNameLen);
        for (const char* fld : kProjFlds) {
            // The whole reference is kept: a cut one would name no field.
            char refText[32];
            std::snprintf(refText, sizeof refText, "%d:%s", int(project->mID), fld);
            const std::string caption = name + "->" + ParamFldText(fld);
            if (gExtraFldList.Add(CFldRef(refText, 0), caption.c_str()) == 0)
                return;
        }
    }
}

void CObjFieldLinkedObj::ResetProjFldList()
{
    gExtraFldList.mCount = 0;
}

int CExportFldObj::StoreValue()
{
    double value = 0;
    if (mClientIDEx.mTyp == GENMNGR && std::strchr(mClientIDEx.mFld.Name(), ':'))
        value = ProjFldValue(mClientIDEx.mFld.Name());
    else if (mClientIDEx.IsValid(nullptr, 1) && mClientIDEx.IsFldValid(nullptr, 1))
        value = mClientIDEx.GetFldDbl();
    else
        return -1;
    if (!HasDB() || GoToRec() != 0)
        return -1;
    const int32_t status = gNetzMngr ? gNetzMngr->GenData()->LASTERRNO : 0;
    (void)SetDouble(DB()->FldNo("VALUE"), value);
    (void)SetLong(DB()->FldNo("ZLXSTATUS"), status);
    return FlushRec();
}
