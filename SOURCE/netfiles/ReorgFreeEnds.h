// Connecting free link ends after the reorganisation's link pass: every
// link end without a node is joined to the nearest node within a
// tolerance (optionally only on the link's layer or in its zone), or gets a
// new node; ends without coordinates take the position of the link's end
// curve points. The options dialog sets tolerance, node creation, the name
// pattern of new nodes and the layer and zone rules.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class CDbObj;
class CFldMap;
struct ReorOptions;

// Connects the free link ends of network netName in dir, with the
// caller's options or, without, after the options dialog. 0, -1 when the
// dialog was cancelled, a table did not open or the user cancelled, or
// kReorWriteFailed when a node, link or curve point could not be written.
int ReorgConnectFreeEnds(const char* netName, const std::filesystem::path& dir, const ReorOptions* options);
// Runs the options dialog on the block: -1 when it was cancelled or could
// not be made, else 0.
int RunReorgOptionsDlg(ReorOptions* options);
// The options dialog's event handler.
long ReorgOptionsDlgEvent(WINDOW win, EVENT* ev);

// Widens the run's coordinate extremes by the current record's points.
void ReorgUpdateExtent(int typ, CDbObj* table);
// Enters every node of the open node table into the search grid and the
// free-end name index, and notes the pipes' layers and zones when the
// options ask for them. 0, or -1 on a cancel or a pipe table that does not
// open.
int ReorgReadKnoGrid(const char* netName, const std::filesystem::path& dir, CDbObj& nodeTable);
// Connects the free ends of link type strTyp. 0, -1 on a cancel or a
// table that does not open, or kReorWriteFailed (reported) when a record
// could not be written.
int ReorgConnectStrType(const char* netName, const std::filesystem::path& dir, int strTyp, CDbObj& nodeTable);
// The nearest node (record index + 1) within the tolerance of (x, y) that
// is not excludeNo and passes the layer and zone rules; 0 when none.
// outDist (may be null) receives its distance.
int32_t ReorgNearestKno(CDbObj& nodeTable, double x, double y, int32_t excludeNo, double* outDist,
                        std::string_view layer, std::string_view zone);
// Notes the current link's layer and zone for its two end names.
void ReorgNoteLayerZone(CDbObj* table, int typ);
// The layer of the current link: LAYER, TYP when blank, empty when it is
// an element type's default project.
std::string ReorgStrLayer(CDbObj* table, CFldMap& fieldMap);
// The zone of the current link: PZONE for pipes, else empty.
std::string ReorgStrZone(CDbObj* table, int typ);
// Clears the grid, the free-end name index and the layer and zone maps.
void ReorgFreeGrid();
// The options dialog while it is shown, else NULL_WIN (for the dialog's
// driver in tests).
WINDOW ReorgOptionsWin();
