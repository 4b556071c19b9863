// The scenario dialogs: dialog 142 on one scene (name, code, colours, field
// groups, the memory the scene takes, Store), the list dialog as the list
// editor and as the scenario switch window, and the menu command.
#include "SOURCE/conflists/SceneList.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ModalResDlg.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/WinPlace.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kSceneDlg = 142;
constexpr int kCtlStore = 10;
constexpr int kCtlLabel1 = 101;
constexpr int kCtlLabel2 = 102;
constexpr int kCtlName = 107;
constexpr int kCtlCode = 108;
constexpr int kCtlColor1 = 109;
constexpr int kCtlColor2 = 110;
constexpr int kCtlMemory = 120;
constexpr int kCtlFirstGroup = 200;
constexpr int kGroups = 12;
constexpr int kHelpScene = 10517;
constexpr int kTxtEmptyName = 2732;
constexpr int kTxtStoreAsk = 2928;
constexpr int kTxtRebuilt = 3044;
constexpr int kTxtLoad = 2729;
constexpr int kTxtSwitchTitle = 2730;
constexpr int kTxtSwitch = 2731;
constexpr int kTxtRemoveAll = 3476;
constexpr int kAfterListDlg = 103;

// Dialog 142 while it runs: its window, the scene it shows and how it ended.
struct SceneDlgState {
    WINDOW Win = NULL_WIN;
    CScene* Rec = nullptr;
    int Result = SADLG_CANCEL;
};
SceneDlgState* sOpen = nullptr;

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

bool IsQelaName(const char* name)
{
    return std::strncmp(name, "** QELA ", 8) == 0;
}

uint16_t MaskOfBoxes(WINDOW win)
{
    uint16_t mask = 0;
    for (int i = 0; i < kGroups; ++i)
        if (xvt_ctl_is_checked(Ctl(win, kCtlFirstGroup + i)))
            mask = uint16_t(mask | (1u << i));
    return mask;
}

void FillColors(WINDOW ctl, int colorNo)
{
    xvt_list_clear(ctl);
    for (int i = 1; i <= 16; ++i)
        xvt_list_add(ctl, -1, std::to_string(i).c_str());
    xvt_list_set_sel(ctl, GetColorNoByXvtColor(colorNo) - 1, true);
}

int16_t ColorOfCtl(WINDOW ctl)
{
    const int sel = xvt_list_get_sel_index(ctl);
    return int16_t(GetColorXvtIndex(sel < 0 ? 0 : sel));
}

// The memory a scene of the mask takes in every loaded table that is no
// sub-type table: records times the cache sizes of the matching fields.
void ShowMemory(WINDOW win)
{
    const uint16_t mask = MaskOfBoxes(win);
    int64_t bytes = 0;
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(i)];
        if (!mngr || !mngr->HasDB() || !mngr->DataInMem() || !mngr->HasOwnTableFile())
            continue;
        CKyxDbObj* table = mngr->DB();
        for (int16_t no = 1; table->HasFile() && no <= table->FldCount(); ++no)
            if (const OneObjFld* d = table->FldDesc(no); d && !(d->Origin & FLDORIGIN_SCENE) && (d->ScnFlags & mask))
                bytes += int64_t(table->RecCount()) * table->CacheElemSize(no);
    }
    char text[32];
    xvt_vobj_set_title(Ctl(win, kCtlMemory), FormatByteSize64(bytes, text));
}

void OnCreate(WINDOW win, SceneDlgState& st)
{
    const CScene& s = *st.Rec;
    gLastSceneMask = s.Mask;
    for (int i = 0; i < kGroups; ++i)
        xvt_ctl_set_checked(Ctl(win, kCtlFirstGroup + i), (s.Mask >> i) & 1);
    const bool qela = IsQelaName(s.Name);
    xvt_vobj_set_enabled(Ctl(win, kCtlName), !qela);
    xvt_vobj_set_enabled(Ctl(win, kCtlCode), !qela);
    xvt_vobj_set_visible(Ctl(win, kCtlStore), !qela);
    xvt_vobj_set_title(Ctl(win, kCtlName), s.Name);
    xvt_vobj_set_title(Ctl(win, kCtlCode), s.Code);
    FillColors(Ctl(win, kCtlColor1), s.Color1);
    FillColors(Ctl(win, kCtlColor2), s.Color2);
    if (const char medium = NetMedium(); medium == 'E' || medium == 'V') {
        xvt_vobj_set_title(Ctl(win, kCtlLabel1), GetStr1(803));
        xvt_vobj_set_title(Ctl(win, kCtlLabel2), GetStr1(804));
    }
}

void Close(WINDOW win, SceneDlgState& st, int result)
{
    st.Result = result;
    st.Win = NULL_WIN;
    xvt_vobj_destroy(win);
}

// OK and Store: the record from the controls, the question when field
// groups were added, storing.
void OnConfirm(WINDOW win, SceneDlgState& st, int button)
{
    char name[32] = {};
    xvt_vobj_get_title(Ctl(win, kCtlName), name, sizeof name);
    if (IsBlankStr(name)) {
        MessageDlogTxt(kTxtEmptyName);
        return;
    }
    CScene& s = *st.Rec;
    const uint16_t mask = MaskOfBoxes(win);
    s.Mask = mask;
    std::snprintf(s.Name, sizeof s.Name, "%s", name);
    xvt_vobj_get_title(Ctl(win, kCtlCode), s.Code, sizeof s.Code);
    s.Color1 = ColorOfCtl(Ctl(win, kCtlColor1));
    s.Color2 = ColorOfCtl(Ctl(win, kCtlColor2));
    if (button == SADLG_OK && (mask & ~gLastSceneMask) && !gStoreOnOk && AskYesNoTxt(kTxtStoreAsk) == 1)
        gStoreOnOk = 1;
    if (button == kCtlStore || gStoreOnOk) {
        (void)StoreScene(gEditSceneNo, 1.0);
        gStoreOnOk = 0;
        gLastSceneMask = mask;
    }
    if (button == SADLG_OK)
        Close(win, st, SADLG_OK);
}

long SceneDlogEvent(WINDOW win, EVENT* ev)
{
    if (!sOpen)
        return 0;
    SceneDlgState& st = *sOpen;
    switch (ev->type) {
    case E_CREATE:
        st.Win = win;
        OnCreate(win, st);
        ShowMemory(win);
        break;
    case E_CONTROL: {
        const int id = ev->v.ctl.id;
        if (id >= kCtlFirstGroup && id < kCtlFirstGroup + kGroups)
            xvt_ctl_set_checked(Ctl(win, id), !xvt_ctl_is_checked(Ctl(win, id)));
        if (id == SADLG_OK || id == kCtlStore)
            OnConfirm(win, st, id);
        else if (id == SADLG_CANCEL)
            Close(win, st, SADLG_CANCEL);
        if (st.Win != NULL_WIN)
            ShowMemory(win);
        break;
    }
    case E_CLOSE:
        Close(win, st, SADLG_CANCEL);
        break;
    default:
        break;
    }
    return 0;
}

// After a scene was loaded: the table editors, the styles and the maps.
void RefreshAfterSceneLoad()
{
    UpdateAllEdiWins(0);
    gStyleMngr.ReInit(0);
    InvalidateGrafWin();
}

} // namespace

WINDOW SceneDlogWin()
{
    return sOpen ? sOpen->Win : NULL_WIN;
}

int CSceneList::EditEntry(int No)
{
    if (mSwitchWin) {
        (void)LoadScene(No, 0);
        return 0;
    }
    CScene* rec = Scene(No);
    if (!rec)
        return 0;
    SceneDlgState st;
    st.Rec = rec;
    gEditSceneNo = No;
    const int help = std::exchange(gApplState.HelpContext, kHelpScene);
    const int run = RunModalResDlg(sOpen, st, kSceneDlg, SceneDlogEvent, "SceneDlog",
                                   [&st] { Close(st.Win, st, SADLG_CANCEL); });
    gApplState.HelpContext = help;
    gDlgData.Result = st.Result;
    return run == 0 && st.Result != SADLG_CANCEL ? 1 : 0;
}

int CSceneList::EditNewEntry(int No, int /*Duplicate*/)
{
    if (const int line = LineOfEntry(No); line >= 0 && ListCtl() != NULL_WIN)
        SelectLine(line);
    if (CScene* s = Scene(No))
        s->ID = NewSceneID();
    gStoreOnOk = 1;
    const int confirmed = EditEntry(No);
    gStoreOnOk = 0;
    int result = 0;
    if (!confirmed) {
        (void)DeleteEntry(No);
        result = -1;
    }
    RefreshList();
    return result;
}

void CSceneList::UpdateCtls(WINDOW Win, int Creating)
{
    auto show = [Win](int id, bool on) { xvt_vobj_set_visible(xvt_win_get_ctl(Win, id), on); };
    if (Creating && mSwitchWin) {
        for (int id : {SADLG_DELETE, SADLG_NEW, SADLG_EDIT, SADLG_DUPLICATE})
            show(id, false);
        show(SADLG_EXTRA2, true);
        xvt_vobj_set_title(xvt_win_get_ctl(Win, SADLG_EXTRA2), GetStr1(kTxtLoad));
        xvt_vobj_set_title(Win, GetStr1(kTxtSwitchTitle));
    } else if (Creating) {
        for (int id : {SADLG_EDIT, SADLG_UP, SADLG_DOWN, SADLG_DUPLICATE, SADLG_EXTRA1, SADLG_EXTRA2})
            show(id, true);
        xvt_vobj_set_title(xvt_win_get_ctl(Win, SADLG_EXTRA1), GetStr1(kTxtRemoveAll));
        xvt_vobj_set_title(xvt_win_get_ctl(Win, SADLG_EXTRA2), GetStr1(kTxtSwitch));
        xvt_vobj_set_title(xvt_win_get_ctl(Win, SADLG_OK), "OK");
    }
    if (mSwitchWin)
        xvt_vobj_set_enabled(xvt_win_get_ctl(Win, SADLG_EXTRA2), SelEntry() >= 0);
    const bool writable = !(gNetzMngr && gNetzMngr->mReadOnly);
    for (int id : {SADLG_EDIT, SADLG_NEW, SADLG_DELETE, SADLG_DUPLICATE})
        xvt_vobj_set_enabled(xvt_win_get_ctl(Win, id), writable);
}

long CSceneList::EventHandler(WINDOW Win, EVENT* Ev)
{
    mWin = Win;
    const long result = CStructArrDlg::EventHandler(Win, Ev);
    if (Ev->type == E_CREATE && mWin != NULL_WIN)
        UpdateCtls(Win, 1);
    if (Ev->type != E_CONTROL || mWin == NULL_WIN)
        return result;
    const int id = Ev->v.ctl.id;
    const bool dblClick = id == SADLG_LIST && Ev->v.ctl.ci.v.lbox.dbl_click;
    if (id == SADLG_EXTRA1 && !mSwitchWin) {
        DeleteAll();
        RefreshList();
    } else if (id == SADLG_EXTRA2 && !mSwitchWin) {
        CloseDlog(SADLG_OK, 0);
        mSwitchWin = 1;
        if (OpenDlog(nullptr, kSwitchMode) == 0 && mWin != NULL_WIN)
            MoveWinInsideTaskWin(mWin, 10000, 10000);
        return result;
    } else if (mSwitchWin && (id == SADLG_EXTRA2 || dblClick) && SelEntry() >= 0) {
        (void)LoadScene(SelEntry(), 0);
        RefreshAfterSceneLoad();
    }
    if (mWin != NULL_WIN)
        UpdateCtls(Win, 0);
    return result;
}

int CSceneList::CloseDlog(int Button, int KeepSaveData)
{
    const bool normalForm = !mSwitchWin;
    const int result = CStructArrDlg::CloseDlog(Button, KeepSaveData);
    if (mWin != NULL_WIN)
        return result;
    mSwitchWin = 0;
    if (normalForm && Button == SADLG_OK) {
        RebuildSceneFields();
        MessageDlogTxt(kTxtRebuilt);
        RunDlog(kAfterListDlg);
    }
    return result;
}

void CloseSceneSwitchWin()
{
    if (gSceneList && gSceneList->IsSwitchWin() && gSceneList->GetWin() != NULL_WIN)
        gSceneList->CloseDlog(SADLG_CANCEL, 0);
}

void EditSceneList()
{
    TraceSceneSettings();
    CloseSceneSwitchWin();
    if (gSceneList && gSceneList->OpenDlog(nullptr, 0) == SADLG_OK && gNetzMngr && gNetzMngr->mScenesModified)
        (void)gNetzMngr->ReadWriteScenes(1, nullptr, 0);
    TraceSceneSettings();
}
