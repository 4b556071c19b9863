// The three text configurations that the export and re-import tests run:
// the open network's nodes (name and position) and pipes (the names of
// their end nodes) as ";"-delimited lines, once with every line tagged
// by its table, once in blocks under a heading line and once in blocks
// between separator lines. The test configuration carries them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace autotestknf {

// One field of a text table: its column's field reference and kind
// (IMEXTYPESTRING, IMEXTYPENUM), read from the columns after the tag in
// table order.
struct TextConfField {
    const char* Name;
    int Typ;
};

// One table of a text configuration: its element type, the type's
// identifier tag, the tag that marks its lines and its fields.
struct TextConfTable {
    uint16_t Mngr;
    const char* IdTag;
    const char* Tag;
    std::vector<TextConfField> Fields;
};

// The names the tests look the configurations up by.
inline constexpr const char* kReImportTagged = "ImEx2 unsort. Obj. m. K.";
inline constexpr const char* kReImportHeaded = "ImEx3 Tab. n. Kennzeile";
inline constexpr const char* kReImportSeparated = "ImEx4 Tab. m. Trennzeile";

// Adds the ";"-delimited text configuration `name` of the tables in the
// layout (IMEXNET_FORMAT_*), replacing any of the same name; its import
// reorganises and opens the new network. With tables of files of their
// own, `files` names each table's file in turn. False when it cannot be
// made.
bool AddTextConfig(const char* name, int layout, const std::vector<TextConfTable>& tables,
                   const std::vector<std::string>& files = {});

// Adds the text configuration `name` of the nodes and, unless told
// otherwise, the pipes in the layout (IMEXNET_FORMAT_*), replacing any of
// the same name; its import reorganises and opens the new network. With
// tables of files of their own, `files` names each table's file in turn.
// False when it cannot be made.
bool AddNodePipeTextConfig(const char* name, int layout, bool withPipes = true,
                           const std::vector<std::string>& files = {});

// Adds the three configurations to gIMEXConfList, replacing any of the
// same name. False without list or when one could not be made.
bool AddReImportConfigs();

} // namespace autotestknf
