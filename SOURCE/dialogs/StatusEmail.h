// Status e-mails about internal errors.
#pragma once

// Sends the formatted text with the subject "ZOLVEX: Internal Error" when
// status e-mails are configured; gives the mail result, or 0 when they are
// not configured.
int SendInternalErrorEmail(const char* format, ...) __attribute__((format(printf, 1, 2)));
