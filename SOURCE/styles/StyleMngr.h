// The style manager: the one owner of the display styles. It keeps the
// user's list of styles, makes style objects by type code, switches them
// on and off, keeps for every element manager the list of its active
// styles in list order (the order in which drawing code applies them) and
// re-initialises them when a network opens or its layers change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/kit/KitTypes.h"

class CBinFile;
class CCoreGraficObj;
class CDbObj;
class CStyle;

// Type code of the colour style.
inline constexpr int COLORSTYLE = 1;
// Element managers with an active list, and the styles one list holds.
inline constexpr int STYLE_MNGR_LISTS = 128;
inline constexpr int STYLE_MAX_ACTIVE = 63;

class CStyleMngr {
public:
    CStyleMngr();
    ~CStyleMngr();
    CStyleMngr(const CStyleMngr&) = delete;
    CStyleMngr& operator=(const CStyleMngr&) = delete;

    // A new style of type code typ, a copy of source when given. A code
    // outside 0..14 is reported ("Ungültiger StyleTyp!") and gives a
    // colour-shade style. Null for a kind this program does not draw.
    static std::unique_ptr<CStyle> NewStyle(int typ, const CStyle* source = nullptr);

    // Number of entries, the name and the style of entry i.
    int Count() const { return static_cast<int>(mEntries.size()); }
    const char* Name(int i) const;
    CStyle* Style(int i) const;
    // Appends an entry named name holding a new colour-shade style: 0, or
    // -1 when no style could be made.
    int NewEntry(const char* name, int noInit);
    // Appends an entry holding style (named like it); 0.
    int AppendStyle(std::unique_ptr<CStyle> style);
    // Switches style i off when active and removes its entry.
    void DeleteEntry(int i);
    // Reorders the entries: new entry k is old entry order[k]. The active
    // lists follow the new order.
    void ReorderEntries(const std::vector<int>& order);
    // Entry i (an existing one, or the next one at the end) gets a new
    // colour-shade style named name: 0, or -1 when none could be made.
    int InitEntry(int i, const char* name);
    // Entry i gets a copy of source of the same kind: 0, or -1.
    int CopyData(int i, const CStyle* source);
    // The text of entry i in the list: the style's name.
    const char* LineText(char* buf, size_t size, int i) const;
    void SetName(int i, const char* name);
    // Every user may change the style list.
    int IsProtected() const { return 0; }
    // A copy of the whole list (each style copied without its values),
    // kept to go back to on Cancel.
    std::unique_ptr<CStyleMngr> MakeSaveData() const;
    // Replaces the list by copies of the styles of source.
    void CopyAll(const CStyleMngr& source);
    // The list in a configuration file of `version`: 0, or -1 on an I/O
    // failure or a style that cannot be read (the list then holds the
    // styles read so far).
    [[nodiscard]] int ReadWrite(int write, CBinFile& file, int32_t version);
    // Puts a new style of type typ, copied from newStyle, in place of
    // entry oldStyle (without a table) or of the entry numbered recNo
    // read from that record of the colour-state table (typ from field 24).
    // 0; 1 when no such entry exists or the new style cannot be switched
    // on; -1 when the record cannot be read or the arguments are missing.
    // The new style is handed back through oldStyle when given.
    int ReplaceStyle(CDbObj* table, int32_t recNo, CStyle** oldStyle, const CStyle* newStyle, int typ);
    // Deletes every style and empties the active lists and the list.
    void DeleteAll();

    // Switches style i on: 0, or 1 when it cannot be activated (also when
    // its manager index is outside 0..127 or 63 styles of its manager are
    // active). Mode 1 also reads all values and redraws, mode 2 reads and
    // applies them without the style's own redraw. Styles of the same
    // manager and kind are switched off; a layer-bound one keeps its on flag.
    int ActivateStyle(int i, int mode);
    void DeactivateStyle(int i, int redraw);
    // The active flag and the not-usable answer of style i; 0 with an
    // assertion for a bad index.
    int IsActive(int i) const;
    int IsNotUsable(int i) const;
    // Switch off all active styles of one manager or of all; 1 when any
    // style was switched off.
    int DeactivateMngr(int typ);
    int DeactivateAll();

    void RebuildActiveLists();
    void ClearActiveLists();
    // 0, or 1 when the style's manager has no list or its list is full.
    int AddActive(CStyle* style);
    void RemoveActive(CStyle* style);
    // The active styles of manager typ in list order (empty outside 0..127).
    const std::vector<CStyle*>& ActiveList(int typ) const;

    // Queries on the active lists.
    int HasStyles(int typ) const;
    // A style whose type code is typA, or typB when typB is non-zero.
    int HasStyleKind(int typ, int typA, int typB) const;
    int HasShadedColorStyle(int typ) const;
    int UsesField(int typ, int fldNo) const;
    // An active style of kind 11 or with flag bit 2; typ 0: of any manager.
    int HasBlinkingStyle(int typ) const;
    // Any active style of type code t, over all entries.
    int HasActiveTyp(int t) const;
    // An entry whose style number is n.
    int HasStyleNumber(int n) const;

    // The kind name (its text into buf), option mask, value count and
    // largest step count (with the flags given) of the kind of type code
    // typ.
    static const char* TypKindName(int typ, char* buf, size_t size);
    static int TypOptionMask(int typ);
    static int TypValueCount(int typ);
    static int TypMaxStepCount(int typ, int flags);
    // The value field's text of style i; null for a bad index.
    const char* StyleFieldText(char* buf, size_t size, int i) const;

    // Re-initialises the styles of manager typ (0: of all): resolves their
    // managers, keeps the value arrays of usable active styles in size,
    // switches off unusable ones and on the remembered ones whose table is
    // open. Values are read by the callers.
    void ReInit(int typ);
    // Evaluates every layer filter and switches styles off and on again.
    void ApplyLayerFilters();
    // Resets every style and re-evaluates its activation.
    void RefreshStyles();

    // Per-object updates after an object's record changed, was restored or
    // was made; ApplyStyles takes the values from db's current record.
    int UpdateObjStyles(CCoreGraficObj* obj);
    void SetObjValues(CCoreGraficObj* obj, CDbObj* table);
    void AllocSetObjValues(CCoreGraficObj* obj, CDbObj* table);
    void ApplyStyles(CCoreGraficObj* obj, CDbObj* db);
    void ReapplyStyles(CCoreGraficObj* obj, CDbObj* db);
    // SetAllAttribs of every active style of manager typ, or of all.
    void SetMngrAttribs(int typ);
    void SetAllStylesAttribs();
    // Re-reads the values of the selected active styles: of manager typ
    // (non-zero) whose field is the table's own, only those whose field
    // is cached, or only the calculated ones. 0.
    int UpdateFldStyles(int onlyCached, int onlyCalculated, int typ);
    // Every style of manager typ recomputes itself after its objects'
    // layers changed.
    void UpdateTypeStyles(int typ);

    // The start-up and shutdown of the style list: the colour states
    // (FARBEN.DBF), the style menu and writing the on states back.
    int StylesLoaded() const { return mLoaded || Count() > 0; }
    // Fills the list from the colour-state table (when it can be read and
    // written, with more than 26 fields and a record) and builds the style
    // menu: 0, or -1 when the table could not be opened.
    int ReadColorStates();
    // Writes every style's on flag into field 26 of its record: 1 (nothing
    // written) once a configuration file carried the list; 0, or -1 when
    // the table could not be opened or a record not written.
    int WriteColorStates();
    int LoadStyles();
    int BuildStyleMenu();
    int WriteBackStates();

    // The legend of styles: the active styles that are not hidden, by
    // manager index, within a manager by type code and then in the order
    // of the manager's active list. LegendStyle gives the n-th (from 0) or
    // null; LegendCount counts them over the entries.
    CStyle* LegendStyle(int n) const;
    int LegendCount() const;
    // The entry index of a style; -1 when it is not in the list.
    int IndexOf(const CStyle* style) const;
    // The current style of the legend window: the kept one while it is
    // active and shown, else the first in legend order (kept), else none.
    CStyle* CurStyle();
    // Its position in legend order; 0 without one.
    int CurLegendPos();
    void ResetCurStyle();
    // Steps the current style by one style (byManager 0) or to the first
    // style of the next manager with active styles (byManager 1), forward
    // or backwards; the current style index.
    int StepCurStyle(int byManager, int backwards);
    // Draws the legend of styles into a window (framed: the legend window
    // with manager headings; plain: labelled blocks) or, with printing,
    // at the print legend's position (gPrintLegend). measureOnly draws
    // nothing. The window y (y up) below the last block, or with hitY (a
    // y counted from the window's top) the entry index of the style whose
    // block reaches below it, -1 when none does.
    int DrawStyleLegend(WINDOW win, int printing, int framed, int measureOnly, const int* hitY);

    // The faces of the list in its list dialog: the check box of a line
    // is the style's usable flag; editing opens the style dialog (1 when
    // confirmed); a new entry that is not confirmed goes again (0, or -1);
    // the dialog shows the value field of the selected style and offers
    // button 21 for a new colour style.
    int IsChecked(int i) const;
    void SetChecked(int i, int state);
    int EditEntry(int i);
    int EditNewEntry(int i);
    void OnDlogEvent(WINDOW dlg, const EVENT* ev, int selNo);
    // Button 21: a new entry with an empty name (a separator in the style
    // menu) and a colour style; its index, or -1 when none could be made.
    int AddColorEntry();
    // Opens the list dialog of the style list modally: its result (1 OK,
    // 2 Cancel, which leaves the styles as they were), or -1 when it
    // cannot be shown.
    int OpenListDlog();
    // The automatic style of a field: the entry "<AUTO> name" of the
    // manager, made with a colour-shade style when missing, set to the
    // field and edited. Its index, or -1.
    int AutoStyleFor(int16_t mngr, int16_t fldNo);

    int mCurStyle = -1;
    int16_t mCurMngr = 1;
    // Set once a configuration file carried a style list: the on states
    // are then not written back at the end.
    int mStatesFromFile = 0;

private:
    // Resolves the style's manager index from its manager tag.
    static void ResolveMngr(CStyle& style);
    // Switches style j off when it conflicts with style i.
    void SwitchOffConflicting(int i);
    // 1 when the style's manager may take one more active style.
    int HasActiveRoom(const CStyle& style) const;
    // Appends copies of the styles of saved that an older list cannot
    // carry, behind an empty-named colour style: 0 or -1.
    int CarryOver(const CStyleMngr& saved);

    int mLoaded = 0;
    std::vector<std::unique_ptr<CStyle>> mEntries;
    std::array<std::vector<CStyle*>, STYLE_MNGR_LISTS> mActive;
};

// The program's one style manager.
extern CStyleMngr gStyleMngr;

// Draws the alarm circle of an object marked by an alarm style: mode 0
// the marks of state 1, mode 1 those of state 2 (the blinking ones), mode
// 2 erases. Nonzero while the caller is not to draw the object itself.
int DrawKnoAlarmMark(int mode, CCoreGraficObj* obj);

// Rebuilds the style menu and the menu tree: 0, or -1 while the style
// menu cannot be built yet (the menu tree is rebuilt all the same).
int UpdateStyleMenu();

// Menu action of the style menu: switches style i on or off.
void ToggleStyle(int i);
// Menu command 20430 of the table editor: the automatic style of the
// front table editor's current column.
void AutoStyleFromEditor();
// Predicates of the style menu's entries (argument: the entry index).
int StyleMenuChecked(int i);
int StyleMenuDisabled(int i);
