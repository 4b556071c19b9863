// The style manager: the user's list of display styles. So far the list
// holds the styles' names; the style objects, switching them on and off and
// applying them come with the display styles.
#pragma once

#include <array>
#include <vector>

class CCoreGraficObj;
class CDbObj;

class CStyleMngr {
public:
    // Number of entries.
    int Count() const { return static_cast<int>(mNames.size()); }
    // The name of entry i; an assertion and an empty text outside the list.
    const char* Name(int i) const;
    // Appends an entry with that name (at most 31 characters kept); 0.
    int NewEntry(const char* name, int noInit);

    // Applies every style of the object's manager to the object from the
    // current record of db; ReapplyStyles resets each style first;
    // UpdateObjStyles re-evaluates the active styles for the object. The
    // list holds no style objects yet, so no style applies.
    void ApplyStyles(CCoreGraficObj* obj, CDbObj* db);
    void ReapplyStyles(CCoreGraficObj* obj, CDbObj* db);
    void UpdateObjStyles(CCoreGraficObj* obj);
    // Re-initialises the styles of manager mngr (0: of all managers) and
    // lets them recompute their field values (only cached or only virtual
    // fields when asked). The list holds no style objects yet, so nothing
    // is recomputed; both calls are traced.
    void ReInit(int mngr);
    // Resets every style and re-evaluates its activation. The list holds no
    // style objects yet: traced only.
    void RefreshStyles();
    void UpdateFldStyles(int onlyCached, int onlyVirtual, int mngr);
    // 1 when the manager's style list holds a style of kind (or of kind2
    // when not 0): 1 colour, 2 line width, 9 fill pattern, 12 state marks.
    // The list holds no style objects yet: 0.
    int HasStyleKind(int mngr, int kind, int kind2) const;
    // 1 when the manager's style list holds any style. The list holds no
    // style objects yet: 0.
    int HasStyles(int mngr) const;
    // True when an active style of manager mngr (0: of any manager) blinks:
    // a style of kind 11 or with flag bit 2. No style is active yet.
    int HasBlinkingStyle(int mngr) const;
    // Every style of the type recomputes itself (after its objects' layers
    // changed). The list holds no style objects yet: traced only.
    void UpdateTypeStyles(int mngr);

    // The start-up and shutdown of the style list. StylesLoaded is 0 while
    // the style list (colour table "FARBEN.DBF") has not been read;
    // LoadStyles reads it, BuildStyleMenu fills the style menu from 28501,
    // WriteBackStates writes the colour states back at shutdown. The style
    // objects are not built yet: the calls are traced and give -1.
    int StylesLoaded() const { return mLoaded; }
    int LoadStyles();
    int BuildStyleMenu();
    int WriteBackStates();

private:
    int mLoaded = 0;
    std::vector<std::array<char, 32>> mNames;
};

// The program's one style manager.
extern CStyleMngr gStyleMngr;

// Draws (mode 0 or 1) or erases (mode 2) the state mark of an object:
// nonzero when the object itself is not to be drawn by the caller. Only
// types with a state-mark style have marks, and no such style exists yet:
// nothing is drawn and the object is drawn by the caller (0).
int DrawKnoAlarmMark(int mode, CCoreGraficObj* obj);

// Rebuilds the style menu and the menu tree: 0, or -1 while the style
// menu cannot be built yet (the menu tree is rebuilt all the same).
int UpdateStyleMenu();

// Menu action of the style menu: switches style i on or off.
void ToggleStyle(int i);
