// Comma text: splitting and joining with the quoting rule.
#include "platform/forms/CommaText.h"

namespace forms {
namespace {

bool Trenner(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

void Ueberspringen(std::string_view text, size_t& p)
{
    while (p < text.size() && Trenner(text[p]))
        ++p;
}

std::string Zitat(std::string_view text, size_t& p)
{
    std::string item;
    for (++p; p < text.size(); ++p) {
        if (text[p] == '"') {
            if (p + 1 < text.size() && text[p + 1] == '"') {
                item += '"';
                ++p;
                continue;
            }
            ++p;
            break;
        }
        item += text[p];
    }
    return item;
}

} // namespace

std::vector<std::string> SplitCommaText(std::string_view text)
{
    std::vector<std::string> items;
    size_t p = 0;
    Ueberspringen(text, p);
    while (p < text.size()) {
        if (text[p] == '"') {
            items.push_back(Zitat(text, p));
        } else {
            const size_t start = p;
            while (p < text.size() && !Trenner(text[p]) && text[p] != ',')
                ++p;
            items.emplace_back(text.substr(start, p - start));
        }
        Ueberspringen(text, p);
        if (p < text.size() && text[p] == ',') {
            ++p;
            Ueberspringen(text, p);
        }
    }
    return items;
}

std::string JoinCommaText(const std::vector<std::string>& items)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ',';
        const auto& item = items[i];
        bool quote = false;
        for (char c : item)
            quote = quote || Trenner(c) || c == ',' || c == '"';
        if (!quote) {
            text += item;
            continue;
        }
        text += '"';
        for (char c : item) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

} // namespace forms
