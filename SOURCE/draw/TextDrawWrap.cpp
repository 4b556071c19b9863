// Long texts broken into lines that end before a right edge.
#include "SOURCE/draw/TextDraw.h"

#include "SOURCE/draw/OutputDevice.h"

#include <string>
#include <string_view>

namespace {

// Characters after which a line may break; they stay on the line.
constexpr std::string_view kBreakAfter = " -,;.:\t\\";

float LineWidth(const std::string& line)
{
    float w = 0;
    MeasurePlotText(line.c_str(), nullptr, nullptr, &w, nullptr);
    return w;
}

// Skips one blank, then a line feed, a carriage return and a line feed
// where they follow in that order.
size_t SkipLineEnd(std::string_view rest, size_t pos)
{
    for (char c : {' ', '\n', '\r', '\n'})
        if (pos < rest.size() && rest[pos] == c)
            ++pos;
    return pos;
}

} // namespace

float DrwTxWrapText(float x, float y, int rightEdge, int /*unused*/, const char* text, int measureOnly)
{
    std::string rest = text ? text : "";
    while (!rest.empty()) {
        std::string line = rest.substr(0, rest.find('\r'));
        float w = LineWidth(line);
        while (rightEdge != 0 && x + w >= float(rightEdge)) {
            const size_t lastBreak = line.find_last_of(kBreakAfter);
            const size_t run = lastBreak == std::string::npos ? line.size() : line.size() - lastBreak - 1;
            if (run > 0 && run < line.size())
                line.resize(line.size() - run);
            else if (line.size() < 2)
                return y;
            else
                line.pop_back();
            w = LineWidth(line);
        }
        if (!measureOnly)
            DrwTxDrawText(DevInt(double(x)), DevInt(double(y)), line.c_str());
        rest.erase(0, SkipLineEnd(rest, line.size()));
        x += gKyxDrwTx.LineH * gKyxDrwTx.DirY;
        y -= gKyxDrwTx.LineH * gKyxDrwTx.DirX;
    }
    return y;
}
