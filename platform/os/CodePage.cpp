// Windows-1252 and code page 850 to and from UTF-8 through glibc's iconv.
// One converter per direction and thread (an iconv_t is not thread-safe),
// opened on first use and closed when the thread ends.
#include "platform/os/CodePage.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace os {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// A converter of the calling thread (see Handle); one opened for a single
// conversion is closed with it.
class Iconv {
public:
    Iconv(iconv_t cd, bool once) : mCd(cd), mOnce(once) {}
    ~Iconv()
    {
        if (mOnce)
            ::iconv_close(mCd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts as much of `in` as it can, appending to `out`. Stops at the
    // first input it cannot convert and returns its offset (in.size() when
    // all was converted).
    size_t Convert(std::string_view in, std::string& out)
    {
        ::iconv(mCd, nullptr, nullptr, nullptr, nullptr); // fresh shift state
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buf[1024];
        while (srcLeft > 0) {
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            const size_t r = ::iconv(mCd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r == static_cast<size_t>(-1) && errno != E2BIG)
                break;
        }
        return in.size() - srcLeft;
    }

private:
    iconv_t mCd;
    bool mOnce;
};

enum Direction { kFrom1252, kTo1252, kFrom850, kTo850, kDirections };
struct Charsets {
    const char* To;
    const char* From;
};
constexpr Charsets kCharsets[kDirections] = {
    {"UTF-8", "CP1252"}, {"CP1252", "UTF-8"}, {"UTF-8", "CP850"}, {"CP850", "UTF-8"}};

// The thread's converters. The handles are plain values, so they stay
// readable while the thread's other objects are destroyed: a text
// converted after the converters were closed (a message at the end of the
// program) gets a converter of its own for that one conversion.
// A null handle is a converter not opened yet.
thread_local iconv_t tHandles[kDirections] = {};
thread_local bool tClosed = false;

struct ConverterCloser {
    ~ConverterCloser()
    {
        for (iconv_t& cd : tHandles) {
            if (cd)
                ::iconv_close(cd);
            cd = nullptr;
        }
        tClosed = true;
    }
};

iconv_t Open(Direction d)
{
    const iconv_t cd = ::iconv_open(kCharsets[d].To, kCharsets[d].From);
    if (cd == kNoConverter)
        throw std::runtime_error(std::string("iconv cannot convert ") + kCharsets[d].From + " to " +
                                 kCharsets[d].To);
    return cd;
}

Iconv Handle(Direction d)
{
    if (tClosed)
        return Iconv(Open(d), true);
    iconv_t& cd = tHandles[d];
    if (!cd) {
        // Closes the converters when the thread ends.
        thread_local ConverterCloser closer;
        (void)closer;
        cd = Open(d);
    }
    return Iconv(cd, false);
}

// Length of the well-formed UTF-8 sequence at the front of `text`, or 1
// when it is not one (a stray or cut-off byte is skipped on its own).
size_t Utf8Length(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    size_t len = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        len = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        len = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        len = 4;
    if (len > text.size())
        return 1;
    for (size_t i = 1; i < len; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 1;
    return len;
}

// The bytes Windows-1252 leaves undefined; Windows maps each to U+0080 + n.
bool IsCp1252Gap(unsigned char c)
{
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Single-byte code page to UTF-8; a byte iconv rejects goes through `gap`.
template <typename Gap>
std::string FromSingleByte(Iconv&& cv, std::string_view text, Gap gap)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    while (!text.empty()) {
        const size_t done = cv.Convert(text, out);
        text.remove_prefix(done);
        if (text.empty())
            break;
        gap(static_cast<unsigned char>(text.front()), out);
        text.remove_prefix(1);
    }
    return out;
}

// UTF-8 to a single-byte code page. A character iconv rejects goes through
// `gap(sequence, out)`, which returns false when the text cannot be kept.
template <typename Gap>
bool ToSingleByte(Iconv&& cv, std::string_view text, std::string& out, Gap gap)
{
    out.reserve(text.size());
    while (!text.empty()) {
        const size_t done = cv.Convert(text, out);
        text.remove_prefix(done);
        if (text.empty())
            break;
        const size_t len = Utf8Length(text);
        if (!gap(text.substr(0, len), out))
            return false;
        text.remove_prefix(len);
    }
    return true;
}

// U+0081, U+008D, U+008F, U+0090, U+009D back to their Windows-1252 bytes.
bool Cp1252GapBack(std::string_view seq, std::string& out)
{
    if (seq.size() == 2 && static_cast<unsigned char>(seq[0]) == 0xC2 &&
        IsCp1252Gap(static_cast<unsigned char>(seq[1]))) {
        out += seq[1];
        return true;
    }
    return false;
}

Iconv FromCp1252() { return Handle(kFrom1252); }
Iconv ToCp1252() { return Handle(kTo1252); }
Iconv FromCp850() { return Handle(kFrom850); }
Iconv ToCp850() { return Handle(kTo850); }

void Question(std::string& out) { out += '?'; }

} // namespace

std::string Cp1252ToUtf8(std::string_view text)
{
    return FromSingleByte(FromCp1252(), text, [](unsigned char c, std::string& out) {
        if (IsCp1252Gap(c)) {
            out += static_cast<char>(0xC2);
            out += static_cast<char>(c);
        } else {
            Question(out);
        }
    });
}

std::string Utf8ToCp1252(std::string_view text)
{
    std::string out;
    ToSingleByte(ToCp1252(), text, out, [](std::string_view seq, std::string& o) {
        if (!Cp1252GapBack(seq, o))
            Question(o);
        return true;
    });
    return out;
}

std::optional<std::string> Utf8ToCp1252Exact(std::string_view text)
{
    std::string out;
    if (!ToSingleByte(ToCp1252(), text, out, Cp1252GapBack))
        return std::nullopt;
    return out;
}

std::string Cp850ToUtf8(std::string_view text)
{
    return FromSingleByte(FromCp850(), text,
                          [](unsigned char, std::string& out) { Question(out); });
}

std::string Utf8ToCp850(std::string_view text)
{
    std::string out;
    ToSingleByte(ToCp850(), text, out, [](std::string_view, std::string& o) {
        Question(o);
        return true;
    });
    return out;
}

} // namespace os
