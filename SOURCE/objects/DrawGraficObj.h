// CDrawGraficObj: the selection state of a graphic object and its drawing
// protocol: drawing tools from the object's attributes and layer, drawing
// and erasing the shape, selection marks, the rubber-band rectangle and
// the highlight. Element classes supply DrawShape and, where they have
// one, their own attribute record.
#pragma once

#include "SOURCE/objects/GraficObjwRect.h"
#include "platform/kit/KitTypes.h"

class CDrawAttribs;
class CGraficObjwDB;

// Bits of mSelected.
inline constexpr uint32_t OBJSEL_SELECTED = 0x1;
inline constexpr uint32_t OBJSEL_MOVED = 0x2;

class CDrawGraficObj : public CGraficObjwRect {
public:
    using CGraficObjwRect::CGraficObjwRect;

    // Sets the selected bit and raises the manager's selection count; a
    // selected object reports "! mSelected" and changes nothing.
    virtual void Select();
    // Clears it and lowers the count; an unselected object reports
    // "mSelected" and changes nothing.
    virtual void Deselect();
    virtual int SetSelected(int on);
    virtual int ToggleSelected();
    virtual int Selected() { return int(mSelected & OBJSEL_SELECTED); }
    // 219 when p lies in the rectangle, else 0.
    virtual int HitCode(const CWorldPoint* p);
    virtual int Draw(int erase, int withSelection);
    virtual int DrawShape(int erase) = 0;
    virtual int UnDraw(int a, int b) = 0;
    virtual void ShowRubberRect();
    virtual void HideRubberRect();
    virtual void MarkSelected();
    virtual void UnmarkSelected(int deselect);
    virtual int HighLight();
    virtual CDrawAttribs* DrawAttribs();
    virtual void SetupDrawTools();
    virtual int FillPattern();
    virtual int32_t ColorValue();
    virtual int16_t ColorIndex();
    virtual int HasOwnColor();
    virtual CGraficObjwDB* ColorSource() { return nullptr; }
    virtual int LineWidth();

    // A two-point line or a polyline with the object's line type and the
    // current line width (plain polyline without an own line).
    int DrawLine(const PNT* points, float a, float b);
    int DrawPolyline(const PNT* points, int count);

    uint32_t mSelected = 0;

protected:
    // The snapshot is never selected.
    unsigned SnapshotSize() const override { return CGraficObjwRect::SnapshotSize() + 4; }
    void PutSnapshot(char* dst) const override;
    void GetSnapshot(const char* src) override;

private:
    // The device rectangle of the selection mark.
    void MarkRect(int* r);
    int IsGreyDxfChild() const;
};
