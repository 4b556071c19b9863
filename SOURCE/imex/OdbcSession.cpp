// The ODBC session as made by its owner: the statement info, every handle
// null, not connected, and the error text of a session that could not be
// made.
#include "SOURCE/imex/OdbcSession.h"

#include "SOURCE/base/Trace.h"

#include <cstdio>
#include <new>

namespace {

constexpr const char* kOdbcSessionSrc = "CODBC";
// Error texts of the session.
constexpr const char* kOdbcInvalidParameters = "Invalid Parameters";
constexpr const char* kOdbcNoError = "No Error,";

} // namespace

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

// A session never holds driver handles yet, so there is nothing to
// disconnect; the statement info goes with its owner.
ODBC_SESSION::~ODBC_SESSION() = default;
