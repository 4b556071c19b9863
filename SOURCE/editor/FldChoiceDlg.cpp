// The field-choice dialog: fills its list with the fields of the element
// type's table (for the network parameters also with the project result
// choices), and stores the field picked with OK or a double click in the
// owner's field reference.
#include "SOURCE/editor/FldChoiceDlg.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/FldChoice.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/Window.h"

#include <string>
#include <vector>

namespace {

constexpr int kTitleText = 2550;

// The state of one run of the dialog.
struct FldChoice {
    CKyxDbObj* Table = nullptr;
    int Mngr = 0;
    CFldRef* Owner = nullptr;
    std::vector<int16_t> Flds; // field number of each list line; 0 for an extra choice
    std::vector<std::string> Names; // the field name of each list line
    WINDOW Win = NULL_WIN;
    bool Chosen = false;
};

CKyxDbObj* MngrTable(int Mngr)
{
    if (!gNetzMngr || Mngr < 1 || Mngr > gNetzMngr->mMaxObj)
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(Mngr));
    return mngr && mngr->HasDB() ? mngr->mDB : nullptr;
}

void FillList(WINDOW Win, FldChoice& Choice)
{
    const WINDOW list = xvt_win_get_ctl(Win, FLDCHOICE_LIST);
    if (!Choice.Table || list == NULL_WIN)
        return;
    for (int16_t no = 1; no <= Choice.Table->FldCount(); ++no) {
        OneObjFld* desc = Choice.Table->FldDesc(no);
        if (!desc || (gChoosingClientFld && !(desc->Flags & FLDDESC_CHOOSABLE)))
            continue;
        xvt_list_add(list, -1, desc->Ref.Name());
        Choice.Flds.push_back(no);
        Choice.Names.push_back(desc->Ref.Name());
    }
    // The network parameters offer the results of every project beside
    // their columns, only while this list is built.
    if (Choice.Mngr != GENMNGR)
        return;
    CObjFieldLinkedObj::FillProjFldList();
    for (int i = 0; i < gExtraFldList.mCount; ++i) {
        xvt_list_add(list, -1, gExtraFldList.Name(i));
        Choice.Flds.push_back(0);
        Choice.Names.push_back(gExtraFldList.mRefs[size_t(i)].Name());
    }
    CObjFieldLinkedObj::ResetProjFldList();
}

void Close(FldChoice& Choice, bool Chosen)
{
    if (Choice.Win == NULL_WIN)
        return;
    Choice.Chosen = Chosen;
    const WINDOW win = Choice.Win;
    Choice.Win = NULL_WIN;
    xvt_vobj_destroy(win);
}

// OK takes the selected field; without a selection the dialog stays open.
void TakeSelection(FldChoice& Choice)
{
    const int sel = xvt_list_get_sel_index(xvt_win_get_ctl(Choice.Win, FLDCHOICE_LIST));
    if (sel < 0 || size_t(sel) >= Choice.Flds.size())
        return;
    if (Choice.Owner->Set(Choice.Names[size_t(sel)].c_str(), Choice.Flds[size_t(sel)]) != 0)
        return;
    Close(Choice, true);
}

long Handler(WINDOW Win, EVENT* Ev)
{
    auto* choice = reinterpret_cast<FldChoice*>(xvt_vobj_get_data(Win));
    if (!choice)
        return 0;
    switch (Ev->type) {
    case E_CREATE:
        choice->Win = Win;
        xvt_vobj_set_title(Win, GetStr1(kTitleText));
        FillList(Win, *choice);
        break;
    case E_CONTROL:
        if (Ev->v.ctl.id == FLDCHOICE_OK ||
            (Ev->v.ctl.id == FLDCHOICE_LIST && Ev->v.ctl.ci.v.lbox.dbl_click))
            TakeSelection(*choice);
        else if (Ev->v.ctl.id == FLDCHOICE_CANCEL)
            Close(*choice, false);
        break;
    case E_CLOSE:
        Close(*choice, false);
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

bool ChooseFldDlog(int Mngr, CFldRef* Owner)
{
    if (!Owner) {
        InternalError("theFld", Mngr, __FILE__, __LINE__);
        return false;
    }
    FldChoice choice;
    choice.Table = MngrTable(Mngr);
    choice.Mngr = Mngr;
    choice.Owner = Owner;
    if (CreateResDlg(FLDCHOICE_DLG_RES, WD_MODAL, EM_ALL, Handler, reinterpret_cast<long>(&choice)) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return false;
    }
    xvt_app_process_pending_events();
    if (choice.Win != NULL_WIN) {
        TraceMsg(0, "ChooseFldDlog: no user answers the field choice; closed as cancelled\n");
        Close(choice, false);
    }
    return choice.Chosen;
}
