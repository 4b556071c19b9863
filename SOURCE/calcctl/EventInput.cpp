// New field-linked objects (events, result points, control rules) from the
// input menus, and a new event for the highlighted object.
#include "SOURCE/calcctl/EventInput.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/calcctl/EventsPrivate.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/edit/InputMenus.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/imex/OnlineFocus.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

constexpr int kTxtNewEvent = 20426;
constexpr int kTxtNewResultPoint = 20465;
constexpr int kTxtNewRule = 20444;
constexpr int kEventInputMode = 47;

int HideIfTypeNotForMedium(int type)
{
    return IsTypeForMedium(type) ? 0 : 1;
}

int MenuTextOf(int type)
{
    return type == EVENTMNGR ? kTxtNewEvent : type == RESFLDMNGR ? kTxtNewResultPoint : kTxtNewRule;
}

// A new object appended to manager type; null (reported) when it is not a
// field-linked object.
CObjFieldLinkedObj* NewLinkedObj(CKyxObjArr* arr)
{
    CCoreGraficObj* ob1 = arr->AddObjects(1);
    auto* newObj = dynamic_cast<CObjFieldLinkedObj*>(ob1);
    if (ob1 && !newObj) {
        AssertFailed("newObj = dynamic_cast<CObjFieldLinkedObj*>(ob1)", __FILE__, __LINE__);
        arr->RemoveLast();
    }
    return newObj;
}

// Drops the records appended since the table held count records.
void DropNewRecords(CKyxObjArr* arr, int32_t count)
{
    CKyxDbObj* db = arr->mDB;
    while (db && db->RecCount() > count)
        if (db->DropLastRec() != 0)
            break;
}

// The highlighted object; null when none is highlighted or it is gone.
CGraficObjwDB* HighlightedObj()
{
    CKyxObjArr* arr = EventMngrArr(uint16_t(gGraphxState.HiLiteObj.Mngr));
    const int32_t no = gGraphxState.HiLiteObj.ObjNo;
    if (gGraphxState.HiLiteObj.Mngr <= 0 || !arr || no < 1 || no > arr->Count())
        return nullptr;
    return dynamic_cast<CGraficObjwDB*>(arr->GetObj(no));
}

} // namespace

void AddFieldLinkedInputMenu(MenuItemDef* table, int* index, int type)
{
    if (*index >= MAXINPUTMENUS - 1) {
        AssertFailed("Index < MAXINPUTMENUS - 1", __FILE__, __LINE__);
        return;
    }
    if (type != EVENTMNGR && type != RESFLDMNGR && type != kRuleMngr) {
        AssertFailed("Typ == EVENTMNGR || Typ == RESFLDMNGR || Typ == RULEMNGR", __FILE__, __LINE__);
        return;
    }
    MenuItemDef& entry = table[*index];
    entry = MenuItemDef{};
    entry.IntHandler = CreateFieldLinkedObj;
    entry.Arg = type;
    entry.DisablePred = MenuDisableIfNoNetwork;
    entry.HidePred = HideIfTypeNotForMedium;
    entry.Id = MenuTextOf(type);
    ++*index;
    table[*index] = MenuItemDef{};
    MarkMenuItemsEnd(&table[*index]);
}

void CreateFieldLinkedObj(int type)
{
    if (PrepareMngrEx(uint16_t(type), 1, 0, 0, 0, nullptr) != 0 || !CanEditObjType(type, OBJ_ACCESS_CREATE, 0))
        return;
    CKyxObjArr* arr = EventMngrArr(uint16_t(type));
    CObjFieldLinkedObj* newObj = arr ? NewLinkedObj(arr) : nullptr;
    if (!newObj)
        return;
    if (newObj->InitNewRec() != 0 || newObj->GoToRec() != 0) {
        arr->RemoveLast();
        return;
    }
    newObj->mClientIDEx.Set(GENMNGR, 1, nullptr);
    if (newObj->UpdateRec(1) != 0 || newObj->FlushRec() != 0) {
        DropNewRecords(arr, newObj->RecNo());
        arr->RemoveLast();
        return;
    }
    EdiNewObjInput(type);
    if (newObj->HasEditDlg())
        (void)newObj->OpenEditDlg();
}

void NewEventForHighlightedObj()
{
    if (FocusHiliteObjOnline())
        SetOpMode(kEventInputMode);
    CGraficObjwDB* target = HighlightedObj();
    if (!target) {
        AssertFailed("gGraphxState.HiLiteObj.Valid()", __FILE__, __LINE__);
        SetOpMode(0);
        return;
    }
    CKyxObjArr* arr = PrepareMngrEx(EVENTMNGR, 1, 0, 0, 0, nullptr) == 0 ? EventMngrArr(EVENTMNGR) : nullptr;
    CObjFieldLinkedObj* newObj = arr ? NewLinkedObj(arr) : nullptr;
    if (newObj) {
        const int32_t records = arr->mDB ? arr->mDB->RecCount() : 0;
        if (newObj->LinkToObject(target, 1) != 0) {
            DropNewRecords(arr, records);
            arr->RemoveLast();
        } else {
            (void)CGraficObjwDB::StampTimeAndEdit(newObj);
            if (gEventDlgResult == DLG_CANCEL) {
                DropNewRecords(arr, records);
                RefreshEdiWinsForType(EVENTMNGR, 0);
                arr->RemoveLast();
            }
        }
    }
    SetOpMode(0);
}

void NewEventForHighlightedObjCmd(MenuItemDef* /*item*/)
{
    NewEventForHighlightedObj();
}
