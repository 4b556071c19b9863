// The results of the electrical program (Power.txt of a load flow,
// ShortData.txt of a short circuit) brought into the element records of
// the open network: values by their place on a line, "N/A" in every result
// field of an element the file names not.
#pragma once

#include <cstdint>
#include <filesystem>

class CGraficObjwDB;

// One result field and the place (from 1) of its number on a line; a
// table ends with a null name.
struct QzvResultFld {
    const char* Name;
    int ValueIndex;
};

// Writes the numbers Values (count Count; null clears) into the element's
// fields of Table: null values store "N/A"; AsText stores each number as
// text in the field's own format (fewer significant digits when that does
// not fit); otherwise the number. The record is written and the element
// reads itself from it again. 0, or -1 when the record cannot be written.
int QzvSetResultFields(CGraficObjwDB& Obj, const QzvResultFld* Table, const double* Values, int Count,
                       bool AsText);
// Reads Power.txt of Dir into the nodes, lines and transformers: 0 after
// the reading (elements without a result are cleared), -1 when the file
// cannot be opened or a node number lies outside the nodes, 16 on a
// refused branch line (nothing cleared then, text 2403 shown).
int QzvReadPower(const std::filesystem::path& Dir);
// Reads ShortData.txt of Dir into the nodes, lines, transformers and
// chokes, the numbers as text in each field's format and the fault texts:
// 0 after the reading (elements without a result are cleared), -1 when the
// file cannot be opened or a node number lies outside the nodes, 16 on a
// refused line (text 1375 for a node tag, nothing cleared, text 2403).
int QzvReadShortData(const std::filesystem::path& Dir);
// Appends the balancing's report to the file: 0, or -1 when the file
// cannot be opened or written.
int QzvAppendBalance(const std::filesystem::path& Path);
// The show hook: Errors.txt built from Messages.txt and shown when it holds
// lines (text 1309 and the balance report with errors, unless a short
// circuit keeps its own report); without errors the result file of the
// calculation kind with the balance report behind it. Always 0.
int32_t QzvShowResults();
