// The records of a report as the report list holds them: the 46-byte
// report record and the 1288-byte report line, both kept in their stored
// little-endian layout. A line is read into ReportLineRec field by field
// and written back the same way, so that the bytes no field names (the
// field numbers of old files, the pointer slots) stay as they were.
#pragma once

#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/tables/CFldRef.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace report {

// The report record: name, the lines slot (no meaning in files, written
// as zero), the number of column lists, the column-list slot (zero) and
// four reserved bytes kept as read.
inline constexpr int RecSize = 46;
inline constexpr size_t NameAt = 0;
inline constexpr size_t NameSize = 32;
inline constexpr size_t LinesSlotAt = 32;
inline constexpr size_t FldArrCountAt = 36;
inline constexpr size_t FldArrsSlotAt = 38;
inline constexpr size_t ReservedAt = 42;

// The report line record.
inline constexpr int LineSize = 1288;
inline constexpr size_t NewPageAt = 0;
inline constexpr size_t BlankLinesAt = 2;
inline constexpr size_t HeadingAt = 4;
inline constexpr size_t HeadingSize = 128;
inline constexpr size_t SeparatorAt = 132;
inline constexpr size_t MngrIndexAt = 134;
inline constexpr size_t UseFilterAt = 136;
inline constexpr size_t CondsAt = 138;
inline constexpr int CondCount = 3;
inline constexpr size_t CondSize = 314;
inline constexpr size_t GroupAt = 1080;
inline constexpr size_t OldGroupFldAt = 1082;
inline constexpr size_t GroupDescAt = 1084;
inline constexpr size_t TotalsAt = 1086;
inline constexpr size_t SingleValueAt = 1088;
inline constexpr size_t OldValueFldAt = 1090;
inline constexpr size_t FirstAt = 1092;
inline constexpr size_t LastAt = 1096;
inline constexpr size_t ViewOptionAt = 1100;
inline constexpr size_t GroupFldAt = 1102;
inline constexpr size_t ValueFldAt = 1136;
inline constexpr size_t MngrTagAt = 1170;
inline constexpr size_t MngrTagSize = 16;
inline constexpr size_t CondFldsAt = 1186;
inline constexpr size_t FldRefSize = 34;
// The bytes behind the conditions that their conversion carries along.
inline constexpr size_t CondTail = LineSize - CondsAt - CondCount * CondSize;

} // namespace report

struct ReportLineRec {
    int16_t NewPage = 0;
    int16_t BlankLines = 0;
    std::string Heading;
    int16_t Separator = 0;
    int16_t MngrIndex = 0;
    int16_t UseFilter = 0;
    std::array<EdiFlt, report::CondCount> Conds{};
    int16_t Group = 0;
    int16_t GroupDesc = 0;
    int16_t Totals = 0;
    int16_t SingleValue = 0;
    int32_t First = 0;
    int32_t Last = -1;
    int16_t ViewOption = 0;
    CFldRef GroupFld;
    CFldRef ValueFld;
    std::string MngrTag;
    std::array<CFldRef, report::CondCount> CondFlds;
};

// Line record bytes (report::LineSize) into the memory form and back.
// Writing touches only the named fields.
ReportLineRec ReadReportLine(const void* Rec);
void WriteReportLine(const ReportLineRec& Line, void* Rec);

// A line as read from a file of Version, widened to report::LineSize:
// the conditions of older files in the current form; below 5.0 the field
// references rebuilt from the old field numbers in the type's table; the
// manager index resolved again from the type's tag (kept for a tag the
// open network does not know). A current line keeps its other bytes.
void ConvertStoredReportLine(unsigned char* Rec, int32_t Version);

// The 34-byte field reference at offset At of a record: name and number.
// A stored name that does not end within 31 bytes is longer than any field
// name (only a damaged file holds one) and gives an empty reference; the
// line's bytes stay as they were read.
CFldRef LoadReportFldRef(const void* Rec, size_t At);
void StoreReportFldRef(void* Rec, size_t At, const CFldRef& Ref);

// The report record's number of column lists.
int16_t ReportFldArrCount(const void* Rec);

// The named choices of the range lists 215 and 216: (text, value) pairs
// of the table for Totals off or on.
struct ReportRangeChoice {
    int Text;
    int32_t Value;
};
const ReportRangeChoice* ReportRangeChoices(int Totals, int* Count);
// A typed or chosen range text as stored: the value of a choice whose
// text matches (case ignored, blanks trimmed), else the number n typed as
// n - 1. False for a text that is neither (Value untouched).
bool ReportRangeFromText(const char* Text, int Totals, int32_t* Value);
// The text a range value shows: its choice's text, else "%ld" of value + 1.
std::string ReportRangeText(int32_t Value, int Totals);
