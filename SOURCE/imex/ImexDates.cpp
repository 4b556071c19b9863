// Converting dates between the internal text and the user formats. The
// user's format is walked item by item and never handed to printf or scanf
// as a format, so that a '%' in it is just a character.
#include "SOURCE/imex/ImexDates.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// Widths of the parts in the internal text.
constexpr int kPartWidth[6] = {4, 2, 2, 2, 2, 2};
constexpr int kMaxRuns = 6;

int PartOfLetter(char c)
{
    switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'Y':
        return 0;
    case 'M':
        return 1;
    case 'D':
        return 2;
    case 'H':
        return 3;
    case 'U':
        return 4;
    case 'S':
        return 5;
    default:
        return -1;
    }
}

// The six numbers of an internal date text (missing parts 0).
std::array<int, 6> InternalParts(std::string_view Internal)
{
    std::array<int, 6> parts{};
    size_t at = 0;
    for (int p = 0; p < 6; ++p) {
        const std::string piece(Internal.substr(std::min(at, Internal.size()), size_t(kPartWidth[p])));
        parts[size_t(p)] = std::atoi(piece.c_str());
        at += size_t(kPartWidth[p]);
    }
    return parts;
}

// Reads a number as "%nd" does (n 0: no limit): blanks skipped, a sign and
// digits within the width. False when no digit is there.
bool ScanNumber(std::string_view Text, size_t& At, int Width, int& Out)
{
    while (At < Text.size() && std::isspace(static_cast<unsigned char>(Text[At])))
        ++At;
    size_t end = At;
    const size_t limit = Width > 0 ? At + size_t(Width) : Text.size();
    if (end < Text.size() && end < limit && (Text[end] == '+' || Text[end] == '-'))
        ++end;
    const size_t digits = end;
    while (end < Text.size() && end < limit && std::isdigit(static_cast<unsigned char>(Text[end])))
        ++end;
    if (end == digits)
        return false;
    Out = std::atoi(std::string(Text.substr(At, end - At)).c_str());
    At = end;
    return true;
}

} // namespace

ImexDateFmt ParseDateFmt(std::string_view Format)
{
    ImexDateFmt fmt;
    int runs = 0;
    for (size_t i = 0; i < Format.size();) {
        const int part = PartOfLetter(Format[i]);
        if (part < 0) {
            fmt.Items.push_back(ImexDateItem{-1, 0, Format[i]});
            ++i;
            continue;
        }
        size_t n = 1;
        while (i + n < Format.size() && Format[i + n] == Format[i] && n < 9)
            ++n;
        if (runs < kMaxRuns) {
            fmt.Items.push_back(ImexDateItem{part, int(n), 0});
            if (fmt.Order[size_t(part)] < 0)
                fmt.Order[size_t(part)] = runs;
            ++runs;
        }
        i += n;
    }
    return fmt;
}

std::string DateToUserFmt(std::string_view Internal, std::string_view Format)
{
    const std::array<int, 6> parts = InternalParts(Internal);
    std::string out;
    for (const ImexDateItem& item : ParseDateFmt(Format).Items) {
        if (item.Part < 0) {
            out += item.Literal;
            continue;
        }
        char number[32];
        std::snprintf(number, sizeof number, "%*d", item.Width > 1 ? item.Width : 0, parts[size_t(item.Part)]);
        out += number;
    }
    return out;
}

std::string DateFromUserFmt(std::string_view Text, std::string_view Format, int AppendMode)
{
    const ImexDateFmt fmt = ParseDateFmt(Format);
    std::array<int, 6> parts{};
    size_t at = 0;
    for (const ImexDateItem& item : fmt.Items) {
        if (item.Part >= 0) {
            int value = 0;
            if (!ScanNumber(Text, at, item.Width > 1 ? item.Width : 0, value))
                break;
            parts[size_t(item.Part)] = value;
        } else if (std::isspace(static_cast<unsigned char>(item.Literal))) {
            while (at < Text.size() && std::isspace(static_cast<unsigned char>(Text[at])))
                ++at;
        } else if (at < Text.size() && Text[at] == item.Literal) {
            ++at;
        } else {
            break;
        }
    }
    std::string out;
    for (int p = 0; p < 6; ++p) {
        const int w = kPartWidth[p];
        if (fmt.Order[size_t(p)] < 0 && AppendMode) {
            out.append(size_t(w), '*');
            continue;
        }
        char number[32];
        std::snprintf(number, sizeof number, "%0*d", w, fmt.Order[size_t(p)] < 0 ? 0 : parts[size_t(p)]);
        out += number;
    }
    return out;
}
