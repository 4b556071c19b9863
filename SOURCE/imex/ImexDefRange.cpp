// The line and column work of the definition window on the sample file's
// lines. Every count and position read from the file or the records is
// kept inside the lines the file holds.
#include "SOURCE/imex/ImexDefRange.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

namespace {

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s)
{
    s = TrimLeft(s);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

int LineCount(const std::vector<std::string>& lines)
{
    return int(std::min<size_t>(lines.size(), INT_MAX));
}

// A line that begins (after blanks) with the text, or with Strict holds
// nothing else.
bool BeginsWith(std::string_view line, std::string_view text, bool strict)
{
    if (text.empty())
        return false;
    line = TrimLeft(line);
    return strict ? Trim(line) == text : line.substr(0, text.size()) == text;
}

std::pair<int, int> TaggedRange(const std::vector<std::string>& lines, const ImexDefTable& t)
{
    int first = -1, last = -1;
    for (int l = std::max(0, t.HeaderLines); l < LineCount(lines); ++l)
        if (ImexLineCarriesTag(lines[size_t(l)], t.Tag, t.RowDelim, t.StrictTag)) {
            if (first < 0)
                first = l;
            last = l;
        }
    return {first, last};
}

std::pair<int, int> HeadedRange(const std::vector<std::string>& lines, const ImexDefTable& t)
{
    const int n = LineCount(lines);
    int first = -1;
    for (int l = std::max(0, t.HeaderLines); l < n && first < 0; ++l)
        if (BeginsWith(lines[size_t(l)], t.Tag, t.StrictTag))
            first = l + 1;
    if (first < 0)
        return {-1, -1};
    for (int l = first; l < n; ++l)
        for (const std::string& tag : t.AllTags)
            if (BeginsWith(lines[size_t(l)], tag, t.StrictTag))
                return {first, l - 1};
    return {first, n - 1};
}

std::pair<int, int> SeparatedRange(const std::vector<std::string>& lines, const ImexDefTable& t)
{
    const int n = LineCount(lines);
    int first = t.SectionsBefore == 0 ? std::max(0, t.HeaderLines) : -1;
    int seen = 0;
    for (int l = std::max(0, t.HeaderLines); l < n; ++l) {
        if (!BeginsWith(lines[size_t(l)], t.TableSeparator, t.StrictTag))
            continue;
        if (first >= 0 && l >= first)
            return {first, l - 1};
        if (++seen == t.SectionsBefore)
            first = l + 1;
    }
    return first >= 0 && first < n ? std::pair{first, n - 1} : std::pair{-1, -1};
}

int Clamp(long long v, int lo, int hi)
{
    return int(std::clamp<long long>(v, lo, std::max(lo, hi)));
}

} // namespace

bool ImexLineCarriesTag(std::string_view Line, std::string_view Tag, std::string_view Delim, bool Strict)
{
    if (Tag.empty())
        return false;
    Line = TrimLeft(Line);
    if (Strict)
        return Trim(Line) == Tag;
    if (Line.substr(0, Tag.size()) != Tag)
        return false;
    return Delim.empty() || Line.substr(Tag.size(), Delim.size()) == Delim;
}

std::pair<int, int> ImexTableRange(const std::vector<std::string>& Lines, const ImexDefTable& Table)
{
    std::pair<int, int> range{-1, -1};
    switch (Table.Format) {
    case 1:
        range = TaggedRange(Lines, Table);
        break;
    case 2:
        range = HeadedRange(Lines, Table);
        break;
    case 3:
        range = SeparatedRange(Lines, Table);
        break;
    default:
        range = {Table.CountedFirst, Table.CountedLast};
        break;
    }
    if (range.first >= 0 && range.second < 0)
        range.second = LineCount(Lines) - 1;
    return range;
}

std::pair<int, int> ImexCountedRange(const std::vector<ImexCountedTable>& Before, const ImexCountedTable& Own,
                                     int GlobalHeader, int LineCount)
{
    const auto span = [LineCount](const ImexCountedTable& t) {
        const long long count = std::clamp<long long>(t.RecordCount, 0, LineCount);
        return std::min<long long>(count * std::max(1, t.LinesPerRecord), LineCount);
    };
    long long first = std::max(0, GlobalHeader);
    for (const ImexCountedTable& t : Before) {
        if (!t.FollowsPrevious)
            first += std::max(0, t.HeaderLines);
        first = std::min<long long>(first + span(t), LineCount);
    }
    if (!Own.FollowsPrevious)
        first += std::max(0, Own.HeaderLines);
    const int from = Clamp(first, 0, LineCount);
    const int to = Clamp(first + span(Own) - 1, from - 1, LineCount - 1);
    return {from, to};
}

int ImexDelimColumn(std::string_view Line, int Ch, std::string_view Delim)
{
    if (Delim.empty())
        return Ch;
    const std::string_view before = Line.substr(0, size_t(std::clamp(Ch, 0, int(Line.size()))));
    int n = 0;
    for (size_t p = before.find(Delim); p != std::string_view::npos; p = before.find(Delim, p + Delim.size()))
        ++n;
    return n;
}

std::pair<int, int> ImexDelimSpan(std::string_view Line, int Index, std::string_view Delim)
{
    if (Delim.empty() || Index < 0)
        return {-1, -1};
    size_t from = 0;
    for (int k = 0; k < Index; ++k) {
        const size_t p = Line.find(Delim, from);
        if (p == std::string_view::npos)
            return {-1, -1};
        from = p + Delim.size();
    }
    const size_t to = std::min(Line.find(Delim, from), Line.size());
    return {int(from), int(to)};
}

ImexDefSel ImexReadSelection(const std::vector<std::string>& Lines, int StartPar, int StartCh, int EndPar, int EndCh,
                             std::string_view Delim)
{
    ImexDefSel sel;
    if (StartPar < 0 || StartPar >= LineCount(Lines))
        return sel;
    sel.FirstLine = StartPar;
    sel.LastLine = EndPar > StartPar && EndCh == 0 ? EndPar - 1 : std::max(StartPar, EndPar);
    sel.LastLine = std::min(sel.LastLine, LineCount(Lines) - 1);
    if (!Delim.empty()) {
        sel.Start = ImexDelimColumn(Lines[size_t(StartPar)], StartCh, Delim);
        sel.End = sel.Start;
    } else {
        sel.Start = std::min(StartCh, EndPar == StartPar ? EndCh : StartCh);
        sel.End = EndPar == StartPar ? std::max(StartCh, EndCh) : StartCh;
    }
    return sel;
}

int ImexFirstMarkedLine(int Line, int TableFirst, int LinesPerRecord)
{
    const int step = std::max(1, LinesPerRecord);
    if (TableFirst < 0 || Line < TableFirst)
        return Line;
    return TableFirst + (Line - TableFirst) % step;
}

void ImexExpandWord(const std::vector<std::string>& Lines, const ImexDefTable& Table, int First, int Last, int& Start,
                    int& End)
{
    const int step = std::max(1, Table.LinesPerRecord);
    const int last = std::min(Last, LineCount(Lines) - 1);
    int from = Start, to = End;
    for (int l = std::max(0, First); l <= last; l += step) {
        const std::string& line = Lines[size_t(l)];
        if (Table.Format == 1 && !ImexLineCarriesTag(line, Table.Tag, Table.RowDelim, Table.StrictTag))
            continue;
        const int len = int(line.size());
        if (Start >= len)
            continue;
        int s = Start;
        while (s > 0 && line[size_t(s - 1)] != ' ')
            --s;
        int e = std::max(End, s);
        while (e < len && line[size_t(e)] != ' ')
            ++e;
        from = std::min(from, s);
        to = std::max(to, e);
    }
    Start = from;
    End = to;
}

std::vector<ImexDefSpan> ImexMarkSpans(const std::vector<std::string>& Lines, const ImexDefTable& Table, int Start,
                                       int End, int First, int Last, int CaretLine)
{
    std::vector<ImexDefSpan> spans;
    if (Start < 0 || First < 0)
        return spans;
    const int step = std::max(1, Table.LinesPerRecord);
    const int last = std::min(Last, LineCount(Lines) - 1);
    for (int l = First; l <= last; l += step) {
        if (l == CaretLine)
            continue;
        const std::string& line = Lines[size_t(l)];
        if (Table.Format == 1 && !ImexLineCarriesTag(line, Table.Tag, Table.RowDelim, Table.StrictTag))
            continue;
        if (!Table.RowDelim.empty()) {
            const auto [from, to] = ImexDelimSpan(line, Start, Table.RowDelim);
            if (from >= 0)
                spans.push_back({l, from, to});
        } else if (End > Start) {
            spans.push_back({l, Start, End});
        }
    }
    return spans;
}

long ImexReadCount(const std::vector<std::string>& Lines, std::string_view Delim, int Start, int End, int Line)
{
    if (Line < 0 || Line >= LineCount(Lines) || Start < 0)
        return -1;
    const std::string& line = Lines[size_t(Line)];
    std::string_view value;
    if (!Delim.empty()) {
        const auto [from, to] = ImexDelimSpan(line, Start, Delim);
        if (from < 0)
            return -1;
        value = std::string_view(line).substr(size_t(from), size_t(to - from));
    } else {
        if (Start >= int(line.size()) || End <= Start)
            return -1;
        value = std::string_view(line).substr(size_t(Start), size_t(End - Start));
    }
    value = Trim(value);
    long count = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (ec != std::errc() || value.empty() || count < 0)
        return -1;
    return std::min<long>(count, LineCount(Lines));
}
