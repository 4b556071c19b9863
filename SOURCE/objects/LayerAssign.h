// The layer record of an object from its table record, and whether a
// manager is hidden at the current scale. So far the layer number of the
// record (field LAYER) becomes the layer key; the layer's colour and flags
// from the project list, the negated references and the scale-dependent
// managers come with the layer assignment and the visibility pass.
#pragma once

class CCoreGraficObj;
class CDbObj;
class CKyxObjArr;

// Takes the layer number of the current record of db (or of the object's
// own table with db null) into the object's layer key: 1 when the record
// has a layer reference, 0 when not, -1 without a table.
int SetLayerFromObj(CCoreGraficObj* obj, CDbObj* db);
// 1 when the manager is hidden at the current scale; no manager is
// scale-dependent yet: 0.
int IsMngrScaleHidden(CKyxObjArr* mngr);
