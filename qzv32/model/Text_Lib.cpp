// Checks of edit fields and conversions of texts to numbers.
#include "qzv32/model/Text_Lib.h"

#include "platform/forms/MessageBox.h"
#include "platform/os/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

bool Ziffer(char c)
{
    return c >= '0' && c <= '9';
}

// The number's text with the first comma turned into a point.
std::string KommaAlsPunkt(std::string_view text)
{
    std::string s(text);
    if (const auto comma = s.find(','); comma != std::string::npos)
        s[comma] = '.';
    return s;
}

// General format with `digits` significant digits and the shortest
// exponent ("1.5E-5", "1E20").
std::string Allgemein(long double value, int digits)
{
    std::string s = os::FormatC("%.*LG", digits, value);
    const auto e = s.find('E');
    if (e == std::string::npos)
        return s;
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e + 1);
    const bool negative = exponent[0] == '-';
    exponent = exponent.substr(1);
    while (exponent.size() > 1 && exponent[0] == '0')
        exponent.erase(0, 1);
    return mantissa + "E" + (negative ? "-" : "") + exponent;
}

// Text with its first conversion stop replaced by a point, converted again.
bool MitPunktNochmal(std::string_view Text, long double& value)
{
    const int32_t pos = ZahlLesen(Text, value);
    if (pos == 0)
        return true;
    if (size_t(pos) > Text.size())
        return false;
    std::string second(Text);
    second[size_t(pos) - 1] = '.';
    return ZahlLesen(second, value) == 0;
}

// A whole text as a decimal integer of 32 bits, leading blanks allowed.
std::optional<int32_t> GanzzahlLesen(std::string_view Text)
{
    while (!Text.empty() && Text.front() == ' ')
        Text.remove_prefix(1);
    auto digits = Text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    long long value = 0;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), Ziffer)
        || !os::ParseNumberC(Text, value) || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return int32_t(value);
}

float AlsSingle(long double value)
{
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        throw std::range_error("number outside the range of a single");
    return float(value);
}

} // namespace

int32_t ZahlLesen(std::string_view Text, long double& Value)
{
    size_t p = 0;
    while (p < Text.size() && Text[p] == ' ')
        ++p;
    const size_t start = p;
    if (p < Text.size() && (Text[p] == '+' || Text[p] == '-'))
        ++p;
    size_t digits = 0;
    for (; p < Text.size() && Ziffer(Text[p]); ++p)
        ++digits;
    if (p < Text.size() && Text[p] == '.')
        for (++p; p < Text.size() && Ziffer(Text[p]); ++p)
            ++digits;
    if (digits == 0)
        return int32_t(p + 1);
    if (p < Text.size() && (Text[p] == 'e' || Text[p] == 'E')) {
        ++p;
        if (p < Text.size() && (Text[p] == '+' || Text[p] == '-'))
            ++p;
        size_t expDigits = 0;
        for (; p < Text.size() && Ziffer(Text[p]); ++p)
            ++expDigits;
        if (expDigits == 0)
            return int32_t(p + 1);
    }
    if (p < Text.size())
        return int32_t(p + 1);
    double parsed = 0;
    if (!os::ParseNumberC(Text.substr(start), parsed))
        return int32_t(start + 1);
    Value = parsed;
    return 0;
}

bool StrZuReal(std::string_view Text, long double& Value)
{
    return MitPunktNochmal(Text, Value);
}

bool IstJa(std::string_view Text)
{
    if (Text.size() != 1)
        return false;
    const char c = char(std::tolower(static_cast<unsigned char>(Text[0])));
    return c == 'j' || c == 'y' || c == 't' || c == '1';
}

bool TextZuSingle(std::string_view Text, float& Value, float Default)
{
    long double value = 0;
    if (!MitPunktNochmal(Text, value)) {
        Value = Default;
        return false;
    }
    Value = AlsSingle(value);
    return true;
}

float TextZuSingleDef(std::string_view Text, float Default)
{
    float value = Default;
    TextZuSingle(Text, value, Default);
    return value;
}

int32_t TextZuIntDef(std::string_view Text, int32_t Default)
{
    return GanzzahlLesen(Text).value_or(Default);
}

void TextZuExtended(std::string_view Text, long double& Value, int32_t& ErrorPos)
{
    ErrorPos = ZahlLesen(KommaAlsPunkt(Text), Value);
}

bool ZahlPruefen(forms::TEdit& Sender)
{
    int caret = Sender.SelStart;
    if (Sender.Text.find(',') != std::string::npos)
        Sender.Text = KommaAlsPunkt(Sender.Text);
    long double value = 0;
    const int32_t pos = ZahlLesen(Sender.Text, value);
    if (pos != 0) {
        const int answer =
            forms::ShowMessageBox(forms::BoxKind::Error, forms::Btn::OK,
                                  "Eingegebener Wert ist keine Zahl: -->" + Sender.Text + "<--", 0);
        if (answer == forms::Res::OK) {
            Sender.SetFocus();
            caret = pos - 1;
        }
    }
    Sender.SelStart = caret;
    return pos == 0;
}

void IntPruefen(forms::TEdit& Sender)
{
    if (!GanzzahlLesen(Sender.Text)) {
        Sender.Text = "0";
        forms::Beep();
        forms::Beep();
    }
}

bool NamePruefen(std::string_view Name)
{
    const std::string name(Name);
    if (name.size() > 16) {
        forms::ShowMessageBox(forms::BoxKind::Error, forms::Btn::OK,
                              os::FormatC("L\xE4nge>  %d -->%s<--", 16, name.c_str()), 0);
        return false;
    }
    if (name.find_first_of(".;, ") != std::string::npos)
        return forms::ShowMessageBox(forms::BoxKind::Error, forms::Btn::No | forms::Btn::OK,
                                     os::FormatC("Punkt, Komma, Sem. oder Leerz. im Namen  -->%s<-- "
                                                 "Wirklich Speichern ? ",
                                                 name.c_str()),
                                     0)
            != forms::Res::No;
    return true;
}

double EditZahl(const forms::TEdit& Edit)
{
    long double value = 0;
    int32_t pos = 0;
    TextZuExtended(Edit.Text, value, pos);
    return pos == 0 ? double(value) : 0.0;
}

void ZahlInEdit(forms::TEdit& Edit, double Value)
{
    Edit.Text = Allgemein(Value, 7);
}

long double BereichPruefen(std::string_view Label, long double Value, long double Min,
                           long double Max, long double Default)
{
    if (Min <= Value && Value <= Max)
        return Value;
    forms::ShowMessageBox(forms::BoxKind::Warning, forms::Btn::OK,
                          std::string(Label) + " sollte zwischen " + Allgemein(Min, 4) + " und "
                              + Allgemein(Max, 4) + " liegen !",
                          0);
    return Default;
}

forms::CheckState CheckStateAusByte(uint8_t stored)
{
    return stored == 0 ? forms::CheckState::Unchecked
        : stored == 1  ? forms::CheckState::Checked
                       : forms::CheckState::Grayed;
}

uint8_t ByteAusCheckState(forms::CheckState state)
{
    switch (state) {
    case forms::CheckState::Unchecked: return 0;
    case forms::CheckState::Checked: return 1;
    case forms::CheckState::Grayed: break;
    }
    return 255;
}
