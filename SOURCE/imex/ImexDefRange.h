// What the definition window of a text table computes on the lines of the
// sample file: where the table stands, which columns a selection names,
// whole words under a double click, the record count at a position, and
// the parts of the record lines that the current field's marks cover.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How a table of a text configuration lies in its file.
struct ImexDefTable {
    int Format = 1;          // TextFormat 0 .. 4
    std::string RowDelim;    // empty: fixed columns
    int HeaderLines = 0;     // lines before the first table
    std::string Tag;         // the table's tag (formats 1 and 2)
    bool StrictTag = false;  // a tag line holds nothing but the tag
    std::vector<std::string> AllTags; // format 2: the tags of every table
    std::string TableSeparator;       // format 3
    int SectionsBefore = 0;  // format 3: earlier tables with a section of their own
    int LinesPerRecord = 1;  // at least 1
    // Formats 0 and 4: the range worked out from the table definitions
    // (ImexCountedRange); -1 when unknown.
    int CountedFirst = -1;
    int CountedLast = -1;
};

// A selection read from the window: columns (fixed columns: first column
// from 0 and last from 1; delimited rows: the column index in Start) and
// lines; -1 when nothing is selected.
struct ImexDefSel {
    int Start = -1;
    int End = -1;
    int FirstLine = -1;
    int LastLine = -1;
};

// A part of one line to mark: characters [From, To).
struct ImexDefSpan {
    int Line = 0;
    int From = 0;
    int To = 0;
};

// Whether the line carries the tag: after leading blanks it begins with the
// tag (followed by Delim when Delim is given); with Strict it holds nothing
// but the tag (and blanks).
bool ImexLineCarriesTag(std::string_view Line, std::string_view Tag, std::string_view Delim, bool Strict);

// The first and last line of the table in the file of Lines lines: format
// 1 by its tagged lines, 2 by its tag line, 3 by the separator lines, 0 and
// 4 as counted; a start without an end ends at the last line. {-1, -1}
// when the table is not found.
std::pair<int, int> ImexTableRange(const std::vector<std::string>& Lines, const ImexDefTable& Table);

// One earlier table of a format 0 or 4 configuration.
struct ImexCountedTable {
    int HeaderLines = 0;
    bool FollowsPrevious = false;
    long RecordCount = 0;
    int LinesPerRecord = 1;
};
// The range of the table after Before in a file of LineCount lines: it
// starts after the global header lines and the earlier tables (their own
// header lines and their records), then its own header lines, and holds
// Count records. Counts below 0 count as none; every range is kept inside
// the file.
std::pair<int, int> ImexCountedRange(const std::vector<ImexCountedTable>& Before, const ImexCountedTable& Own,
                                     int GlobalHeader, int LineCount);

// The column index of character Ch in a delimited line: the delimiters
// before it.
int ImexDelimColumn(std::string_view Line, int Ch, std::string_view Delim);
// Characters [from, to) of column Index of a delimited line; {-1, -1} when
// the line has fewer columns.
std::pair<int, int> ImexDelimSpan(std::string_view Line, int Index, std::string_view Delim);

// The selection from its start and end (paragraph, character): a
// selection ending in column 0 of a later line ends on the line before;
// delimited rows give the column index of the start.
ImexDefSel ImexReadSelection(const std::vector<std::string>& Lines, int StartPar, int StartCh, int EndPar, int EndCh,
                             std::string_view Delim);

// The first line to mark for a selection on Line: the table's first line
// plus the selected line's place within its record.
int ImexFirstMarkedLine(int Line, int TableFirst, int LinesPerRecord);

// Widens Start and End (fixed columns) so that they cover the whole words
// in every record line from First to Last in steps of Step (in format 1
// only the lines carrying Tag).
void ImexExpandWord(const std::vector<std::string>& Lines, const ImexDefTable& Table, int First, int Last, int& Start,
                    int& End);

// The parts to mark for columns Start .. End from line First to Last in
// steps of the lines per record, leaving out CaretLine; with delimited rows
// the column index Start is found in every line; in format 1 only lines
// beginning with the tag are marked.
std::vector<ImexDefSpan> ImexMarkSpans(const std::vector<std::string>& Lines, const ImexDefTable& Table, int Start,
                                       int End, int First, int Last, int CaretLine);

// The record count standing at a position: the characters Start .. End of
// line Line (fixed columns) or its column Start (delimited rows) read as a
// whole number. -1 when the line does not exist or holds no number there;
// a number above the lines of the file is cut to that.
long ImexReadCount(const std::vector<std::string>& Lines, std::string_view Delim, int Start, int End, int Line);
