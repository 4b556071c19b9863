// The ODBC exchange network, its tables and fields: the login and the
// probe of tables and columns, one SELECT per table over its columns,
// joins and condition, the rows read as text, and updates of existing rows
// with the values the exchange put.
#include "SOURCE/imex/OdbcExchange.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/AskContinue.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexSummaries.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexTypeNames.h"
#include "SOURCE/imex/OdbcLinks.h"
#include "SOURCE/imex/OdbcLogin.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

constexpr const char* kOdbcExSrc = "KYXIMXDB";
constexpr uint32_t kOdbcNetAttribs = KeepTableOrder | CloseTablesAfterWrite;
constexpr int kTxtAskLastLogin = 2625;
constexpr int kTxtOtherSourceChosen = 2810;
constexpr int kTxtOtherSourceKept = 2853;
constexpr int kTxtNoTable = 3506;
constexpr int kTxtNoColumn = 3507;
constexpr size_t kDbqShown = 255;
// Places in the table record.
constexpr int kOdbcTableNameAt = 38;
constexpr size_t kOdbcTableNameSize = 64;
constexpr int kOdbcConditionAt = 102;
constexpr size_t kOdbcConditionSize = 1024;
// Places in the field definition.
constexpr int kOdbcFldRefAt = 656;
constexpr int kOdbcFldOptionsAt = 952;

void ShowOdbcFailure(const char* Class, const char* Operation, const char* Text, int Line)
{
    MessageDlog("%s", Text);
    TraceMsg(0, "%s::%s %s at %s, %d\n\r", Class, Operation, Text, kOdbcExSrc, Line);
}

CFldRef OdbcFldRefOf(const unsigned char* Def)
{
    CFldRef ref;
    ref.Set(imexrec::GetText(Def, kOdbcFldRefAt, imexopt::FLDREF_NAME_SIZE).c_str(),
            imexrec::GetI16(Def, kOdbcFldRefAt + int(imexopt::FLDREF_NAME_SIZE)));
    return ref;
}

} // namespace

CODBCNetWork::CODBCNetWork(const unsigned char* Desc) : CIMEXNetWork(Desc, kOdbcNetAttribs) {}

CODBCNetWork::~CODBCNetWork()
{
    (void)mSession.Disconnect();
}

std::string CODBCNetWork::ConfigDataSource() const
{
    return Desc() ? imexrec::GetText(Desc(), IMEXNET_ODBC_DSN_AT, IMEXNET_ODBC_LOGIN_SIZE) : std::string();
}

// The data source of the last login, when the user takes it again.
int CODBCNetWork::LoginAgain()
{
    std::string question = GetStr1(kTxtAskLastLogin);
    char text[2048];
    std::snprintf(text, sizeof text, question.c_str(), gODBCLastLogin.DataSource.c_str());
    question = text;
    if (!gODBCLastLogin.ConnectString.empty()) {
        const std::string dbq = ExtractDBQ(StripConnectLogin(gODBCLastLogin.ConnectString)).substr(0, kDbqShown);
        question += "\n(\"" + dbq + "\")";
    }
    if (AskYesNo("%s", question.c_str()) != 1) {
        gODBCLastLogin = ODBCLastLogin();
        return 1;
    }
    if (strcasecmp(gODBCLastLogin.DataSource.c_str(), ConfigDataSource().c_str()) != 0 &&
        AskOkCancelTxt(kTxtOtherSourceKept) != 1)
        return -1;
    if (mSession.setConnectionString(gODBCLastLogin.ConnectString) != 0 || mSession.Connect() != 0) {
        ShowOdbcFailure("CODBCNetWork", "Open", mSession.getErrorText(), __LINE__);
        return -1;
    }
    return 0;
}

// A new login: the file data source of the command line, else the
// connection dialog (nothing without a task window).
int CODBCNetWork::LoginNew()
{
    gODBCLastLogin = ODBCLastLogin();
    const bool fileDsn = gCmndLine && gCmndLine->IsGiven(CMDOPT_FILEDSN);
    int result = 0;
    if (fileDsn) {
        const std::string path = gCmndLine->GetPath(CMDOPT_FILEDSN);
        result = mSession.setConnectionString("FILEDSN=" + path);
        if (result == 0)
            result = mSession.Connect();
    } else if (xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW) == 0) {
        TraceMsg(0, "CODBCNetWork::Open: no window to log in from\n");
        return 0;
    } else {
        result = mSession.ConnectWithDialog();
    }
    if (result != 0) {
        ShowOdbcFailure("CODBCNetWork", "Open", mSession.getErrorText(), __LINE__);
        return -1;
    }
    gODBCLastLogin.ConnectString = mSession.ConnectStringWithLogin();
    (void)ODBC_SESSION::getDSN(mSession.getConnectionString(), gODBCLastLogin.DataSource);
    if (!fileDsn && strcasecmp(gODBCLastLogin.DataSource.c_str(), ConfigDataSource().c_str()) != 0 &&
        AskOkCancelTxt(kTxtOtherSourceChosen) != 1)
        return -1;
    return 0;
}

int CODBCNetWork::ProbeTables()
{
    int cancels = 0;
    int noTableAgain = 0;
    int noColumnAgain = 0;
    for (int j = 0; j < TableCount(); ++j) {
        auto* table = dynamic_cast<CODBCTable*>(Table(j));
        if (!table)
            continue;
        const std::string name = table->TableName();
        const char* typeName = ImexTypeName(table->Typ(), 2);
        if (mSession.AllFldsAvailable(name) != 0) {
            table->SetUnavailable(1);
            if (AskContinue(&noTableAgain, GetStr1(kTxtNoTable), name.c_str(), typeName) == 0)
                ++cancels;
            continue;
        }
        for (int f = 0; f < table->FldCount(); ++f) {
            auto* fld = dynamic_cast<CODBCFld*>(table->Fld(f));
            if (!fld || fld->JoinCount() > 0)
                continue;
            const std::string column = fld->ColumnName();
            if (mSession.AllFldsAvailable(name, column.c_str()) != 0 &&
                AskContinue(&noColumnAgain, GetStr1(kTxtNoColumn), column.c_str(), typeName, name.c_str()) == 0)
                ++cancels;
        }
    }
    return cancels ? -1 : 0;
}

int CODBCNetWork::Open(int /*ReadOnly*/)
{
    int login = 1;
    if (!gODBCLastLogin.DataSource.empty())
        login = LoginAgain();
    if (login < 0)
        return -1;
    if (login == 1 && LoginNew() != 0)
        return -1;
    return ProbeTables();
}

int CODBCNetWork::Close()
{
    if (mSession.Disconnect() != 0)
        ShowOdbcFailure("CODBCNetWork", "Close", mSession.getErrorText(), __LINE__);
    return 0;
}

CODBCTable::CODBCTable(const unsigned char* TableRec, CIMEXODBCTableFlds* Flds)
    : CIMEXTable(short(imexrec::GetI16(TableRec, IMEXTABLE_TYP_AT)), "", 0)
{
    std::memcpy(mRec.data(), TableRec, mRec.size());
    SetName(TableName().c_str());
    for (int x = 0; Flds && x < Flds->Count(); ++x)
        AddFld(new CODBCFld(Flds->FldDef(x)));
}

CODBCTable::~CODBCTable() = default;

std::string CODBCTable::TableName() const
{
    return imexrec::GetText(mRec.data(), kOdbcTableNameAt, kOdbcTableNameSize);
}

std::string CODBCTable::Condition() const
{
    return imexrec::GetText(mRec.data(), kOdbcConditionAt, kOdbcConditionSize);
}

unsigned char* CODBCTable::TableOptns()
{
    return mRec.data() + IMEXTABLE_ODBC_PART_AT;
}

ODBC_SESSION* CODBCTable::Session() const
{
    auto* net = dynamic_cast<CODBCNetWork*>(Parent());
    return net ? &net->Session() : nullptr;
}

int CODBCTable::Fail(const char* Operation, int Line, int Code)
{
    ShowOdbcFailure("CODBCTable", Operation, Session() ? Session()->getErrorText() : "no session", Line);
    return Code;
}

int CODBCTable::AddColumns()
{
    ODBC_SESSION& s = *Session();
    const std::string table = TableName();
    uint16_t position = 0;
    for (int f = 0; f < FldCount(); ++f) {
        auto* fld = dynamic_cast<CODBCFld*>(Fld(f));
        if (!fld || IsConstFldName(fld->ColumnName().c_str()))
            continue;
        for (int j = 0; j < fld->JoinCount(); ++j) {
            const std::string other = fld->JoinPart(j, ODBCLINK_TABLE_AT);
            if (int rc = s.addRefToRefTable(table, fld->JoinPart(j, ODBCLINK_KEY_AT), other,
                                            fld->JoinPart(j, ODBCLINK_LINKEDKEY_AT));
                rc != 0 || (rc = s.addTableToStatementTable(other)) != 0)
                return rc;
        }
        const std::string expression = fld->Expression();
        const int16_t index = expression.empty() && fld->IsIndex() ? 1 : 0;
        const int16_t write = expression.empty() && !index && fld->IsWritten() ? 1 : 0;
        if (int rc = s.completeStatement(fld->ColumnName(), fld->ColumnNo(), table,
                                         expression.empty() ? nullptr : expression.c_str(), fld->SqlType(), position,
                                         write, index)) {
            TraceMsg(0, "CODBCTable::Open %s (%d) at %s, %d\n\r", s.getErrorText(), rc, kOdbcExSrc, __LINE__);
            MessageDlog("%s", s.getErrorText());
            return rc;
        }
        ++position;
    }
    return 0;
}

int CODBCTable::Open(int ReadOnly, CIMEXTable* /*Partner*/)
{
    ODBC_SESSION* s = Session();
    if (mUnavailable || !s)
        return -1;
    const std::string table = TableName();
    const std::string condition = Condition();
    if (s->newStatement(table.c_str(), condition.empty() ? nullptr : condition.c_str()) != 0 ||
        s->addTableToStatementTable(table) != 0)
        return Fail("Open", __LINE__, -1);
    if (int rc = AddColumns()) {
        (void)s->freeInfo();
        return rc;
    }
    if (ReadOnly != 1)
        return 0;
    const char* sql = s->getStatement();
    if (!sql)
        return Fail("Open", __LINE__, -4);
    if (s->doQuery(sql) != 0 || s->bindStatement() != 0)
        return Fail("Open", __LINE__, -1);
    return 0;
}

int CODBCTable::Close()
{
    ODBC_SESSION* s = Session();
    if (!s)
        return 0;
    if (s->freeStatement() != 0 || s->freeInfo() != 0)
        return Fail("Close", __LINE__, -1);
    return 0;
}

int CODBCTable::ReadRec(int* /*Pos*/)
{
    ODBC_SESSION* s = Session();
    if (!s || s->doFetch() != 0 || s->getRow() != 0)
        return Fail("ReadRec", __LINE__, -1);
    return 0;
}

int CODBCTable::WriteRec(int* /*Pos*/)
{
    ODBC_SESSION* s = Session();
    if (!s || !s->hasFieldsToWrite())
        return 0;
    // A row whose written columns all stayed empty leaves its record as it
    // is: an update without assignments is no statement.
    if (!s->hasValuesToWrite()) {
        s->clearValues();
        return 0;
    }
    const char* sql = s->getUpdateStatement();
    const int result = sql && s->doQuery(sql) == 0 ? 0 : -1;
    if (result != 0)
        (void)Fail("WriteRec", __LINE__, -1);
    // Every row starts without values: what one row put never reaches the
    // next row's update.
    s->clearValues();
    return s->freeStatement() == 0 ? result : -1;
}

int CODBCTable::RecCount()
{
    if (mRecCount >= 0)
        return mRecCount;
    const std::string table = TableName();
    ODBC_SESSION* s = Session();
    if (table.empty() || !s)
        return -1;
    int32_t count = 0;
    if (s->getTableCount(table, count) != 0)
        return Fail("RecCount", __LINE__, -1);
    mRecCount = count;
    return mRecCount;
}

std::string CODBCTable::RecText(int Size)
{
    ODBC_SESSION* s = Session();
    return s && Size > 0 ? s->getRowText(size_t(Size)) : std::string();
}

CODBCFld::CODBCFld(const unsigned char* Def)
    : CIMEXFld(OdbcFldRefOf(Def), imexrec::GetText(Def, ODBCFLD_COLUMN_AT, ODBC_NAME_SIZE).c_str(), IMEXTYPESTRING, -1,
               -1, nullptr)
{
    std::memcpy(mDef.data(), Def, mDef.size());
    SetOptns(mDef.data() + kOdbcFldOptionsAt);
}

std::string CODBCFld::ColumnName() const
{
    return imexrec::GetText(mDef.data(), ODBCFLD_COLUMN_AT, ODBC_NAME_SIZE);
}

int16_t CODBCFld::ColumnNo() const
{
    return int16_t(imexrec::GetI16(mDef.data(), ODBCFLD_INDEX_AT));
}

int16_t CODBCFld::SqlType() const
{
    return int16_t(imexrec::GetI16(mDef.data(), ODBCFLD_TYP_AT));
}

std::string CODBCFld::Expression() const
{
    return imexrec::GetText(mDef.data(), ODBCFLD_EXPRESSION_AT, ODBCFLD_EXPRESSION_SIZE);
}

int CODBCFld::IsIndex() const
{
    return mDef[ODBCFLD_CHECK207_AT] ? 1 : 0;
}

int CODBCFld::IsWritten() const
{
    return mDef[ODBCFLD_KEYMARK_AT] ? 1 : 0;
}

// The stored count of joins, or the chain of links the configuration
// dialog marks ("another link follows"), whichever is longer.
int CODBCFld::JoinCount() const
{
    const int stored = imexrec::GetI16(mDef.data(), ODBCFLD_LINKED_AT);
    if (stored <= 0)
        return 0;
    int chain = 1;
    while (chain < ODBC_MAX_LINKS && mDef[size_t(ODBCFLD_LINKS_AT + (chain - 1) * ODBCFLD_LINK_SIZE + ODBCLINK_FOLLOWS_AT)])
        ++chain;
    return std::max(chain, std::min(stored, ODBC_MAX_LINKS));
}

std::string CODBCFld::JoinPart(int Join, int At) const
{
    return imexrec::GetText(mDef.data(), ODBCFLD_LINKS_AT + Join * ODBCFLD_LINK_SIZE + At, ODBC_NAME_SIZE);
}

ODBC_SESSION* CODBCFld::Session() const
{
    auto* table = dynamic_cast<CODBCTable*>(OwnerTable());
    auto* net = table ? dynamic_cast<CODBCNetWork*>(table->Parent()) : nullptr;
    return net ? &net->Session() : nullptr;
}

int CODBCFld::Get(int* /*Pos*/, IMEXValueBlock& Block, int As)
{
    ODBC_SESSION* s = Session();
    std::string value;
    if (!s || s->getData(ColumnName(), ColumnNo(), value) != 0) {
        ShowOdbcFailure("CODBCFld", "Get", s ? s->getErrorText() : "no session", __LINE__);
        return -1;
    }
    // A decimal comma reaches the network as a point where the value is
    // read as a number; a text keeps its commas.
    std::string numeric = value;
    std::replace(numeric.begin(), numeric.end(), ',', '.');
    Block.Clear();
    Block.SetText(As == IMEXTYPENUM ? numeric : value);
    Block.Number = std::atof(numeric.c_str());
    Block.Flags = IMEXVAL_TEXT;
    return 0;
}

int CODBCFld::Put(int* /*Pos*/, IMEXValueBlock& Block)
{
    ODBC_SESSION* s = Session();
    if (!s)
        return -1;
    if (IsConstFldName(ColumnName().c_str()))
        return 0;
    int rc = 0;
    if (Block.HasNumber())
        rc = s->setData(ColumnName(), ColumnNo(), std::to_string(Block.Number), 2, Block.Number);
    else if (!Block.Text.empty())
        rc = s->setData(ColumnName(), ColumnNo(), Block.Text, 1);
    if (rc != 0) {
        ShowOdbcFailure("CODBCFld", "Put", s->getErrorText(), __LINE__);
        return -1;
    }
    return 0;
}

CIMEXNetWork* BuildODBCObj(CIMEXConfig* Config, const unsigned char* Desc)
{
    if (!Config || !Desc) {
        ZLX_ASSERT(!"Config && Desc");
        return nullptr;
    }
    auto net = std::make_unique<CODBCNetWork>(Desc);
    for (int i = 0; i < Config->Count(); ++i) {
        auto* flds = dynamic_cast<CIMEXODBCTableFlds*>(Config->StructArrOf(i));
        if (net->AddTable(new CODBCTable(Config->Table(i), flds)) != 0) {
            ZLX_ASSERT(!"myTable = new CODBCTable(Config->Table(i))");
            return nullptr;
        }
    }
    TraceMsg(0, "BuildODBCObj returns %p\n", static_cast<void*>(net.get()));
    return net.release();
}
