// Dropping objects onto the network: the walk over a multiple selection
// with its one question, and the drop of one object with its question, the
// execution, the editor notices and the redraw.
#include "SOURCE/elements/KyxDrop.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <vector>

namespace {

constexpr int kTxtDropAll = 3868;
constexpr int kTxtDropOne = 2573;
constexpr int kMultiSelect = 100;

void NoteRecordChanged(CCoreGraficObj* obj)
{
    if (auto* rec = dynamic_cast<CGraficObjwDB*>(obj); rec && rec->HasDB())
        EdiRecordChanged(obj->MngrIndex(), rec->RecNo());
}

// The selected objects of every manager, by manager index and in order.
std::vector<CCoreGraficObj*> SelectedObjects()
{
    std::vector<CCoreGraficObj*> found;
    for (int m = 1; gNetzMngr && m <= gNetzMngr->mMaxObj; ++m) {
        CKyxObjArr* arr = gNetzMngr->mObjects[size_t(m)];
        if (!arr || arr->SelectCount() <= 0)
            continue;
        for (int32_t n = 1; n <= arr->Count(); ++n) {
            auto* obj = dynamic_cast<CDrawGraficObj*>(arr->GetObj(n));
            if (obj && obj->Selected())
                found.push_back(obj);
        }
    }
    return found;
}

// The one question before a multiple drop: the count and the target that
// the first selected object would be dropped on. 1 to go on, 0 cancelled.
int AskDropAll(const std::vector<CCoreGraficObj*>& selected, CCoreGraficObj* target, const CWorldPoint& point)
{
    CCoreGraficObj* found = DropObject(selected.front(), target, point, 1);
    if (!found)
        return 1;
    char desc[256] = {};
    return AskOkCancel(GetStr1(kTxtDropAll), int(selected.size()), found->Describe(desc)) == 1 ? 1 : 0;
}

// The objects dropped before stay dropped (undo restores them); the log
// says where the walk stopped.
void LogStopped(CCoreGraficObj* obj, size_t done, size_t total)
{
    char desc[256] = {};
    CurLogPrintf(LOG_MAIN, "Drop stopped at %s (%zu of %zu dropped)\n", obj->Describe(desc), done, total);
}

} // namespace

CCoreGraficObj* DropSelectionAt(const CWorldPoint& point, int testOnly)
{
    return DropSelection(point, nullptr, testOnly);
}

CCoreGraficObj* DropSelection(const CWorldPoint& point, CCoreGraficObj* target, int testOnly)
{
    if (IsSingleSelect())
        return DropObject(GetLastFoundObj(), target, point, testOnly);
    if (GetIsSelect() != kMultiSelect)
        return nullptr;
    const std::vector<CCoreGraficObj*> selected = SelectedObjects();
    if (selected.empty())
        return nullptr;
    if (!testOnly && !AskDropAll(selected, target, point))
        return nullptr;
    CCoreGraficObj* common = nullptr;
    for (size_t i = 0; i < selected.size(); ++i) {
        CCoreGraficObj* got = DropObject(selected[i], target, point, testOnly);
        if (!got || (common && got != common)) {
            if (!testOnly)
                LogStopped(selected[i], i, selected.size());
            return nullptr;
        }
        common = got;
    }
    return common;
}

CCoreGraficObj* DropObject(CCoreGraficObj* object, CCoreGraficObj* target, const CWorldPoint& point, int testOnly)
{
    auto* obj = dynamic_cast<CKyxDrawObj*>(object);
    if (!obj)
        return nullptr;
    ToGisGroupObj(&obj);
    if (!target && gNetzMngr) {
        gNetzMngr->ResetObjSearch();
        target = gNetzMngr->FindNextObj(point, 0, 0);
    }
    if (!target || target == obj)
        return nullptr;
    int quiet = GetIsSelect() == kMultiSelect ? 1 : 0;
    if (DropOnto(obj, target, point, 1, &quiet) != 1)
        return nullptr;
    if (testOnly)
        return target;
    if (!quiet) {
        char desc[256] = {};
        if (AskOkCancel(GetStr1(kTxtDropOne), obj->TypeName(), int(obj->ArrNo()), target->Describe(desc)) != 1)
            return nullptr;
    }
    const int shown = obj->IsShown();
    if (shown)
        obj->Draw(1, 0);
    const int done = DropOnto(obj, target, point, 0, &quiet);
    NoteRecordChanged(obj);
    NoteRecordChanged(target);
    if (!obj->IsDeleted() && obj->HasDB())
        (void)obj->ReadOwnRec(); // a record that cannot be read keeps the object's values
    if (shown && !obj->IsDeleted())
        obj->Draw(0, 0);
    return done < 0 ? nullptr : target;
}
