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
    void UpdateFldStyles(int onlyCached, int onlyVirtual, int mngr);

private:
    std::vector<std::array<char, 32>> mNames;
};

// The program's one style manager.
extern CStyleMngr gStyleMngr;

// Menu action of the style menu: switches style i on or off.
void ToggleStyle(int i);
