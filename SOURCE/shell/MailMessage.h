// The text of one e-mail as a sendmail-compatible program reads it on its
// standard input: the headers (recipient, subject, MIME), the note as a
// code page 1252 text part and at most one attached file as a part of its
// own. Header values are checked first, so that no text can add a header
// line or another recipient.
#pragma once

#include <string>
#include <string_view>

// One attached file: its name as the mail shows it and its bytes.
struct MailAttachment {
    std::string Name;
    std::string Bytes;
};

// A recipient address fit for one To header: not empty, not starting with
// "-", printable ASCII without blanks and without the characters that end
// an address or start another one (< > , ; " \ ( )).
bool IsSafeMailAddress(std::string_view Address);
// A subject fit for one header line: no carriage return, no line feed.
bool IsSafeMailSubject(std::string_view Subject);

// The whole message, lines ended by line feeds. Recipient and Subject must
// have passed the checks above. The recipient's name is its address. Texts
// are code page 1252 bytes: a subject outside plain ASCII is sent as
// encoded words, the note as quoted-printable; without an attachment the
// message is the text alone, with one it is multipart/mixed of the text
// and the file (base64). Boundary separates the parts; it must not occur
// in any encoded part, which "=_" and a base64 or quoted-printable text
// guarantee.
std::string BuildMailMessage(std::string_view Recipient, std::string_view Subject, std::string_view Note,
                             const MailAttachment* Attachment, std::string_view Boundary);
