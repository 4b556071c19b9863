// Dialog 135 of a text table: the table's settings, its fields and the
// work with the definition window (taking over marked ranges and lines,
// the record count, the sample file); closing it closes the window and
// brings the configuration dialogs back through the task window's timer.
#include "SOURCE/imex/ImexTableDefs.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ObjTypeList.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexFieldChecks.h"
#include "SOURCE/imex/ImexFldChooser.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/ImexCtls.h"
#include "SOURCE/imex/ImexDefWin.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

using namespace imextext;
using namespace imexctl;

namespace {

constexpr int kFieldKindCtl = 105;
constexpr int kNoSection = 102;
constexpr int kFileButton = 100;
constexpr int kFileName = 108;
constexpr int kLength = 111;
constexpr int kCountFixed = 140;
constexpr int kCountFromFile = 141;
constexpr int kTakeRange = 200;
constexpr int kTakeLine = 201;
constexpr int kLinesPerRecord = 204;
constexpr int kStart = 205;
constexpr int kEnd = 206;
constexpr int kLine = 207;
constexpr int kRecordCount = 208;
constexpr int kTag = 209;
constexpr int kFirstDataLine = 210;
constexpr int kTitleTag = 211;
constexpr int kParent = 212;
constexpr int kByTitle = 222;
constexpr int kStrictTag = 223;
constexpr int kTitle = 253;
constexpr int kCountButton = 400;
constexpr int kOwnHeader = 500;
constexpr int kFollows = 501;
constexpr int kTableOptions = 600;
constexpr int kFieldOptions = 601;
constexpr int kFldChooser = 6100;
constexpr int kTypeList = 6101;
constexpr int kAllFields = 6200;
constexpr int kSpinFirst = 303;
constexpr int kSpinLast = 310;

constexpr uint32_t kTypeListFlags = 2050;
constexpr uint32_t kParentListFlags = 6274;
constexpr int kTaskTimerMs = 100;

constexpr int kTxtFieldKind = 2453;
constexpr int kTxtDelimited = 2454;
constexpr int kTxtFixed = 2455;
constexpr int kTxtFileTitle = 2452;
constexpr int kTxtTagMissing = 2950;
constexpr int kTxtTagTwice = 2951;
constexpr int kTxtNoOpenTable = 3459;
constexpr int kTxtHeadedHint = 2566;

void WarnWithoutTable(int Typ)
{
    if (Typ > 0 && !TypeTable(Typ))
        MessageDlog(GetStr1(kTxtNoOpenTable), TypeCaption(Typ).c_str());
}

bool TableControlChange(int Id)
{
    return Id == kLinesPerRecord || (Id >= kRecordCount && Id <= kParent) || Id == kByTitle || Id == kStrictTag;
}

} // namespace

int IsTextTableDefOpen = 0;

void CIMEXTEXTTableFlds::FillTableControls(WINDOW Win)
{
    unsigned char* rec = TableRec();
    if (!rec)
        return;
    mTableCopy.assign(rec, rec + IMEXTABLE_REC_SIZE);
    CheckRadioPair(Win, GetI16(rec, TAB_COUNT_FROM_FILE_AT) ? kCountFromFile : kCountFixed, kCountFixed,
                   kCountFromFile);
    CheckRadioPair(Win, GetI16(rec, TAB_FOLLOWS_AT) ? kFollows : kOwnHeader, kOwnHeader, kFollows);
    SetText(Win, kTag, GetText(rec, TAB_TAG_AT, TAB_TAG_SIZE));
    SetText(Win, kTitleTag, GetText(rec, TAB_TITLE_TAG_AT, TAB_TAG_SIZE));
    SetValue(Win, kLinesPerRecord, GetI16(rec, TAB_LINES_AT));
    SetValue(Win, kRecordCount, GetI32(rec, TAB_RECCOUNT_AT));
    SetValue(Win, kFirstDataLine, GetI32(rec, TAB_HEADERLINES_AT) + 1);
    char kind[256];
    std::snprintf(kind, sizeof kind, GetStr1(kTxtFieldKind), GetStr2(Delimited() ? kTxtDelimited : kTxtFixed));
    SetText(Win, kFieldKindCtl, kind);
    SetCheck(Win, kNoSection, GetI16(rec, TAB_NO_SECTION_AT) != 0);
    if (const WINDOW c = Ctl(Win, kTypeList); c != NULL_WIN)
        FillObjTypeList(c, GetI16(rec, TAB_TYP_AT), kTypeListFlags);
    if (const WINDOW c = Ctl(Win, kParent); c != NULL_WIN)
        FillObjTypeListMarked(c, GetI16(rec, TAB_PARENT_AT), kParentListFlags, OtherTableTypes());
    CIMEXTEXTConfig* conf = Config();
    const std::string file = Format() == IMEXNET_FORMAT_FILES ? GetText(rec, TAB_FILE_AT, TAB_FILE_SIZE)
                             : conf && conf->NetDesc() ? GetText(conf->NetDesc(), IMEXNET_FILENAME_AT, IMEXNET_LONG_TEXT)
                                                       : std::string();
    SetText(Win, kFileName, file);
    SetCheck(Win, kByTitle, GetI16(rec, TAB_BY_TITLE_AT) != 0);
    SetCheck(Win, kStrictTag, rec[TAB_STRICT_TAG_AT] != 0);
    SetCheck(Win, kAllFields, gIMEXAllFlds != 0);
    SetEditTextLimit(Ctl(Win, kTag), 31);
    SetEditTextLimit(Ctl(Win, kTitleTag), 31);
    if (Format() == IMEXNET_FORMAT_HEADED)
        SetText(Win, 1209, GetStr1(kTxtHeadedHint));
    WarnWithoutTable(GetI16(rec, TAB_TYP_AT));
}

std::vector<int> CIMEXTEXTTableFlds::OtherTableTypes()
{
    std::vector<int> types;
    CIMEXTEXTConfig* conf = Config();
    for (int k = 0; conf && k < conf->Count(); ++k)
        if (const int typ = conf->TableTyp(k); k != ParentEntry() && typ > 0)
            types.push_back(typ);
    return types;
}

void CIMEXTEXTTableFlds::StoreTableControls(WINDOW Win)
{
    unsigned char* rec = TableRec();
    if (!rec)
        return;
    PutI16(rec, TAB_COUNT_FROM_FILE_AT, Checked(Win, kCountFromFile) ? 1 : 0);
    PutI16(rec, TAB_FOLLOWS_AT, Checked(Win, kFollows) ? 1 : 0);
    PutText(rec, TAB_TAG_AT, TAB_TAG_SIZE, Text(Win, kTag));
    PutText(rec, TAB_TITLE_TAG_AT, TAB_TAG_SIZE, Text(Win, kTitleTag));
    PutI16(rec, TAB_LINES_AT, int(Value(Win, kLinesPerRecord)));
    PutI32(rec, TAB_RECCOUNT_AT, int32_t(Value(Win, kRecordCount)));
    PutI32(rec, TAB_HEADERLINES_AT, int32_t(Value(Win, kFirstDataLine) - 1));
    PutI16(rec, TAB_BY_TITLE_AT, Checked(Win, kByTitle) ? 1 : 0);
    rec[TAB_STRICT_TAG_AT] = Checked(Win, kStrictTag) ? 1 : 0;
    if (const WINDOW c = Ctl(Win, kParent); c != NULL_WIN) {
        int parent = 0;
        char tag[TAB_IDTAG_SIZE + 1] = {};
        if (GetListSelObjType(c, &parent, tag, sizeof tag) == 0)
            parent = 0;
        PutI16(rec, TAB_PARENT_AT, parent);
        PutText(rec, TAB_PARENT_IDTAG_AT, TAB_IDTAG_SIZE, parent ? tag : "");
    }
    gIMEXAllFlds = Checked(Win, kAllFields) ? 1 : 0;
    PutI16(rec, TAB_NO_SECTION_AT, Checked(Win, kNoSection) ? 1 : 0);
}

void CIMEXTEXTTableFlds::UpdateTableControls(WINDOW Win)
{
    const int format = Format();
    const bool byTitle = format == IMEXNET_FORMAT_TAGGED && Checked(Win, kByTitle);
    const bool counted = format == IMEXNET_FORMAT_COUNTED;
    ShowCtls(Win, format == IMEXNET_FORMAT_TAGGED || format == IMEXNET_FORMAT_HEADED, {kTag, kStrictTag, 1209, 1002});
    ShowCtls(Win, format == IMEXNET_FORMAT_HEADED, {109});
    ShowCtls(Win, format == IMEXNET_FORMAT_TAGGED, {kTitleTag, 1211, kByTitle, kParent, 1212});
    ShowCtls(Win, counted, {kCountFixed, kCountFromFile, kOwnHeader, kFollows, 411, 412, 413, 1001, kFirstDataLine,
                            kTakeLine, 310, kRecordCount, 308, kCountButton});
    EnableCtls(Win, counted, {kCountFixed, kCountFromFile, kOwnHeader, kFollows, 411, 412, 413, 1001});
    EnableCtls(Win, (counted && (Checked(Win, kOwnHeader) || Checked(Win, kNoSection))) || format == IMEXNET_FORMAT_TAGGED,
               {kTakeLine});
    EnableCtls(Win, Checked(Win, kOwnHeader), {kFirstDataLine, 310});
    EnableCtls(Win, Checked(Win, kCountFixed), {kRecordCount, 308});
    EnableCtls(Win, Checked(Win, kCountFromFile), {kCountButton});
    EnableCtls(Win, Checked(Win, kByTitle), {kTitleTag, 1211});
    ShowCtls(Win, byTitle, {kTitle, 1253, 1207});
    ShowCtls(Win, !byTitle, {kFieldKindCtl, 107, kStart, 305, kEnd, 306, 405, 110, kLength});
    EnableCtls(Win, format == IMEXNET_FORMAT_HEADED || format == IMEXNET_FORMAT_SEPARATED, {kNoSection});
    EnableCtls(Win, format == IMEXNET_FORMAT_HEADED || byTitle, {kStrictTag});
    EnableCtls(Win, SelEntry() >= 0 && SelEntry() < Count(), {kFieldOptions});
    bool canAdd = false;
    if (format == IMEXNET_FORMAT_TAGGED || format == IMEXNET_FORMAT_HEADED)
        canAdd = !Text(Win, kTag).empty() && (!byTitle || !Text(Win, kTitleTag).empty());
    else if (counted)
        canAdd = Checked(Win, kCountFromFile) || Checked(Win, kFollows) ||
                 (Value(Win, kFirstDataLine) > 0 && Value(Win, kRecordCount) != 0);
    else
        canAdd = true;
    EnableCtls(Win, canAdd, {SADLG_NEW});
    ShowImexTableSummary(Win, TableOptions(), Typ());
    if (!Delimited())
        SetValue(Win, kLength, Value(Win, kEnd) - Value(Win, kStart) + 1);
}

bool CIMEXTEXTTableFlds::OkAccepted(WINDOW Win)
{
    const int format = Format();
    if (format == IMEXNET_FORMAT_TAGGED || format == IMEXNET_FORMAT_HEADED) {
        const std::string tag = Text(Win, kTag);
        if (tag.empty()) {
            MessageDlogTxt(kTxtTagMissing);
            return false;
        }
        StoreTableControls(Win);
        CIMEXTEXTConfig* conf = Config();
        const unsigned char* own = TableRec();
        for (int k = 0; conf && own && k < conf->Count(); ++k) {
            const auto* other = static_cast<const unsigned char*>(conf->Data(k));
            if (k == ParentEntry() || strcasecmp(GetText(other, TAB_TAG_AT, TAB_TAG_SIZE).c_str(), tag.c_str()) != 0)
                continue;
            if (GetText(other, TAB_PARENT_IDTAG_AT, TAB_IDTAG_SIZE) !=
                GetText(own, TAB_PARENT_IDTAG_AT, TAB_IDTAG_SIZE))
                continue;
            char text[600];
            std::snprintf(text, sizeof text, GetStr1(kTxtTagTwice), tag.c_str());
            if (AskYesNo("%s", text) != 1)
                return false;
        }
    }
    const std::string edited = SelEntry() >= 0 ? ImexSelectedLine(Win, kFldChooser) : std::string();
    if (!CheckSearchKeyFlds(*this, edited))
        return false;
    StoreTableControls(Win);
    if (unsigned char* rec = TableRec()) {
        PutText(rec, 0, 32, TypeCaption(GetI16(rec, TAB_TYP_AT)));
    }
    return true;
}

void CIMEXTEXTTableFlds::MarkField(WINDOW Win)
{
    if (!mDefWin)
        return;
    if (Value(Win, kEnd) != 0 || Delimited())
        mDefWin->MarkRange(int(Value(Win, kStart) - 1), int(Value(Win, kEnd)), int(Value(Win, kLine) - 1), -1, -1,
                           0);
}

void CIMEXTEXTTableFlds::TakeMarkedRange(WINDOW Win)
{
    if (!mDefWin)
        return;
    if (ByTitle()) {
        SetText(Win, kTitle, mDefWin->CurrentLine());
        return;
    }
    int start = -1, end = -1, first = -1, last = -1;
    (void)mDefWin->SelectedRange(start, end, first, last);
    const auto [tableFirst, tableLast] = mDefWin->TableRange();
    const long lines = Value(Win, kLinesPerRecord);
    if (lines != 0)
        SetValue(Win, kLine, (first - std::max(0, tableFirst)) % lines + 1);
    SetValue(Win, kStart, start + 1);
    SetValue(Win, kEnd, end);
    if (!Delimited())
        SetValue(Win, kLength, end - start);
}

void CIMEXTEXTTableFlds::TakeMarkedLine(WINDOW Win)
{
    if (!mDefWin)
        return;
    if (Format() == IMEXNET_FORMAT_TAGGED) {
        SetText(Win, kTag, mDefWin->CurrentLine());
        return;
    }
    int start = -1, end = -1, first = -1, last = -1;
    (void)mDefWin->SelectedRange(start, end, first, last);
    SetValue(Win, kFirstDataLine, first + 1);
    if (!Checked(Win, kCountFromFile))
        SetValue(Win, kRecordCount, (last - first + 1) / std::max(1L, Value(Win, kLinesPerRecord)));
}

void CIMEXTEXTTableFlds::ChooseFile(WINDOW Win)
{
    CIMEXTEXTConfig* conf = Config();
    unsigned char* rec = TableRec();
    if (!conf || !conf->NetDesc() || !rec)
        return;
    const bool ownFile = Format() == IMEXNET_FORMAT_FILES;
    std::filesystem::path current(ownFile ? GetText(rec, TAB_FILE_AT, TAB_FILE_SIZE)
                                          : GetText(conf->NetDesc(), IMEXNET_FILENAME_AT, IMEXNET_LONG_TEXT));
    std::filesystem::path dir = current.parent_path();
    if (dir.empty())
        dir = gApplSetup.CONFIGDir;
    char name[257] = {};
    if (AskFileOpenName(name, dir, "*", GetStr1(kTxtFileTitle)) != 0)
        return;
    const std::string path = (dir / name).string();
    if (ownFile)
        PutText(rec, TAB_FILE_AT, TAB_FILE_SIZE, path);
    else
        PutText(conf->NetDesc(), IMEXNET_FILENAME_AT, IMEXNET_LONG_TEXT, path);
    SetText(Win, kFileName, path);
    if (mDefWin) {
        (void)mDefWin->LoadFile(name, dir);
        mDefWin->SetTitle(path.c_str());
    }
}

void CIMEXTEXTTableFlds::OnControl(WINDOW Win, int Id)
{
    switch (Id) {
    case kFileButton:
        ChooseFile(Win);
        break;
    case kNoSection:
    case kByTitle:
    case kStrictTag:
    case kAllFields:
        SetCheck(Win, Id, !Checked(Win, Id));
        if (Id == kAllFields) {
            StoreSelected();
            ShowSelected();
        }
        break;
    case kCountFixed:
    case kCountFromFile:
        CheckRadioPair(Win, Id, kCountFixed, kCountFromFile);
        if (Id == kCountFromFile)
            (void)RecordCountDlog();
        break;
    case kCountButton:
        (void)RecordCountDlog();
        break;
    case kOwnHeader:
    case kFollows:
        CheckRadioPair(Win, Id, kOwnHeader, kFollows);
        break;
    case kTakeRange:
        TakeMarkedRange(Win);
        break;
    case kTableOptions:
        (void)RunImexTableOptionsDlog(TableOptions(), IMEXKIND_TEXT, this);
        break;
    case kFieldOptions:
        if (SelEntry() >= 0 && SelEntry() < Count() && RunImexFldOptionsDlog(FldOptions(SelEntry())) == 1)
            ShowImexFldSummary(Win, FldOptions(SelEntry()));
        break;
    case kTakeLine:
        TakeMarkedLine(Win);
        break;
    case kFldChooser:
        mChooserChanged = true;
        break;
    case kTypeList:
        if (unsigned char* rec = TableRec()) {
            int typ = 0;
            char tag[TAB_IDTAG_SIZE + 1] = {};
            if (GetListSelObjType(Ctl(Win, kTypeList), &typ, tag, sizeof tag) != 0) {
                PutI16(rec, TAB_TYP_AT, typ);
                PutText(rec, TAB_IDTAG_AT, TAB_IDTAG_SIZE, tag);
            }
            ShowSelected();
            FillList();
            WarnWithoutTable(typ);
        }
        break;
    default:
        break;
    }
}

long CIMEXTEXTTableFlds::EventHandler(WINDOW Win, EVENT* Ev)
{
    if (Ev->type == E_CREATE || Ev->type == E_DESTROY)
        IsTextTableDefOpen = Ev->type == E_CREATE ? 1 : 0;
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    if (id == SADLG_OK && !OkAccepted(Win))
        return 1;
    if (id == SADLG_CANCEL)
        if (unsigned char* rec = TableRec(); rec && mTableCopy.size() == size_t(IMEXTABLE_REC_SIZE))
            std::memcpy(rec, mTableCopy.data(), mTableCopy.size());
    if (id >= kSpinFirst && id <= kSpinLast) {
        SpinCtlValue(Win, Ev, id - 100, 1.0f);
    } else if (id != 0 && id != SADLG_OK && id != SADLG_CANCEL) {
        OnControl(Win, id);
    }
    CIMEXTableDef::EventHandler(Win, Ev);
    if (mWin == NULL_WIN)
        return 1;
    if (id == kFldChooser && SelEntry() >= 0)
        CheckImexFldChoice(Win, Typ());
    if (Ev->type == E_CREATE)
        FillTableControls(Win);
    if ((id == SADLG_LIST || id == SADLG_CHECKLIST) && Ev->v.ctl.ci.v.lbox.dbl_click)
        MarkField(Win);
    if (Ev->type == E_CREATE || Ev->type == E_CONTROL)
        UpdateTableControls(Win);
    if (TableControlChange(id) || (id >= kSpinFirst + 1 && id <= kSpinLast)) {
        StoreTableControls(Win);
        MarkField(Win);
    }
    return 1;
}

CIMEXTEXTTableFlds::~CIMEXTEXTTableFlds()
{
    if (!mDefWin)
        return;
    mDefWin->SetDlogPart(nullptr);
    gSubWinMgr.CloseSubByWin(std::exchange(mDefWin, nullptr), 0);
}

int CIMEXTEXTTableFlds::CloseDlog(int Button, int KeepSaveData)
{
    if (mDefWin) {
        CIMEXDefWin* win = mDefWin;
        mDefWin = nullptr;
        win->SetDlogPart(nullptr);
        // Not deleted here: the window may be the one whose event closes
        // the dialog; the next definition window takes its place.
        gSubWinMgr.CloseSubByWin(win, 0);
    }
    const bool wasOpen = mWin != NULL_WIN;
    const int result = CIMEXTableDef::CloseDlog(Button, KeepSaveData);
    // Only a definition opened from the configuration dialogs goes back
    // to them; the task window's timer stops itself there.
    if (wasOpen && mWin == NULL_WIN && !gAutoTestRunning && gApplState.IMEXAutoShowDlog) {
        const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        gApplState.IMEXTimerId = xvt_timer_create(task, kTaskTimerMs);
    }
    return result;
}
