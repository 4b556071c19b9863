// Composing the e-mail text: header checks, encoded words for subjects,
// quoted-printable for the note, base64 and RFC 2231 file names for the
// attachment.
#include "SOURCE/shell/MailMessage.h"

#include <cstdint>

namespace {

constexpr const char* kHex = "0123456789ABCDEF";
constexpr const char* kCharset = "windows-1252";
constexpr size_t kQpLine = 76;
constexpr size_t kBase64Line = 76;
// Longest subject sent as it is; a longer one goes as folded encoded words.
constexpr size_t kPlainSubjectMax = 900;

bool IsPlainAscii(unsigned char c)
{
    return c >= 0x20 && c < 0x7F;
}

void AppendHex(std::string& out, unsigned char c)
{
    out += '=';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

bool NeedsEncodedWords(std::string_view Subject)
{
    if (Subject.size() > kPlainSubjectMax || Subject.find("=?") != std::string_view::npos)
        return true;
    for (const char c : Subject)
        if (!IsPlainAscii(static_cast<unsigned char>(c)))
            return true;
    return false;
}

// Characters an encoded word of an unstructured header may carry as they
// are.
bool IsQWordChar(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '!' || c == '*' ||
           c == '+' || c == '-' || c == '/';
}

// The subject as encoded words of at most 75 characters, folded onto
// continuation lines.
std::string EncodedWords(std::string_view Subject)
{
    const std::string Open = std::string("=?") + kCharset + "?Q?";
    const size_t MaxPayload = 75 - Open.size() - 2;
    std::string out;
    std::string word;
    auto flush = [&] {
        if (!out.empty())
            out += "\n ";
        out += Open + word + "?=";
        word.clear();
    };
    for (const char ch : Subject) {
        const auto c = static_cast<unsigned char>(ch);
        std::string piece;
        if (c == ' ')
            piece = "_";
        else if (IsQWordChar(c))
            piece = std::string(1, ch);
        else
            AppendHex(piece, c);
        if (word.size() + piece.size() > MaxPayload)
            flush();
        word += piece;
    }
    if (!word.empty() || out.empty())
        flush();
    return out;
}

// One line of the note (without its line break) as quoted-printable lines.
void AppendQpLine(std::string& out, std::string_view Line)
{
    std::string cur;
    for (size_t i = 0; i < Line.size(); ++i) {
        const auto c = static_cast<unsigned char>(Line[i]);
        const bool last = i + 1 == Line.size();
        std::string piece;
        // Blanks stay unless they end the line; a leading "From " is
        // protected from mail systems that mark it.
        const bool fromLine = i == 0 && Line.substr(0, 5) == "From ";
        if ((c == ' ' || c == '\t') && !last)
            piece = std::string(1, char(c));
        else if (c > 0x20 && c < 0x7F && c != '=' && !fromLine)
            piece = std::string(1, char(c));
        else
            AppendHex(piece, c);
        if (cur.size() + piece.size() > kQpLine - 1) {
            out += cur + "=\n";
            cur.clear();
        }
        cur += piece;
    }
    out += cur + "\n";
}

std::string QuotedPrintable(std::string_view Note)
{
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t end = Note.find('\n', start);
        std::string_view line = Note.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (end == std::string_view::npos) {
            if (!line.empty())
                AppendQpLine(out, line);
            return out;
        }
        AppendQpLine(out, line);
        start = end + 1;
    }
}

std::string Base64(std::string_view Bytes)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t lineLen = 0;
    for (size_t i = 0; i < Bytes.size(); i += 3) {
        uint32_t v = uint32_t(static_cast<unsigned char>(Bytes[i])) << 16;
        const size_t n = Bytes.size() - i;
        if (n > 1)
            v |= uint32_t(static_cast<unsigned char>(Bytes[i + 1])) << 8;
        if (n > 2)
            v |= uint32_t(static_cast<unsigned char>(Bytes[i + 2]));
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[v & 63] : '=';
        if ((lineLen += 4) >= kBase64Line) {
            out += '\n';
            lineLen = 0;
        }
    }
    if (lineLen > 0 || out.empty())
        out += '\n';
    return out;
}

// A parameter of a content header: quoted when the value is plain ASCII
// without quotes or backslashes, else in the RFC 2231 form with the code
// page.
std::string Param(std::string_view Key, std::string_view Value)
{
    bool plain = true;
    for (const char ch : Value) {
        const auto c = static_cast<unsigned char>(ch);
        plain = plain && IsPlainAscii(c) && c != '"' && c != '\\';
    }
    if (plain)
        return std::string(Key) + "=\"" + std::string(Value) + "\"";
    std::string out = std::string(Key) + "*=" + kCharset + "''";
    for (const char ch : Value) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsQWordChar(c) || c == '.' || c == '_')
            out += ch;
        else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string TextPartHeaders()
{
    return std::string("Content-Type: text/plain; charset=") + kCharset +
           "\nContent-Transfer-Encoding: quoted-printable\n";
}

} // namespace

bool IsSafeMailAddress(std::string_view Address)
{
    if (Address.empty() || Address.front() == '-')
        return false;
    for (const char ch : Address) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7F || std::string_view("<>,;\"\\()").find(ch) != std::string_view::npos)
            return false;
    }
    return true;
}

bool IsSafeMailSubject(std::string_view Subject)
{
    return Subject.find_first_of("\r\n") == std::string_view::npos;
}

std::string BuildMailMessage(std::string_view Recipient, std::string_view Subject, std::string_view Note,
                             const MailAttachment* Attachment, std::string_view Boundary)
{
    std::string out = "To: \"" + std::string(Recipient) + "\" <" + std::string(Recipient) + ">\n";
    out += "Subject: " + (NeedsEncodedWords(Subject) ? EncodedWords(Subject) : std::string(Subject)) + "\n";
    out += "MIME-Version: 1.0\n";
    if (!Attachment)
        return out + TextPartHeaders() + "\n" + QuotedPrintable(Note);
    const std::string Dash = "--" + std::string(Boundary);
    out += "Content-Type: multipart/mixed; boundary=\"" + std::string(Boundary) + "\"\n\n";
    out += Dash + "\n" + TextPartHeaders() + "\n" + QuotedPrintable(Note) + "\n";
    out += Dash + "\nContent-Type: application/octet-stream; " + Param("name", Attachment->Name) + "\n";
    out += "Content-Transfer-Encoding: base64\n";
    out += "Content-Disposition: attachment; " + Param("filename", Attachment->Name) + "\n\n";
    out += Base64(Attachment->Bytes) + "\n";
    return out + Dash + "--\n";
}
