// The ODBC session: one connection to an ODBC data source through the
// driver manager (unixODBC), made and dropped with its owner (every ODBC
// configuration holds one). It connects by connection string, reads the
// data source's tables and the columns of one table, checks that a table
// or column exists and reads sample rows; identifiers are always quoted
// with the driver's quote character. The statements of the exchange
// itself are built on the same connection by the framework.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The statement being built: the table named to it, whether it joins
// other tables, and its condition (none at first).
struct ODBCStatementInfo {
    char Name[80] = {};
    int16_t HasReferences = 0;
    std::unique_ptr<std::string> Condition;
};

// A data source the driver manager knows: its name and its driver's
// description.
struct ODBCDataSource {
    std::string Name;
    std::string Description;
};

// Sample rows of a table: the column names, and per column its values
// from the first row read on (NULL is empty).
struct ODBCSampleData {
    std::vector<std::string> Columns;
    std::vector<std::vector<std::string>> Values;
    // The first row read (from 0) and the number of rows of the table.
    int FirstRow = 0;
    int TotalRows = 0;
    int RowCount() const { return Values.empty() ? 0 : int(Values.front().size()); }
};

class ODBC_SESSION {
public:
    // Makes the statement info with Alloc (null when it cannot). Without
    // it the error text says so ("::ODBC_SESSION() Invalid Parameters"
    // with the source file and line) and the session is unusable.
    using StatementInfoAlloc = std::unique_ptr<ODBCStatementInfo> (*)();
    explicit ODBC_SESSION(StatementInfoAlloc Alloc = NewStatementInfo);
    // Disconnects and frees every handle.
    ~ODBC_SESSION();
    ODBC_SESSION(const ODBC_SESSION&) = delete;
    ODBC_SESSION& operator=(const ODBC_SESSION&) = delete;

    // The statement info from the free store, null when it is exhausted.
    static std::unique_ptr<ODBCStatementInfo> NewStatementInfo();

    // The connection string without user name and password: what may be
    // shown, traced or stored.
    const char* getConnectionString() const { return mConnectionString; }
    // The whole connection string the next Connect uses, login included;
    // kept in memory only.
    const std::string& ConnectStringWithLogin() const { return mLoginString; }
    void setConnectionString(std::string_view Text);
    const char* getErrorText() const { return mErrorText; }
    // 1 while connected.
    int16_t IsConnected() const { return mConnected; }
    // 0 when the statement info could not be made.
    bool IsUsable() const { return mStatement != nullptr; }
    const ODBCStatementInfo* StatementInfo() const { return mStatement.get(); }
    int16_t LastReturnCode() const { return mLastReturn; }
    // The driver handles (environment, connection, statement); null while
    // none is allocated.
    const void* EnvHandle() const { return mEnv; }
    const void* ConnHandle() const { return mConn; }
    const void* StmtHandle() const { return mStmt; }
    // The driver's identifier quote character ("" before the first
    // connection, " " when the driver quotes nothing).
    const char* QuoteText() const { return mQuote; }
    int16_t BoundGetData() const { return mBoundGetData; }

    // Connects with the connection string set; the completed string the
    // driver returns replaces it. 0, or -1 with the driver's error text.
    [[nodiscard]] int Connect();
    // Disconnects; -1 with the error text when the driver refuses.
    [[nodiscard]] int Disconnect();
    // Disconnects without looking at the outcome (after a failure).
    void DisconnectNoCheck();
    // The data source name of a connection string ("DSN=" entry) into
    // Dsn; "" when it names none. 0.
    static int getDSN(std::string_view ConnectString, std::string& Dsn);
    // The names of the source's tables and views, in the driver's order.
    // 0, or -1 with the error text.
    [[nodiscard]] int getTables(std::vector<std::string>& Tables);
    // The column names of Table, in their order. 0, or -1 with the error
    // text (also when the table does not exist).
    [[nodiscard]] int getColumns(std::string_view Table, std::vector<std::string>& Columns);
    // 1 when Table exists (and, with a column name, holds Column), 0 when
    // not, -1 when not connected.
    int CheckField(std::string_view Table, std::string_view Column = {});
    // Up to MaxRows rows of Table from row FirstRow (from 0) on, with the
    // table's row count. 0, or -1 with the error text.
    [[nodiscard]] int ReadSample(std::string_view Table, int FirstRow, int MaxRows, ODBCSampleData& Sample);
    // Name quoted with the driver's quote character (inner quotes
    // doubled); without one only plain names (letters, digits, "_") are
    // taken. Empty when the name cannot be quoted.
    std::string QuoteIdentifier(std::string_view Name) const;

    // The data sources of the driver manager (user and system). 0, or -1
    // with the manager's error text in Error.
    static int ListDataSources(std::vector<ODBCDataSource>& Sources, std::string& Error);

private:
    // The diagnostic of the last call on Handle of Type into the error
    // text, after What; always -1.
    int Fail(int16_t Type, void* Handle, const char* What);
    int AllocStatement();
    void FreeStatement();
    // Frees the connection and environment handles (not connected).
    void FreeHandles();
    // Runs Sql on a fresh statement; 0 or -1.
    int Execute(const std::string& Sql);

    std::unique_ptr<ODBCStatementInfo> mStatement;
    int16_t mLastReturn = 0;
    void* mEnv = nullptr;
    void* mConn = nullptr;
    void* mStmt = nullptr;
    char mConnectionString[1024] = {};
    std::string mLoginString;
    char mQuote[10] = {};
    char mErrorText[4096] = {};
    int16_t mConnected = 0;
    int16_t mBoundGetData = 0;
};

// Connection strings: the text after "DBQ=" up to the next ";" when the
// text holds "DBQ=" (exact case), else the text itself.
std::string ExtractDBQ(std::string_view ConnectString);
// The connection string without its UID, PWD (and the like) entries.
std::string StripConnectLogin(std::string_view ConnectString);
