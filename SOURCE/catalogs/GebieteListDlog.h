// The dialogs over two tables of the open network: the consumption areas
// (GEBIET.DBF, catalogue 14), one entry per area with one record per load
// case edited together in record dialog 157, with the check that every
// area has every load case of the table; and the zones (ZONE.DBF, element
// type 14), edited field by field in record dialog 158.
#pragma once

#include "SOURCE/catalogs/DbfDlog.h"

#include <cstdint>

// Catalogue index of the consumption areas and the record dialogs of the
// areas and of the zones.
inline constexpr int AREA_TABLE = 14;
inline constexpr int AREA_DLG_RES = 157;
inline constexpr int ZONE_DLG_RES = 158;
// A missing table made from the master, a sorted list with a filter, the
// load cases of an area edited together.
inline constexpr uint32_t AREA_DLG_ATTRIBS = DBFDLG_CREATE | DBFDLG_SORTED | DBFDLG_GROUP;
// The amount field's value for "no amount".
inline constexpr double AREA_NO_AMOUNT = -1;

class CGebieteListDlog : public CDbfDlog {
public:
    CGebieteListDlog();

    long EditEventHandler(WINDOW win, EVENT* ev) override;
    // A new record has no amount.
    void InitNewRec(int32_t rec) override;
    // "load case:", the amount and flow unit when given, the temperature
    // when given.
    char* RecText(int32_t rec, char* buf) override;
    int IsSpecialFld(int ctlNo) override;
    // Asks for the load case of a new record: 0 with it written, non-zero
    // when the user cancelled (the record keeps its value).
    int RecTextOk(int32_t rec, char* buf) override;
    int16_t SubNameFld() override;
    // 1 when every area has every load case of the table (records marked
    // deleted left out, as the table is packed after the check); else 0
    // with text 3849 and the missing "area:load case" pairs in msg.
    int CheckData(char* msg, int maxLen) override;

private:
    void LoadEditDlog(WINDOW win);
    // Amount and temperature from their controls into the record: 0, or
    // -1 when the record cannot be written.
    int StoreEditDlog(WINDOW win);
    void LoadEditTexts(WINDOW win);
    void StoreEditTexts(WINDOW win);
    long OnEditControl(WINDOW win, const EVENT* ev);
};

// Dialog 157: the area dialog, then the area index read again from the
// network's area table. The dialog's result (0, or -1 when the table
// cannot be opened).
int RunAreaDlog();
// Dialog 158: the zone dialog; its result.
int RunZoneDlog();
