// Dialog 134 of a text configuration: the file-wide settings beside the
// list of its tables, and the way into a table's definition: the
// configuration dialogs close, the table's field dialog opens modeless
// beside the definition window with the sample file.
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexCtls.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/imex/ImexDefWin.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

using namespace imextext;
using namespace imexctl;

namespace {

// Controls of dialog 134.
constexpr int kName = 101;
constexpr int kDescription = 102;
constexpr int kOwnDelim = 110;
constexpr int kSeparator = 111;
constexpr int kDelimNone = 150;
constexpr int kDelimBlank = 151;
constexpr int kDelimTab = 152;
constexpr int kDelimOwn = 153;
constexpr int kFormatFirst = 154;
constexpr int kFormatLast = 158;
constexpr int kOptions = 200;
constexpr int kHeaderLines = 203;
constexpr int kDecimal = 204;
constexpr int kStringDelim = 205;
constexpr int kComment = 206;
constexpr int kHeaderSpin = 303;
constexpr int kFormat2Option = 507;
constexpr int kExplain1 = 75;
constexpr int kExplain2 = 76;

constexpr int kTxtDefTitle = 2451;
constexpr int kTxtExplain1 = 5100;
constexpr int kTxtExplain2 = 5200;

// Checks radio On of First .. Last when the dialog has the group.
void CheckRadio(WINDOW Win, int On, int First, int Last)
{
    if (Ctl(Win, First) != NULL_WIN)
        CheckRadioRange(Win, On, First, Last);
}

int DelimRadio(const std::string& Delim)
{
    if (Delim == "\t")
        return kDelimTab;
    if (Delim == " ")
        return kDelimBlank;
    return Delim.empty() ? kDelimNone : kDelimOwn;
}

int CheckedFormat(WINDOW Win)
{
    for (int id = kFormatFirst; id <= kFormatLast; ++id)
        if (Checked(Win, id))
            return id - kFormatFirst;
    return IMEXNET_FORMAT_TAGGED;
}

bool ReadsControls(const EVENT* Ev)
{
    if (Ev->type != E_CONTROL)
        return false;
    const int id = Ev->v.ctl.id;
    if (id == SADLG_OK || id == SADLG_NEW || id == SADLG_EDIT || id == SADLG_DUPLICATE)
        return true;
    return (id == SADLG_LIST || id == SADLG_CHECKLIST) && Ev->v.ctl.ci.v.lbox.dbl_click;
}

// The configuration record the dialog edits, null without owner.
unsigned char* ConfigRecord(CIMEXTEXTConfig& Config)
{
    CStructArrDlg* owner = Config.Parent();
    return owner ? static_cast<unsigned char*>(owner->Data(Config.ParentEntry())) : nullptr;
}

} // namespace

void CIMEXTEXTConfig::ReadControls(WINDOW Win)
{
    unsigned char* net = NetDesc();
    // A dialog without the settings' controls reads none of them.
    if (!net || Ctl(Win, kName) == NULL_WIN)
        return;
    const std::string name = Text(Win, kName);
    if (CStructArrDlg* owner = Parent(); owner && ParentEntry() >= 0)
        owner->SetName(ParentEntry(), name.c_str());
    PutI16(net, IMEXNET_HEADERLINES_AT, int(Value(Win, kHeaderLines)));
    std::string delim;
    if (Checked(Win, kDelimBlank))
        delim = " ";
    else if (Checked(Win, kDelimTab))
        delim = "\t";
    else if (Checked(Win, kDelimOwn))
        delim = Text(Win, kOwnDelim);
    PutText(net, IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT, delim);
    PutText(net, IMEXNET_TABLESEP_AT, IMEXNET_LONG_TEXT, Text(Win, kSeparator));
    PutText(net, IMEXNET_DECIMALSEP_AT, IMEXNET_SHORT_TEXT, Text(Win, kDecimal));
    PutText(net, IMEXNET_STRINGDELIM_AT, IMEXNET_SHORT_TEXT, Text(Win, kStringDelim));
    PutText(net, IMEXNET_COMMENT_AT, IMEXNET_SHORT_TEXT, Text(Win, kComment));
    PutText(net, IMEXNET_DESCRIPTION_AT, IMEXNET_LONG_TEXT, Text(Win, kDescription));
    PutI16(net, IMEXNET_FORMAT2_OPTION_AT, Checked(Win, kFormat2Option) ? 1 : 0);
    PutI16(net, IMEXNET_TEXTFORMAT_AT, CheckedFormat(Win));
}

void CIMEXTEXTConfig::ShowFormatTexts(WINDOW Win, int Format)
{
    SetText(Win, kExplain1, GetStr1(kTxtExplain1 + Format));
    SetText(Win, kExplain2, GetStr1(kTxtExplain2 + Format));
}

void CIMEXTEXTConfig::FillControls(WINDOW Win)
{
    const unsigned char* net = NetDesc();
    if (!net)
        return;
    if (CStructArrDlg* owner = Parent(); owner && ParentEntry() >= 0)
        SetText(Win, kName, owner->Name(ParentEntry()));
    SetValue(Win, kHeaderLines, GetI16(net, IMEXNET_HEADERLINES_AT));
    const std::string delim = GetText(net, IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT);
    const int radio = DelimRadio(delim);
    CheckRadio(Win, radio, kDelimNone, kDelimOwn);
    SetText(Win, kOwnDelim, radio == kDelimOwn ? delim : std::string());
    SetText(Win, kSeparator, GetText(net, IMEXNET_TABLESEP_AT, IMEXNET_LONG_TEXT));
    SetText(Win, kDecimal, GetText(net, IMEXNET_DECIMALSEP_AT, IMEXNET_SHORT_TEXT));
    SetText(Win, kStringDelim, GetText(net, IMEXNET_STRINGDELIM_AT, IMEXNET_SHORT_TEXT));
    SetText(Win, kComment, GetText(net, IMEXNET_COMMENT_AT, IMEXNET_SHORT_TEXT));
    SetText(Win, kDescription, GetText(net, IMEXNET_DESCRIPTION_AT, IMEXNET_LONG_TEXT));
    if (const WINDOW c = Ctl(Win, kFormat2Option); c != NULL_WIN)
        xvt_ctl_set_checked(c, GetI16(net, IMEXNET_FORMAT2_OPTION_AT) != 0);
    const int format = std::clamp(GetI16(net, IMEXNET_TEXTFORMAT_AT), 0, kFormatLast - kFormatFirst);
    CheckRadio(Win, kFormatFirst + format, kFormatFirst, kFormatLast);
    ShowFormatTexts(Win, format);
    Limit(Win, kName, 31);
    Limit(Win, kDescription, 127);
}

void CIMEXTEXTConfig::UpdateControls(WINDOW Win)
{
    EnableCtls(Win, Checked(Win, kDelimOwn), {kOwnDelim});
    EnableCtls(Win, Checked(Win, kFormatFirst + IMEXNET_FORMAT_SEPARATED), {kSeparator});
    EnableCtls(Win, Checked(Win, kFormatFirst + IMEXNET_FORMAT_HEADED), {kFormat2Option});
    EnableCtls(Win, Checked(Win, kFormatFirst + IMEXNET_FORMAT_COUNTED), {kHeaderLines, 3203, 1203, 4203});
    EnableCtls(Win, ConfigRecord(*this) != nullptr, {kOptions});
}

long CIMEXTEXTConfig::EventHandler(WINDOW Win, EVENT* Ev)
{
    if (Ev->type == E_CREATE)
        (void)ResolveTableTypes();
    const bool readsControls = ReadsControls(Ev);
    if (readsControls)
        ReadControls(Win);
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    CIMEXConfig::EventHandler(Win, Ev);
    if (Ev->type == E_CREATE && mWin != NULL_WIN)
        FillControls(Win);
    if (Ev->type == E_CONTROL && mWin != NULL_WIN) {
        if (id >= kDelimNone && id <= kDelimOwn)
            CheckRadio(Win, id, kDelimNone, kDelimOwn);
        if (id >= kFormatFirst && id <= kFormatLast) {
            CheckRadio(Win, id, kFormatFirst, kFormatLast);
            ShowFormatTexts(Win, id - kFormatFirst);
        }
        if (id == kFormat2Option && Ctl(Win, id) != NULL_WIN)
            xvt_ctl_set_checked(Ctl(Win, id), !Checked(Win, id));
        if (id == kHeaderSpin)
            SpinCtlValue(Win, Ev, kHeaderLines, 1.0f);
        if (unsigned char* conf = id == kOptions ? ConfigRecord(*this) : nullptr)
            (void)RunImexNetOptionsDlog(conf);
        if (readsControls && id != SADLG_OK && SelEntry() >= 0)
            (void)EditEntry(SelEntry());
    }
    if ((Ev->type == E_CREATE || Ev->type == E_CONTROL) && mWin != NULL_WIN)
        UpdateControls(Win);
    return 1;
}

int CIMEXTEXTConfig::EditEntry(int No)
{
    if (No < 0 || No >= Count())
        return 0;
    auto* fields = dynamic_cast<CIMEXTEXTTableFlds*>(StructArr(No));
    CStructArrDlg* owner = Parent();
    const int ownerNo = ParentEntry();
    if (!fields || !owner || ownerNo < 0)
        return 0;
    char title[512];
    std::snprintf(title, sizeof title, GetStr1(kTxtDefTitle), No + 1, owner->Name(ownerNo));
    gApplState.IMEXAutoShowDlog = 1;
    std::snprintf(gIMEXCurConfName, sizeof gIMEXCurConfName, "%s", owner->Name(ownerNo));
    std::snprintf(gApplState.IMEXAutoDlogSelName, sizeof gApplState.IMEXAutoDlogSelName, "%s", owner->Name(ownerNo));
    gIMEXCurNetDesc = NetDesc();
    CloseDlog(SADLG_OK, 0);
    (void)owner->CloseDlog(SADLG_OK, 0);
    gIMEXCurTable = No;
    SetParent(owner, ownerNo);
    (void)EditSubArr(No, nullptr, 1);
    auto made = std::make_unique<CIMEXDefWin>();
    made->SetDlogPart(fields);
    auto* win = dynamic_cast<CIMEXDefWin*>(gSubWinMgr.AddSub(std::move(made), 0));
    if (!win)
        return 0;
    win->Open();
    if (!win->IsOpen()) {
        gSubWinMgr.CloseSubByWin(win, 1);
        return 0;
    }
    fields->SetDefWin(win);
    win->SetTitle(title);
    win->Show();
    const unsigned char* rec = static_cast<unsigned char*>(Data(No));
    const std::string file = TextFormat() == IMEXNET_FORMAT_FILES ? GetText(rec, TAB_FILE_AT, TAB_FILE_SIZE)
                                                          : GetText(NetDesc(), IMEXNET_FILENAME_AT, IMEXNET_LONG_TEXT);
    std::error_code ec;
    const std::filesystem::path path(file);
    if (!file.empty() && std::filesystem::is_regular_file(path, ec))
        (void)win->LoadFile(path.filename().c_str(), path.parent_path());
    if (fields->Count() > 0) {
        const auto* fld = static_cast<const unsigned char*>(fields->Data(0));
        win->MarkRange(GetI16(fld, FLD_START_AT), GetI16(fld, FLD_END_AT), GetI16(fld, FLD_LINE_AT), -1, -1, 0);
    }
    return 1;
}
