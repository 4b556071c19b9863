// The link to the network optimiser, an outside program with a database
// front end in its directory, for networks of the optimisation media O, P
// and V. Three ways hand work over, each through the calculation machinery
// with a medium entry of the link's own in force for one run: the start of
// the optimiser on the network, the exchange run (the pipes and pipe
// defects that still need the optimiser written into two tables beside
// the network, the front end started, the tables read back) and the edit
// hand-over of one object through a text file in the temporary directory.
// Beside them the delete command that marks what it deletes for the
// optimiser. The optimiser's path is configured in the file AppPaths.ini
// of the configuration directory; programs start by argument vector.
#pragma once

#include "SOURCE/netmodel/MediaList.h"

#include <cstdint>
#include <filesystem>
#include <string>

class CDbObj;
class CCoreGraficObj;
struct MenuItemDef;

// The program and the front end the link starts.
inline constexpr const char* kOptProgram = "DRUMAX.EXE";
inline constexpr const char* kOptDatabase = "KIVOMA.MDE";
// The settings file (configuration directory) and its section that name
// the optimiser's path: "[App Paths]" with "DRUMAX.EXE=<path>".
inline constexpr const char* kAppPathsFile = "AppPaths.ini";
inline constexpr const char* kAppPathsSection = "App Paths";
// The edit hand-over's files in the temporary directory.
inline constexpr const char* kOptEditTmpFile = "DRUMAXDB_TMP.TXT";
inline constexpr const char* kOptEditFile = "DRUMAXDB_EDIT.TXT";

// The five medium entries of the link.
enum class OptEntry { ExchangeWater, StartWater, ExchangeGas, StartGas, EditHandOver };
const MediumDef& OptMediumDef(OptEntry entry);

// The configured path of `program` in `out`: 0 when the entry exists and
// names an existing file; -1 after text 3099 (with the program's name)
// without an entry, or after the file-error message for a missing file.
int FindAppPath(const char* program, std::string& out);

// Copies the fields of source's current record, by name, into target's
// current record (with `append` into a new record appended first), then
// writes target's record: 0, or -1 when it could not be written.
[[nodiscard]] int CopyFldsByName(CDbObj* target, CDbObj* source, int append);

// The exchange table of an element type ("%c%s.Opt": letter and network
// name) in the network's directory.
std::filesystem::path OptExchangePath(char letter);

// The hooks of the medium entries.
int32_t OptWriteTables();
int32_t OptReadTables();
int32_t OptStartProgram();
int32_t OptStartDatabase();
int32_t OptWriteEditFile();
int32_t OptHandOverEditFile();
int32_t OptEditDone();

// The front end started directly (command 20313): asks text 2418, closes
// the network's views and starts it; 0, 1 after Cancel, else the failure.
int OptStartDatabaseDirect();
// Runs the network with the entry in force: CalcNetwork's result; the
// entry is cleared at once when that fails.
int RunWithOptEntry(OptEntry entry);
// Deletes the selected pipe defects and pipes (with their defects) and
// marks their records with the status "S".
void OptDeleteSelected();

// The menu commands 20312, 20313, 20314, 20317 and 20344, and their tests.
void MenuOptStart(MenuItemDef*);
void MenuOptDatabase(MenuItemDef*);
void MenuOptExchange(MenuItemDef*);
void MenuOptDelete(MenuItemDef*);
void MenuOptEdit(MenuItemDef*);
// 1 (hidden) unless a network of medium O, P or V is open and the
// optimiser's path is configured.
int MenuHideUnlessOptimiser(int);
// 1 (disabled) for the edit hand-over unless exactly one object is
// selected and the last found object is a pipe, valve, hydrant or defect.
int MenuOptEditDisabled(int);
