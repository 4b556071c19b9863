// Running the ODBC session's statements: execution with the pending
// parameters of an update, the rows fetched and every column read whole,
// the counts, the checks of tables and columns, and the driver's error
// texts.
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

constexpr const char* kQueryNoError = "No Error,";
constexpr const char* kQueryInvalid = "Invalid Parameters";
constexpr const char* kQueryNoList = "No List allocated";
constexpr const char* kQueryNoData = "No Data found";
constexpr const char* kQueryStmtAllocated = "Statement already allocated";
constexpr const char* kQueryStmtNotAllocated = "Statement not allocated";
// A fetched value longer than this is cut and reported.
constexpr size_t kQueryMaxValue = 1 << 20;

bool QueryOk(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

bool QuerySameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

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
    if (QueryOk(rc))
        std::snprintf(mErrorText, sizeof mErrorText, "[%s] %s", reinterpret_cast<char*>(state),
                      reinterpret_cast<char*>(message));
    else if (rc == SQL_NO_DATA)
        std::snprintf(mErrorText, sizeof mErrorText, "SQL_NO_DATA_FOUND, ");
    else
        std::snprintf(mErrorText, sizeof mErrorText, "Unknown error %d", int(rc));
    return 0;
}

int ODBC_SESSION::ExecutePrepared(const char* Statement)
{
    std::vector<SQLLEN> lengths(mParams.size());
    mLastReturn = SQLPrepare(mStmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(Statement)), SQL_NTS);
    for (size_t i = 0; QueryOk(mLastReturn) && i < mParams.size(); ++i) {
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
    if (QueryOk(mLastReturn))
        mLastReturn = SQLExecute(mStmt);
    mParams.clear();
    return QueryOk(mLastReturn) || mLastReturn == SQL_NO_DATA ? 0 : -1;
}

int ODBC_SESSION::doQuery(const char* Statement)
{
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kQueryNoError);
    if (!Statement)
        return SetError("doQuery", kQueryInvalid, __LINE__, -1);
    if (mStmt)
        return SetError("doQuery", kQueryStmtAllocated, __LINE__, -3);
    if (!mConn) {
        mParams.clear();
        return SetError("doQuery", kQueryInvalid, __LINE__, -1);
    }
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!QueryOk(SQLAllocHandle(SQL_HANDLE_STMT, mConn, &stmt))) {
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
        result = QueryOk(mLastReturn) || mLastReturn == SQL_NO_DATA ? 0 : -1;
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
        return SetError("bindStatement", kQueryStmtNotAllocated, __LINE__, -3);
    for (ODBCStatementField& f : mStatement->Fields) {
        f.HasValue = false;
        f.Value.clear();
        f.CType = 1;
    }
    return 0;
}

int ODBC_SESSION::doFetch()
{
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kQueryNoError);
    if (!mStmt)
        return SetError("doFetch", kQueryStmtNotAllocated, __LINE__, -3);
    mLastReturn = SQLFetch(mStmt);
    if (QueryOk(mLastReturn))
        return 0;
    if (mLastReturn == SQL_STILL_EXECUTING)
        return 1;
    if (mLastReturn == SQL_NO_DATA)
        return SetError("doFetch", kQueryNoData, __LINE__, -4);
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
        if (!QueryOk(mLastReturn))
            return -1;
        Field.Value += piece;
        if (mLastReturn == SQL_SUCCESS)
            return 0;
        if (Field.Value.size() > kQueryMaxValue) {
            TraceMsg(0, "ODBC_SESSION::getRow: the value of %s is cut at %zu bytes (01004)\n", Field.Key.c_str(),
                     kQueryMaxValue);
            return 0;
        }
    }
}

int ODBC_SESSION::getRow()
{
    if (!mStatement || mStatement->Fields.empty())
        return SetError("getRow", kQueryNoList, __LINE__, -1);
    if (!mStmt)
        return SetError("getRow", kQueryStmtNotAllocated, __LINE__, -3);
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

int ODBC_SESSION::freeStatement()
{
    if (!mStmt)
        return 0;
    if (!QueryOk(SQLFreeHandle(SQL_HANDLE_STMT, mStmt))) {
        getError(mStmt);
        return -2;
    }
    mStmt = nullptr;
    return 0;
}

int ODBC_SESSION::getTableCount(std::string_view Table, int32_t& Count)
{
    Count = 0;
    if (!mConn)
        return SetError("getTableCount", kQueryInvalid, __LINE__, -1);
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
    if (!QueryOk(SQLAllocHandle(SQL_HANDLE_STMT, mConn, &stmt))) {
        getError(nullptr);
        return -1;
    }
    const auto drop = [&stmt] { SQLFreeHandle(SQL_HANDLE_STMT, stmt); };
    if (!QueryOk(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS))) {
        getError(stmt);
        drop();
        return -5;
    }
    SQLINTEGER value = 0;
    SQLLEN got = 0;
    while ((mLastReturn = SQLFetch(stmt)) == SQL_SUCCESS) {
        if (!QueryOk(SQLGetData(stmt, 1, SQL_C_SLONG, &value, sizeof value, &got))) {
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
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kQueryNoError);
    if (!mConnected)
        return SetError("AllFldsAvailable", kQueryInvalid, __LINE__, -1);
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
    if (std::none_of(columns.begin(), columns.end(), [Column](const std::string& c) { return QuerySameName(c, Column); })) {
        std::snprintf(mErrorText, sizeof mErrorText, "%s %s", "Table/Column not found in database :", Column);
        return -1;
    }
    return 0;
}
