// The ODBC session on the unixODBC driver manager: the handles of one
// connection, the catalogue queries (tables, columns), the checks of a
// table or column and the sample rows, each statement built from quoted
// identifiers; the connection strings with and without their login.
#include "SOURCE/imex/OdbcSession.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/imex/OdbcLogin.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

namespace {

constexpr const char* kOdbcSessionSrc = "CODBC";
// Error texts of the session.
constexpr const char* kOdbcInvalidParameters = "Invalid Parameters";
constexpr const char* kOdbcNoError = "No Error,";
constexpr const char* kOdbcNotConnected = "Not connected";
// A value of a sample cell is cut at this many bytes.
constexpr SQLLEN kSampleValueSize = 256;
// Entries of a connection string that hold a login.
constexpr const char* kLoginKeys[] = {"UID", "PWD", "PASSWORD"};

bool Ok(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

// The entries of a connection string: "key=value" parts split at ";"
// outside braces.
std::vector<std::string_view> Entries(std::string_view text)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    bool braced = false;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '{')
            braced = true;
        else if (text[k] == '}')
            braced = false;
        else if (text[k] == ';' && !braced) {
            parts.push_back(text.substr(start, k - start));
            start = k + 1;
        }
    }
    if (start < text.size())
        parts.push_back(text.substr(start));
    return parts;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool KeyIs(std::string_view entry, const char* key)
{
    const size_t eq = entry.find('=');
    const std::string_view name = Trimmed(entry.substr(0, eq));
    return eq != std::string_view::npos && name.size() == std::strlen(key) &&
           strncasecmp(name.data(), key, name.size()) == 0;
}

bool IsLoginEntry(std::string_view entry)
{
    return std::any_of(std::begin(kLoginKeys), std::end(kLoginKeys), [entry](const char* k) { return KeyIs(entry, k); });
}

// Column Col of the current row of Stmt as text ("" for NULL).
std::string ColumnText(SQLHSTMT stmt, SQLUSMALLINT col)
{
    char value[kSampleValueSize + 1] = {};
    SQLLEN got = 0;
    if (!Ok(SQLGetData(stmt, col, SQL_C_CHAR, value, sizeof value, &got)) || got == SQL_NULL_DATA)
        return {};
    return value;
}

// Column Col of the current row of Stmt as text, read in pieces so that
// no name is cut ("" for NULL).
std::string LongColumnText(SQLHSTMT stmt, SQLUSMALLINT col)
{
    std::string text;
    char piece[256];
    for (;;) {
        SQLLEN got = 0;
        const SQLRETURN rc = SQLGetData(stmt, col, SQL_C_CHAR, piece, sizeof piece, &got);
        if (!Ok(rc) || got == SQL_NULL_DATA)
            return text;
        text += piece;
        if (rc == SQL_SUCCESS)
            return text;
    }
}

} // namespace

std::string ExtractDBQ(std::string_view ConnectString)
{
    const size_t at = ConnectString.find("DBQ=");
    if (at == std::string_view::npos)
        return std::string(ConnectString);
    std::string_view rest = ConnectString.substr(at + 4);
    return std::string(rest.substr(0, rest.find(';')));
}

std::string StripConnectLogin(std::string_view ConnectString)
{
    std::string kept;
    for (std::string_view entry : Entries(ConnectString)) {
        if (IsLoginEntry(entry))
            continue;
        kept.append(entry);
        kept += ';';
    }
    return kept;
}

std::unique_ptr<ODBCStatementInfo> ODBC_SESSION::NewStatementInfo()
{
    return std::unique_ptr<ODBCStatementInfo>(new (std::nothrow) ODBCStatementInfo());
}

ODBC_SESSION::ODBC_SESSION(StatementInfoAlloc Alloc) : mStatement(Alloc ? Alloc() : nullptr)
{
    if (mStatement) {
        std::snprintf(mErrorText, sizeof mErrorText, "%s", kOdbcNoError);
        return;
    }
    std::snprintf(mErrorText, sizeof mErrorText, "::ODBC_SESSION() %s %s %d", kOdbcInvalidParameters,
                  kOdbcSessionSrc, __LINE__);
    TraceMsg(0, "%s\n", mErrorText);
}

ODBC_SESSION::~ODBC_SESSION()
{
    DisconnectNoCheck();
}

int ODBC_SESSION::setConnectionString(std::string_view Text)
{
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kOdbcNoError);
    if (Text.size() >= sizeof mConnectionString) {
        std::snprintf(mErrorText, sizeof mErrorText, "::getError %s %s %d", "Connetion String length overflow",
                      kOdbcSessionSrc, __LINE__);
        return -1;
    }
    mLoginString.assign(Text);
    std::snprintf(mConnectionString, sizeof mConnectionString, "%s", StripConnectLogin(Text).c_str());
    return 0;
}

int ODBC_SESSION::Fail(int16_t Type, void* Handle, const char* What)
{
    SQLCHAR state[8] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (Handle && Ok(SQLGetDiagRec(Type, Handle, 1, state, &native, message, sizeof message, &length)))
        std::snprintf(mErrorText, sizeof mErrorText, "%s: [%s] %s", What, reinterpret_cast<char*>(state),
                      reinterpret_cast<char*>(message));
    else
        std::snprintf(mErrorText, sizeof mErrorText, "%s", What);
    return -1;
}

int ODBC_SESSION::Connect()
{
    if (!IsUsable())
        return -1;
    if (mConnected)
        return 0;
    if (mLoginString.empty()) {
        std::snprintf(mErrorText, sizeof mErrorText, "%s", kOdbcInvalidParameters);
        return -3;
    }
    if (!mEnv) {
        SQLHENV env = SQL_NULL_HENV;
        if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
            return Fail(0, nullptr, "SQLAllocHandle(ENV)");
        mEnv = env;
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    }
    if (!mConn) {
        SQLHDBC conn = SQL_NULL_HDBC;
        if (!Ok(SQLAllocHandle(SQL_HANDLE_DBC, mEnv, &conn)))
            return Fail(SQL_HANDLE_ENV, mEnv, "SQLAllocHandle(DBC)");
        mConn = conn;
    }
    std::vector<SQLCHAR> in(mLoginString.begin(), mLoginString.end());
    in.push_back(0);
    SQLCHAR out[1024] = {};
    SQLSMALLINT outLen = 0;
    mLastReturn = SQLDriverConnect(mConn, nullptr, in.data(), SQL_NTS, out, sizeof out, &outLen, SQL_DRIVER_NOPROMPT);
    if (!Ok(mLastReturn))
        return Fail(SQL_HANDLE_DBC, mConn, "SQLDriverConnect");
    mConnected = 1;
    // The completed string keeps the login only in memory; the driver may
    // leave the password out of what it returns.
    std::string completed(reinterpret_cast<char*>(out));
    for (std::string_view entry : Entries(mLoginString))
        if (IsLoginEntry(entry) && completed.find(std::string(entry)) == std::string::npos)
            completed.append(";").append(entry);
    if (setConnectionString(completed) != 0)
        (void)setConnectionString(mLoginString);
    SQLCHAR quote[sizeof mQuote] = {};
    SQLSMALLINT quoteLen = 0;
    if (Ok(SQLGetInfo(mConn, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &quoteLen)))
        std::snprintf(mQuote, sizeof mQuote, "%s", reinterpret_cast<char*>(quote));
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kOdbcNoError);
    return 0;
}

int ODBC_SESSION::ConnectWithDialog()
{
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kOdbcNoError);
    if (mConnected)
        return -2;
    std::string chosen;
    const int answer = RunOdbcConnectDlog(chosen);
    if (answer == 0) {
        std::snprintf(mErrorText, sizeof mErrorText, "User canceled login, ");
        return -4;
    }
    if (answer != 1 || setConnectionString(chosen) != 0)
        return -1;
    if (Connect() != 0) {
        DisconnectNoCheck();
        return -1;
    }
    return 0;
}

int ODBC_SESSION::Disconnect()
{
    FreeStatement();
    if (mConnected && !Ok(SQLDisconnect(mConn)))
        return Fail(SQL_HANDLE_DBC, mConn, "SQLDisconnect");
    mConnected = 0;
    FreeHandles();
    return 0;
}

void ODBC_SESSION::DisconnectNoCheck()
{
    FreeStatement();
    if (mConnected)
        SQLDisconnect(mConn);
    mConnected = 0;
    FreeHandles();
}

void ODBC_SESSION::FreeHandles()
{
    if (mConn)
        SQLFreeHandle(SQL_HANDLE_DBC, mConn);
    if (mEnv)
        SQLFreeHandle(SQL_HANDLE_ENV, mEnv);
    mConn = mEnv = nullptr;
}

int ODBC_SESSION::getDSN(std::string_view ConnectString, std::string& Dsn)
{
    TraceMsg(0, "getDSN: connectionString = \"%s\"\n", StripConnectLogin(ConnectString).c_str());
    Dsn.clear();
    for (std::string_view entry : Entries(ConnectString))
        if (KeyIs(entry, "DSN"))
            Dsn = std::string(Trimmed(entry.substr(entry.find('=') + 1)));
    return 0;
}

int ODBC_SESSION::AllocStatement()
{
    FreeStatement();
    if (!mConnected) {
        std::snprintf(mErrorText, sizeof mErrorText, "%s", kOdbcNotConnected);
        return -1;
    }
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, mConn, &stmt)))
        return Fail(SQL_HANDLE_DBC, mConn, "SQLAllocHandle(STMT)");
    mStmt = stmt;
    return 0;
}

void ODBC_SESSION::FreeStatement()
{
    if (mStmt)
        SQLFreeHandle(SQL_HANDLE_STMT, mStmt);
    mStmt = nullptr;
}

int ODBC_SESSION::Execute(const std::string& Sql)
{
    if (AllocStatement() != 0)
        return -1;
    std::vector<SQLCHAR> text(Sql.begin(), Sql.end());
    text.push_back(0);
    mLastReturn = SQLExecDirect(mStmt, text.data(), SQL_NTS);
    if (!Ok(mLastReturn)) {
        Fail(SQL_HANDLE_STMT, mStmt, "SQLExecDirect");
        FreeStatement();
        return -1;
    }
    return 0;
}

int ODBC_SESSION::getTables(std::vector<std::string>& Tables)
{
    Tables.clear();
    if (AllocStatement() != 0)
        return -1;
    SQLCHAR types[] = "TABLE,VIEW";
    mLastReturn = SQLTables(mStmt, nullptr, 0, nullptr, 0, nullptr, 0, types, SQL_NTS);
    if (!Ok(mLastReturn)) {
        Fail(SQL_HANDLE_STMT, mStmt, "SQLTables");
        FreeStatement();
        return -1;
    }
    while (Ok(SQLFetch(mStmt)))
        Tables.push_back(LongColumnText(mStmt, 3));
    FreeStatement();
    std::sort(Tables.begin(), Tables.end(),
              [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    return 0;
}

std::string ODBC_SESSION::QuoteIdentifier(std::string_view Name) const
{
    const std::string_view quote = Trimmed(mQuote);
    if (Name.empty() || Name.find('\0') != std::string_view::npos)
        return {};
    if (quote.empty()) {
        const bool plain = std::all_of(Name.begin(), Name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        return plain ? std::string(Name) : std::string();
    }
    std::string quoted(quote);
    for (char c : Name) {
        quoted += c;
        if (quote.size() == 1 && c == quote.front())
            quoted += c;
    }
    return quoted.append(quote);
}

int ODBC_SESSION::getColumns(std::string_view Table, std::vector<std::string>& Columns)
{
    Columns.clear();
    const std::string table = QuoteIdentifier(Table);
    if (table.empty()) {
        std::snprintf(mErrorText, sizeof mErrorText, "%s", kOdbcInvalidParameters);
        return -1;
    }
    // An empty result still describes its columns, whatever the driver's
    // catalogue makes of pattern characters in the name.
    if (Execute("SELECT * FROM " + table + " WHERE 1=0") != 0)
        return -1;
    SQLSMALLINT count = 0;
    SQLNumResultCols(mStmt, &count);
    for (SQLSMALLINT c = 1; c <= count; ++c) {
        SQLCHAR name[256] = {};
        SQLSMALLINT len = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeCol(mStmt, SQLUSMALLINT(c), name, sizeof name, &len, &type, &size, &digits, &nullable);
        Columns.emplace_back(reinterpret_cast<char*>(name));
    }
    FreeStatement();
    return 0;
}

int ODBC_SESSION::CheckField(std::string_view Table, std::string_view Column)
{
    if (!mConnected)
        return -1;
    std::vector<std::string> columns;
    if (getColumns(Table, columns) != 0)
        return 0;
    if (Column.empty())
        return 1;
    return std::find(columns.begin(), columns.end(), Column) != columns.end() ? 1 : 0;
}

int ODBC_SESSION::ReadSample(std::string_view Table, int FirstRow, int MaxRows, ODBCSampleData& Sample)
{
    Sample = ODBCSampleData();
    if (getColumns(Table, Sample.Columns) != 0)
        return -1;
    const std::string table = QuoteIdentifier(Table);
    if (Execute("SELECT COUNT(*) FROM " + table) != 0)
        return -1;
    if (Ok(SQLFetch(mStmt)))
        Sample.TotalRows = std::max(0, std::atoi(ColumnText(mStmt, 1).c_str()));
    FreeStatement();
    Sample.FirstRow = std::clamp(FirstRow, 0, std::max(0, Sample.TotalRows - 1));
    Sample.Values.assign(Sample.Columns.size(), {});
    if (Execute("SELECT * FROM " + table) != 0)
        return -1;
    for (int row = 0; row < Sample.FirstRow + MaxRows && Ok(SQLFetch(mStmt)); ++row) {
        if (row < Sample.FirstRow)
            continue;
        for (size_t c = 0; c < Sample.Columns.size(); ++c)
            Sample.Values[c].push_back(ColumnText(mStmt, SQLUSMALLINT(c + 1)));
    }
    FreeStatement();
    return 0;
}

int ODBC_SESSION::ListDataSources(std::vector<ODBCDataSource>& Sources, std::string& Error)
{
    Sources.clear();
    SQLHENV env = SQL_NULL_HENV;
    if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        Error = "SQLAllocHandle(ENV)";
        return -1;
    }
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1] = {};
    SQLCHAR description[512] = {};
    SQLSMALLINT nameLen = 0, descLen = 0;
    for (SQLUSMALLINT dir = SQL_FETCH_FIRST;
         Ok(SQLDataSources(env, dir, name, sizeof name, &nameLen, description, sizeof description, &descLen));
         dir = SQL_FETCH_NEXT)
        Sources.push_back({reinterpret_cast<char*>(name), reinterpret_cast<char*>(description)});
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return 0;
}
