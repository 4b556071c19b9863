// The catalogue tables with behaviour of their own: the pipe types derive
// the inner diameter and a replacement value and sort by material,
// pressure rating and diameter; the cable types show voltage and current
// in the input palette; the streets build their own list texts; the old
// layer types offer the ten old layer names kept in the network; the layer
// list offers the layers of the network's project map.
#pragma once

#include "SOURCE/catalogs/ListStrBuilder.h"
#include "SOURCE/catalogs/TypeTableList.h"

class CRohrTypTableDef : public CTypeTableDef {
public:
    using CTypeTableDef::CTypeTableDef;
    // The base copy, except that the inner diameter DM is the catalogue's
    // field 6, or the nominal diameter of field 1 when that is 0, written
    // under DM's own mode; a pipe's replacement value WBWERT follows from
    // its length, DM and the prices. -1 without an element table.
    int FillDepFlds(int16_t Typ, int32_t ElemRec, int32_t CatRec, int WriteTag, WINDOW DlgWin, CFldRef** CtlRefs,
                    int CtlBase) override;
    // The base palette list, and the diameter, material, nominal diameter
    // and roughness of the chosen type shown in the palette.
    int PaletteEvent(WINDOW Win, EVENT* Ev, int ListCtl, int Flag) override;
    // Material (without regard to case), pressure rating, then diameter.
    const CSortDBF::Compare* GetSortCompare() override;
};

class CCableTypTableDef : public CTypeTableDef {
public:
    using CTypeTableDef::CTypeTableDef;
    // The base palette list; in an electric network the chosen cable's
    // voltage (field 12) and current (field 10) shown in 1542 and 1543.
    int PaletteEvent(WINDOW Win, EVENT* Ev, int ListCtl, int Flag) override;
};

class CStreetListStrBuilder : public CListStrBuilder {
public:
    // Name, blank, tab, "(", district and municipality key when given
    // (each followed by a blank), the street key and ")".
    char* Build(CDbObj* Table, int32_t Rec, char* Out) override;
};

class CStreetListTableDef : public CTypeTableDef {
public:
    using CTypeTableDef::CTypeTableDef;
    CListStrBuilder* GetListStrBuilder() override;
};

class COldEbeneTypeTableDef : public CTypeTableDef {
public:
    using CTypeTableDef::CTypeTableDef;
    int FirstOldEbene() override { return mFirstOldEbene; }
    int LastOldEbene() override { return mLastOldEbene; }
    // The ten old layer entries of consumers (Typ 5) or of the other
    // elements, "name key", the one of Value preselected; the chosen key
    // into Value. 0.
    int ChooseValue(int16_t Typ, int16_t FldNo, char* Value) override;
    // The palette list of the old layer entries of the current input
    // mode's element type after the empty-choice line; the chosen key is
    // the current entry.
    int PaletteEvent(WINDOW Win, EVENT* Ev, int ListCtl, int Flag) override;

    int32_t mFirstOldEbene = 0;
    int32_t mLastOldEbene = -1;
};

class CLayerTableDef : public CTypeTableDef {
public:
    using CTypeTableDef::CTypeTableDef;
    // The layer dialog on the layer number of Value; a choice becomes its
    // number ("" for 0). 0.
    int ChooseValue(int16_t Typ, int16_t FldNo, char* Value) override;
    // The palette list of the project map's layers after the empty-choice
    // line; a chosen layer is the current layer (number as text), and a
    // change runs the current-layer update.
    int PaletteEvent(WINDOW Win, EVENT* Ev, int ListCtl, int Flag) override;
};

// What the catalogue code shares of the copy into element records: the
// open table of element type Typ (null without one), and a value put into
// an element dialog's control.
CDbObj* TypeTableElemTable(int16_t Typ);
int TypeTableSetDlgFldValue(CDbObj& Elem, CFldRef& Field, const char* Value, WINDOW DlgWin, CFldRef** CtlRefs,
                            int CtlBase);
