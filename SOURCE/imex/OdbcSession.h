// The ODBC session: one connection to an ODBC data source through the
// driver manager (unixODBC), made and dropped with its owner (every ODBC
// configuration holds one). It connects by connection string, reads the
// data source's tables and the columns of one table, checks that a table
// or column exists and reads sample rows; identifiers are always quoted
// with the driver's quote character. The statements of the exchange
// itself are built on the same connection by the framework.
#pragma once

#include "SOURCE/imex/OdbcSamples.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One column of the statement being built, named by its column and the
// caller's number: where it stands in the SELECT, its table, whether it is
// an expression, the key of updates or written by them, and its current
// value (none until fetched or put; a number put keeps its double).
struct ODBCStatementField {
    std::string Key;
    bool HasValue = false;
    std::string Value;
    double Number = 0;
    int16_t CType = 1; // 1 text, 2 number
    int16_t SqlType = 0;
    uint16_t SelectPos = 0;
    std::string ColumnName;
    std::string TableName;
    int16_t ExprFlag = 0;
    std::string Expression;
    int16_t IndexFlag = 0;
    int16_t WriteFlag = 0;
};

// A join: own column of the own table equals the other column of the other
// table.
struct ODBCReference {
    std::string OwnColumn;
    std::string OwnTable;
    std::string OtherColumn;
    std::string OtherTable;
};

// The statement being built: the table named to it, whether it joins
// other tables, and its condition (none at first); its columns, the tables
// of its FROM clause (each once) and its joins while it is allocated.
struct ODBCStatementInfo {
    char Name[80] = {};
    int16_t HasReferences = 0;
    std::unique_ptr<std::string> Condition;
    bool Allocated = false;
    std::vector<ODBCStatementField> Fields;
    std::vector<std::string> Tables;
    std::vector<ODBCReference> References;
};

// A value bound to a "?" of the update statement.
struct ODBCParameter {
    bool IsNumber = false;
    double Number = 0;
    std::string Text;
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
    // -1 with the error text for a string over 1023 characters; else 0.
    int setConnectionString(std::string_view Text);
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

    // Lets the user choose a data source and log in (the connection
    // dialog), then connects. 0; -4 with "User canceled login, " when the
    // user cancels; -1 with the error text.
    [[nodiscard]] int ConnectWithDialog();
    // 0 when Table (with Column: that column of it) can be queried, else
    // the failure of the query; -1 when not connected. The fixed-value
    // field name counts as a present column.
    int AllFldsAvailable(std::string_view Table, const char* Column = nullptr);

    // Statements. A statement is built on Table (with a condition for its
    // WHERE clause), its tables, joins and columns added, then read with
    // the SELECT, counted, or written back row by row with the UPDATE,
    // whose values are always bound as parameters. Conditions and
    // expressions are taken as SQL but refused when they hold ";" or a
    // comment; names are quoted. The codes follow each operation.
    int newStatement(const char* Table, const char* Condition = nullptr);
    int addTableToStatementTable(std::string_view Table);
    int addRefToRefTable(std::string_view OwnTable, std::string_view OwnColumn, std::string_view OtherTable,
                         std::string_view OtherColumn);
    int completeStatement(std::string_view Column, int16_t Index, std::string_view Table, const char* Expression,
                          int16_t SqlType, uint16_t Position, int16_t Write, int16_t IndexFlag);
    // The SELECT; null with the error text.
    const char* getStatement();
    // The UPDATE of the current values, keyed by the first index column,
    // its values pending as parameters for doQuery; null with the error
    // text.
    const char* getUpdateStatement();
    // Runs Statement (with the pending parameters of an update). 0; -1
    // null statement or no connection; -3 a statement runs; -2 the driver
    // refused it.
    int doQuery(const char* Statement);
    // Prepares the value of every column of the result. 0, or -3.
    int bindStatement();
    // The next row: 0; 1 still executing; -4 "No Data found"; -3 no
    // statement; -1 on failure.
    int doFetch();
    // Reads every column of the fetched row whole (NULL is empty). 0; -1
    // no columns; -3 no statement; -2 on failure.
    int getRow();
    // The value of column Column numbered Index. 0, or -1 "Field not found".
    int getData(std::string_view Column, int16_t Index, std::string& Value);
    // Puts a value (CType 1 text, 2 the number Number). 0, or -1.
    int setData(std::string_view Column, int16_t Index, std::string_view Value, int16_t CType, double Number = 0);
    // Forgets every column's value (after each written row).
    void clearValues();
    // All current values, each followed by "; ", cut to Size - 1.
    std::string getRowText(size_t Size) const;
    int hasFieldsToWrite() const;
    // 1 when a written column (not the key) holds a value for the update.
    int hasValuesToWrite() const;
    // Drops the running statement. 0, or -2 with the handle kept.
    int freeStatement();
    // Frees the statement description; a new one can be built.
    int freeInfo();
    // The rows of the statement (joins and condition included), or of
    // Table when the statement has no tables. 0, or a negative code.
    int getTableCount(std::string_view Table, int32_t& Count);
    // The statement text last built.
    const std::string& StatementText() const { return mStatementText; }

    // The column lists and samples of a table list (see OdbcSamples.h).
    // A new column list of Table: its columns sorted by name, then the
    // fixed-value field name. 0, or -1 with the error text.
    int getColumnsForTable(const char* Table, std::unique_ptr<ODBCColumnList>& List);
    // The column list of Table in TableList, loaded (connecting when not
    // connected) and kept in the entry when it has none yet. 0, or -1
    // with the error text.
    int getFieldListOfTable(SLIST TableList, const char* Table, ODBCColumnList*& List);
    // The same; an entry whose list is damaged gives -1 "List is
    // corrupted ".
    int getColumnsOfTable(SLIST TableList, const char* Table, ODBCColumnList*& List);
    // Connects when not connected (with the connection string of the last
    // login when none is set), reads the column list and disconnects
    // again. 0, or -1 after showing the error.
    int loadFieldListOfTable(const char* Table, std::unique_ptr<ODBCColumnList>& List);
    // 1 when Table's column list exists and every column has samples.
    int allColumnsSampled(SLIST TableList, const char* Table);
    // Frees every column list of TableList; with KeepEntries 0 the tables
    // go too. 0, or -1 with the error text in Error (Size bytes).
    int freeTableAndColumns(SLIST TableList, char* Error, size_t Size, int KeepEntries);
    // Appends the values of ten rows of Table from StartRow on to its
    // columns' samples and sets their row count. 0, or a negative code.
    int getSampleData(SLIST TableList, const char* Table, int StartRow);
    // The samples and row count of Column of Table (the first column for
    // null). 0; -1 "Table not found" or "Field not found".
    int getSampleDataList(SLIST TableList, const char* Table, const char* Column,
                          const std::vector<std::string>*& Samples, int32_t& RowCount);
    // Flag 1 when the first column of Table has samples. 0, or -1.
    int check4SampleData(int16_t& Flag, SLIST TableList, const char* Table);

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
    // The driver's text of the last failure on Stmt (or the connection)
    // into the error text. 0.
    int getError(void* Stmt);
    // "::Operation Text CODBC line" into the error text; gives Code.
    int SetError(const char* Operation, const char* Text, int Line, int Code);
    ODBCStatementField* FindField(std::string_view Column, int16_t Index);
    // Appends a quoted name; false (error text set) when it cannot be quoted.
    bool AppendQuoted(std::string& Text, std::string_view Name);
    bool AppendFrom(std::string& Text);
    bool AppendWhere(std::string& Text);
    // The statement text when it fits 4095 characters; else null.
    const char* FinishStatement(std::string Text, const char* Operation);
    int ReadColumn(uint16_t Column, ODBCStatementField& Field);
    int ExecutePrepared(const char* Statement);

    std::unique_ptr<ODBCStatementInfo> mStatement;
    int16_t mLastReturn = 0;
    void* mEnv = nullptr;
    void* mConn = nullptr;
    void* mStmt = nullptr;
    char mConnectionString[1024] = {};
    std::string mLoginString;
    char mQuote[10] = {};
    char mErrorText[4096] = {};
    std::string mStatementText;
    std::vector<ODBCParameter> mParams;
    int16_t mConnected = 0;
    int16_t mBoundGetData = 0;
};

// Connection strings: the text after "DBQ=" up to the next ";" when the
// text holds "DBQ=" (exact case), else the text itself.
std::string ExtractDBQ(std::string_view ConnectString);
// The connection string without its UID, PWD (and the like) entries.
std::string StripConnectLogin(std::string_view ConnectString);
