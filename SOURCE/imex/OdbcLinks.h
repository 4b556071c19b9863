// The field record of an ODBC table (2080 bytes) as far as its column and
// its links are concerned, the description of a link chain, and the link
// dialog 139 that edits the chain level by level.
#pragma once

#include <string>

class CIMEXODBCTableFlds;

// Places in the field record.
inline constexpr int ODBCFLD_TYP_AT = 2;
inline constexpr int ODBCFLD_COLUMN_AT = 4;
inline constexpr int ODBCFLD_LINKED_AT = 72;
inline constexpr int ODBCFLD_LINKS_AT = 74;
inline constexpr int ODBCFLD_LINK_SIZE = 194;
inline constexpr int ODBCFLD_KEYMARK_AT = 691;
inline constexpr int ODBCFLD_EXPRESSION_AT = 692;
inline constexpr size_t ODBCFLD_EXPRESSION_SIZE = 256;
inline constexpr int ODBCFLD_CHECK207_AT = 948;
inline constexpr int ODBCFLD_INDEX_AT = 950;
// Table and column names.
inline constexpr size_t ODBC_NAME_SIZE = 64;
// Inside a link: key column, linked table, its key column, "another link
// follows".
inline constexpr int ODBCLINK_KEY_AT = 0;
inline constexpr int ODBCLINK_TABLE_AT = 64;
inline constexpr int ODBCLINK_LINKEDKEY_AT = 128;
inline constexpr int ODBCLINK_FOLLOWS_AT = 192;
inline constexpr int ODBC_MAX_LINKS = 3;
// The chain's description fits this many bytes.
inline constexpr size_t ODBC_CHAIN_TEXT_SIZE = 256;

// "%s->%s >> %s->%s " per link followed from the first (current table,
// key column, linked table, linked key column), starting at Source, at
// most three links and as far as the text fits.
std::string DescribeOdbcChain(const unsigned char* Fld, const std::string& Source);
// The linked table of the last link followed.
std::string OdbcChainLastTable(const unsigned char* Fld, const std::string& Source);
// Dialog 139 on link Level (1 to 3) of the field record, whose current
// table is Current. 1 after OK, 0 after Cancel, -1 when it cannot be made.
int RunOdbcLinkDlog(CIMEXODBCTableFlds& Fields, unsigned char* Fld, int Level, const std::string& Current);
