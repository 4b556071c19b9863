// Status e-mails. No mail address can be configured yet, so status e-mails
// are not configured and nothing is sent.
#include "SOURCE/dialogs/StatusEmail.h"

int SendInternalErrorEmail(const char* /*format*/, ...)
{
    return 0;
}
