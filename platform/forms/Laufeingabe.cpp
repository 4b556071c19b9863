// The run input: lines played as the user's actions.
#include "platform/forms/Laufeingabe.h"

#include "platform/os/CodePage.h"

#include <cstdlib>
#include <utility>

namespace forms {
namespace {

std::string_view OhneRand(std::string_view text)
{
    const size_t a = text.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos)
        return {};
    return text.substr(a, text.find_last_not_of(" \t\r\n") - a + 1);
}

} // namespace

void TLaufeingabe::Eintragen(std::string wort, Aktion aktion)
{
    mAktionen[std::move(wort)] = std::move(aktion);
}

std::string TLaufeingabe::Zeile(std::string_view zeile) const
{
    const std::string_view text = OhneRand(zeile);
    if (text.empty() || text.front() == '#')
        return {};
    const size_t ende = text.find_first_of(" \t");
    const std::string_view wort = text.substr(0, ende);
    const auto it = mAktionen.find(wort);
    if (it == mAktionen.end())
        return "no such action";
    const std::string_view rest = ende == std::string_view::npos ? std::string_view() : OhneRand(text.substr(ende));
    try {
        return it->second(os::Utf8ToCp1252(rest));
    } catch (const std::exception& e) {
        return std::string("the action failed: ") + e.what();
    }
}

void TLaufeingabe::Spielen(const std::string& zeile)
{
    const std::string_view text = OhneRand(zeile);
    if (text.empty() || text.front() == '#')
        return;
    const std::string vorige = std::exchange(mZeile, std::string(text));
    const bool vorigeGemeldet = std::exchange(mGemeldet, false);
    const std::string grund = Zeile(zeile);
    if (grund.empty() && !mGemeldet) {
        std::fprintf(mAus, "forms input: %s\n", mZeile.c_str());
    } else if (!grund.empty()) {
        ++mFehler;
        std::fprintf(mAus, "forms input: %s: %s\n", mZeile.c_str(), os::Cp1252ToUtf8(grund).c_str());
    }
    std::fflush(mAus);
    mZeile = vorige;
    mGemeldet = vorigeGemeldet;
}

int TLaufeingabe::Abspielen(std::istream& ein, std::FILE* aus)
{
    mEin = &ein;
    mAus = aus;
    mFehler = 0;
    std::string zeile;
    while (std::getline(ein, zeile))
        Spielen(zeile);
    mEin = nullptr;
    return mFehler;
}

bool TLaufeingabe::Weiterspielen(const std::function<bool()>& fertig)
{
    if (!mEin)
        return false;
    if (!mGemeldet) {
        std::fprintf(mAus, "forms input: %s\n", mZeile.c_str());
        std::fflush(mAus);
        mGemeldet = true;
    }
    std::string zeile;
    while (!fertig()) {
        if (!std::getline(*mEin, zeile))
            return false;
        Spielen(zeile);
    }
    return true;
}

std::optional<std::string> LaufeingabeQuelle()
{
    const char* quelle = std::getenv("ZLX_FORMS_INPUT");
    if (!quelle || !*quelle)
        return std::nullopt;
    return std::string(quelle);
}

std::string TitelVergleich(std::string_view titel)
{
    std::string aus;
    const std::string_view t = OhneRand(titel);
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '&') {
            if (i + 1 >= t.size() || t[i + 1] != '&')
                continue;
            ++i;
        }
        aus += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return aus;
}

} // namespace forms
