// The layer window (window type 16): the layers of the open network with
// their visible and active columns, switched at once in the network's
// project map, and a filter of their titles.
#pragma once

#include "SOURCE/views/SubWinMgr.h"

class CLayerWin : public CKyxChildWin {
public:
    CLayerWin();

    // The right button: the layer dialog and the window commands (-1).
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    // Creation and size lay out the list, the filter and its label; a
    // click into a check column switches the layer, a double click on a
    // row edits it; the filter refills the list.
    long EventHandler(EVENT* ev, WINDOW win) override;
    void Paint(EVENT* ev) override;
    int WinType() const override { return LAYERWIN; }
    int UpdateWin() override { return Refresh(); }
    // Selected objects dragged over a layer row (commit 0: 1 when they
    // may be dropped there, with the row marked) or released on it
    // (commit 1: after question 3832 their LAYER becomes the layer's key).
    int MoveObjTo(void* obj, WINDOW grafWin, PNT where, int commit) override;

    // The list anew from the network's project map and the last filter;
    // nothing while a column click is being applied. 0.
    int Refresh();
    // The double click on a row; 1 when layers changed.
    int EditLayerRow(int row);
    // The column click: toggled, written back and applied; an inactive
    // layer marks the network changed.
    void ColumnClicked(int row, int column);
    WINDOW List() const;

    int mBusy = 0;
    int mDropRow = -1;

private:
    void Layout(int create);
    // The marked row of the drag, removed.
    void EndDropFeedback();
    void ApplyFilter(int always);
};

// Makes window type 16 a layer window.
void RegisterLayerWin();
// A right-button press on the layer window's list, seen before the list
// takes it: the layer window gets it as its own mouse-down event at the
// press position (the context menu). 1 when it was the list's press.
int LayerListRightButton(WINDOW target, PNT screen);
