// Comparison operands and field conditions: whether a field value satisfies
// a condition of a field, one of twelve operands and a search text, as text
// (MatchesByOperand) or knowing the field's type, cache type and display
// precision (MatchFld); field tags "[FLD:name]" that stand for another field
// of the same record; the checks and texts of operands and search values;
// and the lists of search fields of filters and display styles.
#pragma once

#include "SOURCE/tables/CFldRef.h"

#include <cstddef>
#include <cstdint>

class CDbObj;

// Operands 0 .. 11 (texts 5800 + number). Only the first 6 compare numbers.
enum SearchOperand {
    OP_EQUAL = 0,       // with wildcards on texts
    OP_NOTEQUAL = 1,    // with wildcards on texts
    OP_LESS = 2,
    OP_LESSEQ = 3,
    OP_GREATEREQ = 4,
    OP_GREATER = 5,
    OP_CONTAINS = 6,
    OP_NOTCONTAINS = 7,
    OP_BEGINS = 8,
    OP_ENDS = 9,
    OP_NOTBEGINS = 10,
    OP_NOTENDS = 11,
};
inline constexpr int NUM_OPERANDS = 6;
inline constexpr int ALL_OPERANDS = 12;
inline constexpr int OPERAND_TEXT_BASE = 5800;

inline constexpr const char* SEARCHFLD_START_TAG = "[FLD:";
inline constexpr const char* SEARCHFLD_END_TAG = "]";

// 1 when the value text satisfies the operand with the search text; the
// matched range (characters of the trimmed, upper-cased copy) into start
// and end when given.
int MatchesByOperand(const char* value, const char* search, int operand, int* start, int* end);
int MatchesByOperand(const char* value, const char* search, int operand);

// 1 when field No of the current record satisfies the condition.
int MatchFld(CDbObj* table, int16_t No, int numeric, int operand, const char* search, double searchValue);

// One entry of a list of search fields: 314 bytes in its stored form.
struct SearchFld {
    int16_t FldNo = 0;     // 0 = unused entry
    int16_t AnyOf = 0;     // read from entry 1 only: any condition suffices
    int16_t IsNumeric = 0;
    int16_t Operand = 0;
    double Value = 0;
    char Text[298] = {};
};
inline constexpr size_t SEARCHFLD_SIZE = 314;
inline constexpr int MAX_SEARCHFLDS = 7;
// The stored form, field by field, little-endian.
void WriteSearchFld(const SearchFld& entry, unsigned char* out);
void ReadSearchFld(const unsigned char* in, SearchFld& entry);

// 1 when the current record fails the conditions of entries 1 .. count - 1,
// 0 when it passes or no entry is used.
int FailsSearchFlds(CDbObj* table, const SearchFld* list, int count);
// 1 when the current record fails entries 1 .. count - 1 of a condition
// list, 0 when it passes or no entry is used: all of them must pass, or
// any one with anyOf. test(entry) gives -1 for an unused entry, else
// whether the record passed it.
template <typename Entry, typename Test>
int FailsCondList(const Entry* list, int count, bool anyOf, Test test)
{
    int used = 0;
    int passed = 0;
    for (int i = 1; i < count; ++i) {
        const int result = test(list[i]);
        if (result < 0)
            continue;
        ++used;
        passed += result ? 1 : 0;
    }
    if (used == 0)
        return 0;
    return (anyOf ? passed > 0 : passed == used) ? 0 : 1;
}

// The operand number of a text (6 or 12 operands), or -1 (text 1251 unless
// quiet).
int OperandIndex(const char* text, int numbersOnly, int quiet);
// Copies text 5800 + number into the buffer (64 bytes); gives it.
char* OperandText(int number, char* buffer);
// 1 for the operands whose match has a position in the value (contains,
// begins with, ends with), else 0.
int OperandNeedsRange(const char* operand);
// The position in the text of the longest of the six comparison operand
// texts that occurs in it (of equally long ones the lower number), its
// number and length into *operand and *length (when given); null when none
// occurs (then -1 and 0).
const char* FindOperandInText(const char* text, int* operand, int* length);

// "[FLD:" name "]" in place (buffer of `size` bytes).
char* MakeFldTag(char* buffer, size_t size);
// 1 when the text is a tag of a field of the table (display: "<%s>" with
// its description), -1 for a tag of a missing field (display: text 3589),
// 0 when the text is no tag.
int ParseFldTag(CDbObj* table, const char* text, CFldRef* ref, char* display);
// The search value for a field type: the day number of a valid date for
// D, the number for N, else 0. Gives 0.
int SearchValueOf(const char* text, double* value, char type);
// 1 when field No is the layer field compared by the names of the
// network's projects.
int IsTagFld(CDbObj* table, int16_t No, const char* search);
// 0 when the text is a valid search value for field No, else -1 (with a
// message unless quiet).
int CheckSearchValue(CDbObj* table, int16_t No, const char* search, int quiet);
