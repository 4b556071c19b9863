// Locale-independent number texts: printf under a per-thread C locale
// (uselocale), and std::to_chars / std::from_chars, which never look at
// the locale.
#include "platform/os/NumberFormat.h"

#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <stdexcept>
#include <system_error>

namespace os {
namespace {

// The C locale, created once; never freed, as threads may use it until exit.
locale_t CLocale()
{
    static const locale_t loc = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr))
        throw std::runtime_error("cannot create the C locale");
    return loc;
}

// Switches this thread to the C locale for its lifetime.
class CLocaleScope {
public:
    CLocaleScope() : mOld(::uselocale(CLocale())) {}
    ~CLocaleScope() { ::uselocale(mOld); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t mOld;
};

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

template <typename T>
bool ParseWhole(std::string_view text, T& value)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    T parsed{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

} // namespace

std::string FormatC(const char* format, ...)
{
    CLocaleScope cLocale;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string out;
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        out.assign(small, static_cast<size_t>(n));
    } else if (n >= 0) {
        out.resize(static_cast<size_t>(n));
        std::vsnprintf(out.data(), out.size() + 1, format, again);
    }
    va_end(again);
    return out;
}

std::string FormatNumberC(double value, int decimals)
{
    char buf[400]; // the largest double with up to 40 decimals fits
    if (decimals < 0)
        decimals = 0;
    if (decimals > 40)
        decimals = 40;
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

std::string FormatNumberC(double value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

bool ParseNumberC(std::string_view text, double& value)
{
    return ParseWhole(text, value);
}

bool ParseNumberC(std::string_view text, long long& value)
{
    return ParseWhole(text, value);
}

} // namespace os
