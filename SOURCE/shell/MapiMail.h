// Handing one e-mail to the mail system of the workstation: a
// sendmail-compatible program (msmtp, or sendmail itself) named by the
// environment variable ZLX_MAIL_PROGRAM, with its own options, for example
// "msmtp -a work" or "/usr/sbin/sendmail". The program is started by
// argument vector with "-i -t" added (recipients are read from the
// headers, a line of one dot does not end the text) and reads headers and
// body on its standard input; no text of the mail is ever an argument.
#pragma once

// Results of SendMapiMail.
enum MapiMailResult : int {
    MAPIMAIL_SENT = 0,        // the program took the message
    MAPIMAIL_NOT_ENABLED = 1, // no mail program is configured; nothing started
    MAPIMAIL_NO_PROGRAM = 2,  // the configured mail program cannot be started
    MAPIMAIL_LOGON = 3,       // a failed logon; a mail program has none
    MAPIMAIL_SEND_FAILED = 4, // refused mail, unreadable attachment, or the program failed
};

// The environment variable that names the mail program.
inline constexpr const char* kMailProgramVar = "ZLX_MAIL_PROGRAM";

// Sends Note to Recipient (who is also the recipient's name) with Subject
// and, unless Attachment is null or empty, the file of that path as one
// attached part. An address or subject that could add header lines or
// recipients (a line break, a leading "-", blanks or address separators in
// the address) is refused before anything runs. Nothing is shown; the
// reason of a failure goes to the trace file. One of MapiMailResult.
int SendMapiMail(const char* Recipient, const char* Subject, const char* Note, const char* Attachment);
