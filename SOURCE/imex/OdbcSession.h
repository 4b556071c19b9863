// The ODBC session: one connection to an ODBC data source with the
// statement being built on it. So far a session is made and dropped with
// its owner (every ODBC configuration holds one) and answers its state: it
// is not connected, holds no driver handles and no statement runs. The
// connection, the catalogue queries and the statements come with the ODBC
// exchange.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The statement being built: the table named to it, whether it joins
// other tables, and its condition (none at first).
struct ODBCStatementInfo {
    char Name[80] = {};
    int16_t HasReferences = 0;
    std::unique_ptr<std::string> Condition;
};

class ODBC_SESSION {
public:
    // Makes the statement info with Alloc (null when it cannot). Without
    // it the error text says so ("::ODBC_SESSION() Invalid Parameters"
    // with the source file and line) and the session is unusable.
    using StatementInfoAlloc = std::unique_ptr<ODBCStatementInfo> (*)();
    explicit ODBC_SESSION(StatementInfoAlloc Alloc = NewStatementInfo);
    ~ODBC_SESSION();
    ODBC_SESSION(const ODBC_SESSION&) = delete;
    ODBC_SESSION& operator=(const ODBC_SESSION&) = delete;

    // The statement info from the free store, null when it is exhausted.
    static std::unique_ptr<ODBCStatementInfo> NewStatementInfo();

    const char* getConnectionString() const { return mConnectionString; }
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
    const char* QuoteText() const { return mQuote; }
    int16_t BoundGetData() const { return mBoundGetData; }

private:
    std::unique_ptr<ODBCStatementInfo> mStatement;
    int16_t mLastReturn = 0;
    void* mEnv = nullptr;
    void* mConn = nullptr;
    void* mStmt = nullptr;
    char mConnectionString[1024] = {};
    char mQuote[10] = {};
    char mErrorText[4096] = {};
    int16_t mConnected = 0;
    int16_t mBoundGetData = 0;
};
