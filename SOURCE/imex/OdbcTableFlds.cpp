// The columns of one ODBC table: the field lines with their link chains,
// the columns of the source tables read through the configuration's
// session, the check of a table's columns and the table dialog 138 with
// its sample grid.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ObjTypeList.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexFieldChecks.h"
#include "SOURCE/imex/ImexFldChooser.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/ImexSummaries.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexTableTypes.h"
#include "SOURCE/imex/OdbcLinks.h"
#include "SOURCE/imex/OdbcLogin.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>

using namespace imexrec;

namespace {

// Places in the table record.
constexpr int kSourceTableAt = 38;
constexpr size_t kSourceTableSize = 64;
constexpr int kConditionAt = 102;
constexpr size_t kConditionSize = 1024;
constexpr int kIdTagAt = 1126;

// Controls of dialog 138.
enum : int {
    kCtlSourceTable = 101,
    kCtlCondition = 102,
    kCtlCheck133 = 133,
    kCtlLinked = 201,
    kCtlLinks = 202,
    kCtlColumns = 203,
    kCtlKeyMark = 205,
    kCtlExpression = 206,
    kCtlCheck207 = 207,
    kCtlColScroll = 450,
    kCtlRowScroll = 460,
    kCtlFirstCell = 470,
    kCtlRowInfo = 490,
    kCtlTableOptions = 600,
    kCtlFldOptions = 601,
    kCtlChain = 1201,
    kCtlType = 6101,
    kCtlAllFlds = 6200,
};
constexpr uint32_t kTypeListFlags = 2050;
constexpr int kGridColumns = 7;
constexpr int kGridRows = 10;
constexpr int kTxtNoSourceTable = 3506;
constexpr int kTxtNoColumn = 3507;

WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

bool Checked(WINDOW Win, int Id)
{
    return xvt_ctl_is_checked(Ctl(Win, Id));
}

void Toggle(WINDOW Win, int Id)
{
    xvt_ctl_set_checked(Ctl(Win, Id), !Checked(Win, Id));
}

} // namespace

CIMEXODBCConfig* CIMEXODBCTableFlds::Owner()
{
    return dynamic_cast<CIMEXODBCConfig*>(Parent());
}

unsigned char* CIMEXODBCTableFlds::Table()
{
    return static_cast<unsigned char*>(ParentData());
}

std::string CIMEXODBCTableFlds::SourceTable()
{
    const unsigned char* table = Table();
    return table ? GetText(table, kSourceTableAt, kSourceTableSize) : std::string();
}

std::string CIMEXODBCTableFlds::ChainText(int No)
{
    const unsigned char* rec = FieldPart(No, 0);
    return rec && GetI16(rec, ODBCFLD_LINKED_AT) ? DescribeOdbcChain(rec, SourceTable()) : std::string();
}

std::string CIMEXODBCTableFlds::LastTable(int No)
{
    const unsigned char* rec = FieldPart(No, 0);
    return rec && GetI16(rec, ODBCFLD_LINKED_AT) ? OdbcChainLastTable(rec, SourceTable()) : SourceTable();
}

char* CIMEXODBCTableFlds::LineText(char* Buffer, int No)
{
    CIMEXTableDef::LineText(Buffer, No);
    const unsigned char* rec = FieldPart(No, 0);
    if (!rec)
        return Buffer;
    const std::string table = ChainText(No) + LastTable(No);
    const std::string text = std::string(Buffer) + (rec[ODBCFLD_KEYMARK_AT] ? " <> " : " <- ") + table + "." +
                             GetText(rec, ODBCFLD_COLUMN_AT, ODBC_NAME_SIZE);
    std::snprintf(Buffer, 256, "%s", text.c_str());
    return Buffer;
}

int CIMEXODBCTableFlds::InitEntry(int No, const char* NewName)
{
    if (CIMEXTableDef::InitEntry(No, NewName) != 0)
        return -1;
    if (unsigned char* opts = FldOptions(No))
        PutF32(opts, 36, 1.0f);
    return 0;
}

const std::vector<std::string>* CIMEXODBCTableFlds::Columns(const std::string& Table)
{
    if (Table.empty())
        return nullptr;
    if (auto it = mColumnCache.find(Table); it != mColumnCache.end())
        return &it->second;
    CIMEXODBCConfig* owner = Owner();
    if (!owner || !ODBCLoggedIn() || owner->ConnectForTables(0) != 0)
        return nullptr;
    std::vector<std::string> names;
    const int read = owner->Session().getColumns(Table, names);
    (void)owner->DisconnectForTables(); // a refusal is shown; the names are read
    return read == 0 ? &(mColumnCache[Table] = std::move(names)) : nullptr;
}

int CIMEXODBCTableFlds::CheckTable()
{
    CIMEXODBCConfig* owner = Owner();
    if (!owner)
        return -1;
    if (owner->ConnectForTables(1) != 0) {
        CloseStatusWin(0);
        return -1;
    }
    const std::string table = SourceTable();
    const char* typeName = ImexTypeName(Typ());
    ODBC_SESSION& session = owner->Session();
    int missing = 0;
    if (session.CheckField(table) != 1) {
        MessageDlog(GetStr1(kTxtNoSourceTable), table.c_str(), typeName);
        missing = 1;
    } else {
        for (int f = 0; f < Count(); ++f) {
            const unsigned char* rec = FieldPart(f, 0);
            if (GetI16(rec, ODBCFLD_LINKED_AT))
                continue;
            const std::string column = GetText(rec, ODBCFLD_COLUMN_AT, ODBC_NAME_SIZE);
            if (session.CheckField(table, column) != 1) {
                MessageDlog(GetStr1(kTxtNoColumn), column.c_str(), typeName, table.c_str());
                ++missing;
            }
        }
    }
    (void)owner->DisconnectForTables(); // a refusal is shown
    CloseStatusWin(0);
    return missing;
}

void CIMEXODBCTableFlds::UpdateButtons(WINDOW Win, int No)
{
    CIMEXTableDef::UpdateButtons(Win, No);
    const bool sel = No >= 0;
    EnableCtls(Win, sel, {IMEX_FLD_CHOOSER, kCtlLinked, kCtlColumns, kCtlFldOptions, kCtlExpression, kCtlKeyMark,
                          kCtlCheck207});
    EnableCtls(Win, sel && Checked(Win, kCtlLinked), {kCtlLinks, kCtlChain});
}

int CIMEXODBCTableFlds::DlogToEntry(WINDOW Win, int No, char*)
{
    unsigned char* rec = FieldPart(No, 0);
    if (!rec)
        return 0;
    TakeImexFldChooser(Win, Typ(), FldRef(No), mChooserChanged);
    mChooserChanged = false;
    const std::string column = ImexSelectedLine(Win, kCtlColumns);
    if (!column.empty())
        PutText(rec, ODBCFLD_COLUMN_AT, ODBC_NAME_SIZE, column.c_str());
    PutI16(rec, ODBCFLD_LINKED_AT, Checked(Win, kCtlLinked) ? 1 : 0);
    rec[ODBCFLD_KEYMARK_AT] = Checked(Win, kCtlKeyMark) ? 1 : 0;
    PutText(rec, ODBCFLD_EXPRESSION_AT, ODBCFLD_EXPRESSION_SIZE, CtlText(Ctl(Win, kCtlExpression)).c_str());
    rec[ODBCFLD_CHECK207_AT] = Checked(Win, kCtlCheck207) ? 1 : 0;
    PutI16(rec, ODBCFLD_INDEX_AT, No);
    return 0;
}

void CIMEXODBCTableFlds::ShowColumns(WINDOW Win, int No)
{
    const unsigned char* rec = FieldPart(No, 0);
    const std::vector<std::string>* names = rec ? Columns(LastTable(No)) : nullptr;
    FillImexNameList(Win, kCtlColumns, names,
              rec ? GetText(rec, ODBCFLD_COLUMN_AT, ODBC_NAME_SIZE) : std::string());
    SetCtlText(Ctl(Win, kCtlChain), rec ? ChainText(No) : std::string());
}

int CIMEXODBCTableFlds::EntryToDlog(WINDOW Win, int No)
{
    const unsigned char* rec = FieldPart(No, 0);
    ShowImexFldChooser(Win, Typ(), rec ? FldRef(No) : nullptr);
    mChooserChanged = false;
    ShowColumns(Win, No);
    xvt_ctl_set_checked(Ctl(Win, kCtlLinked), rec && GetI16(rec, ODBCFLD_LINKED_AT));
    xvt_ctl_set_checked(Ctl(Win, kCtlKeyMark), rec && rec[ODBCFLD_KEYMARK_AT]);
    xvt_ctl_set_checked(Ctl(Win, kCtlCheck207), rec && rec[ODBCFLD_CHECK207_AT]);
    SetCtlText(Ctl(Win, kCtlExpression),
               rec ? GetText(rec, ODBCFLD_EXPRESSION_AT, ODBCFLD_EXPRESSION_SIZE) : std::string());
    ShowImexFldSummary(Win, rec ? FldOptions(No) : nullptr);
    return 0;
}

void CIMEXODBCTableFlds::OnCreateDialog(WINDOW Win)
{
    unsigned char* table = Table();
    FillObjTypeList(Ctl(Win, kCtlType), Typ(), kTypeListFlags);
    const std::vector<std::string> tables = ODBCTableNames();
    if (ODBCLoggedIn() && !Columns(SourceTable()) && !tables.empty())
        PutText(table, kSourceTableAt, kSourceTableSize, tables.front().c_str());
    FillImexNameList(Win, kCtlSourceTable, &tables, SourceTable());
    LoadSample(Win, true);
    SetCtlText(Ctl(Win, kCtlCondition), GetText(table, kConditionAt, kConditionSize));
    if (ODBCLoggedIn())
        (void)CheckTable(); // reported to the user, nothing changes
    xvt_ctl_set_checked(Ctl(Win, kCtlAllFlds), gIMEXAllFlds != 0);
}

long CIMEXODBCTableFlds::EventHandler(WINDOW Win, EVENT* Ev)
{
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    unsigned char* table = Table();
    if (!table)
        return CIMEXTableDef::EventHandler(Win, Ev);
    if (Ev->type == E_CREATE)
        OnCreateDialog(Win);
    if (id == SADLG_OK) {
        gIMEXAllFlds = Checked(Win, kCtlAllFlds) ? 1 : 0;
        PutText(table, kConditionAt, kConditionSize, CtlText(Ctl(Win, kCtlCondition)).c_str());
    }
    CIMEXTableDef::EventHandler(Win, Ev);
    if (!xvt_vobj_is_valid(Win))
        return 1;
    const int sel = SelEntry();
    switch (id) {
    case kCtlSourceTable:
        PutText(table, kSourceTableAt, kSourceTableSize, ImexSelectedLine(Win, kCtlSourceTable).c_str());
        (void)EntryToDlog(Win, sel);
        LoadSample(Win, true);
        RefreshList();
        break;
    case kCtlCheck133:
    case kCtlKeyMark:
    case kCtlCheck207:
        Toggle(Win, id);
        break;
    case kCtlLinked:
        Toggle(Win, id);
        break;
    case kCtlLinks:
        if (unsigned char* rec = FieldPart(sel, 0)) {
            (void)RunOdbcLinkDlog(*this, rec, 1, SourceTable());
            ShowColumns(Win, sel);
        }
        break;
    case IMEX_FLD_CHOOSER:
        mChooserChanged = true;
        if (SelEntry() >= 0)
            CheckImexFldChoice(Win, Typ());
        break;
    case kCtlColScroll:
    case kCtlRowScroll:
        OnScroll(Win, id, Ev);
        break;
    case kCtlTableOptions:
        (void)RunImexTableOptionsDlog(TableOptions(), IMEXKIND_ODBC, this);
        break;
    case kCtlFldOptions:
        if (sel >= 0 && RunImexFldOptionsDlog(FldOptions(sel)) == 1)
            ShowImexFldSummary(Win, FldOptions(sel));
        break;
    case kCtlType:
        if (const int typ = GetListSelId(Ctl(Win, kCtlType)); typ > 0)
            SetImexTableTyp(table, kIdTagAt, typ);
        RefreshList();
        break;
    case kCtlAllFlds:
        Toggle(Win, id);
        RefreshList();
        break;
    default:
        break;
    }
    if (id != 0 || Ev->type == E_CREATE)
        UpdateButtons(Win, sel);
    return 1;
}

void CIMEXODBCTableFlds::LoadSample(WINDOW Win, bool Reread)
{
    CIMEXODBCConfig* owner = Owner();
    const std::string table = SourceTable();
    mSample = ODBCSampleData();
    if (owner && ODBCLoggedIn() && !table.empty() && owner->ConnectForTables(0) == 0) {
        if (owner->Session().ReadSample(table, mSampleRow, kGridRows, mSample) != 0)
            MessageDlog("%s", owner->Session().getErrorText());
        (void)owner->DisconnectForTables(); // a refusal is shown
    }
    mSampleRow = mSample.FirstRow;
    if (Reread)
        mSampleColumn = 0;
    mSampleColumn = std::clamp(mSampleColumn, 0, std::max(0, int(mSample.Columns.size()) - 1));
    ShowSample(Win);
}

void CIMEXODBCTableFlds::ShowSample(WINDOW Win)
{
    for (int c = 0; c < kGridColumns; ++c) {
        const size_t col = size_t(mSampleColumn + c);
        std::string cell;
        // A column named like the exchange's fixed-value field is never
        // read from the source; its cell stays empty.
        if (col < mSample.Columns.size() && !IsConstFldName(mSample.Columns[col].c_str())) {
            cell = mSample.Columns[col] + "\n";
            for (const std::string& value : mSample.Values[col])
                cell += value + "\n";
        }
        SetCtlText(Ctl(Win, kCtlFirstCell + c), cell);
    }
    char info[64];
    std::snprintf(info, sizeof info, "%d-%d/%d", mSample.FirstRow, mSample.FirstRow + kGridRows, mSample.TotalRows);
    SetCtlText(Ctl(Win, kCtlRowInfo), info);
}

// The spin buttons beside the grid: up (code 1) moves back, down (2)
// forward, by one column or one page of rows.
void CIMEXODBCTableFlds::OnScroll(WINDOW Win, int Id, const EVENT* Ev)
{
    const int step = Ev->v.ctl.ci.v.scroll.what == 2 ? 1 : -1;
    if (Id == kCtlColScroll) {
        mSampleColumn = std::clamp(mSampleColumn + step, 0, std::max(0, int(mSample.Columns.size()) - 1));
        ShowSample(Win);
        return;
    }
    mSampleRow = std::max(0, mSampleRow + step * kGridRows);
    LoadSample(Win, false);
}
