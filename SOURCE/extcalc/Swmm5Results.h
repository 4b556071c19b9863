// The results of the newer storm-water model: the summary tables of its
// report (ZOLVSWMM.rpt) into the elements' result fields, and its binary
// results (SWMM5OUT.out, the engine's published binary layout) into the
// time-dependent result tables. ReadSWMM5Report and ImportSWMM5Out are
// declared with the other model files in SwmmModelFiles.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

class CFldRef;
class CGraficObjwDB;

// The first tank (deleted and hidden ones skipped) whose name equals Name,
// ignoring case; null when none.
CGraficObjwDB* FindTankByName(const char* Name);
// Column Column of the report line, converted with atof and multiplied by
// Factor, into the element's numeric field. The columns are separated by
// ";" when the line holds one, else by runs of blanks.
void SetReportValue(CGraficObjwDB& Obj, CFldRef& Ref, const char* Line, int Column, double Factor);
// Column Column of a report line as SetReportValue splits it, trimmed;
// empty when the line has fewer columns.
std::string SwmmReportColumn(const char* Line, int Column);

// The elements of a manager by the name the input file gave them (node
// names for nodes, else identifiers; blanks and commas as "$"), compared
// ignoring case. A comma of a name comes back from the engine as "$", and
// turning "$" into a blank does not give the name again: such a name is
// found here. Each manager's names are gathered on its first look-up.
class CSwmm5WrittenNames {
public:
    // The element, neither deleted nor hidden; null when none.
    CGraficObjwDB* Find(uint16_t Mngr, const std::string& Written);

private:
    std::map<uint16_t, std::unordered_map<std::string, int32_t>> mNames;
};

// The file-open dialog for an .out file titled "Locate SWMM5 OUT-file";
// the dialog's error, else the result of ImportSWMM5Out.
int ImportSWMM5OutDlog();

// The date of a period (days since 30 December 1899) as the engine
// decodes it; year 0 for a day before 1 January of year 1.
void DecodeSWMM5Date(double Date, int& Year, int& Month, int& Day);
// The time of day of a period, rounded to whole seconds.
void DecodeSWMM5Time(double Date, int& Hour, int& Minute, int& Second);
