// Storing, loading and clearing scenes over every loaded element table,
// making the tables' scene fields anew, and deleting the QELA scenes of the
// time-dependent simulation. The copying of values is the tables' own.
#include "SOURCE/conflists/SceneList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

constexpr const char* kQelaPrefix = "** QELA ";

// The manager's table when the manager has one.
CKyxDbObj* TableOf(CKyxObjArr* mngr)
{
    return mngr && mngr->HasDB() ? mngr->DB() : nullptr;
}

// Runs Fn on the table of every manager whose objects are loaded, after
// preparing it: a table without an open file cannot be prepared, is
// reported and stops the run with -1.
int ForLoadedTables(const char* what, const std::function<void(CKyxDbObj&)>& fn)
{
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(i)];
        CKyxDbObj* table = TableOf(mngr);
        if (!table || !mngr->DataInMem())
            continue;
        if (!table->HasFile() || table->IsInvalid()) {
            BaseMessage("%s: %s", what, mngr->Desc() ? mngr->Desc()->IDTag() : "?");
            TraceMsg(0, "%s: the table of %s cannot be prepared; the scene is not complete\n", what,
                     mngr->Desc() ? mngr->Desc()->IDTag() : "?");
            return -1;
        }
        fn(*table);
    }
    return 0;
}

// Whether the table has a scene field of working field No for scene ID.
bool HasSceneValues(CKyxDbObj& table, int16_t No, int32_t ID)
{
    for (int k = 0; k < table.SceneFldCount(); ++k) {
        const CSceneDef* s = table.SceneDefAt(k);
        if (s->SceneID == ID && s->ParentDesc && s->ParentDesc == table.FldDesc(No))
            return true;
    }
    return false;
}

bool IsScenarioCapable(CKyxDbObj& table, int16_t No)
{
    const OneObjFld* d = table.FldDesc(No);
    return d && d->ScnFlags != 0 && !(d->Origin & FLDORIGIN_SCENE);
}

void ClearField(CKyxDbObj& table, int16_t No)
{
    if (void* arr = table.Arr(No)) {
        const int size = table.CacheElemSize(No);
        if (size > 0)
            std::memset(arr, 0, size_t(size) * size_t(table.ArrRecCount()));
    }
    if (OneObjFld* d = table.FldDesc(No))
        d->Flags |= FLDMARKED;
}

// Moves scene a into the temporary slot b (keeping b's ID) and gives the
// index a then has.
int MoveIntoTempSlot(int a, int b)
{
    CScene* from = gSceneList->Scene(a);
    CScene* to = gSceneList->Scene(b);
    const int32_t id = to->ID;
    *to = *from;
    to->ID = id;
    (void)gSceneList->DeleteEntry(a);
    return a < b ? b - 1 : b;
}

} // namespace

int StoreScene(int No, double Factor)
{
    if (!gSceneList || No < 0 || No >= gSceneList->Count()) {
        AssertFailed("SceneNo >= 0 && SceneNo < gSceneList->Count()", __FILE__, __LINE__);
        return -1;
    }
    TraceMsg(1, "StoreScene %d, factor %g\n", No, Factor);
    int moved = 0;
    if (const int temp = FindTempScene(); (Factor == 0.0 || Factor == 1.0) && temp >= 0) {
        if (No == temp) {
            InternalError("SceneNo != storeNo", No, __FILE__, __LINE__);
            return -1;
        }
        No = MoveIntoTempSlot(No, temp);
        moved = 1;
    }
    int result = 0;
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(i)];
        CKyxDbObj* table = TableOf(mngr);
        if (!table)
            continue;
        if (!mngr->DataInMem()) {
            table->mLoadedSceneID = 0;
            table->mNoSceneValueFlds.clear();
            continue;
        }
        if (table->StoreScene(No, Factor, moved) != 0)
            result = -1;
    }
    if (gNetzMngr)
        gNetzMngr->mScenesModified = 1;
    UpdateAllEdiWins(0);
    return result;
}

int ClearScenarioFields()
{
    return ForLoadedTables("ClearScenarioFields", [](CKyxDbObj& table) {
        for (int16_t No = 1; No <= table.FldCount(); ++No)
            if (IsScenarioCapable(table, No))
                ClearField(table, No);
    });
}

void ResetTimeSeriesSceneFields()
{
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(i)];
        CKyxDbObj* table = TableOf(mngr);
        if (!table || !table->HasFile() || !mngr->DataInMem())
            continue;
        for (int k = 0; k < table->SceneFldCount(); ++k) {
            const CSceneDef* s = table->SceneDefAt(k);
            if (std::strncmp(s->SceneName, kQelaPrefix, std::strlen(kQelaPrefix)) != 0)
                continue;
            const int16_t No = int16_t(table->FileFldCount() + 1 + k);
            void* arr = table->Arr(No);
            const int size = table->CacheElemSize(No);
            if (arr && size > 0)
                std::memset(arr, 0, size_t(size) * size_t(table->ArrRecCount()));
        }
    }
}

int LoadScene(int No, int KeepValues)
{
    if (!gSceneList || No < 0 || No >= gSceneList->Count()) {
        AssertFailed("SceneNo >= 0 && SceneNo < gSceneList->Count()", __FILE__, __LINE__);
        return -1;
    }
    if (!KeepValues && ClearScenarioFields() != 0)
        return -1;
    const int32_t id = gSceneList->Scene(No)->ID;
    return ForLoadedTables("LoadScene", [No, id](CKyxDbObj& table) {
        (void)table.RestoreScene(No);
        table.mLoadedSceneID = id;
        table.mNoSceneValueFlds.clear();
        for (int16_t f = 1; f <= table.FldCount(); ++f) {
            OneObjFld* d = table.FldDesc(f);
            if (!d || !(d->Flags & FLDMARKED) || !IsScenarioCapable(table, f))
                continue;
            if (HasSceneValues(table, f, id))
                d->Flags &= ~FLDMARKED;
            else
                table.mNoSceneValueFlds.push_back(f);
        }
    });
}

void RebuildSceneFields()
{
    if (!gNetzMngr)
        return;
    gNetzMngr->mScenesModified = 1;
    InvalidateGrafWin();
    for (int i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(i)];
        if (CKyxDbObj* table = TableOf(mngr); table && table->HasFile() && mngr->DataInMem())
            (void)table->TransferOldScenes();
    }
}

void ForgetLoadedScenes()
{
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i)
        if (CKyxDbObj* table = TableOf(gNetzMngr->mObjects[size_t(i)])) {
            table->mLoadedSceneID = 0;
            table->mNoSceneValueFlds.clear();
        }
}

int DeleteQelaScenes(const CTTime* Time)
{
    if (!gSceneList)
        return -1;
    if (Time) {
        const int found = FindQelaScene(*Time, 0);
        if (found < 0)
            return -1;
        (void)gSceneList->DeleteEntry(found);
    } else {
        for (int i = gSceneList->Count() - 1; i >= 0; --i)
            if (std::strncmp(gSceneList->Scene(i)->Name, kQelaPrefix, std::strlen(kQelaPrefix)) == 0)
                (void)gSceneList->DeleteEntry(i);
    }
    RebuildSceneFields();
    gStyleMngr.ReInit(0);
    return 0;
}
