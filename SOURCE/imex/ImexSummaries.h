// The one-line summaries of import/export configurations: the options of
// a field and of a table (a short form for the dialogs, a long form for
// the printed definitions) and the head line of a configuration (created,
// changed, kind and description), and the name test of the fixed-value
// field, which the exchange never reads from its partner.
#pragma once

#include <cstddef>
#include <string>

// The field options (an IMEXFldOptions block, 1128 bytes); "" for none.
std::string DescribeFldOptions(const unsigned char* FldOptions, bool Long);
// The table options (an IMEXTableOptions block, 1792 bytes) of a table of
// element type Typ: "APPEND; ", "SEARCH EXISTING; ", "DONT CREATE NEW
// RECORDS; ", the filter in quotes and "REPEAT %d TIMES;" (long), or the
// letters A, S, X, F and the repeat count (short); "" for none.
std::string DescribeSelection(const unsigned char* TableOptions, int Typ, bool Long);
// The head line of a configuration record of exchange kind Kind: created
// (text 3272) when stamped, changed (3273), "(Typ %s) " with the kind's
// text, then as much of the description as fits into MaxLen - 1
// characters.
std::string DescribeConfHeader(const unsigned char* NetDesc, int Kind, size_t MaxLen);
// Whether Name is the fixed-value field's name (text 105), ignoring case.
bool IsConstFldName(const char* Name);
