// The element dialog of a control rule and its help with expressions: the
// variables of the condition and of the difference expression are framed
// in colour in their edits and ringed on a small map of the network, the
// value of each expression is shown live, the field list follows the word
// under the caret, and a pick mode puts the names of clicked objects into
// the active expression. Used on the program's thread only.
#pragma once

#include "SOURCE/objects/ClientID.h"
#include "platform/kit/KitTypes.h"

#include <map>
#include <string>

class CControlRuleObj;
class CGraficObjwDB;

// Controls of the rule dialog.
inline constexpr int RULEDLG_RES = 216;
inline constexpr int RULEDLG_PICK = 100;
inline constexpr int RULEDLG_TARGET = 101;
inline constexpr int RULEDLG_FIELD = 103;
inline constexpr int RULEDLG_VALUE = 104;
inline constexpr int RULEDLG_COND = 105;
inline constexpr int RULEDLG_DIFF = 106;
inline constexpr int RULEDLG_VARFLDS = 108;
inline constexpr int RULEDLG_TOL = 111;
inline constexpr int RULEDLG_PICKMARK = 201;
inline constexpr int RULEDLG_CONDVAL = 205;
inline constexpr int RULEDLG_DIFFVAL = 206;
inline constexpr int RULEDLG_VARFLDS2 = 208;
inline constexpr int RULEDLG_MAP = 602;
inline constexpr int RULEDLG_FLDTEXT = 1103;
inline constexpr int RULEDLG_FIXED = 6001;
inline constexpr int RULEDLG_ISDIFF = 6002;
inline constexpr int RULEDLG_NOCOND = 6101;
inline constexpr int RULEDLG_WITHCOND = 6102;
inline constexpr int RULEDLG_HELP = 51;

// The colour index of the first entry of the colour map (the target's).
inline constexpr int RULE_FIRST_COLOUR = 10;

// One marked object: its colour index, the 20 by 20 pixel rectangle around
// its centre in the small map, and the object.
struct RuleVarColour {
    int ColourIndex = 0;
    RCT MapRect{};
    CClientIDEx Ref{};
};
// Object name (upper case) to its mark; a new name gets the number of
// entries before it plus RULE_FIRST_COLOUR.
using RuleVarColourMapT = std::map<std::string, RuleVarColour>;
extern RuleVarColourMapT RuleVarColourMap;

// What the open rule dialog edits (one at a time).
struct RuleEditState {
    WINDOW Dlg = NULL_WIN;
    // 105 or 106, or NULL_WIN.
    WINDOW ActiveEdit = NULL_WIN;
    int PickMode = 0;
    std::string SavedCaption;
    CControlRuleObj* Rule = nullptr;
    CClientIDEx Target{};
    // The part of the view the small map shows (x1, y1, x2, y2); all zero
    // until the marks are first placed.
    float MapView[4] = {};
};
extern RuleEditState gRuleEditState;

// 1 for an ASCII character that ends a word of an expression: anything but
// letters, digits and "-", "_", "§", "$", "#", ".". Characters above 127
// belong to words.
int IsExprSeparator(char c);

// Caret tracking in the expression edits: the focused one of 105 and 106
// becomes the active edit, and the field list 108 offers the fields of
// the object named by the word under the caret, with its field part
// selected; 108 and 208 are enabled exactly when the object resolves.
// Focus elsewhere clears the active edit and disables them.
void ActiveWindowContainesExpression(WINDOW dlg);
// Replaces the field part of the word under the caret of the active edit
// by the field chosen in 108 (a word without "." gets one); the caret
// stays. 0, or -1 without a choice or an active edit.
int InsertSelectedField(WINDOW dlg);
// Replaces the selection of the active edit by text and selects the
// inserted text; 0, or -1 without an active edit.
int InsertTextAtCaret(WINDOW dlg, const char* text);
// Selects the word under the caret of edit; toDot: only its object part
// (before its last "."); fromDot: only its field part (behind it). Gives
// the selected text.
std::string SelectExprWord(WINDOW edit, int toDot, int fromDot);
// Frames the variables of edit's text in their colours and shows the
// value of its expression, or why there is none, in result.
void PreviewRuleExpression(WINDOW edit, WINDOW result);
// Fresh colour map (the target first, 101 framed in its colour), both
// previews, then the rings on the small map.
void RefreshRuleMarks(WINDOW edit);
// Ends the pick mode: the saved caption of 100 comes back, 201 is hidden.
void EndPickMode(WINDOW dlg);
// In pick mode: the variable name of obj (with fieldName when given, else
// without field) replaces the object part of the word under the caret of
// the active edit (with a field, the whole word). 0, or -1 when no pick
// mode is on or obj has no variable name.
int RulePickObject(CGraficObjwDB* obj, const char* fieldName);

// Event handlers of the expression edits (105, 106 and the target text
// 101) and of the small map 602: key and button releases track the
// caret, a double click shows the object under the caret, a repaint
// draws the marks.
long RuleExprEditProc(WINDOW ctl, EVENT* ev);
long RuleMapWindowProc(WINDOW ctl, EVENT* ev);

// The rings of the marked objects on the small map: drawn over the map
// whenever it is painted, erased by painting it again.
void DrawAllVarRings(WINDOW map);
void EraseAllVarRings();
// Places the marks' map rectangles for the current view of the small map.
void PlaceVarMarks(WINDOW map);
// The mark of an object name, entered with the next colour index when new.
RuleVarColour& RuleVarColourOf(const std::string& objectName);
// The colour of colour index, lightened (each channel c / 2 + 128) when
// light is set.
COLOR RuleMarkColour(int colourIndex, int light);
