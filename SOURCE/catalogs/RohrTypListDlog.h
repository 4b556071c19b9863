// The pipe-type catalogue dialog (table 2, ROHRTYP.DBF): the pipe types
// with their dimensions that pipes refer to by name, and the check marks
// that choose types for the diameter optimisation and the fire-water pipe
// sizing. Its record dialog (155) edits fields 1 to 12 of a type, works
// out the inner diameter from outer diameter and wall thickness and builds
// the name from diameter, material and pressure class.
#pragma once

#include "SOURCE/catalogs/DbfDlog.h"

// Catalogue table index of the pipe types and its record dialog.
inline constexpr int PIPETYPE_TABLE = 2;
inline constexpr int PIPETYPE_DLG_RES = 155;

class CRohrTypListDlog : public CDbfDlog {
public:
    // ChooseOnly: the list only chooses and checks entries (no New, Copy,
    // Delete, Edit or Import); without it the list edits every entry and
    // shows no check marks.
    explicit CRohrTypListDlog(int ChooseOnly);
    ~CRohrTypListDlog() override;

    long EditEventHandler(WINDOW win, EVENT* ev) override;
    // A new type starts without check mark (field 10 "N").
    void InitNewRec(int32_t rec) override;

private:
    void OnCreate(WINDOW win);
    void OnOk(WINDOW win);
    void BuildName(WINDOW win);
    void InnerDiameter(WINDOW win);
};
