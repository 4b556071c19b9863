// The statements of the ODBC session: the description of the wanted
// columns, tables, joins and condition; the SELECT, SELECT COUNT(*) and
// UPDATE built from it with every name quoted and every written value
// bound as a parameter; their execution, the rows fetched column by column
// in whole and the values put for the next update.
#include "SOURCE/imex/OdbcSession.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/imex/ImexSummaries.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

constexpr const char* kOdbcStmtSrc = "CODBC";
constexpr size_t kOdbcMaxStatement = 4095;
constexpr size_t kOdbcNameField = 79;
constexpr size_t kOdbcExpressionSize = 255;
// A fetched value longer than this is cut and reported.
constexpr size_t kOdbcMaxValue = 1 << 20;

constexpr const char* kTxtNoError = "No Error,";
constexpr const char* kTxtInvalid = "Invalid Parameters";
constexpr const char* kTxtNoList = "No List allocated";
constexpr const char* kTxtAddFailed = "Can\xb4t add element to List, out of memory ?";
constexpr const char* kTxtNoData = "No Data found";
constexpr const char* kTxtCreateList = "Can\xb4t create List";
constexpr const char* kTxtFldNotFound = "Field not found";
constexpr const char* kTxtStmtAllocated = "Statement already allocated";
constexpr const char* kTxtStmtNotAllocated = "Statement not allocated";
constexpr const char* kTxtNoIndex = "Found No Index Field for this Table,";
constexpr const char* kTxtExprWrite = "Can\xb4t write to an expression";
constexpr const char* kTxtUnsafeSql = "A condition or expression must not hold \";\" or a comment";
constexpr const char* kTxtTooLong = "The statement is longer than 4095 characters";

bool OdbcOk(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Text that would end the statement or hide the rest of it.
bool IsUnsafeSqlPart(std::string_view Text)
{
    return Text.find(';') != std::string_view::npos || Text.find("--") != std::string_view::npos ||
           Text.find("/*") != std::string_view::npos || Text.find("*/") != std::string_view::npos;
}

std::string FieldKey(std::string_view Column, int16_t Index)
{
    return std::string(Column) + std::to_string(Index);
}

} // namespace

int ODBC_SESSION::SetError(const char* Operation, const char* Text, int Line, int Code)
{
    std::snprintf(mErrorText, sizeof mErrorText, "::%s %s %s %d", Operation, Text, kOdbcStmtSrc, Line);
    return Code;
}

int ODBC_SESSION::getError(void* Stmt)
{
    std::snprintf(mErrorText, sizeof mErrorText, "ODBC_SESSION::getError: try to receive error text");
    SQLCHAR state[8] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    const SQLSMALLINT type = Stmt ? SQL_HANDLE_STMT : mConn ? SQL_HANDLE_DBC : SQL_HANDLE_ENV;
    void* handle = Stmt ? Stmt : mConn ? mConn : mEnv;
    const SQLRETURN rc = handle ? SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length)
                                : SQL_NO_DATA;
    mLastReturn = rc;
    if (OdbcOk(rc))
        std::snprintf(mErrorText, sizeof mErrorText, "[%s] %s", reinterpret_cast<char*>(state),
                      reinterpret_cast<char*>(message));
    else if (rc == SQL_NO_DATA)
        std::snprintf(mErrorText, sizeof mErrorText, "SQL_NO_DATA_FOUND, ");
    else
        std::snprintf(mErrorText, sizeof mErrorText, "Unknown error %d", int(rc));
    return 0;
}

int ODBC_SESSION::newStatement(const char* Table, const char* Condition)
{
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kTxtNoError);
    if (!Table || !mStatement)
        return SetError("newStatement", kTxtInvalid, __LINE__, -1);
    mStatement->Condition.reset();
    if (mStatement->Allocated)
        return SetError("newStatement", kTxtCreateList, __LINE__, -3);
    if (Condition && *Condition) {
        if (IsUnsafeSqlPart(Condition))
            return SetError("newStatement", kTxtUnsafeSql, __LINE__, -1);
        mStatement->Condition = std::make_unique<std::string>(Condition);
    }
    mStatement->Allocated = true;
    mStatement->Fields.clear();
    mStatement->Tables.clear();
    mStatement->References.clear();
    mStatement->HasReferences = 0;
    std::snprintf(mStatement->Name, sizeof mStatement->Name, "%s", Table);
    return 0;
}

int ODBC_SESSION::addTableToStatementTable(std::string_view Table)
{
    if (!mStatement || !mStatement->Allocated)
        return SetError("addTableToStatementTable", kTxtStmtNotAllocated, __LINE__, -3);
    auto& tables = mStatement->Tables;
    if (std::none_of(tables.begin(), tables.end(), [Table](const std::string& t) { return SameName(t, Table); }))
        tables.emplace_back(Table);
    return 0;
}

int ODBC_SESSION::addRefToRefTable(std::string_view OwnTable, std::string_view OwnColumn, std::string_view OtherTable,
                                   std::string_view OtherColumn)
{
    if (!mStatement || !mStatement->Allocated)
        return SetError("addRefToRefTable", kTxtNoList, __LINE__, -3);
    auto& refs = mStatement->References;
    const bool known = std::any_of(refs.begin(), refs.end(), [&](const ODBCReference& r) {
        return SameName(r.OwnTable, OwnTable) && SameName(r.OwnColumn, OwnColumn) &&
               SameName(r.OtherTable, OtherTable) && SameName(r.OtherColumn, OtherColumn);
    });
    if (!known)
        refs.push_back({std::string(OwnColumn), std::string(OwnTable), std::string(OtherColumn), std::string(OtherTable)});
    mStatement->HasReferences = 1;
    return 0;
}

int ODBC_SESSION::completeStatement(std::string_view Column, int16_t Index, std::string_view Table,
                                    const char* Expression, int16_t SqlType, uint16_t Position, int16_t Write,
                                    int16_t IndexFlag)
{
    if (!mStatement || !mStatement->Allocated)
        return SetError("completeStatement", kTxtStmtNotAllocated, __LINE__, -1);
    ODBCStatementField fld;
    fld.Key = FieldKey(Column, Index);
    fld.SqlType = SqlType;
    fld.SelectPos = Position;
    fld.WriteFlag = Write;
    fld.IndexFlag = IndexFlag;
    fld.ColumnName = std::string(Column.substr(0, kOdbcNameField));
    fld.TableName = std::string(Table.substr(0, kOdbcNameField));
    if (Expression && *Expression) {
        if (IsUnsafeSqlPart(Expression))
            return SetError("completeStatement", kTxtUnsafeSql, __LINE__, -1);
        fld.ExprFlag = 1;
        fld.Expression = std::string(Expression).substr(0, kOdbcExpressionSize);
    }
    if (int rc = addTableToStatementTable(Table))
        return rc;
    mStatement->Fields.push_back(std::move(fld));
    return 0;
}

bool ODBC_SESSION::AppendQuoted(std::string& Text, std::string_view Name)
{
    const std::string quoted = QuoteIdentifier(Name);
    if (quoted.empty()) {
        std::snprintf(mErrorText, sizeof mErrorText, "%s %.*s", "Table/Column not found in database :",
                      int(Name.size()), Name.data());
        return false;
    }
    Text += quoted;
    return true;
}

bool ODBC_SESSION::AppendFrom(std::string& Text)
{
    Text += " FROM ";
    for (size_t i = 0; i < mStatement->Tables.size(); ++i) {
        if (i)
            Text += ", ";
        if (!AppendQuoted(Text, mStatement->Tables[i]))
            return false;
    }
    return true;
}

bool ODBC_SESSION::AppendWhere(std::string& Text)
{
    if (!mStatement->HasReferences && !mStatement->Condition)
        return true;
    Text += " WHERE ";
    bool first = true;
    for (const ODBCReference& r : mStatement->References) {
        if (!first)
            Text += " AND ";
        first = false;
        if (!AppendQuoted(Text, r.OwnTable))
            return false;
        Text += '.';
        if (!AppendQuoted(Text, r.OwnColumn))
            return false;
        Text += " = ";
        if (!AppendQuoted(Text, r.OtherTable))
            return false;
        Text += '.';
        if (!AppendQuoted(Text, r.OtherColumn))
            return false;
    }
    if (mStatement->Condition) {
        if (mStatement->HasReferences)
            Text += " AND ";
        Text += *mStatement->Condition;
    }
    return true;
}

const char* ODBC_SESSION::FinishStatement(std::string Text, const char* Operation)
{
    if (Text.size() > kOdbcMaxStatement) {
        SetError(Operation, kTxtTooLong, __LINE__, -1);
        return nullptr;
    }
    mStatementText = std::move(Text);
    return mStatementText.c_str();
}

const char* ODBC_SESSION::getStatement()
{
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kTxtNoError);
    if (!mStatement || !mStatement->Allocated) {
        SetError("getStatement", kTxtAddFailed, __LINE__, -1);
        return nullptr;
    }
    std::string text = "SELECT ";
    bool first = true;
    for (const ODBCStatementField& f : mStatement->Fields) {
        if (!first)
            text += ", ";
        first = false;
        if (f.ExprFlag) {
            text += f.Expression;
            continue;
        }
        if (!AppendQuoted(text, f.TableName))
            return nullptr;
        text += '.';
        if (!AppendQuoted(text, f.ColumnName))
            return nullptr;
    }
    if (!AppendFrom(text) || !AppendWhere(text))
        return nullptr;
    return FinishStatement(std::move(text), "getStatement");
}

const char* ODBC_SESSION::getUpdateStatement()
{
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kTxtNoError);
    mParams.clear();
    if (!mStatement || !mStatement->Allocated) {
        SetError("getUpdateStatement", kTxtStmtNotAllocated, __LINE__, -1);
        return nullptr;
    }
    const auto param = [](const ODBCStatementField& f) {
        return ODBCParameter{f.CType == 2, f.Number, f.Value};
    };
    std::string text = "UPDATE ";
    if (!AppendQuoted(text, mStatement->Name))
        return nullptr;
    text += " SET ";
    bool first = true;
    for (const ODBCStatementField& f : mStatement->Fields) {
        if (f.IndexFlag || !f.WriteFlag)
            continue;
        if (f.ExprFlag) {
            SetError("getUpdateStatement", kTxtExprWrite, __LINE__, -1);
            return nullptr;
        }
        if (!f.HasValue)
            continue;
        if (!first)
            text += ", ";
        first = false;
        if (!AppendQuoted(text, f.ColumnName))
            return nullptr;
        text += " = ?";
        mParams.push_back(param(f));
    }
    const auto key = std::find_if(mStatement->Fields.begin(), mStatement->Fields.end(),
                                  [](const ODBCStatementField& f) { return f.IndexFlag != 0; });
    if (key == mStatement->Fields.end()) {
        mParams.clear();
        std::snprintf(mErrorText, sizeof mErrorText, "%s", kTxtNoIndex);
        return nullptr;
    }
    text += " WHERE ";
    if (!AppendQuoted(text, key->ColumnName))
        return nullptr;
    text += " = ?";
    mParams.push_back(param(*key));
    return FinishStatement(std::move(text), "getUpdateStatement");
}

int ODBC_SESSION::ExecutePrepared(const char* Statement)
{
    std::vector<SQLLEN> lengths(mParams.size());
    mLastReturn = SQLPrepare(mStmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(Statement)), SQL_NTS);
    for (size_t i = 0; OdbcOk(mLastReturn) && i < mParams.size(); ++i) {
        ODBCParameter& p = mParams[i];
        const auto no = SQLUSMALLINT(i + 1);
        if (p.IsNumber) {
            lengths[i] = 0;
            mLastReturn = SQLBindParameter(mStmt, no, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &p.Number, 0,
                                           &lengths[i]);
        } else {
            lengths[i] = SQLLEN(p.Text.size());
            mLastReturn = SQLBindParameter(mStmt, no, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                           std::max<SQLULEN>(1, p.Text.size()), 0, p.Text.data(),
                                           SQLLEN(p.Text.size()), &lengths[i]);
        }
    }
    if (OdbcOk(mLastReturn))
        mLastReturn = SQLExecute(mStmt);
    mParams.clear();
    return OdbcOk(mLastReturn) || mLastReturn == SQL_NO_DATA ? 0 : -1;
}

int ODBC_SESSION::doQuery(const char* Statement)
{
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kTxtNoError);
    if (!Statement)
        return SetError("doQuery", kTxtInvalid, __LINE__, -1);
    if (mStmt)
        return SetError("doQuery", kTxtStmtAllocated, __LINE__, -3);
    if (!mConn) {
        mParams.clear();
        return SetError("doQuery", kTxtInvalid, __LINE__, -1);
    }
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!OdbcOk(SQLAllocHandle(SQL_HANDLE_STMT, mConn, &stmt))) {
        mParams.clear();
        getError(nullptr);
        return -1;
    }
    mStmt = stmt;
    TraceMsg(1, "SQLExecDirect with \"%s\"", Statement);
    int result = 0;
    if (!mParams.empty()) {
        result = ExecutePrepared(Statement);
    } else {
        mLastReturn = SQLExecDirect(mStmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(Statement)), SQL_NTS);
        result = OdbcOk(mLastReturn) || mLastReturn == SQL_NO_DATA ? 0 : -1;
    }
    TraceMsg(1, " returned %d\n", int(mLastReturn));
    if (result != 0) {
        getError(mStmt);
        return -2;
    }
    return 0;
}

int ODBC_SESSION::bindStatement()
{
    if (!mStatement || !mStatement->Allocated)
        return SetError("bindStatement", kTxtStmtNotAllocated, __LINE__, -3);
    for (ODBCStatementField& f : mStatement->Fields) {
        f.HasValue = false;
        f.Value.clear();
        f.CType = 1;
    }
    return 0;
}

int ODBC_SESSION::doFetch()
{
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kTxtNoError);
    if (!mStmt)
        return SetError("doFetch", kTxtStmtNotAllocated, __LINE__, -3);
    mLastReturn = SQLFetch(mStmt);
    if (OdbcOk(mLastReturn))
        return 0;
    if (mLastReturn == SQL_STILL_EXECUTING)
        return 1;
    if (mLastReturn == SQL_NO_DATA)
        return SetError("doFetch", kTxtNoData, __LINE__, -4);
    getError(mStmt);
    (void)freeStatement();
    return -1;
}

int ODBC_SESSION::ReadColumn(uint16_t Column, ODBCStatementField& Field)
{
    Field.Value.clear();
    Field.HasValue = true;
    Field.CType = 1;
    char piece[512];
    for (;;) {
        SQLLEN got = 0;
        mLastReturn = SQLGetData(mStmt, Column, SQL_C_CHAR, piece, sizeof piece, &got);
        if (mLastReturn == SQL_NO_DATA || got == SQL_NULL_DATA)
            return 0;
        if (!OdbcOk(mLastReturn))
            return -1;
        Field.Value += piece;
        if (mLastReturn == SQL_SUCCESS)
            return 0;
        if (Field.Value.size() > kOdbcMaxValue) {
            TraceMsg(0, "ODBC_SESSION::getRow: the value of %s is cut at %zu bytes (01004)\n", Field.Key.c_str(),
                     kOdbcMaxValue);
            return 0;
        }
    }
}

int ODBC_SESSION::getRow()
{
    if (!mStatement || mStatement->Fields.empty())
        return SetError("getRow", kTxtNoList, __LINE__, -1);
    if (!mStmt)
        return SetError("getRow", kTxtStmtNotAllocated, __LINE__, -3);
    std::vector<ODBCStatementField*> order;
    for (ODBCStatementField& f : mStatement->Fields)
        order.push_back(&f);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->SelectPos < b->SelectPos; });
    for (ODBCStatementField* f : order)
        if (ReadColumn(uint16_t(f->SelectPos + 1), *f) != 0) {
            getError(mStmt);
            (void)freeStatement();
            return -2;
        }
    return 0;
}

ODBCStatementField* ODBC_SESSION::FindField(std::string_view Column, int16_t Index)
{
    if (!mStatement)
        return nullptr;
    const std::string key = FieldKey(Column, Index);
    auto it = std::find_if(mStatement->Fields.begin(), mStatement->Fields.end(),
                           [&](const ODBCStatementField& f) { return SameName(f.Key, key); });
    return it == mStatement->Fields.end() ? nullptr : &*it;
}

int ODBC_SESSION::getData(std::string_view Column, int16_t Index, std::string& Value)
{
    const ODBCStatementField* f = FindField(Column, Index);
    if (!f)
        return SetError("getData", kTxtFldNotFound, __LINE__, -1);
    Value = f->HasValue ? f->Value : std::string();
    return 0;
}

int ODBC_SESSION::setData(std::string_view Column, int16_t Index, std::string_view Value, int16_t CType,
                          double Number)
{
    ODBCStatementField* f = FindField(Column, Index);
    if (!f)
        return SetError("setData", kTxtFldNotFound, __LINE__, -1);
    f->HasValue = true;
    f->Value.assign(Value);
    f->CType = CType;
    f->Number = Number;
    return 0;
}

void ODBC_SESSION::clearValues()
{
    if (!mStatement)
        return;
    for (ODBCStatementField& f : mStatement->Fields) {
        f.HasValue = false;
        f.Value.clear();
    }
}

std::string ODBC_SESSION::getRowText(size_t Size) const
{
    std::string text;
    if (mStatement)
        for (const ODBCStatementField& f : mStatement->Fields)
            text += f.Value + "; ";
    if (Size == 0)
        return {};
    return text.substr(0, Size - 1);
}

int ODBC_SESSION::hasValuesToWrite() const
{
    return mStatement && std::any_of(mStatement->Fields.begin(), mStatement->Fields.end(),
                                     [](const ODBCStatementField& f) {
                                         return f.WriteFlag && !f.IndexFlag && f.HasValue;
                                     })
               ? 1
               : 0;
}

int ODBC_SESSION::hasFieldsToWrite() const
{
    return mStatement && std::any_of(mStatement->Fields.begin(), mStatement->Fields.end(),
                                     [](const ODBCStatementField& f) { return f.WriteFlag != 0; })
               ? 1
               : 0;
}

int ODBC_SESSION::freeStatement()
{
    if (!mStmt)
        return 0;
    if (!OdbcOk(SQLFreeHandle(SQL_HANDLE_STMT, mStmt))) {
        getError(mStmt);
        return -2;
    }
    mStmt = nullptr;
    return 0;
}

int ODBC_SESSION::freeInfo()
{
    if (!mStatement)
        return -1;
    mStatement->Allocated = false;
    mStatement->Fields.clear();
    mStatement->Tables.clear();
    mStatement->References.clear();
    mStatement->HasReferences = 0;
    mParams.clear();
    return 0;
}

int ODBC_SESSION::getTableCount(std::string_view Table, int32_t& Count)
{
    Count = 0;
    if (!mConn)
        return SetError("getTableCount", kTxtInvalid, __LINE__, -1);
    std::string text = "SELECT COUNT(*) ";
    const bool described = mStatement && mStatement->Allocated;
    if (described && !AppendFrom(text))
        return -1;
    if (!described || mStatement->Tables.empty()) {
        if (!described)
            text += " FROM ";
        if (!AppendQuoted(text, Table))
            return -1;
    }
    if (described && !AppendWhere(text))
        return -1;
    const char* sql = FinishStatement(std::move(text), "getTableCount");
    if (!sql)
        return -1;
    // A statement of its own: the count may be asked while the rows are
    // read.
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!OdbcOk(SQLAllocHandle(SQL_HANDLE_STMT, mConn, &stmt))) {
        getError(nullptr);
        return -1;
    }
    const auto drop = [&stmt] { SQLFreeHandle(SQL_HANDLE_STMT, stmt); };
    if (!OdbcOk(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS))) {
        getError(stmt);
        drop();
        return -5;
    }
    SQLINTEGER value = 0;
    SQLLEN got = 0;
    while ((mLastReturn = SQLFetch(stmt)) == SQL_SUCCESS) {
        if (!OdbcOk(SQLGetData(stmt, 1, SQL_C_SLONG, &value, sizeof value, &got))) {
            getError(stmt);
            drop();
            return -3;
        }
        Count = value;
    }
    if (mLastReturn == SQL_ERROR || mLastReturn == SQL_SUCCESS_WITH_INFO)
        getError(stmt);
    drop();
    return 0;
}

int ODBC_SESSION::AllFldsAvailable(std::string_view Table, const char* Column)
{
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kTxtNoError);
    if (!mConnected)
        return SetError("AllFldsAvailable", kTxtInvalid, __LINE__, -1);
    if (Column && IsConstFldName(Column))
        return 0;
    std::string text = "SELECT ";
    if (Column) {
        if (!AppendQuoted(text, Column))
            return -1;
    } else {
        text += "COUNT(*)";
    }
    text += " from ";
    if (!AppendQuoted(text, Table))
        return -1;
    const char* sql = FinishStatement(std::move(text), "AllFldsAvailable");
    const int result = sql ? doQuery(sql) : -1;
    (void)freeStatement();
    if (result != 0 || !Column)
        return result;
    // Some drivers take a quoted name that is no column for a text
    // constant: the column must also be one of the table's.
    std::vector<std::string> columns;
    if (getColumns(Table, columns) != 0)
        return -1;
    if (std::none_of(columns.begin(), columns.end(), [Column](const std::string& c) { return SameName(c, Column); })) {
        std::snprintf(mErrorText, sizeof mErrorText, "%s %s", "Table/Column not found in database :", Column);
        return -1;
    }
    return 0;
}
