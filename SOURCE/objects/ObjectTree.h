// The intermediate classes of the network objects between CKyxDrawObj and
// the element classes: movable and free objects, points, stuffed points,
// pipe-dependent objects, group servers, paint objects, point clients and
// servers, node-dependent objects, field-linked objects and links, with
// their members and the answers they fix; the move protocol of movable
// objects, the groups of group servers and the point runs that tie point
// clients to their point servers. The element classes fill in their own
// behaviour; drawing and geometry left to them answer "not drawn" (-1)
// here.
#pragma once

#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/DrawAttribs.h"
#include "SOURCE/objects/KnoLink.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/WorldPoint.h"

#include <cstdint>
#include <memory>
#include <string>

class CPointClientObj;
class CPointSrvrObj;
struct CPointTransform;

// Point objects draw their mark rectangles while this is set.
extern int gShowPointMarks;
// Symbol sizes in device units, set when the view's scale changes, and the
// size of one drawing unit.
extern float gFixSymSize;
extern float gHauSymWidth;
extern float gHauSymHeight;
extern float gMeterSymWidth;
extern float gMeterSymHeight;
extern float gDevUnitX;
extern float gDevUnitY;

// Objects the user can drag: the rubber-band picture while dragging, the
// offset snapped to the grid or to a picture, and the move at the end. One
// drag runs at a time; its state lives in MoveableObj.cpp.
class CMoveableObj : public CKyxDrawObj {
public:
    using CKyxDrawObj::CKyxDrawObj;
    float* CalcRect(float* out) override;
    int DrawShape(int erase) override;
    int UnDraw(int a, int b) override;

    // Starts a drag at start (a grid of no size switches grid snapping off
    // with status text 1720).
    virtual void BeginMove(const CWorldPoint& start);
    // out = mouse - start, snapped; draws the rubber band (unless noRubber
    // or in mode 20), the anchor lines and the moved centre's coordinates.
    virtual CWorldPoint* DragMove(CWorldPoint* out, const CWorldPoint& mouse, int noRubber);
    // Erases what the drag showed; out = the last offset, snapped.
    virtual CWorldPoint* EndMove(CWorldPoint* out);
    // The XOR move rectangle at newOff, after erasing it at oldOff when
    // eraseOld is set; nothing for point servers.
    virtual void DrawMoveRects(int eraseOld, const CWorldPoint& newOff, const CWorldPoint& oldOff);
    virtual void DrawMoveRect(const CWorldPoint& off);
    // Erases the object, moves it, redraws it and tells the table editors.
    virtual int MoveBy(const CWorldPoint& off);
    // Moves the object's geometry by off; each class moves its own.
    virtual int Move(const CWorldPoint& off) = 0;
    // Points from which lines follow the moved centre while dragging
    // (null: no anchor).
    virtual void SetMoveAnchors(const CWorldPoint* a, const CWorldPoint* b);
    // The offset that puts the first corner of the view rectangle on the
    // grid, or on a picture's nearest snap point.
    virtual CWorldPoint* SnapOffsetToGrid(CWorldPoint* out, const CWorldPoint& off);
    virtual CWorldPoint* SnapOffsetToPicture(CWorldPoint* out, const CWorldPoint& off);
    // Where the current (or last) drag began.
    static CWorldPoint DragOrigin();

private:
    // The offset of a drag snapped as the switches ask.
    CWorldPoint SnapDragOffset(const CWorldPoint& off);
};

class CFreeMoveObj : public CMoveableObj {
public:
    using CMoveableObj::CMoveableObj;
    virtual int IsToDraw() { return IsShown(); }
    virtual int IsGroupMemberOf(CKyxDrawObj* obj);
    virtual CWorldPoint* Pos() { return nullptr; }
    // Shifts the position (when the object has one) and marks it modified.
    int Move(const CWorldPoint& off) override;
    // The position record in the graphic file (none from version 4.0 for
    // point clients and objects without a position). 0 or -1.
    [[nodiscard]] int ReadWrite(int write, CBinFile& file, int32_t fileVersion) override;
    // out = the displacement that moves the position to its image under t
    // (the caller applies it with MoveBy); zero without a position.
    virtual CWorldPoint* TransformPos(CWorldPoint* out, const CPointTransform& t);

    // The position from the coordinate columns of the current view (a
    // missing column reads 0), then the rest of the record.
    void ReadFromDB(CDbObj* db) override;
    // Writes the position into the record: both coordinate pairs, or only
    // the pair of the current view. Without a table the object is only
    // marked modified (1). 0, or -1 when the record was not written.
    virtual int StorePos(int both);
    // The field-map entries of the x and y columns of the current view:
    // XRECHTS/YHOCH, or X_SCHEMA/Y_SCHEMA in the schematic view.
    virtual CFldRef* XFld();
    virtual CFldRef* YFld();
    // With a position: the snapped place of position + off, less the
    // position; without one the offset unchanged.
    CWorldPoint* SnapOffsetToGrid(CWorldPoint* out, const CWorldPoint& off) override;
    CWorldPoint* SnapOffsetToPicture(CWorldPoint* out, const CWorldPoint& off) override;
    // Entering by mouse: -1 when the activation refuses; else the point,
    // snapped to the grid when the grid is on and the type is freely
    // movable, becomes the position. NewMouseMove places without
    // activating. 0.
    int NewMouseDown(const CWorldPoint* pos) override;
    int NewMouseMove(const CWorldPoint* pos) override;
    // A position of its own travels in the snapshot as world coordinates,
    // so that a copy without a table pasted after a zoom keeps its place.
    unsigned SnapshotSize() const override { return CMoveableObj::SnapshotSize() + kPosSnapshotSize; }
    void PutSnapshot(char* dst) const override;
    void GetSnapshot(const char* src) override;
    static constexpr unsigned kPosSnapshotSize = 16;
    // After entering or moving: -1 when another object of the manager lies
    // at the position and the user declines the question (texts 214, 215,
    // 1332), else 0. Asks nothing during bulk updates.
    int AskIfPosTaken();
};

class CCorePntObj : public CFreeMoveObj {
public:
    using CFreeMoveObj::CFreeMoveObj;
    int IsPntObj() override { return 1; }
    CWorldPoint* Pos() override { return &mPos; }
    virtual int SymWidth() { return 3; }
    virtual int SymHeight() { return 3; }
    virtual float SymWidthF() { return float(SymWidth()); }
    virtual float SymHeightF() { return float(SymHeight()); }
    virtual int IsCircle() { return 0; }
    // The symbol rectangle around the position.
    float* CalcRect(float* out) override;
    // A hit within the symbol or the pick tolerance gOptn.SearchWPoint (plus
    // one pixel), bounds included; while a digitizer point is entered the
    // tolerance is gOptnDigi.SearchWP in world units.
    int IsPointInRect(const CWorldPoint* p) override;
    // Shown when the symbol box, at least the pick tolerance wide, touches
    // or overlaps the view rectangle.
    int IsInView() override;
    // The mark rectangle of the symbol while point marks are shown
    // (gShowPointMarks); nothing otherwise.
    int DrawShape(int erase) override;

    CWorldPoint mPos;
};

// One point of a point client's figure; knows its client by number (0:
// not yet known, found by the runs).
class CPointSrvrObj : public CCorePntObj {
public:
    using CCorePntObj::CCorePntObj;
    int AskDelete() override { return 0; }
    int EditDlgNo(int) override { return 521; }
    // The element dialog: the world x and y in controls 11 and 12; OK or
    // apply moves the point to the position typed (as 32-bit floats).
    long EditDlgDispatch(WINDOW win, EVENT* ev) override;
    // Opens that dialog (its layout is made on first use).
    int OpenEditDlg() override;
    // Forgets the client, then the activation of a network element.
    int Activate() override;
    // 222 when p lies in the rectangle, else 0.
    int HitCode(const CWorldPoint* p) override;
    // Draws (a = 0) or erases (a = 1) the client instead.
    int UnDraw(int a, int b) override;
    int IsGroupMemberOf(CKyxDrawObj* obj) override;
    int IsSelLocked() const override;
    // Erases the figure, moves this corner of it and draws it again.
    int MoveBy(const CWorldPoint& off) override;
    // Client i of the client manager, or null.
    virtual CPointClientObj* ClientObj(int32_t i);
    // The client: by mClientNo, else the first client whose run reaches
    // this point (remembered), else the manager's last client.
    virtual CPointClientObj* GetClient();
    // The point-client manager and its manager index (0 without one).
    virtual CKyxObjArr* ClientArr();
    virtual uint16_t ClientTyp();
    int32_t mClientNo = 0;
};

class CStuffedPntObj : public CCorePntObj {
public:
    using CCorePntObj::CCorePntObj;
    CDrawAttribs* DrawAttribs() override { return &mAttribs; }
    CDrawAttribs mAttribs;
};

// A point object that belongs to a node without being connected to it
// (houses and meters). Behaviour in SOURCE/elements.
class CKnoRelatetdObj : public CStuffedPntObj {
public:
    using CStuffedPntObj::CStuffedPntObj;
    // The node's KNAM into KNAM and its number into KNONUM; with keep the
    // node becomes the related node, else the record is flushed and the
    // object refreshed. 0, or -1 when the record could not be written.
    int LinkToKno(CGraficObjwDB* kno, int keep);
    // The related node while 0 < mKnoNo <= the node count, else null.
    CKyxDrawObj* RelatedKno();
    // Number of the related node in the node manager (0: none).
    int32_t mKnoNo = 0;
};

// Bit of a pipe-dependent object's mDepFlags: its record named a parent
// manager whose objects were not loaded, so the pipe is still unresolved.
inline constexpr uint32_t STRDEP_PARENTUNREAD = 0x1;

class CStrObj;
struct StrPartGeom;

// The pipe-dependent interface: the object's own manager and the pipe
// manager, the pipe the object lies on and the chain of the objects of the
// same manager on that pipe. The next object of a chain is found by its
// number through the own manager, never by address.
class CVirtStrDepObj {
public:
    virtual ~CVirtStrDepObj() = default;
    // SetLei(lei), then the pipe's data into self's record.
    virtual void AttachLei(CKyxDrawObj* self, CStrObj* lei);
    virtual CKyxObjArr* Mngr() = 0;
    // The parent manager in which mLeiNo counts.
    virtual CKyxObjArr* LeiMngr() = 0;
    // The object's own number in Mngr().
    virtual int32_t OwnNo() = 0;
    // The pipe the object lies on; null (internal error "theMngr") without
    // a pipe manager, null without a pipe.
    CCoreGraficObj* Lei();
    int32_t LeiNo() const { return mLeiNo; }
    // Stores No when 0 <= No <= the parent manager's count; else an
    // assertion and no change (-1).
    int SetLeiNo(int32_t No);
    // mLeiNo := the pipe's number; null is an assertion (-1).
    int SetLei(CStrObj* NewLei);
    // The link of the parent manager at pos becomes the pipe; -1 when none
    // is there.
    int SetLeiAtPos(const CWorldPoint* pos);
    // leiNo checked against the parent manager (an invalid one becomes 0
    // and is reported), then SetLeiNo.
    int SetLeiNoChecked(int32_t objNo, int32_t leiNo);
    // What obj's record keeps of the pipe: its identifier (CLIENTID,
    // CLIENTTYP, CLIENTNO), KNAM, ENDNAM and PARALLEL, and SNUM. Nothing
    // without a pipe.
    void UpdateRecFromLei(CKyxDrawObj* obj);
    // The shared part record; without a pipe an internal error and null
    // (callers handle it).
    StrPartGeom* StrPart();
    // The next object of the chain, or null at its end.
    CCoreGraficObj* Next();
    // Sets the chain link; the own number is refused (internal error
    // "No != mThisNo", -1).
    int SetNextNo(int32_t No);
    int ParentUnread() const { return (mDepFlags & STRDEP_PARENTUNREAD) ? 1 : 0; }

    // Number of the next object of the chain in the own manager (0: end).
    int32_t mNextNo = 0;
    // Number of the pipe in the parent manager (0: on no pipe).
    int32_t mLeiNo = 0;
    uint32_t mDepFlags = 0;
};

class CStrDepObj : public CStuffedPntObj, public CVirtStrDepObj {
public:
    explicit CStrDepObj(CKyxObjArr* manager);
    int DepFlag() override { return int(mDepFlags & 1); }
    CKyxObjArr* Mngr() override { return Manager(); }
    CKyxObjArr* LeiMngr() override { return mLeiArr; }
    // The object's number, taken from its slot on each call (a stored
    // number would go stale when earlier objects are removed).
    int32_t OwnNo() override { return ArrNo(); }
    // The pipe's first dependent object of this object's class, or null.
    virtual CCoreGraficObj* FirstDepObj();
    // Stores n as the pipe's first dependent object of this manager; -1
    // without a pipe.
    virtual int SetFirstDepObj(int32_t n);
    // The chain key: 0 here; bends give their number, in-line objects
    // their place along the pipe.
    virtual float StrPos() { return 0.0f; }
    virtual void SetStrPos(float) {}

    // Takes the object into the chain of its pipe at the place of its key
    // (behind equal keys). With renumber the objects at or behind the key
    // are numbered one higher. An object of another manager in the chain
    // stops it (text 5029, asked once per network). 0.
    virtual int InsertInLei(int renumber);
    // Takes the object out of its chain; with renumber the objects behind
    // it (keys above 0) are numbered one lower. mLeiNo is kept. Only on
    // the interface thread.
    virtual int RemoveFromLei(int renumber);
    // Leaves the chain, then lies on theLei (null: assertion, -1).
    virtual int AttachToLei(CStrObj* theLei);
    // The pipe number of the record: CLIENTTYP/CLIENTNO, else SNUM;
    // checked unless fromBuffer or the parent is unread. 0: none.
    int GetLeiNoFromRec(int fromBuffer, CDbObj* db);
    // SetLei(pipe), the view test, then the placement.
    int PlaceOnLei(CStrObj* pipe, const CWorldPoint* pos);
    // Takes the object out of its chain with renumbering and deletes its
    // record.
    void RemoveAndDelete();
    // The object whose successor this is; null at the head or outside.
    CCoreGraficObj* PrevOnLei();
    // Without a pipe: the open-end mark at the position and 1; else 0.
    int DrawIfDetached(int erase);
    // The pipe's linked area or the pipe itself redrawn (erased with
    // erase), the shared part record forgotten first; -1 without a pipe.
    int DrawLinkedClient(int erase, int flag);
    int DrawClient(int erase, int flag);
    // A house connection whose relations close a circle is detached and
    // the path logged (text 3839): 1, else 0.
    int DetachIfCircular();

    // Text 3539 without a pipe, else 793 with the pipe's description.
    const char* ExtraText(char* out) override;
    // The record image, the pipe mapped through the paste. 0 or -1.
    int LoadFromBuffer(const char* src, unsigned size) override;
    // 0 while the parent is unread; with a pipe also the pipe's.
    int IsVisible() const override;
    // Takes the pipe's shown state, then the point test.
    int IsInView() override;
    int Selected() override;
    // Redraws the pipe too (nothing in bulk updates).
    int UnDraw(int a, int b) override;
    CGraficObjwDB* ColorSource() override;
    int LineWidth() override;
    // The position, then the binding and the chain.
    void ReadFromDB(CDbObj* db) override;
    // A record naming another pipe leaves the old chain first.
    void RecordChanged(int mode) override;
    // Finds the pipe under pos (house pipes as the second choice), then
    // the activation; -1 when no pipe lies there.
    int NewMouseDown(const CWorldPoint* pos) override;
    // The placement, the new record with the pipe's data and the chain;
    // -1 when the record cannot be made.
    int NewMouseMove(const CWorldPoint* pos) override;
    int DependsOn(CKyxDrawObj* other, int depth) override;
    int Delete() override;
    int Restore() override;

    // The slot size at construction, kept whole (objects here are larger
    // than the byte the size once had to fit in).
    int32_t mObjSize = 0;
    CKyxObjArr* mLeiArr = nullptr;
};

// Over the objects of manager mngrIndex: those whose parent was unread
// are read again, then every house connection on a circle of relations
// is detached. The number detached.
int DetachCircularDepObjs(int mngrIndex);

// An object inside a pipe at a place along it (fittings, hydrants, house
// connections, points on other objects): its offset in percent of the
// pipe's length from the start, the part it lies on and its symbol on that
// part. Offset and position follow each other both ways, and the object
// follows its pipe. Behaviour in SOURCE/elements.
class CInLineStrDepObj : public CStrDepObj {
public:
    using CStrDepObj::CStrDepObj;
    int IsPointInRect(const CWorldPoint* p) override { return CGraficObjwRect::IsPointInRect(p); }
    float StrPos() override { return mOffset; }
    // The place along the pipe is never set directly: internal error.
    void SetStrPos(float) override;
    // The symbol square around the drawing centre; during a drag the
    // rectangle kept when it began.
    float* CalcRect(float* out) override;
    // The binding; then the offset from the coordinates, or (without
    // coordinates) the position from OFFSET; then the pipe's chain.
    void ReadFromDB(CDbObj* db) override;
    // The pipe under pos; the part selected there becomes the object's.
    int NewMouseDown(const CWorldPoint* pos) override;
    // Onto the part, the offset from it, then the record and the chain;
    // -1 when the record cannot be made.
    int NewMouseMove(const CWorldPoint* pos) override;
    // After the pipe, an end node or a bend changed: onto the new line
    // when it lies near, else the same distance from the start.
    void Reconnect() override;
    // The pipe, and of its ends and bends only those bounding the part.
    int DependsOn(CKyxDrawObj* other, int depth) override;
    void BeginMove(const CWorldPoint& start) override;
    CWorldPoint* DragMove(CWorldPoint* out, const CWorldPoint& mouse, int noRubber) override;
    // The move, then the offset, OFFSET, the chain and the record.
    int MoveBy(const CWorldPoint& off) override;
    // The offset of the pipe's point nearest to the object, then the
    // binding and the chain.
    int AttachToLei(CStrObj* theLei) override;
    // Prepares the part, moves the drawing centre onto it and sets the
    // half extents of the symbol along it.
    virtual void CalcDrawGeom(StrPartGeom* rec);
    // CalcDrawGeom on the shared part record; the centre and the half
    // extents out; gives mHalfDX.
    virtual int DrawGeom(int* x, int* y, int* halfDy, int* halfDx);
    // Half the symbol's length along the part (1 without a part record).
    virtual float SymbolHalfLen(StrPartGeom* rec);

    // The view point at percent along the own pipe (no cut at the nodes).
    CWorldPoint PointAtOffset(float percent);
    // The offset from the position (keeping the minimum distance from the
    // pipe's ends, except for house connections); gives mOffset.
    float UpdateOffset();
    // Selects the object's part of the pipe, cut at the node symbols.
    void PreparePart(StrPartGeom* rec);
    // UpdateOffset, OFFSET written, the position stored; 0 or -1.
    int StoreOffset();
    // An object at (0, 0) is put at its offset and stored; 0 or -1.
    int PlaceUnplaced();

    // Part of the pipe the object lies on (0 from the start node); -1
    // while not known.
    int32_t mPartNo = 0;
    // Place along the pipe in percent of its length from the start.
    float mOffset = 0;
    // The pipe's length (without height) when the offset was last set.
    float mLeiLen = 0;
    // Drawing centre on the part, and the symbol's half extents along it.
    int32_t mDrawX = 0;
    int32_t mDrawY = 0;
    int32_t mHalfDY = 0;
    int32_t mHalfDX = 0;
};

// An object that lies either in a pipe, as an in-line object, or on some
// other object (a node) that its client reference names. Which of the two
// holds is asked at every operation (IsOnOther). Behaviour in
// SOURCE/elements.
class COnAnyOtherObj : public CInLineStrDepObj {
public:
    using CInLineStrDepObj::CInLineStrDepObj;
    int CleanUp() override;
    int LoadFromBuffer(const char* src, unsigned size) override;
    float* CalcRect(float* out) override;
    void ReadFromDB(CDbObj* db) override;
    void RecordChanged(int mode) override;
    int NewMouseDown(const CWorldPoint* pos) override;
    int NewMouseMove(const CWorldPoint* pos) override;
    void Reconnect() override;
    int DependsOn(CKyxDrawObj* other, int depth) override;
    void BeginMove(const CWorldPoint& start) override;
    CWorldPoint* DragMove(CWorldPoint* out, const CWorldPoint& mouse, int noRubber) override;
    int MoveBy(const CWorldPoint& off) override;
    int AttachToLei(CStrObj* theLei) override;
    // On another object the point draws with the width of a free point
    // (it has no pipe to take it from), else with that of its pipe.
    int LineWidth() override;
    // The other object while the point lies on one, else the pipe.
    virtual CCoreGraficObj* Client();
    // Whether the point may lie on obj; may move; sits exactly on what it
    // lies on.
    virtual int AcceptsParent(CCoreGraficObj*) { return 1; }
    virtual int MayMove() { return 1; }
    virtual int SnapsToParent() { return 0; }
    // 1 when mOther resolves and names a manager other than the pipes'.
    int IsOnOther();
    // Dropping the point onto obj: onto a pipe, or onto a free-moving
    // object (the pipe binding and SNUM cleared).
    void DropOn(CCoreGraficObj* obj);
    CClientID mOther;
};

// Objects that can belong to a group: to another object by a client
// identifier (drawing objects of a GIS object), or, for the children of a
// DXF picture, to the picture by its number.
class CGroupSrvr : public CFreeMoveObj {
public:
    using CFreeMoveObj::CFreeMoveObj;
    int IsGroupMemberOf(CKyxDrawObj* obj) override;
    int CleanUp() override;
    // Joins the current group, then the activation of a network element.
    int Activate() override;
    // The group object is erased before and drawn again after the move.
    int MoveBy(const CWorldPoint& off) override;
    // The free move; a member of a GIS object's group then lets the group
    // object update itself.
    int Move(const CWorldPoint& off) override;
    // A member of a group is as visible and as active as its group object.
    int IsVisible() const override;
    int IsActive() const override;
    // The group object's area first, then the own.
    int UnDraw(int a, int b) override;
    // Fill pattern, colour and line width of the group object when the
    // style manager styles its manager that way; else the own.
    int FillPattern() override;
    CGraficObjwDB* ColorSource() override;
    int LineWidth() override;
    // The group in the graphic file: the DXF picture's number, old fillers
    // and from version 4.0 the client identifier. 0 or -1.
    [[nodiscard]] int ReadWrite(int write, CBinFile& file, int32_t fileVersion) override;
    // The client identifier in CLIENTID/CLIENTTYP/CLIENTNO, then the
    // element's record. 0 or -1.
    [[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
    // A pasted member joins the pasted copy of its group object. 0 or -1.
    int LoadFromBuffer(const char* src, unsigned size) override;
    // Deletes the object; deleting the last member of a group object asks
    // (text 2538) whether the group object goes as well.
    int Delete() override;
    // The object's area; the base has none (internal error, -1.0).
    virtual double Area();
    // Area in hectares into the AREA column when the table has one; 0.
    [[nodiscard]] virtual int WriteArea();
    // Removes the members of this object's group: the directly following
    // ones at once, every other one by Delete. The object must not be used
    // afterwards. 0, or -1 when it is in no group.
    virtual int RemoveGroup();

    // The group identifier; with create a new empty one when none is held.
    CClientID* ID(int create);
    // The group's manager index (22 for a DXF child, 0 without a group)
    // and object number.
    uint16_t GroupTyp();
    int32_t GroupNo();
    int IsInGroup(uint16_t typ, int32_t no);
    // The group object: the DXF picture of a DXF child, the GIS object of
    // a free drawing object; null otherwise.
    CGraficObjwDB* GroupObj();
    int IsGrpSrvr() { return GroupObj() != nullptr; }
    // Joins the group of object no of manager typ; typ 0 leaves any group
    // (and blanks the client columns of the record). 0 or -1.
    int SetGroup(uint16_t typ, int32_t no);
    // SetGroup with obj's manager and number; null is refused (-1).
    int SetGroupObj(CKyxDrawObj* obj);
    // Joins the network's current group, unless the object is a DXF
    // picture or a GIS object.
    void JoinCurrentGroup();
    // After the network's tables are read: the group identifier is found
    // again by its ID name and stored; a member whose group object no longer
    // exists is deleted (text 2537) unless the network is read-only. 0.
    int CheckGroup();

    std::unique_ptr<CClientID> mClientID;
    int32_t mDxfNo = 0;

protected:
    // The snapshot keeps the group (a paste maps it to the pasted group).
    unsigned SnapshotSize() const override { return CFreeMoveObj::SnapshotSize() + kGroupSnapshotSize; }
    void PutSnapshot(char* dst) const override;
    void GetSnapshot(const char* src) override;

private:
    // Has-identifier byte, its manager index and number, the DXF number.
    static constexpr unsigned kGroupSnapshotSize = 13;
};

// 1 for the managers of DXF pictures (22 and 30).
int IsDxfPictManager(uint16_t mngr);
// The manager of DXF pictures (22), or null.
CKyxObjArr* DxfPictMngr();
// Sets the network's current group, which new drawing objects join; null
// clears it.
void SetCurrentGroup(CMoveableObj* obj);
// When *obj is a free drawing object in the group of a GIS object, *obj
// becomes that GIS object and the result is 1; else 0.
int ToGisGroupObj(CKyxDrawObj** obj);

class CBasicPaintObj : public CGroupSrvr {
public:
    using CGroupSrvr::CGroupSrvr;
    CDrawAttribs* DrawAttribs() override { return &mAttribs; }
    int EditDlgNo(int) override { return 511; }
    // 1 when the fill pattern is neither 0 nor 1 (none, hollow).
    virtual int IsFilled();
    virtual int IsClosed() { return (mPaintFlags >> 1) & 1; }
    virtual int UseLineType() { return mPaintFlags & 1; }
    // Copies the 12 bytes of type; a type whose first byte is not 0 is
    // used from then on.
    virtual void SetLineType(const char* type);
    virtual const char* LineType() { return mLineType; }
    virtual int HasPaintAttrs() { return 1; }

    // A new object: the first predefined line type, colour 2, pattern 1;
    // unless a DXF child, it becomes the highlighted object and takes the
    // values of the last confirmed paint dialog; then it joins the
    // current group.
    int Activate() override;
    // Pattern and colour (from version 3.0), the group server's part, then
    // width, switches and line type (from 2.1; 12 bytes from 3.3, 4
    // before). 0, or -1 when a value cannot be transferred.
    [[nodiscard]] int ReadWrite(int write, CBinFile& file, int32_t fileVersion) override;
    // PATTERN, COLORNO (colour - 1), LINEWIDTH, CLOSE, USELINETYP and
    // LINETYP (as text); a column the table lacks changes nothing.
    [[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
    // Twice the group object's width when the group's manager has styles;
    // else the width bits halved, as points at the output scale.
    int LineWidth() override;
    // The base tools with this pen width and the fill pattern as brush.
    void SetupDrawTools() override;
    // Colour (303, 304) and fill-pattern commands (301, 305 forward; 302,
    // 306 back, 1..8 wrapping).
    void ChangeAttrib(int command) override;
    // The paint dialog.
    int OpenEditDlg() override;
    int EditDlgEvent(WINDOW win, EVENT* ev) override;

    // Colour number 1..16 (0: none) and width bits (half points).
    int ColorNo() const { return mAttribs.ColorRow(); }
    void SetColorNo(int no) { mAttribs.SetColorRow(no); }
    int LineWidthBits() const { return mAttribs.LineWidthCode(); }

    CDrawAttribs mAttribs;
    uint32_t mPaintFlags = 0;
    char mLineType[12] = {};

private:
    // The dialog's parts: filling it, its toggles and lists, taking it.
    void FillPaintDlg(WINDOW win);
    void FillInfo(WINDOW win);
    void FillPatternList(WINDOW win);
    int SelectLineTypeEntry(WINDOW win);
    int ReadPaintDlg(WINDOW win);
};

// A figure drawn through a run of point servers in the point-server
// manager: Count points from number mStart on.
class CPointClientObj : public CBasicPaintObj {
public:
    using CBasicPaintObj::CBasicPaintObj;
    // The view rectangle of the points, when the point-server manager
    // holds them all; else zero.
    float* CalcRect(float* out) override;
    // Shifts every point, then the group server's move.
    int Move(const CWorldPoint& off) override;
    // Moves each point by its own displacement under t and writes the
    // record; the client itself gets the zero displacement.
    CWorldPoint* TransformPos(CWorldPoint* out, const CPointTransform& t) override;
    // Moves point server i (its object number) by off and writes its
    // position into the point's columns of the record (or marks the client
    // modified without a table). 0, or -1 without such a point.
    virtual int MovePoint(int32_t i, const CWorldPoint& off);
    // Smallest x, smallest y, largest x, largest y of the points in view
    // coordinates; all zero without points.
    virtual double* ViewRect(double* out);
    // The point-server manager and its manager index (0 without one).
    virtual CKyxObjArr* PointSrvr();
    virtual uint16_t PointSrvrTyp();
    // Point server i of that manager, and its position; null outside it.
    virtual CPointSrvrObj* PntSrvr(int32_t i);
    virtual CWorldPoint* PntPos(int32_t i);
    virtual int32_t Start() { return mStart; }
    virtual int32_t Count() = 0;
    virtual void SetStart(int32_t n) { mStart = n; }
    int32_t mStart = 0;

    // The columns of point i of the run (from 0): "X<i+1>" and "Y<i+1>".
    static CFldRef XFldRef(int32_t i);
    static CFldRef YFldRef(int32_t i);

    // The shown bit of the client and of each of its points.
    int SetShown(int on) override;
    // A hit inside the rectangle counts when the mode's last mouse-down
    // had the modifier, or when the figure fits the graphic window in x or
    // in y (a figure larger than the window both ways is not hit from
    // inside).
    int IsPointInRect(const CWorldPoint* p) override;
    // 1 when a point lies strictly inside both bands (device units).
    int CrossesBand(int yHigh, int yLow, int xLow, int xHigh) override;
    // 1 when a point lies inside the polygon whose outline crossings are
    // given: X the keys, Y the values (entries 1 .. count).
    int CornerInPolygon(int byColumns, int count, const int* X, const int* Y) override;
    // Invalidates the figure's area.
    int UnDraw(int a, int b) override;
    // Marks the unselected points, then the client; unmarks the selected
    // points, then the client (when it is selected).
    void MarkSelected() override;
    void UnmarkSelected(int deselect) override;
    // 1 when every point lies at world (0, 0), also without points.
    virtual int IsAtZeroPos();
    // The base result as 0 or -1.
    int LoadRecFromBuffer(const char* buf, unsigned len) override;
    // Appends the points first when the point-server manager lacks them.
    void RecordChanged(int mode) override;
    // Places the run behind the last point, makes the record of a type
    // with a table, checks the runs; 0 or -1.
    int Activate() override;
    // mStart in the graphic file (recomputed for DXF children), the
    // points' client numbers on reading, the run check; 0 or -1.
    [[nodiscard]] int ReadWrite(int write, CBinFile& file, int32_t fileVersion) override;
    // The points in the "X<n>"/"Y<n>" columns; points appended while a
    // network or a manager is loaded; a client without points is marked
    // deleted.
    [[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
    // A pasted client: its run behind the previous client's (mapped
    // through the paste without a table), its points told their client.
    int LoadFromBuffer(const char* src, unsigned size) override;
    // Removes a client without table with its points, moving the later
    // runs down; a client with a table is refused (-1). The object is gone
    // afterwards.
    int Remove() override;
    // Drops the points behind the previous client's run, then CleanUp.
    int CleanUpDependents() override;
    // Removes the run of following clients of the same group with their
    // points, then the rest of the group. 0 or -1; the object is gone
    // afterwards.
    int RemoveGroup() override;

    // Appends Count new points for this client behind the last point
    // server; mStart names the first. 0 or -1.
    int AppendPoints();
    // Checks this client's run against its neighbours after reading; each
    // break is traced and warned about once per network (-1). quiet skips
    // the checks against the point-server count.
    int CheckPointRun(int quiet);
    // Marks the client's selected points.
    void MarkSelectedPoints();

protected:
    // The snapshot keeps mStart (a paste maps it to the new points).
    unsigned SnapshotSize() const override { return CBasicPaintObj::SnapshotSize() + 4; }
    void PutSnapshot(char* dst) const override;
    void GetSnapshot(const char* src) override;

private:
    // 1 when the point-server manager holds every point of the run.
    int HasAllPoints();
    // The client before this one in its manager, or null.
    CPointClientObj* PrevClient();
    // Start of the run behind the previous client's (1 for the first).
    int32_t StartAfterPrevious();
    // Sets mClientNo of the run's points to this client's number.
    void ClaimPoints();
    // Unmarks the run's selected points.
    void UnmarkSelectedPoints(int deselect);
};

// Text 2697 about a damaged graphic file, once per open network.
void WarnGraphicFileError();

class CPolObj : public CPointClientObj {
public:
    using CPointClientObj::CPointClientObj;
    int16_t Typ() override { return 1020; }
    int32_t Count() override { return mPntCount; }
    virtual int FixedCount() { return 0; }
    // Appends the point object just placed for this figure to its run: -1
    // when the table has no columns for another point (text 2698) or,
    // unless silent, when it lies on the last point's pixel; else the
    // count grows, the point is drawn (unless silent), becomes the start
    // of the input mode's rubber line and knows this figure. 0.
    int AddPoint(CPointSrvrObj* pnt, int silent);
    // Ends the input: with more than one point the figure is kept (a
    // polygon opens its dialog) and 0 returned; else it is removed with
    // its points, text 1490 shown in the status bar, and -1 returned.
    virtual int FinishInput();
    // A new figure has no points yet.
    int Activate() override;
    // The graphic-file record of every version from 1.x on; a stored
    // count that neither the points read nor the rest of the file can
    // hold fails the read.
    [[nodiscard]] int ReadWrite(int write, CBinFile& file, int32_t fileVersion) override;
    // PNTCOUNT (while a manager loads: the leading points the table has
    // columns for; on reading a figure without points, bounded by them),
    // then the point columns and the paint record.
    [[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
    // The polyline, closed or filled as the paint attributes say.
    int DrawShape(int erase) override;
    // The point count in the paint dialog.
    int EditDlgEvent(WINDOW win, EVENT* ev) override;
    // Area of the closed polygon in square world units; -1 below 3 points.
    double Area() override;
    int32_t mPntCount = 0;

protected:
    // FinishInput's check: 0 with more than one point, else the figure
    // removed and -1.
    int KeepIfTwoPoints();

private:
    // The records of files from 2.4 to 3.0 (pattern, colour, start and
    // count as 16-bit values) and the packed block before 2.4.
    int ReadWriteOld24(int write, CBinFile& file);
    int ReadWriteOldBlock(int write, CBinFile& file);
};

// An axis-parallel rectangle figure: points 0 and 2 of the run are the
// stored opposite corners, point 1 is (x0, y2), point 3 (x2, y0).
// Rectangles, ovals and arcs fill in the behaviour (SOURCE/elements).
class CRectObj : public CPointClientObj {
public:
    using CPointClientObj::CPointClientObj;
    int32_t Count() override { return 4; }
    // The height-to-width factor a Shift drag or a scaling keeps.
    virtual float AspectFactor() { return 1.0f; }
    // 1 when Shift was held as the current mode's drag began.
    virtual int KeepAspect();
    // MakeCorners, the object drawn, and the dialog opened on success.
    virtual int CreateFromCorners(const CWorldPoint& p, const CWorldPoint& q);
    // Appends the four corner points of the rectangle p, q in corner
    // order: 0, 1 when a point could not be appended (none is kept), -1
    // when p and q coincide (an object with a record is deleted).
    virtual int MakeCorners(const CWorldPoint& p, const CWorldPoint& q);
    // Moves point i; a corner rebuilds all four with the opposite one
    // fixed; the record is written.
    int MovePoint(int32_t i, const CWorldPoint& off) override;
    // Every point transformed, then the corners set to their bounding
    // rectangle; a zero displacement.
    CWorldPoint* TransformPos(CWorldPoint* out, const CPointTransform& t) override;
    // |width x height| in world units.
    double Area() override;
    // Corner 0 in X1/Y1, corner 2 in X2/Y2, then the paint record.
    [[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
    // The four corners from the rectangle of (x1, y1) and (x2, y2),
    // normalised as floats, in corner order.
    void SetCorners(double x1, double y1, double x2, double y2);

protected:
    // Point i of the run (from Start()) through the columns X<col>/Y<col>.
    [[nodiscard]] int ReadWritePointCols(int write, CDbObj* db, int32_t i, int col);
    // Appends one point for this figure at pos: the point, or null.
    CPointSrvrObj* AppendPointAt(const CWorldPoint& pos);
    // Moves point i by off; a corner rebuilds the four corners with its
    // opposite one fixed. 0, or -1 without such a point.
    int MoveCorner(int32_t i, const CWorldPoint& off);
    // After a move: the record written and the table editors told, or the
    // object marked modified without a table. 0, or -1 when not written.
    int WriteMovedRec();
};

// A rectangle that owns drawing objects (its members): GIS objects and
// background pictures. Membership lies with the members; the members keep
// their own geometry and the group object's rectangle follows them.
// Behaviour in SOURCE/elements.
class CGroupClientObj : public CRectObj {
public:
    using CRectObj::CRectObj;
    // Removes the members, lowers the later groups' references, then
    // removes the object with its points. The object is gone afterwards.
    int Remove() override;
    // The sum of the members' areas.
    double Area() override;
    // The corners become the bounding rectangle of the members (kept
    // without members); with storeArea the area is written. 0.
    virtual int FitToMembers(int storeArea);

    // 1 when the objects of arr may belong to this group.
    int MayHoldMembers(CKyxObjArr* arr);
    // The members in arr (all managers that may hold them when null; with
    // withPoints also the points of member figures); *size, when given,
    // the sum of count times object size of the managers scanned.
    int CountClients(CKyxObjArr* arr, int withPoints, int* size);
    // 1 when a member that is not deleted exists.
    int HasLiveMember();
    // A member moved by itself: the object refits with its area stored
    // (not while it moves or scales its members itself). 0.
    int MemberMoved();
    // Every member's view test, then its drawing.
    void DrawMembers(int erase, int flag);
    // Every member moved by off (those selected themselves skipped with
    // skipSelected); nothing while a paste runs.
    void MoveMembers(const CWorldPoint& off, int skipSelected);
    // Every member transformed by t (a scaling needs both factors) and
    // moved by its displacement plus extra. 0, or -1 when refused.
    int ScaleMembers(const CPointTransform& t, const CWorldPoint* extra);
    // Scales the members about the corner opposite corner i so that
    // corner i moves by off (an axis of extent 0 keeps scale 1).
    int ScaleByCorner(int32_t i, const CWorldPoint& off);
    // Takes out every member run from the managers that may hold members.
    void RemoveMembers();
    // Lowers by one the group numbers above this object's number.
    void RenumberGroups();

protected:
    // Calls f for every member (deleted ones too when withDeleted).
    template <class F>
    void ForMembers(int withDeleted, F&& f);
};

class CKnoObj;

// An object that hangs on one node (consumers, tanks, wells, generators):
// drawn as a symbol beside its node at an offset the user drags, joined
// to it by a connecting line. Offsets are kept in offset units (see
// OffsetUnit) and stored times 50 in DELTAX/DELTAY (geographic view) and
// DXSCHEMA/DYSCHEMA (schematic view). Behaviour in SOURCE/elements.
class CKnoDependentObj : public CMoveableObj {
public:
    explicit CKnoDependentObj(CKyxObjArr* manager);
    ~CKnoDependentObj() override { mKnoLink.FreeData(); }
    // Placement of a new object: offset (60, 0), one text line lower for
    // every other object of the manager already at the same node.
    int Activate() override;
    int CleanUp() override;
    // Text 3026 with the description of the node, when linked.
    const char* ExtraText(char* out) override;
    // The pasted record, linked again to the node its ID names.
    int LoadFromBuffer(const char* src, unsigned size) override;
    CDrawAttribs* DrawAttribs() override { return &mAttribs; }
    int Selected() override;
    int DependsOn(CKyxDrawObj* other, int flag) override;
    int IsChildOf(CKyxDrawObj* parent) override;
    // The symbol rectangle: its centre ± half its size.
    float* CalcRect(float* out) override;
    float* FrameRect(float* out) override { return CalcRect(out); }
    // Never hit when the node is not drawn; else the rectangle, or near
    // the connecting line.
    int IsPointInRect(const CWorldPoint* p) override;
    int CrossesBand(int yHigh, int yLow, int xLow, int xHigh) override;
    // Shown only with a shown and drawn node.
    int IsInView() override;
    // Node link, then the offsets of the current view (stored / 50).
    void ReadFromDB(CDbObj* db) override;
    // Fits the own position to the node and writes the link.
    void Reconnect() override;
    void BeginMove(const CWorldPoint& start) override;
    // With Shift held the symbol lands on the node's horizontal or
    // vertical line.
    CWorldPoint* DragMove(CWorldPoint* out, const CWorldPoint& mouse, int noRubber) override;
    void DrawMoveRects(int eraseOld, const CWorldPoint& newOff, const CWorldPoint& oldOff) override;
    // Shifts the offsets (not when the node moves along) and stores them.
    int MoveBy(const CWorldPoint& off) override;
    // The object is drawn at its node and follows it: nothing of its own
    // moves. 0.
    int Move(const CWorldPoint&) override { return 0; }

    // Links the new object to node at point, appends its record and writes
    // link and offsets; -1 when refused.
    virtual int LinkToKno(CKnoObj* node, const CWorldPoint* point);
    // The symbol geometry into the shared geometry record; 0, -1 failed.
    virtual int CalcSymbolGeom();
    // View units of one offset unit, by the node's display class.
    virtual float OffsetUnit();
    virtual int SymbolDir() { return 0; }
    virtual int IsVertical() { return 0; }

    // Links the object to node and writes the link into the record
    // (quiet: the object is not updated). 0 or -1.
    int SetKnoAndWrite(CMoveableObj* node, int quiet);
    // A refused placing: the object hangs on nothing again, so that it is
    // not counted at the node. -1.
    int RefusePlacing()
    {
        (void)mKnoLink.SetKno(nullptr);
        return -1;
    }
    // The node the object hangs on (asserted to be a node).
    CCoreGraficObj* Kno();
    // The node as a node object; null without one.
    CKnoObj* KnoObj();
    // 0 without node or at a bar, else the node's display class.
    int KnoDisplayClass();
    // The node exists and is a bar, has a display class or a flag box.
    int KnoIsDrawn();
    // Writes mOffX × 50, mOffY × 50 into the current pair of offset
    // columns, or both pairs. 0 or -1.
    int WriteOffsets(int both);

    int32_t mOffX = 0;
    int32_t mOffY = 0;
    CDrawAttribs mAttribs;
    CKnoLink mKnoLink;
    uint32_t mDepFlags = 0;
};

// Objects with the large fixed-size symbol (tanks, wells, generators).
class CBigKnoDepObj : public CKnoDependentObj {
public:
    using CKnoDependentObj::CKnoDependentObj;
    int IsInView() override;
    int CalcSymbolGeom() override;
};

class CBigEltKnoDepObj : public CBigKnoDepObj {
public:
    using CBigKnoDepObj::CBigKnoDepObj;
    float* CalcRect(float* out) override;
    // Shrinks r by a quarter of its device width on every side (in drawing units).
    static void ShrinkSymbolRect(float* r);
};

class CLogFile;

// A drawing object whose record names a field of another object: its
// target.
class CObjFieldLinkedObj : public CKyxDrawObj {
public:
    using CKyxDrawObj::CKyxDrawObj;
    // The target object's rectangle while the link is valid and the target
    // not deleted; else the zero rectangle.
    float* CalcRect(float* out) override;
    int DrawShape(int) override { return -1; }
    int UnDraw(int, int) override { return -1; }
    int CleanUp() override;
    // A new object placed by a click: linked to the object there, then the
    // user chooses the target field, which is written into the record.
    // Without an object there, or when no field is chosen, the new record
    // is dropped again and -1 tells the caller to remove the object.
    int NewMouseDown(const CWorldPoint* pos) override;
    // The element dialog, for a valid link only: a target whose type is not
    // loaded is reported (text 3692), an invalid one by the link's check;
    // both give 0.
    int OpenEditDlg() override;
    // The target reference and its field in the object's own record.
    [[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
    // Writes text into the target field and logs it (text 3924) into log
    // when given. An invalid target (text 3928) or field (text 3927) is
    // logged and gives -1.
    int SetLinkedFieldValue(const char* text, CLogFile* log);
    // Links this new object to target and appends its record holding the
    // link, which the table editor then shows for input; 0. A target
    // without table (text 2758) or without ID name, and with checkFields
    // one whose table offers no field to choose (text 3456), gives -1.
    int LinkToObject(CCoreGraficObj* target, int checkFields);
    // LinkToObject with the object found at point; -1 when there is none.
    int LinkToObjectAt(const CWorldPoint& point, int checkFields);

    // Project results named by a link to the network parameters in the
    // form "<project ID>:<field>", the field one of SUMZUFLUSS, GESMENGE and
    // VIOLATX (letter case counts).
    // The value of such a reference; 0 for an unknown project or field, and
    // after an assertion for a text without colon.
    static double ProjFldValue(const char* text);
    // Replaces such a reference in buf (256 bytes) by "<project>-><field's
    // display name>" and gives 1; 0 with buf unchanged when it is none.
    static int FormatProjFldRef(char* buf);
    // Appends one choice per project of the network and result field to
    // the extra choices of the field lists, each holding its whole
    // reference text; ResetProjFldList empties that list again.
    static void FillProjFldList();
    static void ResetProjFldList();

    CClientIDEx mClientIDEx;
};

// Bits of a link's flag word: the flow state (0 no direction, 1 from the
// start to the end node, 2 from the end to the start node) and the
// parallel number among the links that join the same two nodes.
inline constexpr uint32_t STRFLAGS_FLOW = 0x3u;
inline constexpr uint32_t STRFLAGS_PARALLEL = 0xFCu;
inline constexpr int STRFLAGS_PARALLELSHIFT = 2;

struct StrPartGeom;

class CStrObj : public CKyxDrawObj {
public:
    explicit CStrObj(CKyxObjArr* manager);
    ~CStrObj() override;
    CDrawAttribs* DrawAttribs() override { return &mAttribs; }
    float* CalcRect(float* out) override;
    int DrawShape(int) override { return -1; }
    int UnDraw(int, int) override { return -1; }
    // Releases both node references, then the base clean-up.
    int CleanUp() override;
    // Text 2817 with the texts of both ends.
    const char* ExtraText(char* out) override;
    // The record image, both ends bound again through the paste map, the
    // parallel number counted anew.
    int LoadFromBuffer(const char* src, unsigned size) override;
    // Own selection, or the selection of either end object.
    int Selected() override;
    // Both node references, the parallel number and the flow state from
    // the record, then the base reading.
    void ReadFromDB(CDbObj* db) override;
    // After a move: own end positions, both references into the record,
    // the pipe length when asked for, the tabular editor told.
    void Reconnect() override;
    // 0 beyond depth 12; 1 when the link refers to other; else asks the
    // start and then the end object one level deeper.
    int DependsOn(CKyxDrawObj* other, int depth) override;
    // 1 when parent is the link's start or end.
    int IsChildOf(CKyxDrawObj* parent) override;
    virtual int HasKnis() { return 0; }
    virtual int HasSymbol() { return 0; }
    virtual int IsHeatExchanging() { return 0; }
    virtual int IsShutOff() { return 0; }
    virtual CCoreGraficObj* StartKno() { return mStart.TargetObj(); }
    virtual CCoreGraficObj* EndKno() { return mEnd.TargetObj(); }
    virtual CWorldPoint* StartPos(int mode) { return mStart.Pos(mode); }
    virtual CWorldPoint* EndPos(int mode) { return mEnd.Pos(mode); }
    CWorldPoint* StartPos() { return StartPos(0); }
    CWorldPoint* EndPos() { return EndPos(0); }
    // The positions next to the ends; links with bends give their bends.
    virtual CWorldPoint* BeforeEndPos() { return StartPos(0); }
    virtual CWorldPoint* AfterStartPos() { return EndPos(0); }
    // Binds the start (end) to kno and writes it into the record; 0 or -1.
    virtual int SetStartKno(CMoveableObj* kno);
    virtual int SetEndKno(CMoveableObj* kno);
    // Pipes of manager 2 with RAISE, RORL and both node heights: RAISE
    // becomes the slope over RORL.
    virtual void CalcRaise();
    // Counts the parallel links with renumbering and becomes the last of
    // its group.
    virtual void RecalcParallel();
    // The real-world length between the ends, with the height difference
    // unless noHeight.
    virtual double Length(int n, int noHeight);
    // The slope in per mille over length; 0 without both heights or for a
    // length of 0.
    virtual double Slope(double length);
    // The ground heights (invert heights of pipes where set) of both end
    // nodes; 0, or -1 when an end is not linked.
    virtual int GetHeights(double* start, double* end);
    virtual int IsTxRotate1() { return 0; }
    virtual int HasFlagOffset() { return 0; }
    virtual int IsTxRotateOther() { return 0; }
    virtual int TextAcross() { return 0; }
    virtual int FlagMoved() { return 0; }
    virtual int HasFlag() { return 0; }
    virtual int TextHidden() { return 0; }
    virtual void DrawFlag(int) {}
    virtual int IsTxRotate6() { return 0; }
    // The rubber line of a selected link (or one with a selected end)
    // moved as a whole by off, in the inverting mode; DrawMoveRects first
    // draws it at oldOff again when asked, which removes it there.
    virtual void DrawMoveRect(const CWorldPoint& off);
    virtual void DrawMoveRects(int eraseOld, const CWorldPoint& newOff, const CWorldPoint& oldOff);
    void DrawMoveLine(const CWorldPoint& off);

    // The number of other links between the same two nodes. With renumber
    // the parallel links with bends, the valves and the pumps take their
    // running number; the flags name the kinds found, mngrCount counts
    // those of manager mngr.
    int CountParallel(int renumber, int* hasPipe, int* hasValve, int* hasPump, int* hasRegulator, short mngr,
                      int* mngrCount);
    // The flow state from a flow over the network's arrow threshold.
    void SetFlowState(double flow);
    int FlowState() const { return int(mStrFlags & STRFLAGS_FLOW); }
    int ParallelNo() const { return int((mStrFlags & STRFLAGS_PARALLEL) >> STRFLAGS_PARALLELSHIFT); }
    void SetParallelNo(int n);
    // Pipes: RORL from the drawn length and RAISE from it; the length, 0
    // for other links.
    double UpdateLength();
    // As UpdateLength, the length into len; 0, or -1 when the record could
    // not be written.
    [[nodiscard]] int WriteLength(double* len);
    // The input values of the link input mode into a new record, written;
    // 0, or -1 when the record could not be written.
    [[nodiscard]] int WriteNewDefaults();
    // The largest node display class (0, 2, 3 or 5) the link leaves room
    // for at its ends.
    int NodeDisplayClass();
    // Lowers the end nodes to NodeDisplayClass; 1 when an end node had to
    // be lowered.
    int UpdateNodeClasses();
    // House pipes: ends that close a circle of relations are unlinked;
    // their number.
    int CheckHousePipeRelations();
    // 1 when the record's RSTATUS begins with Q (blanks trimmed).
    int HasRStatusQ();

    // Hit when p lies within the pick distance gOptn.SearchWStr of the
    // drawn part; on the interface thread the hit part is left in the
    // shared part record.
    int IsPointInRect(const CWorldPoint* p) override;
    // 1 when the drawn part crosses the device rectangle.
    int CrossesBand(int yMax, int yMin, int xMin, int xMax) override;
    // 1 when the start or the end lies inside the lasso whose outline
    // crosses the columns (rows unless byColumns) X at Y, 1 .. count.
    int CornerInPolygon(int byColumns, int count, const int* X, const int* Y) override;
    // The position (0..100 %) along the link of its point nearest to p,
    // computed in a local part record; -1 when the link's parts are not
    // available.
    float NearestPosPercent(const CWorldPoint& p, int* part, CWorldPoint* foot);
    // The drawn length within the device range; the length of the part
    // bound in the shared record; that length less the room of the last
    // arrow or of four characters (at least 1).
    virtual float PixLength();
    virtual int SymbolSpace();
    int TextSpace();

    // Creation between two nodes: the connect step, then the record with
    // both node links and the defaults; the dialog of a new element when
    // the option asks for it. 0, or -1 refused (one message said why).
    virtual int Create(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt, const CWorldPoint* endPt,
                       int flag);
    // Binds both ends (the given points are the own positions at bar
    // nodes, snapped to the grid when it is on), enters the link in the
    // node connection list and runs the connection and parallel checks.
    int ConnectNodes(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt, const CWorldPoint* endPt);
    // The connection rules of the link's type at both nodes and the
    // parallel check for each link manager of its parallel list; the
    // number of links already between the nodes becomes the parallel
    // number. 0 or -1.
    int CheckConnections(CMoveableObj* start, CMoveableObj* end);
    // Counts the links between the nodes; refuses (text 1719, logged in
    // bulk mode) a kind the 0-terminated manager list asks for (2 pipes,
    // 3 pumps, 4 valves, 7 regulators, a first other manager, a second
    // other index: links of any further kind). total gets the count.
    int CheckParallels(CMoveableObj* start, CMoveableObj* end, int* total, const short* mngrs);
    // A new record with both node links and the defaults; a record that
    // cannot be made leaves the link unconnected, one that cannot be
    // written deletes it again. 0 or -1.
    int StoreNodeLinks();
    // Leaves both ends unbound and the link out of the connection list.
    void Disconnect();
    // The drawable deletion, then the remaining parallel links numbered
    // again.
    int Delete() override;

    // Drawing shared by the link classes, after their line and symbol: the
    // connector lines of a parallel link, the data texts, the flow arrow,
    // the switches; the open-end marks (pipes give 1002 instead).
    int DrawOverlays(int erase);
    // 1 when the link's data texts are drawn; space gets their room.
    int ShowsText(float* space);
    int DrawTexts(int erase);
    // The flow arrow at the end the flow runs to.
    int DrawFlowArrow(int erase);
    // The arrowhead at the part's start (atEnd 0) or end (2) for a node of
    // display class nodeClass, with pen width w.
    void DrawArrow(StrPartGeom* rec, int w, int atEnd, int nodeClass);
    // The switch marks of electric lines (SWITCH1, SWITCH2).
    void DrawSwitches(int erase);
    int DrawSwitchAtPercent(float percent, CFldRef* field, int erase);
    int DrawSwitchFromField(const CWorldPoint& p, StrPartGeom* rec, CFldRef* field, int erase);
    // Bitmap 750 at the ends that are not linked; 0, or -1 when an end lies
    // at the world origin and gOptnGraf.ShowPipesToxy00 is off.
    int DrawOpenEndMarks(int erase);
    // The line from the part's start to the symbol gap and from the gap to
    // the part's end.
    int DrawGapLine();
    // The regulator-type symbol of kind 0..7 in the gap of the part bound
    // in the shared record; entry and exit points in gRegSymbolEntry.
    int DrawRegSymbol(int kind, int erase);
    // The pen width of the line-width code, at most half the drawn length
    // on the screen.
    int LineWidth() override;
    // The selection band (inverting mode: drawing it twice removes it).
    void MarkSelected() override;
    void UnmarkSelected(int deselect) override;
    void DrawSelectBand();
    // The end object a drag of the link moves by; with neither end
    // selected both are selected and the drag takes several objects.
    CCoreGraficObj* DragAnchor();
    // The base hit while the standard mode drags several objects, else 0.
    int HitCode(const CWorldPoint* p) override;

    uint32_t mStrFlags = 0;
    CDrawAttribs mAttribs;
    CKnoLink mStart;
    CKnoLink mEnd;
};

class CKniObj;
class CWRect;

// Bit of mKniFlags: mKniRect is up to date.
inline constexpr uint32_t KNIFLAGS_RECTVALID = 0x1;

// A link whose route runs from its start node through its chain of bends
// (objects of its bend manager, numbered 1.. from the start) to its end
// node. A link with k bends has k + 1 parts numbered 0..k; a part that
// starts at an inactive bend is not drawn, and the part before it runs on
// to the next active bend.
class CStrKniObj : public CStrObj {
public:
    explicit CStrKniObj(CKyxObjArr* manager);
    ~CStrKniObj() override;
    // The bend manager the link's manager names, or null.
    CKyxObjArr* KniMngr();
    // The first bend, or null.
    CKniObj* FirstKni();
    // The number of bends, cached; a chain running in a circle raises
    // "i <= KniMngr()->Count()" and counts 0.
    int CountKnis();
    // 1 when part n (starting at bend start, null for part 0) is drawn.
    int IsPartVisible(int n, CKniObj* start);
    // Rebuilds the route rectangle (null when the bends stay inside the
    // rectangle of the ends) under critical section 13.
    void CalcKniRect();
    // Refreshes every bend from its record and drops both caches. 0.
    int RefreshKnis();
    // Drops the cached count and rectangle.
    void InvalidateKnis();
    // The drag line of every drawn part shifted by offset.
    void DrawDragLineParts(const CWorldPoint& offset);
    // The end (start) position to work with: the node's when linked, else
    // the own one, replaced by the bend next to it when the own one lies
    // at the world origin.
    CWorldPoint* EndDrawPos();
    CWorldPoint* StartDrawPos();

    // Frees the route rectangle, then the link's clean-up.
    int CleanUp() override;
    // The screen midpoint of the part at half the drawn length.
    int* Center(int* out) override;
    // Every drawn part is tested; on the interface thread the hit part is
    // left in the shared part record.
    int IsPointInRect(const CWorldPoint* p) override;
    int CrossesBand(int yMax, int yMin, int xMin, int xMax) override;
    // The ends (when linked) and every active bend.
    int CornerInPolygon(int byColumns, int count, const int* X, const int* Y) override;
    int IsInView() override;
    // The route rectangle when the bends reach outside the ends'.
    float* CalcRect(float* out) override;
    // Own selection, an end's, or any bend's.
    int Selected() override;
    // The selection band of every drawn part (inverting: drawn twice it is
    // gone).
    void MarkSelected() override;
    void UnmarkSelected(int deselect) override;
    // After a move: every bend, then the link, then the rectangle.
    void Reconnect() override;
    int IsChildOf(CKyxDrawObj* parent) override;
    // The link's deletion, then every bend's. 0, or the link's error.
    int Delete() override;
    // The last active bend (the first when all are inactive); the first
    // bend.
    CWorldPoint* BeforeEndPos() override;
    CWorldPoint* AfterStartPos() override;
    // The route's length over the active bends in metres, with the height
    // correction unless noHeight; 0 with an end not linked.
    double Length(int n, int noHeight) override;
    float PixLength() override;
    int SymbolSpace() override;
    // The rubber line of every drawn part, moved by the offset.
    void DrawMoveRects(int eraseOld, const CWorldPoint& newOff, const CWorldPoint& oldOff) override;

    // Object number of the first bend in the bend manager (0: none).
    int32_t mFirstKni = 0;
    // The cached bend count, -1 while unknown.
    int16_t mKniCount = -1;
    // The route rectangle (view units) when the bends leave the ends'.
    std::unique_ptr<CWRect> mKniRect;
    uint32_t mKniFlags = 0;
};

// Walks the parts 0..count of a link with bends: Bend() is the bend the
// current part starts at (null for part 0).
class CKniIter {
public:
    explicit CKniIter(CStrKniObj* link);
    void Next();
    int More() const { return mIndex <= mCount; }
    int Index() const { return mIndex; }
    CKniObj* Bend() const { return mCurrent; }
    int Count() const { return mCount; }

private:
    int mCount = 0;
    int mIndex = 0;
    CKniObj* mNext = nullptr;
    CKniObj* mCurrent = nullptr;
};
