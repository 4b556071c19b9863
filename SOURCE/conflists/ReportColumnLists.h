// The column lists a report may carry, one per element type: each the
// element type's tag and a field list. The report list keeps them as they
// were stored; these calls read them out as field lists and put edited
// lists back in the form the configuration file is written in.
#pragma once

#include "SOURCE/tables/CFldArr.h"

#include <string>
#include <vector>

struct ReportColumnList {
    std::string Tag; // the element type's tag, at most 15 characters
    CFldArr Flds;
};

// The column lists of report No of gReportList (none when the report uses
// the tables' current lists): 0, or -1 (traced) when there is no such
// report or its stored lists cannot be read.
int GetReportColumnLists(int No, std::vector<ReportColumnList>& Lists);
// Gives report No these column lists (an empty vector: none): 0, or -1
// (traced, the report unchanged) when there is no such report or the lists
// cannot be put into their stored form.
int SetReportColumnLists(int No, std::vector<ReportColumnList>& Lists);
