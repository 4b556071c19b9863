// Status e-mails about internal errors and the logs of long work.
#pragma once

// Sends the formatted text with the subject "ZOLVEX: Internal Error" when
// status e-mails are configured; gives the mail result, or 0 when they are
// not configured.
int SendInternalErrorEmail(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Sends text as status e-mail with the title of log category logType as
// subject when status e-mails are configured; gives the mail result, or 0
// with a trace line when they are not configured.
int SendLogStatusEmail(int logType, const char* text);
