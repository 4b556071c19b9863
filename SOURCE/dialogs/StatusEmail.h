// Status e-mails of unattended work: after a run, on an internal error or
// for an entry of a typed log, a short mail to the configured address
// (gOptnTool.EmailAdress while gOptnTool.SendStatusEmail is on) through the
// shell's mail function. Results are those of SendMapiMail; 0 also when no
// mail is configured.
#pragma once

// Formats the message (at most 4096 characters) and shows it with
// MessageDlog unless a watch-folder job runs; then, when mail is
// configured, sends it. Extra (may be null) follows the subject and heads
// the body, without its "~" and "..."; Framing adds the status texts
// around the body; Attachment (may be null) is attached.
int SendStatusEmail(const char* Extra, int Framing, const char* Attachment, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The message with the caption of log type LogType as extra text, framed,
// without attachment.
void SendLogStatusEmail(int LogType, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The message under the subject "ZOLVEX: Internal Error".
int SendInternalErrorEmail(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The result of a run of the kind named by text RunKindTxt, with an
// optional detail text. A mail that cannot be sent is reported with text
// 3424: shown to a user at the screen, in unattended runs logged and
// written to the run protocol, so that no dialog waits for nobody.
int SendRunResultEmail(int RunKindTxt, const char* Detail);
// The end of a run of the kind named by text RunKindTxt, with its
// protocol attached; switches the option off, so a run sends it once.
int SendRunEndEmail(int RunKindTxt, const char* Attachment, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
