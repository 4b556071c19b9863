// The value helpers of the format partners: numbers, integers and texts
// put into the first line of a text table's record, at a given or a
// running position.
#include "SOURCE/imex/ExchangeNet.h"

#include "SOURCE/base/LineFields.h"

#include <algorithm>
#include <cstdio>
#include <string>

// Value as it stands into field n or the columns From..To of the first line.
int CTEXTTable::PutRaw(int n, int From, int To, const std::string& Value)
{
    CTEXTNetWork* net = TextNet();
    if (!net)
        return -1;
    const std::string delim = net->RowDelimiter();
    std::string& buff = net->Buff();
    std::string first = buff.substr(0, std::min(buff.find('\n'), buff.size()));
    const size_t size = first.size();
    PutLineFieldEx(first, Value.c_str(), delim.empty() ? From : n, To, delim.c_str(), "");
    if (buff.size() - size + first.size() >= size_t(MAXDATALENGTH))
        return IMEX_VALUE_NOT_PLACED;
    buff.replace(0, size, first);
    return 0;
}

int CTEXTTable::PutText(int n, int From, int To, const char* Text)
{
    const std::string quote = TextNet() ? TextNet()->StringDelimiter() : std::string();
    return PutRaw(n, From, To, quote + (Text ? Text : "") + quote);
}

// Numbers go without string delimiters.
int CTEXTTable::PutNumber(int n, int From, int To, double Value, const char* Format)
{
    char text[400];
    std::snprintf(text, sizeof text, Format ? Format : "%lf", Value);
    return PutRaw(n, From, To, text);
}

int CTEXTTable::PutInt(int n, int From, int To, int Value)
{
    return PutNumber(n, From, To, double(Value), "%.0f");
}

int CTEXTTable::PutTextSeq(int* Cursor, int Width, const char* Text)
{
    const int delimited = TextNet() && !TextNet()->RowDelimiter().empty();
    const int rc = PutText(*Cursor, *Cursor, *Cursor + Width, Text);
    *Cursor += delimited ? 1 : Width;
    return rc;
}

int CTEXTTable::PutNumberSeq(int* Cursor, int Width, double Value, const char* Format)
{
    const int delimited = TextNet() && !TextNet()->RowDelimiter().empty();
    const int rc = PutNumber(*Cursor, *Cursor, *Cursor + Width, Value, Format);
    *Cursor += delimited ? 1 : Width;
    return rc;
}

int CTEXTTable::PutIntSeq(int* Cursor, int Width, int Value)
{
    return PutNumberSeq(Cursor, Width, double(Value), "%.0f");
}
