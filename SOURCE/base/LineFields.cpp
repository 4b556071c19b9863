// Text-line fields: separated and fixed-column field access on single
// lines, key-line search in files and texts, and text-drawing helpers.
#include "SOURCE/base/LineFields.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/StringHelpers.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>
#include <strings.h>

namespace {

constexpr const char* kDoubleQuote = "\"";

// Length of the line up to its first newline or carriage return.
size_t LineLen(const char* line)
{
    return line ? std::strcspn(line, "\r\n") : 0;
}

bool StartsWith(const char* text, const char* prefix, size_t n)
{
    return std::strncmp(text, prefix, n) == 0;
}

// One walk over a line in separated mode: the bounds of field n and the
// number of separators seen before the walk stopped.
struct Walk {
    bool found = false;
    int start = 0;
    int end = 0;
    int seps = 0;
};

Walk WalkSeparated(int n, const char* sep, int tabWidth, const char* line, const char* quote)
{
    Walk w;
    if (!line)
        return w;
    const size_t sepLen = std::strlen(sep);
    const size_t quoteLen = quote ? std::strlen(quote) : 0;
    const bool tabSep = std::strcmp(sep, "\t") == 0;
    const bool blankSep = std::strcmp(sep, " ") == 0;
    const size_t len = LineLen(line);
    int pos = 0;
    int col = 0;
    bool quoted = false;
    size_t i = 0;
    while (i < len) {
        if (quoteLen && StartsWith(line + i, quote, quoteLen))
            quoted = !quoted;
        if (!quoted && i + sepLen <= len && StartsWith(line + i, sep, sepLen)) {
            ++w.seps;
            if (w.seps == n + 1) {
                w.found = true;
                break;
            }
            if (tabSep && tabWidth > 0) {
                pos += tabWidth - col;
                i += 1;
            } else {
                pos += static_cast<int>(sepLen);
                i += sepLen;
                if (blankSep)
                    while (i < len && line[i] == ' ') {
                        ++pos;
                        ++i;
                    }
            }
            col = 0;
            if (w.seps == n) {
                w.start = pos;
                w.found = true;
            }
            continue;
        }
        if (line[i] == '\t' && tabWidth > 0) {
            pos += tabWidth - col;
            col = 0;
        } else {
            ++pos;
            if (tabWidth > 0 && ++col >= tabWidth)
                col = 0;
        }
        ++i;
    }
    w.end = pos;
    if (!w.found && n == 0) {
        w.start = 0;
        w.end = static_cast<int>(len);
        w.found = true;
    }
    return w;
}

void CopyOut(char* out, size_t outSize, const char* from, size_t n)
{
    if (!out || outSize == 0)
        return;
    if (n >= outSize)
        n = outSize - 1;
    std::memcpy(out, from, n);
    out[n] = 0;
}

bool IsBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

// With a single blank as separator a run of blanks is one separator, so
// an empty field there only keeps its place when it is written quoted.
bool EmptyNeedsQuotes(const char* sep)
{
    return std::strcmp(sep, " ") == 0;
}

// A separated value that holds the separator or the quote text, or has
// blanks or tabs at either end (which reading trims), is quoted and its
// quotes doubled, so that it reads back as the same single field.
std::string QuoteIfNeeded(const char* value, const char* sep, const char* quote)
{
    std::string v = value ? value : "";
    const std::string q = quote;
    if (v.empty())
        return EmptyNeedsQuotes(sep) ? q + q : v;
    const bool hasSep = *sep && v.find(sep) != std::string::npos;
    const bool hasQuote = !q.empty() && v.find(q) != std::string::npos;
    const bool padded = IsBlankOrTab(v.front()) || IsBlankOrTab(v.back());
    if (q.empty() || (!hasSep && !hasQuote && !padded))
        return v;
    std::string out = q;
    for (size_t i = 0; i < v.size();) {
        if (!q.empty() && v.compare(i, q.size(), q) == 0) {
            out += q + q;
            i += q.size();
        } else {
            out += v[i++];
        }
    }
    return out + q;
}

// Undoes QuoteIfNeeded: a field enclosed in the quote text whose inner
// quotes are all doubled gives its inner text with the quotes halved;
// any other field is returned as it is.
std::string Unquote(const std::string& field, std::string_view q)
{
    if (q.empty() || field.size() < 2 * q.size() || !field.starts_with(q) || !field.ends_with(q))
        return field;
    const std::string_view inner = std::string_view(field).substr(q.size(), field.size() - 2 * q.size());
    std::string out;
    for (size_t i = 0; i < inner.size();) {
        if (inner.substr(i, q.size()) != q) {
            out += inner[i++];
            continue;
        }
        if (inner.substr(i + q.size(), q.size()) != q)
            return field;
        out += q;
        i += 2 * q.size();
    }
    return out;
}

int PutSeparated(std::string& line, const char* value, int n, const char* sep, const char* quote)
{
    const size_t len = LineLen(line.c_str());
    Walk w = WalkSeparated(n, sep, 0, line.c_str(), quote);
    // The field reaches to the end of the line when no separator ends it.
    size_t start = static_cast<size_t>(w.start);
    size_t end = w.seps == n + 1 ? static_cast<size_t>(w.end) : len;
    if (!w.found) {
        std::string seps;
        bool lastEmpty = len == 0 || line[len - 1] == ' ';
        for (int k = w.seps; k < n; ++k) {
            if (lastEmpty && EmptyNeedsQuotes(sep))
                seps += QuoteIfNeeded("", sep, quote);
            seps += sep;
            lastEmpty = true;
        }
        line.insert(len, seps);
        start = end = len + seps.size();
    }
    line.replace(start, end - start, QuoteIfNeeded(value, sep, quote));
    return 0;
}

int PutFixed(std::string& line, const char* value, int from, int to)
{
    if (from < 0)
        from = 0;
    if (to < from)
        to = from;
    const size_t len = LineLen(line.c_str());
    if (len < static_cast<size_t>(to))
        line.insert(len, static_cast<size_t>(to) - len, ' ');
    size_t n = value ? std::strlen(value) : 0;
    n = std::min(n, static_cast<size_t>(to - from));
    line.replace(static_cast<size_t>(from), n, value, n);
    return 0;
}

bool ReadLine(std::FILE* stream, std::string& line)
{
    line.clear();
    int c;
    while ((c = std::fgetc(stream)) != EOF) {
        if (c == '\n')
            return true;
        line += static_cast<char>(c);
    }
    return !line.empty();
}

bool LineHasKey(const std::string& line, const char* key)
{
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos)
        i = line.size();
    return strncasecmp(line.c_str() + i, key, std::strlen(key)) == 0;
}

int FindKeyFromHere(std::FILE* stream, const char* key, char* buffer, size_t size)
{
    std::string line;
    while (ReadLine(stream, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (LineHasKey(line, key)) {
            CopyOut(buffer, size, line.c_str(), line.size());
            return 1;
        }
    }
    return 0;
}

std::string Trimmed(std::string_view text)
{
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    size_t e = text.find_last_not_of(" \t");
    return std::string(text.substr(b, e - b + 1));
}

} // namespace

int FieldBounds(int n, int to, int* start, int* end, const char* separator, int tabWidth,
                const char* line, const char* quote)
{
    if (!separator || !*separator) {
        size_t len = LineLen(line);
        const int max = len == 0 ? INT_MAX : static_cast<int>(len);
        *start = std::min(max, n);
        *end = std::max(*start, std::min(max, to));
        return 1;
    }
    *start = *end = 0;
    if (!line)
        return 0;
    Walk w = WalkSeparated(n, separator, tabWidth, line, quote);
    *start = w.start;
    *end = w.end;
    return w.found ? 1 : 0;
}

int FieldBoundsQ(int n, int to, int* start, int* end, const char* separator, int tabWidth,
                 const char* line)
{
    return FieldBounds(n, to, start, end, separator, tabWidth, line, kDoubleQuote);
}

char* GetLineFieldEx(const char* line, char* out, size_t outSize, int n, int from, int to,
                     const char* separator, const char* quote)
{
    CopyOut(out, outSize, "", 0);
    const bool separated = separator && *separator;
    int x1 = 0;
    int x2 = 0;
    const int found = separated ? FieldBounds(n, 0, &x1, &x2, separator, 0, line, quote)
                                : FieldBounds(from, to, &x1, &x2, separator, 0, line, quote);
    if (!found || static_cast<size_t>(x1) >= LineLen(line))
        return out;
    if (x2 - x1 < 0) {
        AssertFailed("x2 - x1 >= 0", __FILE__, __LINE__);
        return out;
    }
    std::string field = Trimmed(std::string_view(line + x1, static_cast<size_t>(x2 - x1)));
    if (separated && quote)
        field = Unquote(field, quote);
    CopyOut(out, outSize, field.c_str(), field.size());
    return out;
}

char* GetLineField(const char* line, char* out, size_t outSize, int n, int from, int to,
                   const char* separator)
{
    return GetLineFieldEx(line, out, outSize, n, from, to, separator, kDoubleQuote);
}

char* GetLineFieldSeq(const char* line, char* out, size_t outSize, int n, int* cursor, int width,
                      const char* separator)
{
    GetLineField(line, out, outSize, n, *cursor, *cursor + width, separator);
    *cursor += width;
    return out;
}

double GetLineFieldDouble(const char* line, int n, const char* separator)
{
    char text[256];
    GetLineField(line, text, sizeof text, n, 0, 0, separator);
    StrReplaceChar(text, ',', '.');
    const char* p = text + (text[0] == '+' ? 1 : 0);
    double value = 0.0;
    std::from_chars(p, p + std::strlen(p), value);
    return value;
}

int PutLineFieldEx(std::string& line, const char* value, int n, int to, const char* separator,
                   const char* quote)
{
    if (!quote)
        quote = kDoubleQuote;
    if (separator && *separator)
        return PutSeparated(line, value, n, separator, quote);
    return PutFixed(line, value, n, to);
}

int PutLineFieldQ(std::string& line, const char* value, int n, int to, const char* separator)
{
    return PutLineFieldEx(line, value, n, to, separator, kDoubleQuote);
}

int PutLineField(std::string& line, const char* value, int n, int from, int to,
                 const char* separator)
{
    if (separator && *separator)
        return PutLineFieldQ(line, value, n, to, separator);
    return PutLineFieldQ(line, value, from, to, separator);
}

int PutLineFieldSeq(std::string& line, const char* value, int n, int* cursor, int width,
                    const char* separator)
{
    const int result = PutLineField(line, value, n, *cursor, *cursor + width, separator);
    *cursor += width;
    return result;
}

int FindKeyLine(std::FILE* stream, const char* key, char* buffer, size_t size, int wrap)
{
    if (!stream || !key)
        return 0;
    if (FindKeyFromHere(stream, key, buffer, size))
        return 1;
    if (!wrap)
        return 0;
    std::rewind(stream);
    return FindKeyFromHere(stream, key, buffer, size);
}

int FindKeyLineWrap(std::FILE* stream, const char* key, char* buffer, size_t size)
{
    return FindKeyLine(stream, key, buffer, size, 1);
}

int MatchLineKey(const char* line, const char* key, const char* value, int keyOnly)
{
    if (!line || !key)
        return 0;
    std::string l = Trimmed(std::string_view(line).substr(0, 32767));
    std::string k = std::string(key).substr(0, 254);
    if (l.compare(0, k.size(), k) != 0)
        return 0;
    std::string rest = l.substr(k.size());
    if (keyOnly)
        return IsBlankStr(rest.c_str()) ? 1 : 0;
    if (!value || value[0] == ' ')
        return 1;
    size_t b = rest.find_first_not_of(' ');
    rest = b == std::string::npos ? std::string() : rest.substr(b);
    return rest.compare(0, std::strlen(value), value) == 0 ? 1 : 0;
}

char* FindKeyInText(const char* text, char* out, size_t outSize, const char* key, int n,
                    const char* separator, const char** lineStart, int contains)
{
    CopyOut(out, outSize, "", 0);
    if (lineStart)
        *lineStart = nullptr;
    if (!text)
        return nullptr;
    const std::string k = key && !IsBlankStr(key) ? key : "";
    for (const char* p = text; *p;) {
        const char* eol = std::strchr(p, '\n');
        size_t len = eol ? static_cast<size_t>(eol - p) : std::strlen(p);
        std::string line = Trimmed(std::string_view(p, std::min<size_t>(len, 32767)));
        size_t at = k.empty() ? (line.empty() ? std::string::npos : 0) : line.find(k);
        const bool taken = at != std::string::npos && (k.empty() || at == 0 || contains);
        if (taken) {
            if (lineStart)
                *lineStart = p;
            std::string val = Trimmed(std::string_view(line).substr(at + k.size()));
            if (n > 0)
                return GetLineField(val.c_str(), out, outSize, n - 1, 0, 0, separator);
            CopyOut(out, outSize, val.c_str(), val.size());
            return out;
        }
        p = eol ? eol + 1 : p + len;
    }
    return nullptr;
}

const char* FindOutsideQuotes(const char* text, const char* pattern, const char* quote)
{
    if (!text || !pattern)
        return nullptr;
    const size_t patLen = std::strlen(pattern);
    const size_t quoteLen = quote ? std::strlen(quote) : 0;
    bool quoted = false;
    for (const char* p = text; *p; ++p) {
        if (quoteLen && strncasecmp(p, quote, quoteLen) == 0) {
            quoted = !quoted;
            continue;
        }
        if (!quoted && strncasecmp(p, pattern, patLen) == 0)
            return p;
    }
    return nullptr;
}

int CountOccurrences(const char* text, const char* pattern)
{
    if (!text)
        return 0;
    const size_t patLen = pattern ? std::strlen(pattern) : 0;
    if (patLen == 0)
        return static_cast<int>(std::strlen(text));
    int count = 0;
    for (const char* p = text; *p; ++p)
        if (std::strncmp(p, pattern, patLen) == 0)
            ++count;
    return count;
}

char* RepeatText8(char* buffer, size_t size, const char* text)
{
    std::string line;
    if (!text || !*text)
        line.assign(254, ' ');
    else
        for (int i = 0; i < 8; ++i)
            line += text;
    CopyOut(buffer, size, line.c_str(), line.size());
    return buffer;
}

void DrawTextCentered(WINDOW win, int x, int y, const char* text)
{
    xvt_dwin_draw_text(win, x - xvt_dwin_get_text_width(win, text, -1) / 2, y, text, -1);
}

void DrawTextRightAligned(WINDOW win, int x, int y, const char* text)
{
    xvt_dwin_draw_text(win, x - xvt_dwin_get_text_width(win, text, -1), y, text, -1);
}

int GetTextExtent(WINDOW win, const char* text, int* width, int* height)
{
    const int w = xvt_dwin_get_text_width(win, text, -1);
    int leading = 0;
    int ascent = 0;
    int descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    if (width)
        *width = w;
    if (height)
        *height = ascent + descent;
    return ascent + descent;
}
