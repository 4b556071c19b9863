// What the parts of the ZOLVSWMM.rpt reader share: the summary tables it
// reads, with the result field and column of each value, and the passes
// over the elements before and after the reading.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CFldRef;
class CGraficObjwDB;

// A value of a summary table: its target field by name, or (Field null)
// the entry of the element type's field map; the column and a factor.
struct RptItem {
    const char* Field;
    int MapEntry;
    int Column;
    double Factor;
};

// A summary table: its upper-case title, the dash lines before its rows,
// the manager of its elements and its values.
struct RptSection {
    const char* Title;
    int Dashes;
    uint16_t Mngr;
    std::vector<RptItem> Items;
    // The heading word of the wider layout and its items.
    const char* WideMark;
    std::vector<RptItem> WideItems;
};

// The summary tables, in the order their titles are looked for.
const std::vector<RptSection>& SwmmReportSections();
// The target of an item in the element's table (Named holds a field named
// by the item); null when the table has no such field.
CFldRef* SwmmReportItemRef(CGraficObjwDB& Obj, const RptItem& Item, CFldRef& Named);
// The name an element is matched by in a section: the node name in node
// sections, the identifier in all others.
std::string SwmmReportName(CGraficObjwDB& Obj, uint16_t Mngr);
// The first tank whose name, as the input file wrote it (blanks and
// commas as "$"), equals Written, ignoring case; null when none.
CGraficObjwDB* FindTankByWrittenName(const std::string& Written);
// Neither deleted nor hidden.
bool SwmmLiveShown(CGraficObjwDB* Obj);
std::string SwmmTrimmed(const std::string& Text);
// Every result field of the summary tables emptied on the elements, so
// that no value of an earlier run stays. 0, or -1 when a record cannot be
// written.
int ClearSwmmReportFields();
// The full-flow velocity of every pipe with a full area, from the full
// flow in litres per second; 0, or -1 when a record cannot be written.
int SetSwmmDesignVelocities();
