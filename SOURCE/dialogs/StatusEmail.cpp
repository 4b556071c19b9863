// Status e-mails. No mail address can be configured yet, so status e-mails
// are not configured and nothing is sent.
#include "SOURCE/dialogs/StatusEmail.h"

#include "SOURCE/base/Trace.h"

int SendInternalErrorEmail(const char* /*format*/, ...)
{
    return 0;
}

int SendLogStatusEmail(int logType, const char* /*text*/)
{
    TraceMsg(1, "SendLogStatusEmail: no status e-mail configured (log %d)\n", logType);
    return 0;
}
