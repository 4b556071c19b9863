// The event element: its record, its symbol on the target, placing a new
// event with the mouse, its modal dialog and the time stamp of a new event
// in online mode.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/EventsPrivate.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/SymbolAt.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/shell/OnlineMode.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/Window.h"

int gEventDlgResult = 0;

namespace {

constexpr int kEventDlg = 204;
constexpr int kEventSymbol = 321;
constexpr int kTxtTargetNotLoaded = 3692;

long EventDlgHandler(WINDOW win, EVENT* ev)
{
    auto* obj = reinterpret_cast<CKyxDrawObj*>(xvt_vobj_get_data(win));
    return obj ? obj->EditDlgDispatch(win, ev) : 0;
}

// The text of column name of the current record, blanks trimmed; empty
// when the table has no such column.
void ReadColumn(CDbObj* db, const char* name, char (&out)[256])
{
    out[0] = '\0';
    if (const int16_t no = db->FldNo(name); no > 0)
        db->GetText(no, out);
    TrimBlanks(out);
}

} // namespace

int CEventDummyObj::ReadWriteRec(int write, CDbObj* db)
{
    if (!db)
        return -1;
    if (!write) {
        char time[256];
        ReadColumn(db, "TIME", time);
        mEventTime.Parse(time, 0);
        const int16_t interpol = db->FldNo("INTERPOL");
        mInterpol = interpol > 0 && db->GetBoolFld(interpol) ? 1 : 0;
    }
    return CObjFieldLinkedObj::ReadWriteRec(write, db);
}

int CEventDummyObj::DrawShape(int /*erase*/)
{
    if (!gOptnGraf.ShowEventRulesIcons || !mClientIDEx.HasObj())
        return -1;
    CGraficObjwDB* target = mClientIDEx.Obj();
    if (!target->IsShown())
        return -1;
    float r[4] = {};
    mClientIDEx.ObjRect(r);
    const CWorldPoint centre(double(long((r[0] + r[2]) / 2)), double(long((r[1] + r[3]) / 2)));
    return DrawSymbolAt(centre, kEventSymbol, gDrawWin);
}

int CEventDummyObj::NewMouseDown(const CWorldPoint* pos)
{
    if (!pos || LinkToObjectAt(*pos, 1) != 0)
        return -1;
    (void)CGraficObjwDB::StampTimeAndEdit(this);
    if (gEventDlgResult == DLG_CANCEL) {
        // The new record is the last one; a record that cannot be dropped
        // stays and shows in the editor.
        (void)DB()->DropLastRec();
        RefreshEdiWinsForType(MngrIndex(), 0);
        return -1;
    }
    if (IsOnlineMode())
        SetOpMode(0);
    return 0;
}

int CEventDummyObj::OpenEditDlg()
{
    gEventDlgResult = 0;
    if (!mClientIDEx.IsValid(nullptr, 1)) {
        CKyxObjArr* arr = EventMngrArr(mClientIDEx.mTyp);
        if (arr && !arr->DataInMem()) {
            char self[256] = {};
            MessageDlog(GetStr1(kTxtTargetNotLoaded), Describe(self), int(ArrNo()),
                        arr->Desc() ? arr->Desc()->Name() : "");
        }
        return 0;
    }
    const WINDOW win = CreateResDlg(kEventDlg, WD_MODAL, EM_ALL, EventDlgHandler, reinterpret_cast<long>(this));
    if (win == NULL_WIN) {
        // No dialog, no answer: the new event is not confirmed.
        gEventDlgResult = DLG_CANCEL;
        xvt_dm_post_error("Unable to create Dialog!");
        return -1;
    }
    kit::RunModalDialog(win);
    return gEventDlgResult;
}

int CGraficObjwDB::StampTimeAndEdit(CGraficObjwDB* obj)
{
    CFldMap* map = obj->Manager() ? obj->Manager()->mFldMap.get() : nullptr;
    if (IsOnlineMode() && map && obj->HasDB() && obj->DB()->CheckFldRef(map->DateTime()) > 0) {
        char stamp[16] = {};
        obj->SetStr(map->DateTime(), GetNowTimeStamp(stamp, 0, 0));
        // A stamp that cannot be written leaves the time empty; the dialog
        // shows it and the user gives one.
        (void)obj->FlushRec();
    }
    if (auto* draw = dynamic_cast<CKyxDrawObj*>(obj))
        (void)draw->OpenEditDlg();
    return 0;
}
