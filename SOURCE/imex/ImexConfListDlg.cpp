// The import/export configuration list as the user works with it: new
// configurations and their stamps, editing with the change stamps, the
// list dialog with its summary line, import, export and the definitions
// file, and the opening and closing of the dialog with what it switches
// on and off around it.
#include "SOURCE/imex/ImexConfList.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/CloseTypeTables.h"
#include "SOURCE/conflists/UserList.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/imex/ImexConfSteps.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexSummaries.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/views/ResultTextWin.h"
#include "SOURCE/watch/WatchFolder.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "platform/os/Dirs.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kSrc = "KYXDGIMX";

constexpr int kTxtKinds = 5300;
constexpr int kTxtNoExport = 2553;
constexpr int kTxtNoTables = 3559;
constexpr int kTxtWhichDefs = 1998;
constexpr int kTxtDefsTitle = 2662;
constexpr int kTxtAll = 2255;

// Entries of older versions that the program made itself; opening the list
// removes them.
constexpr const char* kBuiltInNames[] = {" ZOLVEX Austauschformat", " ZOLVEX SDF-Format"};
constexpr size_t kStampSize = 32;
constexpr size_t kSummaryMax = 255;
// The file dialog gives names of up to 256 bytes.
constexpr size_t kFileNameSize = 257;

unsigned char* Rec(CStructArrDlg& List, int No)
{
    return static_cast<unsigned char*>(List.Data(No));
}

// Text into a 32-byte field: 31 characters at most and a NUL.
void PutStamp(unsigned char* Rec, int At, const char* Text)
{
    imexrec::PutText(Rec, At, kStampSize, Text);
}

void PutUserAndDate(unsigned char* Rec, int UserAt, int DateAt)
{
    PutStamp(Rec, UserAt, gCurUserName);
    char date[256] = {};
    GetLocalDateStr(date);
    PutStamp(Rec, DateAt, date);
}

void PutI16(unsigned char* Rec, int At, int Value)
{
    const auto u = uint16_t(int16_t(Value));
    Rec[At] = uint8_t(u);
    Rec[At + 1] = uint8_t(u >> 8);
}

// The printed definition of configuration No; 0 or -1.
int WriteOneDefinition(CIMEXConfList& List, int No, std::FILE* File)
{
    auto* conf = dynamic_cast<CIMEXConfig*>(List.StructArr(No));
    if (!conf)
        return -1;
    conf->SetParent(&List, No);
    if (conf->WriteDefinition(File) != 0)
        return -1;
    return std::fputs("\n\n", File) < 0 ? -1 : 0;
}

} // namespace

int CIMEXConfList::InitEntry(int No, const char* NewName)
{
    unsigned char* rec = Rec(*this, No);
    if (!rec)
        return -1;
    int kind = mPresetKind;
    if (kind < 0) {
        const int chosen = ChooseFromTextList(kTxtKinds, 1);
        if (chosen <= 0)
            return -1;
        kind = chosen - 1;
        if (kind == IMEXKIND_TEXT) {
            PutStamp(rec, IMEXNET_ROWDELIM_AT, ";");
            PutStamp(rec, IMEXNET_DECIMALSEP_AT, ".");
            PutI16(rec, IMEXNET_TEXTFORMAT_AT, 1);
        }
    }
    PutI16(rec, IMEXCONF_KIND_AT, kind);
    PutUserAndDate(rec, IMEXNET_CREATEDBY_AT, IMEXNET_CREATEDAT_AT);
    SetImexConfOptionDefaults(rec);
    return CStructArrDlg::InitEntry(No, NewName);
}

int CIMEXConfList::EditEntry(int No)
{
    // A dialog that cannot be made ends as cancelled, never as a change.
    gDlgData.Result = 2;
    const int changed = CStructArrDlg::EditEntry(No);
    if (changed && gApplState.IMEXAutoShowDlog == 0)
        if (unsigned char* rec = Rec(*this, No))
            PutUserAndDate(rec, IMEXNET_CHANGEDBY_AT, IMEXNET_CHANGEDAT_AT);
    return changed;
}

long CIMEXConfList::EventHandler(WINDOW Win, EVENT* Ev)
{
    const bool creating = Ev->type == E_CREATE;
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    if (creating) {
        gIMEXAllFlds = 1;
        for (int i = Count() - 1; i >= 0; --i)
            for (const char* name : kBuiltInNames)
                if (std::strcmp(Name(i), name) == 0)
                    DeleteEntry(i);
        StopWatchFolders(1);
        if (gApplState.IMEXAutoShowDlog == 0)
            gApplState.IMEXAutoShowDlog = 2;
    }
    const int sel = id != 0 ? SelEntry() : -1;
    if (id == SADLG_DUPLICATE && sel >= 0)
        mPresetKind = Kind(sel);
    if (sel >= 0 && (id == SADLG_EDIT || id == IMEXLIST_IMPORT || id == IMEXLIST_EXPORT || id == IMEXLIST_WRITEDEFS))
        std::snprintf(gApplState.IMEXAutoDlogSelName, sizeof gApplState.IMEXAutoDlogSelName, "%s", Name(sel));
    CStructArrDlg::EventHandler(Win, Ev);
    mPresetKind = -1;
    if (id == IMEXLIST_IMPORT || id == IMEXLIST_EXPORT)
        RunSelected(id == IMEXLIST_IMPORT);
    else if (id == IMEXLIST_WRITEDEFS)
        (void)WriteDefinitionsFile(); // it reports its own failures
    if (creating && mWin != NULL_WIN) {
        ShowCtls(Win, !InSelectMode(), {IMEXLIST_IMPORT, IMEXLIST_EXPORT, IMEXLIST_WRITEDEFS});
        ReopenTypeTableDBs();
    }
    return 1;
}

void CIMEXConfList::OnDlogEvent(WINDOW Win, EVENT*, int SelNo)
{
    if (mWin == NULL_WIN)
        return;
    auto* conf = SelNo >= 0 ? dynamic_cast<CIMEXConfig*>(StructArr(SelNo)) : nullptr;
    if (conf)
        conf->SetParent(this, SelNo);
    const bool import = SelNo >= 0 && !InSelectMode();
    EnableCtls(Win, import, {IMEXLIST_IMPORT});
    EnableCtls(Win, import && conf && conf->CanExport() && IsNetworkOpen(), {IMEXLIST_EXPORT});
    const std::string text =
        SelNo >= 0 ? DescribeConfHeader(static_cast<unsigned char*>(Data(SelNo)), Kind(SelNo), kSummaryMax + 1)
                   : std::string();
    if (const WINDOW c = xvt_win_get_ctl(Win, SADLG_INFO); c != NULL_WIN)
        xvt_vobj_set_title(c, text.c_str());
}

void CIMEXConfList::RunSelected(int Import)
{
    const int i = SelEntry();
    if (i == -1) {
        AssertFailed("i != -1", __FILE__, __LINE__);
        return;
    }
    auto* conf = dynamic_cast<CIMEXConfig*>(StructArr(i));
    if (!conf) {
        InternalError("CIMEXConfList: configuration without table list", i, kSrc, __LINE__);
        return;
    }
    (void)conf->ResolveTableTypes();
    conf->SetParent(this, i);
    if (!Import && !conf->CanExport()) {
        MessageDlogTxt(kTxtNoExport);
        return;
    }
    if (Kind(i) != IMEXKIND_SDF && conf->Count() == 0) {
        MessageDlogTxt(kTxtNoTables);
        return;
    }
    (void)RunIMEXConfig(i, Import, this); // the runner tells the user how it ended
}

int CIMEXConfList::CloseDlog(int Button, int KeepSaveData)
{
    const int result = CStructArrDlg::CloseDlog(Button, KeepSaveData);
    if (mWin == NULL_WIN && !KeepSaveData) {
        gIMEXAllFlds = 0;
        CloseTypeTableDBs();
    }
    return result;
}

int CIMEXConfList::WriteDefinitionsFile()
{
    char name[kFileNameSize] = {};
    std::filesystem::path dir = os::DocumentsDir().value_or(std::filesystem::path());
    if (AskFileSaveName(name, dir, "txt", GetStr1(kTxtDefsTitle)) != 0)
        return 1;
    int first = 0;
    int last = Count() - 1;
    if (const int sel = SelEntry(); sel >= 0) {
        // All definitions is the first answer, which OK and Return give;
        // Cancel is the second, which Escape and closing the question give.
        const int answer = Ask4Dlog(GetStr2(kTxtAll), gButtonTexts.Cancel, Name(sel), nullptr, GetStr1(kTxtWhichDefs),
                                    Name(sel));
        if (answer != 0 && answer != 2)
            return 1;
        if (answer == 2)
            first = last = sel;
    }
    const std::filesystem::path path = dir / name;
    std::FILE* file = std::fopen(path.c_str(), "w+");
    if (!file) {
        ReportFileError(nullptr, path.c_str());
        return -1;
    }
    int result = 0;
    for (int i = first; i <= last && result == 0; ++i)
        result = WriteOneDefinition(*this, i, file);
    if (std::fclose(file) != 0 && result == 0) {
        ReportFileError(nullptr, path.c_str());
        return -1;
    }
    if (result != 0) {
        // A definition cut short is no definition; nothing is shown as one.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        ReportFileError(nullptr, path.c_str());
        return -1;
    }
    return OpenTextFileWin(name, dir, 0, 1, 0) == 0 ? 0 : -1;
}

int CloseListDlog(CStructArrDlg* List, int Button, int KeepSaveData)
{
    if (List)
        (void)List->CloseDlog(Button, KeepSaveData);
    return 0;
}

int OpenIMEXConfList()
{
    if (!gIMEXConfList)
        return -1;
    return gIMEXConfList->OpenDlog(nullptr, 1);
}

int ShowImExConfList()
{
    if (!gIMEXConfList)
        return -1;
    return gIMEXConfList->OpenDlog(nullptr, 0);
}
