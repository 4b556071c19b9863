// The reorganisation's object ids: every visited record's id registered
// with its new number in the id index, missing ids made, duplicates
// counted and logged.
#pragma once

#include <cstdint>
#include <filesystem>

class CDbObj;

// Registers the current record of table (type typ, object objNo) in the id
// index; flags are the resolved-ends flags kept in the entry. A record
// marked deleted is skipped. Always 0.
int ReorgRegisterID(int typ, int32_t objNo, CDbObj* table, int flags);
// 1 when the id pass must visit typ because no other pass does: type 69,
// and every type with a template table that is no node or house node, no
// link-dependent type and has neither of those node types among its
// parents (type 12 excepted).
int ReorgIsIDPassType(int typ);
// KKSNO of every pipe of network netName in dir whose KKSNAME names a
// registered KKS engine: that engine's number. 0, also when the pipe table
// does not open or lacks either column; -1 on a cancel.
int ReorgKKSNumbers(const char* netName, const std::filesystem::path& dir);
// Packs table (type typ) and adds the records it removed to the run's
// count, reporting them. 0, or -1 when the table could not be packed.
int ReorgPackTable(CDbObj* table, int typ);
// The id pass over the types no other pass visits: every record of each
// such type's table registered under its number, each table packed
// first; then the KKS numbers when the KKS engines were read. 0, or -1 on
// a cancel or a table that cannot be packed.
int ReorgRegisterIDs(const char* netName, const std::filesystem::path& dir);
