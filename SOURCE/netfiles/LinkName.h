// The name of a link made from the names of its end nodes and its
// parallel number: "start end parallel", the key under which links are
// identified when their table has no identifier column.
#pragma once

#include <string>
#include <string_view>

class CDbObj;
class CFldRef;

// "%s %s %s" of start, end and parallel ("0" for an empty parallel text);
// empty when the start or end name is empty.
std::string MakeLinkName(std::string_view start, std::string_view end, std::string_view parallel);
// MakeLinkName from three columns of table's current record; the parallel
// text counts only when the column's integer value is not 0. A column the
// table lacks reads as empty.
std::string GetRecLinkName(CDbObj* table, CFldRef& startFld, CFldRef& endFld, CFldRef& parallelFld);
