// The option variables that the base services read. They are 32-bit
// integers kept in the configuration file with the other options; the
// defaults are those a new installation starts with.
#pragma once

#include "SOURCE/tables/CFldRef.h"

#include <cstdint>

// Number and size in bytes of the predefined user line types.
inline constexpr int LINETYPECOUNT = 8;
inline constexpr int LINETYPESIZE = 12;

// Graphic and display options.
struct OptnGraf {
    int32_t UseLocalNumFormat = 1;     // decimal and thousands separators from the user's locale
    int32_t UseThousandSeparators = 1; // numbers typed by users may carry thousands separators
    int32_t EditAllFlds = 0;           // all fields but scene and calculated ones are editable
    int32_t ShowHiddenObjectsGrey = 0; // hidden and deleted objects stay visible in the inactive colour
    int32_t LayerColorsPriorAttribLegends = 1; // fixed layer colours win over attribute colours
    int32_t KnoFarbeToStr = 0;         // pipes are drawn in the colour of their nodes
    int32_t Grid = 0;                  // the grid of the graphic window is shown
    int32_t Scheme = 0;                // the schematic view is on: positions use the schematic columns
    int32_t ShowObjInfo = 0;           // expert display: element dialogs show group and object numbers
    // The predefined user line types: up to twelve dash and gap lengths
    // each; entry 0 is the line type of every new paint object.
    char LineTypes[LINETYPECOUNT][LINETYPESIZE] = {{1, 1},       {2, 2},        {4, 4},  {8, 2},
                                                   {8, 2, 3, 2}, {16, 2, 3, 2}, {24, 2}, {24, 2, 3, 2}};
};
extern OptnGraf gOptnGraf;

// Options of the table editor.
struct OptnEdi {
    int32_t ResolveTagFields = 1; // gates the locale decimal separator and the clean-up of typed numbers
    int32_t Conv0ToSpace = 0;     // numeric and date fields without a digit 1 to 9 read as empty
    // Search settings of the table editor.
    char SearchStr[256] = {};       // the search text
    char SearchOperand[64] = {};    // the operand text
    int16_t SearchFldNo = 1;        // the searched field
    CFldRef SearchFldRef;           // the field searched by name in every table (scope 3)
    int32_t SearchScope = 0;        // 0 .. 5
    int32_t IncludeDeleted = 0;     // search deleted records too
    int32_t IncludeInactive = 0;    // search records of inactive objects too
    int32_t CarryOn = 0;            // new records start as a copy of the last one
};
extern OptnEdi gOptnEdi;

// General options: what the user may change.
struct Optn {
    int32_t DenyNewElements = 0; // no new elements
    int32_t EdiReadOnly = 0;     // element data read-only
    int32_t ZevReadOnly = 0;     // graphics of the network read-only
    int32_t PicReadOnly = 0;     // background pictures read-only
    // Scale above which the scale-dependent types (house connections and
    // similar small objects) are hidden; 0 never hides them.
    float DisableHAAboveScale = 10000.0f;
    int32_t BackUp = 0;             // back a network up (ZBACKUP) when it is opened
    int32_t LoadNetDepKnfFiles = 0; // offer a network's own "%s.KNF" when it is opened
};
extern Optn gOptn;

// Digitizer options.
struct OptnDigi {
    int32_t Active = 0; // the digitizer is in use: objects not shown can be hit
};
extern OptnDigi gOptnDigi;

// Options of the tools.
struct OptnTool {
    int32_t UseSelection = 0; // tools work on the selected objects when there are any
};
extern OptnTool gOptnTool;

// Preferences for new objects.
struct NewObjPrefs {
    // Put in front of the type's short ID in every new unique ID name;
    // blank: the short ID alone (format "%30s").
    char ZolvexIDPrefix[32] = {};
    // The name the next new node gets (format "%7s"); the node type draws
    // its new local IDs from it and advances it.
    char KNam[12] = "K1000";
    // The strand number of new pipes (format "%30s"); when not blank the
    // pipe type draws its new local IDs from it.
    char StrangNo[32] = {};
};
extern NewObjPrefs gNewObjPrefs;
