// Tying the definitions to the element types and applying them: the
// rebuild of both managers, the write into the master files and the
// start-up and reload helpers.
#include "SOURCE/netmodel/ObjectDefs.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/CloseTypeTables.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/EdiInputMenu.h"
#include "SOURCE/editor/FldContentList.h"
#include "SOURCE/netfiles/NetViewsReset.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>
#include <memory>

namespace {

constexpr const char* kSrc = "KYXOBDEF";
constexpr int kTxtAskRebuild = 2670;
constexpr int kTxtApplied = 2671;
constexpr int kTxtNoType = 2672;

// The manager index of the type whose IDTag equals Tag exactly; 0 for none.
int TypOfTag(const char* Tag)
{
    for (int t = 1; gElementMngr && t <= gElementMngr->Count(); ++t)
        if (gElementMngr->HasDesc(t) && std::strcmp(gElementMngr->Get(t)->IDTag(), Tag) == 0)
            return t;
    return 0;
}

void CopyName(char (&To)[32], const char* From)
{
    std::snprintf(To, sizeof To, "%s", From);
}

// The template table takes back the editor's two field lists of its saved
// copy; the lists belong to the template table again.
void RestoreFldCaches(CKyxDbObj& Tmpl, CKyxDbObj& Saved)
{
    Tmpl.EdiFlds() = Saved.EdiFlds();
    Tmpl.EdiFlds().SetParentDB(&Tmpl);
    Tmpl.GrafFlds() = Saved.GrafFlds();
    Tmpl.GrafFlds().SetParentDB(&Tmpl);
}

// The network manager goes with the network's objects: what changed is
// written and the network closed before the managers are replaced. When
// the tables cannot be written the network stays open and the managers
// stay as they are, so that no change is lost. 0, or -1 for that case.
int CloseNetworkForRebuild()
{
    if (!IsNetworkOpen())
        return 0;
    if (gNetzMngr->WriteAllDB() != 0) {
        TraceMsg(0, "The tables of the open network could not be written; the managers are not rebuilt\n");
        return -1;
    }
    gNetzMngr->CloseNetwork();
    return 0;
}

// The open network's tables are opened again on the new definitions. What
// they hold unsaved is written first; when that fails they stay open as
// they are, so that no change is lost. 0 or -1.
int ReopenNetworkTables()
{
    if (gNetzMngr->WriteAllDB() != 0) {
        TraceMsg(0, "The tables of the open network could not be written; they are not reopened\n");
        return -1;
    }
    gNetzMngr->CloseAllDB();
    gNetzMngr->OpenAllDB();
    return 0;
}

// The interaction modes, the type-dependent menus and the configuration
// follow the new element types.
void RebuildModesAndMenus()
{
    DeleteOpModes();
    CreateOpModes();
    FreeContentLists();
    BuildContentLists();
    RebuildTypeMenus();
    gIniReloadFromOther = 1;
    // Settings that cannot be read keep those in memory; the reader logs why.
    (void)ReadWriteZolvexIni(0);
    gIniReloadFromOther = 0;
    ResetEdiInputMenus();
    ConstructMenuTree();
}

} // namespace

char* TypeCaption(int Typ, char* Buffer)
{
    *Buffer = 0;
    if (!gElementMngr || !gElementMngr->HasDesc(Typ))
        return Buffer;
    std::snprintf(Buffer, 256, "%s", gElementMngr->Get(Typ)->Caption());
    const size_t len = std::strlen(Buffer);
    if (Typ == VENMNGR && gNetzMngr && IsNetworkOpen() && IsSWMMMedium(gNetzMngr->Medium()))
        std::snprintf(Buffer + len, 256 - len, " (%s)", GetMediumName(gNetzMngr->Medium()));
    else if (Typ == DROSSMNGR)
        std::snprintf(Buffer + len, 256 - len, " (%s)", GetMediumName('E'));
    return Buffer;
}

void CObjectDefList::NameBuiltInDefs()
{
    char caption[256];
    for (CObjectDef& d : *this) {
        const int t = TypOfTag(d.mIDTag);
        if (t >= 1 && t <= 99)
            CopyName(d.mName, TypeCaption(t, caption));
    }
}

void CObjectDefList::UpdateAllDBDescs(int RestoreSaved)
{
    TraceMsg(1, "CObjectDefList::UpdateAllDBDescs()\n");
    if (!gElementMngr) {
        AssertFailed("gElementMngr", kSrc, __LINE__);
        return;
    }
    for (CObjectDef& d : *this) {
        const int t = TypOfTag(d.mIDTag);
        if (!t) {
            MessageDlog(GetStr1(kTxtNoType), d.mIDTag);
            continue;
        }
        d.mTyp = int16_t(t);
        d.mFlds.SetParentDef(&d);
        CKyxDbObj* tmpl = gElementMngr->Get(t)->DBIfAny();
        if (!tmpl) {
            AssertFailed("gElementMngr->Get(Typ)->HasDB()", kSrc, __LINE__);
            return;
        }
        if (d.mFlds.UpdateDBDesc() != 0)
            TraceMsg(0, "%s: the columns could not be handed to the template table\n", d.mName);
        if (RestoreSaved && d.mSaveDB)
            RestoreFldCaches(*tmpl, *d.mSaveDB);
    }
}

int CObjectDefList::SyncWithTypes()
{
    ResetFlags();
    char caption[256];
    for (int t = 1; gElementMngr && t <= gElementMngr->Count(); ++t) {
        CElementDesc* desc = gElementMngr->HasDesc(t) ? gElementMngr->Get(t) : nullptr;
        if (!desc || !desc->DBIfAny() || !desc->FileDesc() || !*desc->FileDesc()->mMaster)
            continue;
        int i = FindByTag(desc->IDTag());
        if (i < 0) {
            i = InitEntry(TypeCaption(t, caption));
            if (i < 0)
                continue;
            CObjectDef& n = mDefs[size_t(i)];
            n.mLetter = desc->FileDesc()->mLetter;
            std::snprintf(n.mExt, sizeof n.mExt, "%s", desc->FileDesc()->mExt);
            std::snprintf(n.mMaster, sizeof n.mMaster, "%s", desc->FileDesc()->mMaster);
            std::snprintf(n.mIDTag, sizeof n.mIDTag, "%s", desc->IDTag());
        }
        CObjectDef& d = mDefs[size_t(i)];
        d.mTyp = int16_t(t);
        CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(uint16_t(t)) : nullptr;
        if (!arr || !arr->DB()) {
            AssertFailed("gNetzMngr->Obj(Typ)->DB()", kSrc, __LINE__);
            return -1;
        }
        d.mSaveDB = std::make_shared<CKyxDbObj>(*arr->DB());
        d.mFlds.SetParentDef(&d);
    }
    return 0;
}

int CObjectDefList::RebuildManagers()
{
    if (IsNetworkOpen()) {
        if (AskDlog(GetStr1(kTxtAskRebuild), 0) != 1)
            return 0;
        // The tables are written first: when that fails the network stays
        // open with its windows and nothing is lost.
        if (CloseNetworkForRebuild() != 0)
            return 0;
        ResetNetViews();
    }
    // The program's settings are not network data; their writer logs a
    // failure and the rebuild goes on.
    (void)ReadWriteZolvexIni(1);
    TraceMsg(1, "Rebuilding Element and Netz Mngr with User Vars...\n");
    // The two globals own their managers; the network manager goes first
    // because its arrays were made from the element manager's types.
    delete gNetzMngr;
    gNetzMngr = nullptr;
    delete gElementMngr;
    gElementMngr = nullptr;
    auto types = std::make_unique<CElementMngr>(AllElementTypes{});
    gElementMngr = types.release();
    gNetzMngr = std::make_unique<CNetzManager>().release();
    RebuildModesAndMenus();
    return 1;
}

int CObjectDefList::WriteChangedToMasters(int Mode)
{
    int written = 0;
    for (CObjectDef& d : *this) {
        if (!d.mChanged)
            continue;
        const int t = GetMngrIndexWithMsg(d.mIDTag);
        if (!t)
            continue;
        d.mTyp = int16_t(t);
        d.mFlds.SetParentDef(&d);
        if (!gElementMngr->Get(t)->DBIfAny()) {
            AssertFailed("gElementMngr->Get(Typ)->HasDB()", kSrc, __LINE__);
            return -1;
        }
        if (d.mFlds.CreateAllMasterFiles() == 0)
            ++written;
    }
    return written || Mode >= 1 ? 1 : 0;
}

int CObjectDefList::ExportData(int Mode)
{
    TraceMsg(1, "CObjectDefList::ExportData()\n");
    if (Mode != -1) {
        bool rebuild = Mode != 0 || mRebuild;
        for (const CObjectDef& d : *this)
            rebuild = rebuild || d.mChanged;
        if (rebuild)
            RebuildManagers();
    }
    UpdateAllDBDescs(Mode < 1 ? 1 : 0);
    const int written = WriteChangedToMasters(Mode);
    if (written < 0)
        return -1;
    if (written) {
        CloseAllTypeTables();
        if (IsNetworkOpen()) {
            if (ReopenNetworkTables() != 0)
                return -1;
            if (Mode != -1)
                MessageDlog("%s", GetStr1(kTxtApplied));
        }
    }
    return 0;
}

int CObjectDefList::ApplyAndSave(int Mode)
{
    // The definitions file is written even when applying them failed; either
    // failure fails the call.
    const int exported = ExportData(Mode);
    const int written = ReadWriteObjectDefs(1);
    return exported != 0 || written != 0 ? -1 : 0;
}

void InitObjectDefDescs()
{
    gObjectDefList.UpdateAllDBDescs(0);
    gObjectDefList.ResetAndClear();
}

void ReloadAndApplyObjectDefs()
{
    ReadObjectDefs();
    // The list is only the file's copy: clearing it loses nothing.
    if (gObjectDefList.ExportData(1) != 0)
        TraceMsg(0, "ReloadAndApplyObjectDefs: the object definitions could not be applied\n");
    gObjectDefList.ResetAndClear();
}

void SaveObjectDefsIfLoaded()
{
    if (gObjectDefList.Count() == 0)
        return;
    // Definitions that were not saved stay in the list.
    if (gObjectDefList.ApplyAndSave(-1) != 0) {
        TraceMsg(0, "SaveObjectDefsIfLoaded: the object definitions were not saved; they are kept\n");
        return;
    }
    gObjectDefList.ResetAndClear();
}

int MarkObjectDefChanged(int Typ, const CObjectFldListDef& Flds)
{
    if (gObjectDefList.Count() == 0) {
        if (ReadWriteObjectDefs(0) != 0)
            return -1;
        gObjectDefList.SyncWithTypes();
    }
    const int found = gElementMngr && gElementMngr->HasDesc(Typ)
                          ? gObjectDefList.FindByTag(gElementMngr->Get(Typ)->IDTag())
                          : -1;
    if (found == -1) {
        AssertFailed("foundObjNo != -1", kSrc, __LINE__);
        return -1;
    }
    CObjectDef* d = gObjectDefList.Def(found);
    d->mTyp = int16_t(Typ);
    d->mFlds.SetParentDef(d);
    const int added = d->mFlds.MergeFldList(Flds);
    if (added > 0)
        d->mChanged = 1;
    return added;
}
