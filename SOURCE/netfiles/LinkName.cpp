// Link names from the end-node names and the parallel number.
#include "SOURCE/netfiles/LinkName.h"

#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"

namespace {

// The column's text of the current record, "" when the table lacks it.
std::string ColumnText(CDbObj* table, CFldRef& ref)
{
    char buf[256] = {};
    const int16_t no = table->CheckFldRef(ref);
    if (no > 0)
        table->GetText(no, buf);
    return buf;
}

} // namespace

std::string MakeLinkName(std::string_view start, std::string_view end, std::string_view parallel)
{
    if (start.empty() || end.empty())
        return {};
    std::string name;
    name.reserve(start.size() + end.size() + parallel.size() + 3);
    name.append(start).append(" ").append(end).append(" ");
    name.append(parallel.empty() ? std::string_view("0") : parallel);
    return name;
}

std::string GetRecLinkName(CDbObj* table, CFldRef& startFld, CFldRef& endFld, CFldRef& parallelFld)
{
    if (!table)
        return {};
    const int16_t parNo = table->CheckFldRef(parallelFld);
    const std::string parallel = parNo > 0 && table->GetInt(parNo) != 0 ? ColumnText(table, parallelFld) : "";
    return MakeLinkName(ColumnText(table, startFld), ColumnText(table, endFld), parallel);
}
