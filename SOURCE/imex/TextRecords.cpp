// Whether a line of a text file opens a record of a table, and the rest
// of a record of several lines or of a keyword record read after it.
#include "SOURCE/imex/ExchangeNet.h"

#include "SOURCE/base/LineFields.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

bool TxtRecBlank(std::string_view s)
{
    return s.find_first_not_of(" .\t\r\n") == std::string_view::npos;
}

std::string TxtRecLTrim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

} // namespace

// The rest of a record whose first line opened it: keyword records up to
// their end tag (and the blank and end-tag lines after it), other records
// up to their number of lines.
int CTEXTTable::CompleteRecord()
{
    CTEXTNetWork* net = TextNet();
    std::string& buff = net->Buff();
    std::string line;
    const auto append = [&]() {
        if (buff.size() + line.size() + 1 >= size_t(MAXDATALENGTH))
            return IMEX_RECORD_TOO_LONG;
        buff += '\n';
        buff += line;
        return 0;
    };
    if (!HasKeywordFlds()) {
        for (int n = 1; n < LinesPerRecord(); ++n) {
            if (int rc = net->ReadLine(line))
                return rc;
            if (int rc = append())
                return rc;
        }
        return 0;
    }
    const std::string end = EndTag();
    for (;;) {
        if (int rc = net->ReadLine(line))
            return rc;
        if (int rc = append())
            return rc;
        if (!end.empty() && TxtRecLTrim(line).starts_with(end))
            break;
    }
    for (;;) {
        const long at = std::ftell(net->File());
        const int lineNo = net->LineNo();
        const int rc = net->ReadLine(line);
        if (rc == IMEX_END_OF_DATA)
            return 0;
        if (rc)
            return rc;
        if (!TxtRecBlank(line) && !(!end.empty() && TxtRecLTrim(line).starts_with(end))) {
            net->SeekTo(at, lineNo);
            return 0;
        }
    }
}

int CTEXTTable::OpensRecord(int WithSubTables, int AfterGiven)
{
    CTEXTNetWork* net = TextNet();
    if (!net || (IsSubTable() && !WithSubTables))
        return 0;
    const std::string tag = StartTag();
    if (TxtRecBlank(tag))
        return 0;
    const std::string line = net->Buff().substr(0, std::min(net->Buff().find('\n'), net->Buff().size()));
    const std::string delim = net->RowDelimiter();
    const int layout = net->TextLayout();
    int match;
    if (layout == IMEXNET_FORMAT_TAGGED && !HasKeywordFlds()) {
        const bool any = delim.empty() || delim == " " || delim == "\t";
        match = MatchLineKey(line.c_str(), tag.c_str(), any ? nullptr : delim.c_str(), 0);
    } else {
        match = MatchLineKey(line.c_str(), tag.c_str(), nullptr, WholeLineTag());
    }
    if (!match)
        return 0;
    const bool complete = (!HasKeywordFlds() && (layout != IMEXNET_FORMAT_TAGGED || LinesPerRecord() <= 1)) ||
                          AfterGiven;
    if (complete)
        return 1;
    int rc = CompleteRecord();
    if (!rc)
        rc = CollectSubRecords();
    return rc ? -rc : 1;
}
