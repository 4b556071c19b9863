// The place list and the dialog of one place: a place is only kept with a
// node that exists in the open network.
#include "SOURCE/netmodel/PlaceLists.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>

COrtsListe* OrtsListe = nullptr;

namespace {

constexpr const char* kSrc = "KYXORTE";
constexpr int kTxtTitle = 2830;
constexpr int kTxtUnknownNode = 1694;

long OrtDlgCallback(WINDOW Win, EVENT* Ev)
{
    auto* List = reinterpret_cast<COrtsListe*>(xvt_vobj_get_data(Win));
    return List ? List->OrtDlgEvent(Win, Ev) : 0;
}

// Shows a stored text (OEM umlauts) in control Id.
void SetCtlText(WINDOW Win, int Id, const char* Stored)
{
    char Text[sizeof OrtsEntry::Ort];
    std::snprintf(Text, sizeof Text, "%s", Stored);
    xvt_vobj_set_title(xvt_win_get_ctl(Win, Id), OemUmlautsToAnsi(Text));
}

// The text of control Id in the stored form, cut to fit a 32-byte field.
void GetCtlText(WINDOW Win, int Id, char (&Out)[32])
{
    char Text[256] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(Win, Id), Text, sizeof Text);
    std::snprintf(Out, sizeof Out, "%s", AnsiUmlautsToOem(Text));
}

int NodeExists(const char* Name)
{
    CKyxObjArr* Nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    return Nodes && Nodes->FindObjByName(Name) ? 1 : 0;
}

} // namespace

COrtsListe::COrtsListe(const char* Title)
    : CStructArrDlg(Title ? Title : GetStr1(kTxtTitle), 32, int(sizeof(OrtsEntry)), 0, 0, 0, 0, 1, 0)
{
}

char* COrtsListe::LineText(char* Buffer, int No)
{
    const OrtsEntry* e = Entry(No);
    std::snprintf(Buffer, 256, "%s -> %s", e ? e->Ort : "", e ? e->Kno : "");
    return Buffer;
}

int COrtsListe::EditEntry(int No)
{
    mOrt = (No >= 0 && No < Count()) ? Entry(No) : nullptr;
    const long AppData = reinterpret_cast<long>(this);
    if (CreateResDlg(ORTS_DLG_RES, WD_MODAL, EM_ALL, OrtDlgCallback, AppData) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        mOrt = nullptr;
        gDlgData.Result = 2;
        return 0;
    }
    xvt_app_process_pending_events();
    if (mOrtWin != NULL_WIN) {
        TraceMsg(0, "%s: no user answers the place dialog; closed as cancelled\n", mName);
        CloseOrtDlg(mOrtWin, 2);
    }
    mOrt = nullptr;
    return gDlgData.Result == 1 ? 1 : 0;
}

int COrtsListe::InitEntry(int No, const char*)
{
    EditEntry(No);
    return Entry(No)->Ort[0] == 0 ? 1 : 0;
}

long COrtsListe::OrtDlgEvent(WINDOW Win, EVENT* Ev)
{
    switch (Ev->type) {
    case E_CREATE:
        mOrtWin = Win;
        if (!mOrt) {
            AssertFailed("theOrt", kSrc, __LINE__);
            break;
        }
        SetCtlText(Win, ORTS_CTL_PLACE, mOrt->Ort);
        SetCtlText(Win, ORTS_CTL_NODE, mOrt->Kno);
        break;
    case E_CLOSE:
        CloseOrtDlg(Win, 2);
        break;
    case E_DESTROY:
        mOrtWin = NULL_WIN;
        break;
    case E_CONTROL:
        if (Ev->v.ctl.id == 1)
            OrtDlgOk(Win);
        else if (Ev->v.ctl.id == 2)
            CloseOrtDlg(Win, 2);
        break;
    default:
        break;
    }
    return 1;
}

void COrtsListe::OrtDlgOk(WINDOW Win)
{
    char Kno[32];
    GetCtlText(Win, ORTS_CTL_NODE, Kno);
    if (!NodeExists(Kno)) {
        MessageDlogTxt(kTxtUnknownNode);
        return;
    }
    if (mOrt) {
        GetCtlText(Win, ORTS_CTL_PLACE, mOrt->Ort);
        std::snprintf(mOrt->Kno, sizeof mOrt->Kno, "%s", Kno);
    }
    CloseOrtDlg(Win, 1);
}

void COrtsListe::CloseOrtDlg(WINDOW Win, int Button)
{
    gDlgData.Result = Button;
    mOrtWin = NULL_WIN;
    xvt_vobj_destroy(Win);
}
