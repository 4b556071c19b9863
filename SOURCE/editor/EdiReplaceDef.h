// The replacement of the table editor's replace run: a fixed text, or a
// value computed from one or two fields of the record (each with an
// operator and an operand) and a connecting operator. The check of the
// settings with the description the replace dialog shows, the check of one
// operator and the computation for the current record.
#pragma once

#include "SOURCE/shell/OptionVarsMisc.h"
#include "platform/kit/KitTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CDbObj;

// What a checked replacement keeps for the run: whether the replace field
// is numeric, its width and its number format ("%s" for a text), and
// whether a term mixes a numeric and a text field.
struct ReplaceDefState {
    int Numeric = 1;
    int Width = 255;
    std::string Format = "%s";
    int Mixed = 0;
};

// The operator codes a computed replacement offers, in list order; the
// first seven take the term's operand.
inline constexpr char EXTR_OPERATORS[] = "+-/*<>^|Vszckta";
inline constexpr int EXTR_OPERAND_OPS = 7;

// 0 when `op` (one character, empty for none) is valid for a numeric
// (all fifteen) or a text field ("+" alone); else -1, with text 1661
// naming the valid set unless quiet.
int CheckExtrOperator(const char* op, int numeric, int quiet);

// Checks the replace settings of gOptnEdi and `def` for replace field
// `replFld` of `table` (0: none) and writes their description; messages
// only when quiet is 0. 0, or -1 when the settings cannot run. The
// operator texts of `def` are trimmed.
int CheckReplaceDef(CDbObj* table, ExtrDef& def, std::string& desc, int16_t replFld, int quiet,
                    ReplaceDefState* state = nullptr);

// The computed replacement for the table's current record into out (256
// bytes): numbers combined and formatted with `format`, or texts joined;
// a day number for a date field `target` becomes its date text. 0.
int ComputeExtrValue(CDbObj* table, const ExtrDef& def, char* out, int16_t target, int numeric, const char* format);

// The operator code of the selection of list `listId` of dialog `dlg` into
// out (size at least 2): empty for the blank line or no selection.
void GetExtrOpFromList(WINDOW dlg, int listId, char* out, size_t size);

// Text 1845 with the search field's name, operator and text.
void ReportSearchNotFound(CDbObj* table);

// The substring operators (contains, begins with, ends with) among the
// search operator codes.
bool IsSubstrOperand(int code);
