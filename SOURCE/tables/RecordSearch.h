// Record search: the first record (or view line) from a start record whose
// field satisfies a condition, optionally over every field of the table,
// and the listing of all matches of the editor's search into the search
// protocol FIND.TXT, over one table or every table of the network.
#pragma once

#include <cstdint>

class CDbView;
class CEdiWin;
class CKyxDbObj;

// Progress of a search over many records: the position and total shown
// every 1000 records; set to 1 when the user cancelled.
struct SearchProgress {
    long Position = 0;
    long Total = 0;
    int Cancelled = 0;
};

// The record (or view line) of the first match from record `first` on,
// -1 when none or on a bad operand. With `outFld` every field is searched
// (the next record starting at field 1) and the matching field stored.
int32_t FindRecord(CKyxDbObj* table, int16_t startFld, const char* search, int32_t first, const char* operandText,
                   CDbView* view, int16_t* outFld, int16_t mngrIndex, SearchProgress* progress);
int32_t FindRecord(CKyxDbObj* table, int16_t startFld, const char* search, int32_t first, const char* operandText,
                   CDbView* view);

// Lists every match of the editor's search settings (scope, field, operand,
// text) into FIND.TXT and shows it; gives the number of matching records.
// Scopes 3 to 5 need no editor window.
int ListSearchResults(CEdiWin* edi);

// 1 for the element types that the widest search scope leaves out: those
// that take their field definitions from another type, type 9 and the type
// with class code 1010.
int IsSearchExcludedType(int typ);
