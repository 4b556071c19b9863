// The lines of one report: a new line, the text of a line in the list,
// and dialog 149 with the fields of the selected line beside the lines.
#include "SOURCE/conflists/ConfigLists.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/conflists/DlgCtls.h"
#include "SOURCE/conflists/ReportColumnLists.h"
#include "SOURCE/conflists/ReportLineRec.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ObjTypeList.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiFilterDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/os/Files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

int gRptMngr = 0;
int gRptMngrPrev = 0;
CFldRef gRptGroupFld;
CFldRef gRptValueFld;

namespace {

enum : int {
    kOwnLists = 132,
    kListsButton = 32,
    kNewPage = 201,
    kBlankLines = 202,
    kHeading = 203,
    kSeparator = 204,
    kTypes = 205,
    kReportName = 206,
    kGroup = 209,
    kGroupFld = 210,
    kGroupDesc = 211,
    kTotals = 212,
    kValueFld = 213,
    kFirst = 215,
    kLast = 216,
    kTransposed = 217,
    kBlankSpin = 302,
    kUseFilter = 306,
    kCondText = 307,
    kCondButton = 309,
    kSingleValue = 313,
    kWholeRange = 315,
    kFromLabel = 109,
};
constexpr int kFieldListsDlog = 103;
constexpr int kTxtValueOfLine = 771;
constexpr int kTxtFrom = 772;
constexpr int kTxtGrouped = 1301;
constexpr int kTxtTotals = 1302;
constexpr int kTxtBadConds = 1614;
constexpr int kTxtNoTable = 2171;
constexpr size_t kListTextChars = 50;
// All element types with a table, without a none line.
constexpr uint32_t kTypeListFlags = 0x0;

bool IsToggle(int id)
{
    for (const int t : {kNewPage, kSeparator, kGroupDesc, kTotals, kTransposed, kSingleValue, kWholeRange, kGroup})
        if (t == id)
            return true;
    return false;
}

void Enable(WINDOW win, bool on, std::initializer_list<int> ids)
{
    for (const int id : ids)
        dlgctl::Enable(win, id, on);
}

std::string Title(WINDOW win, int id)
{
    char text[256] = {};
    xvt_vobj_get_title(dlgctl::Ctl(win, id), text, sizeof text);
    return text;
}

// The table of an element type that has one; null otherwise.
CKyxDbObj* TypeTable(int typ)
{
    CKyxObjArr* mngr = gNetzMngr && typ > 0 ? gNetzMngr->Obj(uint16_t(typ)) : nullptr;
    return mngr && mngr->HasDB() ? mngr->DB() : nullptr;
}

bool TypeHasTable(int typ)
{
    return TypeTable(typ) != nullptr;
}

// The line's conditions prepared against its type's table; false when
// they do not fit. Their description into desc (256 bytes) when given.
bool PrepareConds(ReportLineRec& line, int typ, char* desc)
{
    CKyxDbObj* db = TypeTable(typ);
    if (!db || !db->HasFile())
        return false;
    for (int k = 0; k < report::CondCount; ++k)
        if (line.CondFlds[size_t(k)].Name()[0])
            line.Conds[size_t(k)].Fld = line.CondFlds[size_t(k)].GetFldNoInDB(db);
    return PrepareEdiFltConds(int16_t(typ), line.Conds.data(), report::CondCount, desc, 1) == 0;
}

// Whether one of the line's conditions names a field.
bool NamesAField(const ReportLineRec& line)
{
    for (int k = 0; k < report::CondCount; ++k)
        if (line.Conds[size_t(k)].Fld || line.CondFlds[size_t(k)].Name()[0])
            return true;
    return false;
}

// The range list filled with the choices of the Totals state, showing text.
void FillRange(WINDOW win, int id, int totals, const std::string& text)
{
    const WINDOW list = dlgctl::Ctl(win, id);
    if (!list)
        return;
    xvt_list_clear(list);
    int n = 0;
    const ReportRangeChoice* choices = ReportRangeChoices(totals, &n);
    for (int i = 0; i < n; ++i)
        (void)xvt_list_add(list, -1, GetStr1(choices[i].Text));
    xvt_vobj_set_title(list, text.c_str());
}

// The type list filled and the line of the type selected (none for 0).
void SelectType(WINDOW list, const std::string& tag, int typ)
{
    if (tag.empty())
        FillObjTypeList(list, 0, kTypeListFlags);
    else
        FillObjTypeListByTag(list, tag.c_str(), kTypeListFlags);
    const int lines = xvt_list_count_all(list);
    for (int k = 0; typ > 0 && k < lines; ++k)
        if (GetListLineId(list, k) == typ) {
            xvt_list_set_sel(list, k, true);
            return;
        }
}

} // namespace

int CReportLines::InitEntry(int No, const char* NewName)
{
    if (CStructListAndEditDlg::InitEntry(No, NewName) != 0)
        return -1;
    void* rec = Data(No);
    if (!rec)
        return -1;
    std::memset(rec, 0, size_t(report::LineSize));
    ReportLineRec line;
    line.MngrIndex = 1;
    line.MngrTag = MngrIDTag(1);
    line.First = 0;
    line.Last = -1;
    WriteReportLine(line, rec);
    return 0;
}

char* CReportLines::LineText(char* Buffer, int No)
{
    Buffer[0] = 0;
    const void* rec = No >= 0 && No < Count() ? Data(No) : nullptr;
    if (!rec)
        return Buffer;
    ReportLineRec line = ReadReportLine(rec);
    if (!line.Heading.empty()) {
        std::snprintf(Buffer, 256, "%.*s", int(kListTextChars), line.Heading.c_str());
        return Buffer;
    }
    const int typ = line.MngrTag.empty() ? 0 : GetMngrIndex(line.MngrTag.c_str(), 1);
    if (typ == 0) {
        std::snprintf(Buffer, 256, "??");
        return Buffer;
    }
    std::string text = std::string(GetElementListName(typ)) + " ";
    char desc[256] = {};
    if (line.UseFilter && PrepareConds(line, typ, desc))
        text += std::string(desc) + " ";
    if (line.Group)
        text += GetStr1(kTxtGrouped);
    if (line.Totals)
        text += GetStr1(kTxtTotals);
    std::snprintf(Buffer, 256, "%s", text.c_str());
    return Buffer;
}

int CReportLines::DlogToEntry(WINDOW Win, int No, char* Message)
{
    void* rec = No >= 0 && No < Count() ? Data(No) : nullptr;
    if (!rec)
        return 0;
    ReportLineRec line = ReadReportLine(rec);
    line.NewPage = dlgctl::Checked(Win, kNewPage) ? 1 : 0;
    line.BlankLines = int16_t(std::max(0, std::atoi(Title(Win, kBlankLines).c_str())));
    line.Heading = Title(Win, kHeading);
    line.Separator = dlgctl::Checked(Win, kSeparator) ? 1 : 0;
    // A type the list does not offer stays the line's type.
    int typ = 0;
    char tag[report::MngrTagSize] = {};
    if (GetListSelObjType(dlgctl::Ctl(Win, kTypes), &typ, tag, sizeof tag) && typ != 0)
        line.MngrTag = tag;
    else
        typ = line.MngrTag.empty() ? 0 : GetMngrIndex(line.MngrTag.c_str(), 0);
    if (typ == 0) {
        WriteReportLine(line, rec);
        return 0;
    }
    line.MngrIndex = int16_t(typ);
    line.UseFilter = 0;
    if (dlgctl::Checked(Win, kUseFilter)) {
        if (!PrepareConds(line, typ, nullptr)) {
            if (Message)
                std::snprintf(Message, 512, "%s", GetStr1(kTxtBadConds));
            return 1;
        }
        line.UseFilter = 1;
    }
    line.Group = dlgctl::Checked(Win, kGroup) ? 1 : 0;
    GetFldListSel(dlgctl::Ctl(Win, kGroupFld), &line.GroupFld);
    line.GroupDesc = dlgctl::Checked(Win, kGroupDesc) ? 1 : 0;
    line.Totals = dlgctl::Checked(Win, kTotals) ? 1 : 0;
    line.SingleValue = dlgctl::Checked(Win, kSingleValue) ? 1 : 0;
    GetFldListSel(dlgctl::Ctl(Win, kValueFld), &line.ValueFld);
    if (!dlgctl::Checked(Win, kWholeRange) || line.SingleValue) {
        int32_t first = line.First, last = line.Last;
        if (!ReportRangeFromText(Title(Win, kFirst).c_str(), line.Totals, &first) ||
            !ReportRangeFromText(Title(Win, kLast).c_str(), line.Totals, &last)) {
            if (Message)
                std::snprintf(Message, 512, "%s", GetStr1(kTxtBadConds));
            return 1;
        }
        line.First = first;
        line.Last = last;
    } else {
        line.First = 0;
        line.Last = -1;
    }
    line.ViewOption = dlgctl::Checked(Win, kTransposed) ? 1 : 0;
    WriteReportLine(line, rec);
    return 0;
}

int CReportLines::EntryToDlog(WINDOW Win, int No)
{
    const void* rec = No >= 0 && No < Count() ? Data(No) : nullptr;
    if (!rec)
        return 0;
    ReportLineRec line = ReadReportLine(rec);
    xvt_ctl_set_checked(dlgctl::Ctl(Win, kNewPage), line.NewPage != 0);
    xvt_vobj_set_title(dlgctl::Ctl(Win, kBlankLines), std::to_string(line.BlankLines).c_str());
    xvt_vobj_set_title(dlgctl::Ctl(Win, kHeading), line.Heading.c_str());
    xvt_ctl_set_checked(dlgctl::Ctl(Win, kSeparator), line.Separator != 0);
    gRptMngrPrev = gRptMngr;
    gRptMngr = line.MngrTag.empty() ? 0 : GetMngrIndex(line.MngrTag.c_str(), 0);
    SelectType(dlgctl::Ctl(Win, kTypes), line.MngrTag, gRptMngr);
    xvt_ctl_set_checked(dlgctl::Ctl(Win, kUseFilter), line.UseFilter != 0);
    char desc[256] = {};
    if (line.UseFilter && TypeHasTable(gRptMngr))
        (void)PrepareConds(line, gRptMngr, desc);
    xvt_vobj_set_title(dlgctl::Ctl(Win, kCondText), desc);
    xvt_ctl_set_checked(dlgctl::Ctl(Win, kGroup), line.Group != 0);
    xvt_ctl_set_checked(dlgctl::Ctl(Win, kGroupDesc), line.GroupDesc != 0);
    xvt_ctl_set_checked(dlgctl::Ctl(Win, kTotals), line.Totals != 0);
    xvt_ctl_set_checked(dlgctl::Ctl(Win, kSingleValue), line.SingleValue != 0);
    xvt_ctl_set_checked(dlgctl::Ctl(Win, kTransposed), line.ViewOption != 0);
    gRptGroupFld = line.GroupFld;
    gRptValueFld = line.ValueFld;
    FillFldListSelRef(dlgctl::Ctl(Win, kGroupFld), gRptMngr, &gRptGroupFld, 0, 0, nullptr);
    FillFldListSelRef(dlgctl::Ctl(Win, kValueFld), gRptMngr, &gRptValueFld, 0, 0, nullptr);
    FillRange(Win, kFirst, line.Totals, ReportRangeText(line.First, line.Totals));
    FillRange(Win, kLast, line.Totals, ReportRangeText(line.Last, line.Totals));
    xvt_ctl_set_checked(dlgctl::Ctl(Win, kWholeRange), !line.SingleValue && line.First == 0 && line.Last == -1);
    return 0;
}

void CReportLines::UpdateButtons(WINDOW Win, int No)
{
    CStructListAndEditDlg::UpdateButtons(Win, No);
    const bool selected = No >= 0 && No < Count();
    const bool typed = selected && TypeHasTable(gRptMngr);
    const bool single = dlgctl::Checked(Win, kSingleValue);
    Enable(Win, selected, {101, 102, 103, 104, kNewPage, kBlankLines, kHeading, kSeparator, kTypes, kBlankSpin});
    Enable(Win, typed, {105, kGroup, kTotals, kUseFilter, kSingleValue});
    Enable(Win, dlgctl::Checked(Win, kGroup), {106, kGroupFld, kGroupDesc});
    Enable(Win, !single, {108, kWholeRange});
    Enable(Win, gRptMngr != 0 && (single || !dlgctl::Checked(Win, kWholeRange)), {kFromLabel, 110, kFirst, kLast});
    Enable(Win, single, {kValueFld});
    Enable(Win, selected && gRptMngr != 0, {kTransposed});
    Enable(Win, dlgctl::Checked(Win, kUseFilter) && typed, {kCondText});
    Enable(Win, dlgctl::Checked(Win, kUseFilter) && gRptMngr != 0, {kCondButton});
    xvt_vobj_set_title(dlgctl::Ctl(Win, kFromLabel), GetStr1(single ? kTxtValueOfLine : kTxtFrom));
    const int totals = dlgctl::Checked(Win, kTotals) ? 1 : 0;
    FillRange(Win, kFirst, totals, Title(Win, kFirst));
    FillRange(Win, kLast, totals, Title(Win, kLast));
}

long CReportLines::EventHandler(WINDOW Win, EVENT* Ev)
{
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    if (Ev->type == E_CREATE)
        OnLinesCreate(Win);
    const bool ownLists = dlgctl::Checked(Win, kOwnLists);
    if (id == SADLG_OK) {
        TakeReportName(Win);
    } else if (id == kReportName) {
        TakeReportName(Win);
        return 1;
    } else if (id == kTypes) {
        gRptMngrPrev = gRptMngr;
        gRptMngr = GetListSelId(dlgctl::Ctl(Win, kTypes));
        FillFldListSelRef(dlgctl::Ctl(Win, kGroupFld), gRptMngr, &gRptGroupFld, 0, 0, nullptr);
        FillFldListSelRef(dlgctl::Ctl(Win, kValueFld), gRptMngr, &gRptValueFld, 0, 0, nullptr);
    } else if (id == kOwnLists) {
        dlgctl::Toggle(Win, kOwnLists);
        if (dlgctl::Checked(Win, kOwnLists))
            OnOwnListsOn(Win);
        dlgctl::Enable(Win, kListsButton, dlgctl::Checked(Win, kOwnLists));
    } else if (id == kListsButton) {
        OnColumnLists(Win);
    } else if (id == kBlankSpin) {
        SpinCtlValue(Win, Ev, kBlankLines, 1.0f);
    } else if (id == kUseFilter) {
        dlgctl::Toggle(Win, kUseFilter);
        if (dlgctl::Checked(Win, kUseFilter))
            OnFilterOn(Win);
    } else if (id == kCondButton) {
        OnConditions(Win);
    } else if (IsToggle(id)) {
        dlgctl::Toggle(Win, id);
        if (id == kTotals && dlgctl::Checked(Win, kTotals))
            xvt_ctl_set_checked(dlgctl::Ctl(Win, kGroup), false);
        if (id == kGroup && dlgctl::Checked(Win, kGroup))
            xvt_ctl_set_checked(dlgctl::Ctl(Win, kTotals), false);
    }
    const long result = CStructListAndEditDlg::EventHandler(Win, Ev);
    // Confirmed without own column lists: the report has none any more.
    if (id == SADLG_OK && mWin == NULL_WIN && !ownLists)
        DropColumnLists();
    if (id != 0 && id != SADLG_OK && id != SADLG_CANCEL && mWin != NULL_WIN)
        UpdateButtons(Win, EntryOfLine(mSelLine));
    return result;
}

int CReportLines::CloseDlog(int Button, int KeepSaveData)
{
    const WINDOW win = mWin;
    if (win != NULL_WIN) {
        FreeListBoxData(dlgctl::Ctl(win, kGroupFld));
        FreeListBoxData(dlgctl::Ctl(win, kValueFld));
    }
    const int result = CStructListAndEditDlg::CloseDlog(Button, KeepSaveData);
    if (mWin == NULL_WIN)
        ReleaseOpenedTables();
    if (mWin != NULL_WIN) {
        FillFldListSelRef(dlgctl::Ctl(mWin, kGroupFld), gRptMngr, &gRptGroupFld, 0, 0, nullptr);
        FillFldListSelRef(dlgctl::Ctl(mWin, kValueFld), gRptMngr, &gRptValueFld, 0, 0, nullptr);
    }
    return result;
}

void CReportLines::ReleaseOpenedTables()
{
    for (const int t : mOpenedTables)
        if (CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(t)) : nullptr)
            mngr->CloseDB();
    mOpenedTables.clear();
}

void CReportLines::OnLinesCreate(WINDOW Win)
{
    char name[STRUCTARR_NAME_SIZE] = {};
    if (Parent() && ParentEntry() >= 0 && ParentEntry() < Parent()->Count())
        std::snprintf(name, sizeof name, "%s", Parent()->Name(ParentEntry()));
    xvt_vobj_set_title(dlgctl::Ctl(Win, kReportName), name);
    gRptMngr = gRptMngrPrev = 0;
    const void* report = ParentRecord();
    const bool own = report && ReportFldArrCount(report) != 0;
    xvt_ctl_set_checked(dlgctl::Ctl(Win, kOwnLists), own);
    dlgctl::Enable(Win, kListsButton, own);
}

const void* CReportLines::ParentRecord()
{
    return Parent() && ParentEntry() >= 0 && ParentEntry() < Parent()->Count() ? Parent()->Data(ParentEntry())
                                                                                : nullptr;
}

void CReportLines::TakeReportName(WINDOW Win)
{
    if (!ParentRecord())
        return;
    const std::string name = Title(Win, kReportName);
    Parent()->SetName(ParentEntry(), name.substr(0, STRUCTARR_NAME_SIZE - 1).c_str());
}

void CReportLines::DropColumnLists()
{
    std::vector<ReportColumnList> none;
    if (ParentRecord() && ReportFldArrCount(ParentRecord()) != 0)
        (void)SetReportColumnLists(ParentEntry(), none);
}

void CReportLines::OnOwnListsOn(WINDOW Win)
{
    if (!ParentRecord())
        return;
    if (ReportFldArrCount(ParentRecord()) == 0) {
        std::vector<ReportColumnList> lists(size_t(gNetzMngr ? gNetzMngr->mMaxObj : 0) + 1);
        for (size_t j = 1; j < lists.size(); ++j) {
            lists[j].Tag = MngrIDTag(int(j));
            if (CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(j)); mngr && mngr->HasDB() && mngr->DB()->HasFile())
                lists[j].Flds = mngr->DB()->EdiFlds();
        }
        if (SetReportColumnLists(ParentEntry(), lists) != 0)
            return;
    }
    OnColumnLists(Win);
}

void CReportLines::OnColumnLists(WINDOW Win)
{
    if (mLastSelLine >= 0 && StoreEntry(Win, EntryOfLine(mLastSelLine)) != 0)
        return;
    RunNestedDlog(Win, kFieldListsDlog, ParentEntry() + 1);
    if (mLastSelLine >= 0)
        (void)EntryToDlog(Win, EntryOfLine(mLastSelLine));
}

void CReportLines::OnFilterOn(WINDOW Win)
{
    const int No = EntryOfLine(mSelLine);
    if (No < 0)
        return;
    ReportLineRec line = ReadReportLine(Data(No));
    if (!NamesAField(line) || !PrepareConds(line, gRptMngr, nullptr))
        OnConditions(Win);
}

void CReportLines::OnConditions(WINDOW Win)
{
    const int No = EntryOfLine(mSelLine);
    CKyxObjArr* mngr = gNetzMngr && gRptMngr > 0 ? gNetzMngr->Obj(uint16_t(gRptMngr)) : nullptr;
    if (No < 0 || !mngr || !mngr->HasDB())
        return;
    CKyxDbObj* db = mngr->DB();
    // A table not loaded whose file exists is read for the time of the
    // dialog; a missing file is not made from the master here.
    if (!db->HasFile() && os::PathExists(gNetzMngr->NetFilePath(uint16_t(gRptMngr))) && mngr->OpenDB() == 0)
        mOpenedTables.push_back(gRptMngr);
    if (!db->HasFile()) {
        MessageDlog(GetStr1(kTxtNoTable), GetElementListName(gRptMngr));
        return;
    }
    void* rec = Data(No);
    ReportLineRec line = ReadReportLine(rec);
    if (EditFilterConds(line.Conds.data(), report::CondCount, int16_t(gRptMngr), 0)) {
        bool any = false;
        for (int k = 0; k < report::CondCount; ++k) {
            const int16_t fld = line.Conds[size_t(k)].Fld;
            const bool exists = fld > 0 && fld <= db->FldCount();
            line.CondFlds[size_t(k)] = exists ? CFldRef(db->FldName(fld), fld) : CFldRef();
            any = any || exists;
        }
        if (!any)
            xvt_ctl_set_checked(dlgctl::Ctl(Win, kUseFilter), false);
        WriteReportLine(line, rec);
    }
    char desc[256] = {};
    if (!PrepareConds(line, gRptMngr, desc))
        xvt_ctl_set_checked(dlgctl::Ctl(Win, kUseFilter), false);
    xvt_vobj_set_title(dlgctl::Ctl(Win, kCondText), desc);
}
