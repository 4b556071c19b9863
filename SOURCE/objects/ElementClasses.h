// The element classes of the network objects, one per class code, with
// the type code, dialog number and fixed answers each class sets itself.
// Their drawing, geometry, records and editing are the element classes'
// own and come with them.
#pragma once

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/objects/ObjectTree.h"
#include "platform/kit/FileSpec.h"

struct CompiledExpression;
class CPictureInterface;
class CChartLine;
class CCoreChart;

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#define ZLX_LEAF(Cls, Base, Code)                                                                                  \
    class Cls : public Base {                                                                                      \
    public:                                                                                                        \
        using Base::Base;                                                                                          \
        int16_t Typ() override { return Code; }

#define ZLX_LEAF_DLG(Cls, Base, Code, Dlg)                                                                         \
    ZLX_LEAF(Cls, Base, Code)                                                                                      \
    int EditDlgNo(int) override { return Dlg; }

// Bits of a node's state word.
inline constexpr uint32_t KNOSTATE_FITHALFW = 0xFFu;       // fitted half width (low 8 bits)
inline constexpr uint32_t KNOSTATE_SYMBOL = 0xFF00u;       // symbol code
inline constexpr uint32_t KNOSTATE_CLASS = 0x70000u;       // display class
inline constexpr int KNOSTATE_CLASSSHIFT = 16;
inline constexpr uint32_t KNOSTATE_KNICK = 1u << 19;       // bend node
inline constexpr uint32_t KNOSTATE_INFLOW = 1u << 20;      // has inflow
inline constexpr uint32_t KNOSTATE_FLOWUNKNOWN = 1u << 21; // FSTATUS "?"
inline constexpr uint32_t KNOSTATE_PRESSFIXED = 1u << 22;  // DSTATUS "!"
inline constexpr uint32_t KNOSTATE_SHOWN = 1u << 23;       // shown by the layer pass
inline constexpr uint32_t KNOSTATE_SYMBOL100 = 1u << 24;   // symbol stored plus 100
inline constexpr uint32_t KNOSTATE_DISCONNECT = 1u << 25;  // disconnected
inline constexpr uint32_t KNOSTATE_LINKED = 1u << 26;      // has a link
inline constexpr uint32_t KNOSTATE_ACTIVE = 1u << 27;      // active
// The node-check error mark in the object's own state word.
inline constexpr uint32_t OBJSTATE_KNOERR = 0x20;

// Points and stuffed points.
// A node. Its state word is changed by the link jobs of the node passes
// from several threads at once, so every change is one atomic operation
// on the whole word.
ZLX_LEAF(CKnoObj, CStuffedPntObj, 1001)
CKyxObjArr* KnoMngr() override { return Manager(); }
virtual int IsBar() { return 0; }
// Display class, own class, symbol, state and drawing tests.
int Activate() override;
const char* ExtraText(char* out) override;
int IsActive() const override;
void ReadFromDB(CDbObj* db) override;
int SymWidth() override;
int SymHeight() override;
int IsCircle() override;
int NewMouseMove(const CWorldPoint* pos) override;
int LoadFromBuffer(const char* src, unsigned size) override;
// Dialog 503 for a node of manager 1 in a network whose medium is not
// S; else none.
int EditDlgNo(int which) override;
int DependsOn(CKyxDrawObj*, int) override { return 0; }
// Dialog 503's own controls (mode, bend node, symbol and flag direction,
// bar); every event then goes to the generic element dialog.
int EditDlgEvent(WINDOW win, EVENT* ev) override;
// Electric networks: the fields EXPOP and EXPOQ on the dialog's first
// page; else none.
CFldRef** DlgFldList1() override;
// Drawing: the node's box, symbol or flag box with its state marks,
// height gauge and short-circuit mark (erasing: the same shapes in the
// picture background). 0.
int DrawShape(int erase) override;
// The base tools, the box's pen and its brush (solid in the picture
// background for a box that hides what lies under it).
void SetupDrawTools() override;
// The redraw area, with the flag box; the hit test, with the flag box.
float* RedrawRect(float* out) override;
// Hit only when the node has something to draw or nodes without a
// picture may be clicked (gOptn.CanClickNodeWOutGraf); else its flag box.
int HitTest(const CWorldPoint* p) override;
// 1 when the symbol code was drawn by its own symbol, else 0.
int DrawSymbol(int code, int erase);
// The box at the node (offset null) or at the node plus offset, of class
// cls (0: the node's own), not filled with noFill.
void DrawBox(int erase, const float* offset, int cls, int noFill);
void DrawNameInBox(const float* offset);
void DrawDataBox(const float* offset);
void DrawFlag(int code, int cls, int erase);
// The flag box's offset from the node and its size.
void FlagPlace(int code, int cls, float* offset, int* w, int* h);
// The flag box (left, bottom, right, top); null when there is none.
float* FlagRect(float* out);
int HitFlag(const CWorldPoint* p);
void DrawMini(int erase);
void DrawStateFrame(int factor, int colorIdx, int erase);
void DrawHeightGauge(int erase);
void DrawShortMark(int erase);
int IsFilledBox();
// The display class the node asks for (0, 2, 3 or 5).
int SizeClass();
// 1 when the node has anything to draw (a display class above 0 or a
// state mark).
int HasDrawing();
int HasStateMark() const { return (mKnoState.load() & (KNOSTATE_INFLOW | KNOSTATE_FLOWUNKNOWN | KNOSTATE_PRESSFIXED)) ? 1 : 0; }
int HasFlagBox() const { return SymbolCode() >= 10 && SymbolCode() <= 49 ? 1 : 0; }
int SymbolCode() const { return int((mKnoState.load() & KNOSTATE_SYMBOL) >> 8); }
int DisplayClass() const { return int((mKnoState.load() & KNOSTATE_CLASS) >> KNOSTATE_CLASSSHIFT); }
// A bend node or symbol code 8: never sized by the passes.
int IsSpecial() const { return (mKnoState.load() & KNOSTATE_KNICK) || SymbolCode() == 8 ? 1 : 0; }
void SetDisplayClass(int c);
// Lowers the display class to c when it is above c.
void LowerDisplayClass(int c);
void SetStateBits(uint32_t bits) { mKnoState.fetch_or(bits); }
void ClearStateBits(uint32_t bits) { mKnoState.fetch_and(~bits); }
int HasState(uint32_t bits) const { return (mKnoState.load() & bits) ? 1 : 0; }
// The name of a node being placed; 0, or -1 when none was given.
int NewKnoName(char* out);
// The half width of a standard box: fitted to the name when the option
// asks for it (measured on the interface thread, else the last value).
int FittedHalfWidth();
int HasErrMark() const { return (mState & OBJSTATE_KNOERR) ? 1 : 0; }
void SetErrMark(int on) { mState = on ? (mState | OBJSTATE_KNOERR) : (mState & ~OBJSTATE_KNOERR); }
// Node editing: what is attached to the node, its deletion with them,
// merging another node into it, renaming and the calculation marks.
// The attached objects of the asked kinds; in callback mode each found
// one is handed to ConfirmDeleteAttached and 1 is given at once when that
// answers non-zero.
int CountConnectedObjs(int callback, int links, int regStart, int regEnd, int tanks, int consumers, int generators,
                       int twoPoleTanks, int inclDeleted, int heatGenerators);
// Deletes the links, house pipes, tanks, consumers and generators first,
// each confirmed; -1 when one is kept (what went before stays deleted).
int Delete() override;
// The manager of the links that end at nodes of this node's manager.
CKyxObjArr* LinkMngr();
// Moves everything that refers to removed (or to this node) onto this node.
int MergeFrom(CKnoObj* removed);
// Merges removed into this node and deletes it: the result of that
// deletion, or -1 when refused (texts 1405, 2656; logged with report).
int Merge(CKnoObj* removed, int report);
int Rename(const char* name);
// ZUFLUSS 0, FSTATUS "?" or " ", PMESS 0, DSTATUS "!" or " ".
void SetNodeMode(int quiet, int flowUnknown, int pressureFixed);
void ClearNodeMode(int quiet) { SetNodeMode(quiet, 0, 0); }
// A drag that starts on the flag box moves only the box.
void BeginMove(const CWorldPoint& start) override;
// While the flag box is dragged the rubber outline shows the box, not the
// node.
CWorldPoint* DragMove(CWorldPoint* out, const CWorldPoint& mouse, int noRubber) override;
// Moves the node (or its flag box, in flag units into the flag-offset
// columns of the current view) by the drag's offset unless the question
// about a taken position is cancelled; out = the offset the node itself
// moved by (zero for the flag box or a cancelled move).
CWorldPoint* EndMove(CWorldPoint* out) override;
// 1 when the node can be dragged: small arrows shown, or shown with a
// display class or flag box, or no view option of the type set.
int CanMove();

int16_t mFlagOffX = 0;
int16_t mFlagOffY = 0;
std::atomic<uint32_t> mKnoState{0};
// The half width of a standard box fitted to the name, in full (the state
// word keeps only its low 8 bits).
int32_t mFitHalfW = 0;
};
// Keeps the longest node name of the network.
void TrackKnoNameLength(const char* name);
// Reports a node without a name (text 3508), asking once per network;
// table, when given, is put back on the node's record after the question.
void CheckBlankKnoName(int mngr, int32_t objNo, const char* name, CDbObj* table = nullptr);
// The flag-offset columns of the current view.
CFldRef& KnoFlagOffXFld();
CFldRef& KnoFlagOffYFld();
// The object number of the node whose flag box is being dragged; 0 when none.
extern int32_t gFlagDragKno;
// The delete mode's callback: the object's confirmed deletion, text 1686
// when it was kept. 0 when deleted.
int ConfirmDeleteAttached(CKyxDrawObj* obj);
// Re-attaches the link ends at oldKno to newKno; a link between the two
// keeps oldKno at one end.
void ReplaceKnoInLinks(CKnoObj* oldKno, CKnoObj* newKno);
// A node of an electric network: a power bus, drawn as a bar from its
// position to its second point once that lies far enough away.
class CPwrBusObj : public CKnoObj {
public:
    using CKnoObj::CKnoObj;
    // 1 in an electric network when both points have non-zero integer view
    // coordinates and lie farther apart than the standard node height
    // (than 0 in bulk mode).
    int IsBar() override;
    // A bar: the flag box or within the pick distance of the bar.
    int IsPointInRect(const CWorldPoint* p) override;
    // The node's view test; a bus that is no bar is hidden while its
    // position lies inside a collapsed station.
    int IsInView() override;
    // A bar: the line from the position to the second point, the short
    // mark and the value texts or the name; else as a node.
    int DrawShape(int erase) override;
    // A bar's pen: its own width, 0 under 10 size units, else 4 points.
    int LineWidth() override;
    // The node's reading, then the second point from the second-point
    // columns of the current view when the table has one of them.
    void ReadFromDB(CDbObj* db) override;
    // The second point into XRECHTS2/YHOCH2 and X_SCHEMA2/Y_SCHEMA2 (both)
    // or the pair of the current view, then the position.
    int StorePos(int both) override;
    // A bar moves its second point along; another bus keeps its second
    // point on its position. The objects on a bar follow it.
    int MoveBy(const CWorldPoint& off) override;
    // A bar's second point is moved ahead by its own displacement less the
    // position's, which the following MoveBy adds.
    CWorldPoint* TransformPos(CWorldPoint* out, const CPointTransform& t) override;
    // While an end or an object is dragged (and no drop target is
    // searched) the grabbed point; a bar the rectangle of both ends; else
    // the node's. Widened by half the bar's pen of 4 points.
    float* RedrawRect(float* out) override;
    // Placing a new bus: the point (on the grid when it is shown) is also
    // the second point, so that the new bus is no bar; the record is
    // written and the drag state cleared. -1 when the node refuses.
    int NewMouseMove(const CWorldPoint* pos) override;
    // The straight part from the position to the second point.
    void BarGeom(StrPartGeom* out);
    // The bar's length in device units.
    double BarLength() const;
    // Drags: an object attached to a bar under the point is dragged along
    // it; else a point near a bar end grabs that end; else the node's.
    void BeginMove(const CWorldPoint& start) override;
    // A dragged object slides along the bar until it is pulled more than
    // 50 units away; then the bus under the mouse is the drop target.
    CWorldPoint* DragMove(CWorldPoint* out, const CWorldPoint& mouse, int noRubber) override;
    // A drop re-attaches the object to the drop bus and opens its record
    // in the table editor; a dragged object or a grabbed end moves by the
    // offset (out is then zero: the bus itself stays); else the node's.
    CWorldPoint* EndMove(CWorldPoint* out) override;
    // The point the current drag moves: the dragged line's end on this
    // bus, the dragged object's point, the grabbed end or the position.
    CWorldPoint GrabbedPoint();
    // The offset corrected so that the grabbed point moved by it lies on
    // the grid.
    CWorldPoint* SnapOffsetToGrid(CWorldPoint* out, const CWorldPoint& off) override;

    CWorldPoint mSecondPos;
    // The one interactive drag: the line or node-dependent object dragged
    // along the bar, the grabbed end (0 none, 1 the position, 2 the second
    // point), whether the object was pulled off the bar, and the bus
    // highlighted as drop target.
    static inline CKyxDrawObj* mDraggingObj = nullptr;
    static inline int mGrabbedEnd = 0;
    static inline int mLeftBar = 0;
    static inline int mSearching = 0;
    static inline CPwrBusObj* mDropBus = nullptr;
};
// An elevation point: its height and whether it was entered by the user.
ZLX_LEAF(CFixObj, CStuffedPntObj, 1009)
int SymWidth() override { return int(gFixSymSize); }
int SymHeight() override { return int(gFixSymSize); }
int Activate() override;
void ReadFromDB(CDbObj* db) override;
// The symbol, the height and point-number texts in their font and the
// value texts below the symbol.
int DrawShape(int erase) override;
// The symbol's area grown by the room of those texts (on a worker thread
// the height texts in plot characters, without the value texts).
float* RedrawRect(float* out) override;
int NewMouseMove(const CWorldPoint* pos) override;
// 1 when the point's record lies in its table.
int HasRecord();
// The font of the height and point-number texts: f times twice the
// symbol size, the line colour (the background when erasing), the
// window's text style; drawing makes the object's colour the plot texts'.
void SetupTextFont(int erase, float f, int s);
float mGeoH = 0;
// Bit 0: the height was not entered (EINGABE false or missing).
uint32_t mFixFlags = 0;
};
// A KKS object: a filled block with an arm, four small circles and "KKS".
ZLX_LEAF(CKKSObj, CStuffedPntObj, 1093)
// Half the view's wide and tall special-node sizes.
int SymWidth() override;
int SymHeight() override;
int DrawShape(int erase) override;
// The placement, a new record and both coordinate pairs; -1 when the
// record cannot be made.
int NewMouseMove(const CWorldPoint* pos) override;
};
// A rain gauge of storm-water networks, drawn as bitmap 751.
ZLX_LEAF(CRainGageObj, CStuffedPntObj, 1096)
int SymWidth() override { return 20; }
int SymHeight() override { return 20; }
int DrawShape(int erase) override;
int NewMouseMove(const CWorldPoint* pos) override;
};
// A house: a small house with its number, belonging to a node without a
// hydraulic connection, drawn with a dotted line to it.
ZLX_LEAF_DLG(CHauObj, CKnoRelatetdObj, 1008, 508)
int SymWidth() override { return RectDevInt(gHauSymWidth); }
int SymHeight() override { return RectDevInt(gHauSymHeight); }
float SymWidthF() override { return gHauSymWidth; }
float SymHeightF() override { return gHauSymHeight; }
int Selected() override;
// Forgets the node, then the element's activation.
int Activate() override;
// The pasted record with its node and client mapped to their new numbers.
int LoadFromBuffer(const char* src, unsigned size) override;
// The symbol rectangle grown by the larger scaled half size.
float* RedrawRect(float* out) override;
// Shown with its node while houses follow their nodes, else by its place.
int IsInView() override;
int DrawShape(int erase) override;
void ReadFromDB(CDbObj* db) override;
// A new record; a house after another takes its street and its number
// plus the input mode's house-number step.
int NewMouseMove(const CWorldPoint* pos) override;
int DependsOn(CKyxDrawObj* other, int depth) override;
// Dialog 508: the street number (11) and house number (12).
int EditDlgEvent(WINDOW win, EVENT* ev) override;
// The dotted line from the related node while houses follow their nodes.
void DrawConnection(int erase);
// The street of prev, and its number plus the input step when it is one.
void TakeNumberFrom(CHauObj* prev, std::string* street, std::string* number);
// CLIENTNO mapped through the paste into CLIENTNO, PIPENO and CLIENTID.
void MapPastedClient();
};
// A consumption meter: an eight-cell counter showing the yearly
// consumption, belonging to a node and possibly to a house.
ZLX_LEAF(CMeterObj, CKnoRelatetdObj, 1036)
int SymWidth() override { return RectDevInt(gMeterSymWidth); }
int SymHeight() override { return RectDevInt(gMeterSymHeight); }
int LoadFromBuffer(const char* src, unsigned size) override;
int IsInView() override;
int DrawShape(int erase) override;
void ReadFromDB(CDbObj* db) override;
int NewMouseMove(const CWorldPoint* pos) override;
int DependsOn(CKyxDrawObj* other, int depth) override;
// 1 when 0 < mHauNo <= the house count; the house, or null.
int HasHau();
CHauObj* Hau();
// The reading in the counter's cells, in the colour index given.
void DrawReading(int colour);
// Number of the related house in the house manager (0: none).
int32_t mHauNo = 0;
};
// A measuring point: a diamond bound to another object of the network by
// its client reference, with a dotted line to it.
ZLX_LEAF(CMessStellenObj, CStuffedPntObj, 1069)
int CleanUp() override;
const char* ExtraText(char* out) override;
int LoadFromBuffer(const char* src, unsigned size) override;
int IsPointInRect(const CWorldPoint* p) override { return CGraficObjwRect::IsPointInRect(p); }
int IsInView() override;
float* CalcRect(float* out) override;
int DrawShape(int erase) override;
[[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
int NewMouseDown(const CWorldPoint* pos) override;
int NewMouseMove(const CWorldPoint* pos) override;
int DependsOn(CKyxDrawObj* other, int depth) override;
// Binding for the bulk creation: on obj at the centre of its rectangle
// plus the offset, with its record. 0 or -1.
int AttachToObj(CKyxDrawObj* obj, CDbObj* table, const CWorldPoint& offset);
// Which managers the point may belong to, whether several may belong to
// one object, the label and the vertical offset of a click without drag.
virtual int AcceptsClientMngr(int) { return 1; }
virtual int SeveralPerClient() { return 1; }
virtual const char* Label() { return nullptr; }
virtual int PlaceOffsetY() { return 0; }
// A click without a drag: beside a freely movable object (50 right, the
// class's offset up), else 100 view units right and up. -1 on a view
// without scale.
int PlaceBesideClient();
CClientID mClient;
};
// Water-quality probes: only on nodes, one of a kind per node, a label and
// a vertical offset.
int ProbePlaceOffset(double units);
#define ZLX_PROBE(Cls, Code, Text, Units)                                                                          \
    class Cls : public CMessStellenObj {                                                                           \
    public:                                                                                                        \
        using CMessStellenObj::CMessStellenObj;                                                                    \
        int16_t Typ() override { return Code; }                                                                    \
        int AcceptsClientMngr(int mngr) override { return mngr == 1; }                                             \
        int SeveralPerClient() override { return 0; }                                                              \
        const char* Label() override { return Text; }                                                              \
        int PlaceOffsetY() override { return ProbePlaceOffset(Units); }                                            \
    };
ZLX_PROBE(WProbeObj, 1079, "W", 50)
ZLX_PROBE(WChlorObj, 1080, "Cl", -50)
ZLX_PROBE(WCalzitObj, 1081, "Ca", 0)
#undef ZLX_PROBE

// Pipe-dependent objects.
// A bend: one inner vertex of its pipe's route, numbered from 1 at the
// start node; schematic ("S") and topographic ("T") bends are active only
// in their view.
ZLX_LEAF(CKniObj, CStrDepObj, 1010)
// The child manager of the own manager: pipes for bends, house pipes for
// house bends.
CKyxObjArr* LeiMngr() override;
// The chain key is the bend number; setting it writes KNICKNO and tells
// the table editors.
float StrPos() override { return mKniNo; }
void SetStrPos(float v) override;
int IsActive() const override;
int IsInactive() const override;
int IsDragLocked() const override;
// No hit above the scale gOptn.DisableHAAboveScale.
int IsPointInRect(const CWorldPoint* p) override;
// KNICKNO (a missing number repaired while the network is read), ACTIVE,
// then the binding and the chain.
void ReadFromDB(CDbObj* db) override;
// A click on part i of the pipe makes bend i + 1; the bends behind are
// numbered one higher.
int NewMouseMove(const CWorldPoint* pos) override;
// Deleting and restoring renumber the bends behind.
int Delete() override;
int Restore() override;
// Rubber lines to the neighbours, then the move.
void BeginMove(const CWorldPoint& start) override;
CWorldPoint* TransformPos(CWorldPoint* out, const CPointTransform& t) override;
int InsertInLei(int renumber) override;
int RemoveFromLei(int renumber) override;
// Puts the bend on pipe with number no (renumbering the bends at and
// behind it when asked). 0, or -1 without a pipe.
int SetStr(CStrObj* pipe, int no, int renumber);
using CGraficObjwDB::SetStr;
// The pipe as a link with bends, or null.
CStrKniObj* KniLei();
// 1 for a bend of the other view ("T" in the schematic view, "S" in the
// topographic one).
int IsOtherViewBend() const;
// A new main bend is active in the view it is made in: ACTIVE "S" in the
// schematic view, else "T" (only where the table has the column).
void MarkViewActive();
int16_t mKniNo = 0;
// Upper-case first letter of ACTIVE (main bends only; 0 otherwise).
char mActive = 0;
};
// The KNICKNO column of the bend table of manager 10 or 39; another
// manager is an assertion and gives that of manager 10.
CFldRef& KnickNoFld(int mngrIndex);
// 1 for the fitting kinds that shut a pipe off.
int IsShutOffTyp(int value);
// A fitting on a pipe (gate valves, other fittings, switches of electric
// networks); its kind value in TYP says whether it shuts the pipe and
// which symbol it has.
ZLX_LEAF_DLG(CHysObj, CInLineStrDepObj, 1011, 500)
// The kind of a new fitting, then the element activation.
int Activate() override;
// SCHIEBNO in double quotes; when blank, the pipe's text.
const char* ExtraText(char* out) override;
// The in-line reading, then TYP (a hydrant of kind 0 becomes 1).
void ReadFromDB(CDbObj* db) override;
// Placing a new fitting: at most two on a cable of an electric network
// (text 3568), the record's TYP and SCHIEBNO, the dialog when asked for.
int NewMouseMove(const CWorldPoint* pos) override;
int DrawShape(int erase) override;
void CalcDrawGeom(StrPartGeom* rec) override;
// Dialog 500: kind, closed, hydrant side, number and locked.
int EditDlgEvent(WINDOW win, EVENT* ev) override;
virtual int HysTyp() { return mHysTyp; }
// The side of the pipe a hydrant symbol is drawn on: 0 automatic, 1 left,
// 2 right.
virtual int HydSide() { return 0; }
// 1 when the fitting is active and its kind is a shut-off one, or when
// its control-flap type shuts it.
int IsShutOff();
// 1 when the pipe line leaves a gap at the fitting's symbol.
int InterruptsLine();
// mHysTyp and TYP := value, the record written; 0 or -1.
int SetHysTyp(int value);
// The symbol radius in pixels.
float SymbolRadius();
virtual int SubTyp() { return 0; }
uint16_t mHysTyp = 0;
// Bit 0: shut by the position of its control-flap type.
uint32_t mRuleState = 0;
};
// A hydrant: a fitting drawn beside the pipe on the side DRAWDIR names.
ZLX_LEAF(CHydObj, CHysObj, 1032)
void ReadFromDB(CDbObj* db) override;
int HydSide() override { return mDrawDir; }
int SubTyp() override { return mSubTyp; }
int mSubTyp = 0;
// 0 automatic, 1 left ("L"), 2 right ("R").
int16_t mDrawDir = 0;
};
// A defect point that the optimiser link places on a pipe: it takes its
// identifying columns from the pipe.
ZLX_LEAF_DLG(CDrumaxDefektObj, CHysObj, 1065, 0)
int HysTyp() override { return 2; }
void ReadFromDB(CDbObj* db) override;
int NewMouseMove(const CWorldPoint* pos) override;
int DrawShape(int erase) override;
// DRUMAXID, Strasse, KNR and HA_ID of the pipe's record, where set; 0,
// or -1 when a column was missing.
int CopyFromLei();
// The fault flag (STOER).
uint8_t mStoer = 0;
};
// A house connection on a pipe: a small circle, with flow arrows on the
// stretches of its part that its flags ask for.
ZLX_LEAF(CHConObj, CInLineStrDepObj, 1035)
int SymWidth() override;
int SymHeight() override { return SymWidth(); }
int IsCircle() override { return 1; }
int DrawShape(int erase) override;
// The in-line placement; any failure is -1.
int NewMouseMove(const CWorldPoint* pos) override;
// Puts the connection on pipe at point, on part partNo; the placement's
// result.
int PlaceOnPipe(CStrObj* pipe, int partNo, const CWorldPoint* point);
// Bit 0: a flow arrow from the part's start to the connection; bit 1:
// from the connection to the part's end.
uint32_t mHConFlags = 0;
};
// A profile point of the longitudinal section: on its node (with the
// node's height, not movable) or on a pipe line.
ZLX_LEAF(CZlxlsPntObj, COnAnyOtherObj, 1041)
int DrawShape(int erase) override;
int32_t ColorValue() override;
int NewMouseMove(const CWorldPoint* pos) override;
// Any object but a node that already has a profile point (text 2736).
int AcceptsParent(CCoreGraficObj* obj) override;
int MayMove() override { return IsOnOther() ? 0 : 1; }
int SnapsToParent() override { return 1; }
};

// Labels, point servers and point clients.
// A free text on the plan, or a live annotation showing one field of
// another object through its link. Flag bits: 0 technical style, 1-2
// bold, 3-4 alignment (1 default, 2 centred), 5 own font, 6-10 colour
// number 0-15, 11 line to the linked object.
ZLX_LEAF_DLG(CLblObj, CGroupSrvr, 1018, 510)
~CLblObj() override;
CWorldPoint* Pos() override { return &mPos; }
int IsPointInRect(const CWorldPoint* p) override { return CGraficObjwRect::IsPointInRect(p); }
// Frees the text and the own font, then the group server's clean-up.
int CleanUp() override;
// A new label: 14 pixels high at the current scale, colour 1, alignment
// 1, text 1361; it joins the current group.
int Activate() override;
// The display text, cut to 20 characters and "..." when longer.
const char* ExtraText(char* out) override;
// The text's rotated bounding rectangle in view coordinates (cached).
float* CalcRect(float* out) override;
// The text's rectangle, grown by the linked object's while the label
// draws its line to it.
float* RedrawRect(float* out) override;
// Shown when visible and its text's assumed extent meets the view.
int IsInView() override;
int DrawShape(int erase) override;
// Placing a new label: the position stored, the dialog opened; an empty
// text or a cancelled dialog removes it again (-1 without a table).
int NewMouseMove(const CWorldPoint* pos) override;
// 1 at world (0, 0).
int IsDegenerate() override;
// Colour (303, 304), rotation (43, 45), size (301, 302), technical style
// (305, 306) and bold (307, 308).
void ChangeAttrib(int command) override;
int Move(const CWorldPoint& off) override;
CWorldPoint* TransformPos(CWorldPoint* out, const CPointTransform& t) override;
[[nodiscard]] int ReadWrite(int write, CBinFile& file, int32_t fileVersion) override;
[[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
[[nodiscard]] int SaveToBuffer(char* dst, unsigned maxSize) override;
int LoadFromBuffer(const char* src, unsigned size) override;
int EditDlgEvent(WINDOW win, EVENT* ev) override;

// The text, at most its first 254 characters, as an own copy.
void SetText(const char* tx);
// The text, "" when none.
const char* Text() const { return mTextBuff ? mTextBuff.get() : ""; }
// A copy of font as the own font; null is refused.
void SetLogFont(const LogFontRec* font);
// The own font, or the default label font (after the assertion) when
// none is held.
const LogFontRec& LogFont();
// The text as shown: with a valid link its placeholders %1 (value), %2
// (unit), %3 (field name) and %4 (link description) replaced, or the line
// "name: valueunit" appended.
std::string DisplayText();
// The bytes a copy of a label without table needs: the object image, the
// text with its terminator and, with an own font, its 60 bytes.
unsigned GetCopySize() const;
// The text-drawing state for this label.
void SetupFont(int erase);
// Forgets the cached rectangle.
void DropRect() { mRect[0] = mRect[1] = mRect[2] = mRect[3] = 0; }

int ColorNo() const { return int((mLblFlags >> 6) & 0x1F); }
void SetColorNo(int no) { mLblFlags = (mLblFlags & ~(0x1Fu << 6)) | (uint32_t(no & 0x1F) << 6); }
int Bold() const { return int((mLblFlags >> 1) & 3); }
void SetBold(int b) { mLblFlags = (mLblFlags & ~(3u << 1)) | (uint32_t(b & 3) << 1); }
int Align() const { return int((mLblFlags >> 3) & 3); }
void SetAlign(int a) { mLblFlags = (mLblFlags & ~(3u << 3)) | (uint32_t(a & 3) << 3); }
int IsTechnical() const { return int(mLblFlags & 1); }
int HasOwnFont() const { return int((mLblFlags >> 5) & 1); }

// The label's text (at most 254 characters) and its own font, each owned;
// null when none.
std::unique_ptr<char[]> mTextBuff;
std::unique_ptr<LogFontRec> mpLogFont;
CWorldPoint mPos;
// The object and field the label shows.
CClientIDEx mLink;
uint32_t mLblFlags = 0;
int16_t mRotation = 0;
// Text height in world units.
float mSize = 0;
// x1, y1, x2, y2 of the text's last rectangle; valid while x1 and y1 are
// both nonzero.
float mRect[4] = {0, 0, 0, 0};

protected:
// Flags, rotation and size travel with the snapshot.
unsigned SnapshotSize() const override { return CGroupSrvr::SnapshotSize() + kLblSnapshotSize; }
void PutSnapshot(char* dst) const override;
void GetSnapshot(const char* src) override;
static constexpr unsigned kLblSnapshotSize = 10;
};
// A corner point of a drawn figure. Dragging it shows rubber lines to its
// neighbours in the figure's run (around the ends of a closed or filled one).
ZLX_LEAF(CPntObj, CPointSrvrObj, 1019)
void BeginMove(const CWorldPoint& start) override;
// Placing: the point is entered (activated, snapped), then appended to
// its figure; the figure's answer (0, or -1 when refused).
int NewMouseMove(const CWorldPoint* pos) override;
// A filled figure is drawn whole; otherwise only the two segments that
// meet at this point, in the figure's pen. The point itself follows while
// point marks are shown.
int UnDraw(int erase, int flag) override;
};
// A corner point of a rectangle-like figure: the diagonal resize cursor
// (221 for numbers 4k and 4k + 2, 220 for the others), and a drag that
// resizes the figure from the opposite corner with a rubber preview in
// the figure's shape; with Shift the figure keeps its aspect.
ZLX_LEAF(CPptObj, CPointSrvrObj, 1021)
int HitCode(const CWorldPoint* p) override;
void BeginMove(const CWorldPoint& start) override;
// The snapped offset; the corner reached (aspect kept) is remembered for
// EndMove, and the preview drawn unless noDraw.
CWorldPoint* DragMove(CWorldPoint* out, const CWorldPoint& mouse, int noDraw) override;
// The corner reached by the last step less the drag's start, unsnapped.
CWorldPoint* EndMove(CWorldPoint* out) override;
};
ZLX_LEAF(CRptObj, CPptObj, 1023)
};
// A point of a GIS object: never hit when its GIS object is a symbol
// (the symbol is picked by its own rectangle).
ZLX_LEAF(CGptObj, CPptObj, 1100)
int IsPointInRect(const CWorldPoint* p) override;
};
// A measuring line: a dimension line between two points, or an axis
// through points 0 and 1 along which every further point is measured by
// its station and its perpendicular offset.
ZLX_LEAF(CMeasureObj, CPolObj, 1052)
int DrawShape(int erase) override;
int FinishInput() override { return KeepIfTwoPoints(); }
};
// A pair of control points: point 0 the source, point 1 the target, drawn
// as an arrow from source to target.
ZLX_LEAF(CHelmertPointObj, CPolObj, 1083)
int FixedCount() override { return 2; }
int DrawShape(int erase) override;
// Kept: the record written, the arrow drawn, the table editor opened.
int FinishInput() override;
// Always two points; colour 0 on reading.
[[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
void RecordChanged(int mode) override;
// Only the source point follows the transformation; the record is
// written and the pair itself gets the zero displacement.
CWorldPoint* TransformPos(CWorldPoint* out, const CPointTransform& t) override;
};
// A rectangle: a closed outline, a filled polygon or a line-type outline.
ZLX_LEAF(CRctObj, CRectObj, 1024)
int DrawShape(int erase) override;
};
// A station: a named rectangle around a part of the network, drawn as an
// opaque box with its name and place (and the objects inside it hidden)
// while the map scale denominator is above its MAXSCALE.
ZLX_LEAF_DLG(CStationObj, CRctObj, 1060, 525)
// Collapsed: a click anywhere inside hits; open: only near the edges.
int HitTest(const CWorldPoint* p) override;
int DrawShape(int erase) override;
// MAXSCALE into the cache on reading (0 without the column), then the
// rectangle's record.
[[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
// NAME, ORT and MAXSCALE in dialog 525.
int EditDlgEvent(WINDOW win, EVENT* ev) override;
// The corners, MAXSCALE 250, the record written, the dialog opened.
int CreateFromCorners(const CWorldPoint& p, const CWorldPoint& q) override;
// 1 while the current scale denominator is above MAXSCALE.
int IsCollapsed();
// 1 when both corners of the device rectangle rect (x1, y1, x2, y2), or
// the device position of pnt, lie inside a shown collapsed station.
static int IsInStation(const int rect[4]);
static int PointInStation(CFreeMoveObj* pnt);
// The scale denominator of the current view.
static double ScaleDenominator();
double mMaxScale = 0;
};
// An oval: the ellipse inscribed in the rectangle.
ZLX_LEAF(COvlObj, CRectObj, 1026)
int DrawShape(int erase) override;
// pi x half width x half height.
double Area() override;
};
// An arc: the part of the oval from point 4 (start) to point 5 (end).
ZLX_LEAF(CArcObj, CRectObj, 1028)
int32_t Count() override { return 6; }
int DrawShape(int erase) override;
// The corners, then the start and end points on the ellipse; the dialog
// opens. 1 when a point could not be appended (none is kept).
int CreateFromCorners(const CWorldPoint& p, const CWorldPoint& q) override;
// A corner rescales the arc points with the rectangle; an arc point is
// put back onto the ellipse; the record is written after both.
int MovePoint(int32_t i, const CWorldPoint& off) override;
// The corners' rectangle (the end points' for children of a DXF picture).
double* ViewRect(double* out) override;
// The rectangle's columns, then points 4 and 5 in X3/Y3 and X4/Y4.
[[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
// Moves point i onto the ellipse along the slope of its offset from the
// centre (to the top or bottom when it lies straight above or below).
void BringPointToLine(int32_t i);
};
// A chart object: a rectangle bound to one network object, showing up to
// two time series of it (from its type's time-series table) as a chart
// that it owns and rebuilds after every change of the data.
ZLX_LEAF_DLG(CChartObj, CRectObj, 1045, 531)
explicit CChartObj(CKyxObjArr* manager);
~CChartObj() override;
// The cached chart dropped, the bound object's name freed, then the base.
int CleanUp() override;
// Text 330 with the bound object's ID name.
const char* ExtraText(char* out) override;
int DrawShape(int erase) override;
// Drawn; erasing also invalidates the rectangle's area.
int UnDraw(int erase, int arg) override;
// The bound object in CLIENTID/CLIENTTYP/CLIENTNO (reading drops the
// cached chart), then the rectangle's record.
[[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
// Binds the new chart to the object under pos and makes its rectangle;
// -1 when there is no such object with a time-series table.
int NewMouseDown(const CWorldPoint* pos) override;
int NewMouseMove(const CWorldPoint* pos) override;
// Dialog 531: quantity, kind and colour of both lines.
int EditDlgEvent(WINDOW win, EVENT* ev) override;
// Deletes the cached chart.
void DropChart();
// One line of the bound object id (see the drawing); null when it has
// no data.
std::unique_ptr<CChartLine> BuildChartLine(const CClientID& id, char kindLetter, int colour, char dataLetter,
                                           char* yLabelOut, int useDefault, float* minTime, int* flag);
CClientID mChartID;
// The cached chart; never copied with the object.
std::unique_ptr<CCoreChart> mChart;
};
// A GIS object: a symbol (its type has a symbol bitmap) with four corner
// points of its own, or a group container without coordinates whose
// rectangle follows its members.
ZLX_LEAF_DLG(CGisObj, CGroupClientObj, 1101, 0)
// 1 when the object's type has a symbol bitmap.
int IsSymbol();
// The copy of the table record alone, without the point run, group and
// free-moving parts of the bases.
[[nodiscard]] int SaveToBuffer(char* dst, unsigned maxSize) override;
int LoadFromBuffer(const char* src, unsigned size) override;
// A symbol is hit as a point client; a container never.
int IsPointInRect(const CWorldPoint* p) override;
// A symbol: the bitmap's box around the points' centre; a container: the
// points' rectangle.
float* CalcRect(float* out) override;
// A symbol: its bitmap (blue left out; greyed when inactive) with the
// value texts below; a container: the value texts inside.
int DrawShape(int erase) override;
// The bitmap stretched into the box r (erasing: the box in the
// background colour).
void DrawSymbol(const float r[4], int erase);
// The members, then the object itself.
int UnDraw(int erase, int flag) override;
// Highlighted only while a member that is not deleted exists.
int HighLight() override;
// The drawing tools of a plain drawn object, not those of a paint object.
void SetupDrawTools() override;
// A container stores no coordinates: on reading while a manager loads it
// gets a fresh run of points.
[[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
// Erased with its members, then deleted; restored, then drawn with them.
int Delete() override;
int Restore() override;
// A container moves its unselected members and refits.
int Move(const CWorldPoint& off) override;
// A container scales its members from the opposite corner and refits.
int MovePoint(int32_t i, const CWorldPoint& off) override;
// A symbol writes its record after the corners; a container refits.
int CreateFromCorners(const CWorldPoint& p, const CWorldPoint& q) override;
// A symbol: nothing; a container: erased, fitted and drawn again.
int FitToMembers(int storeArea) override;
// A symbol: a square of 10 m (0.01 km) to the upper right, at least two
// pixels; then the free-moving placement. A container takes the position.
int NewMouseMove(const CWorldPoint* pos) override;
};
// A background picture: a rectangle of four corner points with a picture
// file under the plan. The object holds no image itself; it owns one
// picture implementation (a raster picture or a CAD drawing, chosen by the
// file) and forwards to it what depends on the kind of picture. Its
// behaviour lives with the pictures (SOURCE/maps).
class CPicCoreObj : public CGroupClientObj {
public:
    // A raster child when the array is the picture manager, else a vector
    // child.
    explicit CPicCoreObj(CKyxObjArr* arr);
    ~CPicCoreObj() override;

    // Replaces the child by a raster (raster = 1, type 1022) or a vector
    // picture (type 1030): 0, or -1 when it cannot be made.
    int CreateChild(int raster);
    // The child, its owner number brought up to date; null (an assertion)
    // when it is missing.
    CPictureInterface* Child();
    char* GetFileName(char* out);
    // The directory of the file from dirText, written into the record:
    // 1, or 0 when the text is no directory or the record is not written.
    int16_t SetDirectory(const char* dirText);
    // 1 when the picture's file can be read (after moving it to where a
    // file of its name was found), 0 otherwise.
    int CheckPictureFile(int useInvalidList);
    // Checks the file and loads the image: 0 loaded, -1 not loaded, -2 out
    // of memory, -3 unreadable format.
    int ReadPicture();
    // "NEEDRAMKB", else "KBNEEDED", else the file size in KB (kept).
    uint32_t PictureMemoryKB();
    // "ASPRATIO" from the child's height / width (1 when either is 0),
    // written into the record. 0.
    int UpdateAspectRatio();
    // The file's path with "_rot" before its extension.
    char* RotatedFilePath(char* out, size_t size);
    // The child's (rotated) image saved there quietly: 0, or -1.
    int SaveRotatedCopy();
    // The point of the picture nearest to Point, for snapping: 1 with the
    // point in Out, 0 when the picture offers none.
    int NearestPoint(const CWorldPoint& Point, CWorldPoint& Out);
    // The CAD layers with their visibility into the table, and the table's
    // visibility onto them.
    int CollectLayers(std::map<std::string, uint16_t>& table);
    int ApplyLayers(const std::map<std::string, uint16_t>& table);
    int ExtraCheck(int flag);
    void FitRect(double* out);
    void FreePicture();
    int IsLoaded();
    // The operations of the bases that the child's hooks default to.
    int BaseMove(const CWorldPoint& off) { return CGroupClientObj::Move(off); }
    int BaseMovePoint(int32_t i, const CWorldPoint& off) { return CGroupClientObj::MovePoint(i, off); }
    // The picture dialog's handler, and its OK: the layer from the list,
    // the corners from the sorted coordinate fields (-1 keeps the dialog
    // open when the layer cannot be taken).
    int PictureDlgEvent(WINDOW win, EVENT* ev);
    int ApplyPictureDialog(WINDOW win);
    // The georeference beside the picture file: the world file (extension
    // "tfw", else "wld"), the header file ("tfh"), and the world file or
    // else the header file. With testOnly just whether the file opens; else
    // the corners (and a world file's rotation) are set from it. 1 found,
    // 0 not.
    int ReadWorldFile(int testOnly);
    int ReadTfhFile(int testOnly);
    int ReadGeoreference(int testOnly);
    // The four corners to the world points xy[0..3].
    void SetCorners(const double (&xy)[4][2]);
    // The world coordinates of corner i (0..3).
    double CornerX(int i);
    double CornerY(int i);
    // The file already in mFileSpec as the picture of this new object: the
    // path written, the child chosen by the file, the picture loaded and
    // fitted into the window. 0, or the error (the object's record is
    // dropped again).
    int ImportFile();
    // Imports file into this new object, places it by its georeference and
    // opens the picture dialog: 0 or the error.
    int InsertFile(const FileSpec* file);
    // Imports file of a series into this new object, placed by its
    // georeference or else on sheet, in layer project: 0 or the error.
    int ImportIntoSheet(const FileSpec* file, const char* sheet, int project);

    // Frees the child with its image.
    int CleanUp() override;
    // The first 80 characters of the file name.
    const char* ExtraText(char* out) override;
    [[nodiscard]] int SaveToBuffer(char* dst, unsigned maxSize) override;
    // The base restore, then the child reads its picture again.
    int LoadFromBuffer(const char* src, unsigned size) override;
    int16_t Typ() override { return mTypeCode; }
    // The corner rectangle, adjusted by the child; a rotated raster picture
    // reports the bounding box of its turned image.
    float* CalcRect(float* out) override;
    int DrawShape(int erase) override;
    [[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
    void RecordChanged(int mode) override;
    int Delete() override;
    int EditDlgNo(int which) override;
    int EditDlgEvent(WINDOW win, EVENT* ev) override;
    int Move(const CWorldPoint& off) override;
    int MovePoint(int32_t i, const CWorldPoint& off) override;
    int IsFilled() override { return 1; }
    int HasPaintAttrs() override { return 0; }
    int KeepAspect() override { return mKeepRatio; }
    float AspectFactor() override { return mAspRatio; }

    FileSpec mFileSpec;
    int32_t mNeedRamKB = 0;
    int32_t mKbNeeded = 0;
    float mAspRatio = 1.0f;
    int16_t mKeepRatio = 0;
    float mRotAngle = 0.0f;
    int32_t mUseStamp = 0;
    int32_t mLoadFailed = 0;
    std::unique_ptr<CPictureInterface> mChild;
    int16_t mTypeCode = 1022;
};
// 0 when the last three characters of the file name are those of a vector
// format (DXF, DWG, GL2, HP2, PLT, CGM, SVG), else 1.
int IsRasterPictureFile(const FileSpec* spec);

// Node-dependent objects.
// A consumer: its consumption drawn as a value text (or its value-text
// block) beside the node; the node counts its consumers (ABNCOUNT).
ZLX_LEAF(CAbnObj, CKnoDependentObj, 1005)
// Side 1, then the placement of node-dependent objects.
int Activate() override;
// Hidden at nodes without a display class and at mini nodes (unless
// consumers are shown there); kept at a bar.
int IsInView() override;
// The base rectangle shifted by half the symbol along the layout axis for
// the sides 1 and 4.
float* CalcRect(float* out) override;
int DrawShape(int erase) override;
// Drawn in the node's colour unless it has its own.
CGraficObjwDB* ColorSource() override;
// The base, then the layout from AUSRICHTNG.
void ReadFromDB(CDbObj* db) override;
// Deleting and restoring keep the node's ABNCOUNT (and ZUFLUSS 0).
int Delete() override;
int Restore() override;
// Dialog 514; none in storm-water networks.
int EditDlgNo(int which) override;
int EditDlgEvent(WINDOW win, EVENT* ev) override;
// Refused at a regulator end or a tank (text 1201); counts itself at the
// node.
int LinkToKno(CKnoObj* node, const CWorldPoint* point) override;
int CalcSymbolGeom() override;
int SymbolDir() override { return int((mAbnFlags >> 1) & 7); }
int IsVertical() override { return int(mAbnFlags & 1); }
// Sets layout (bit 0) and side (bits 1-3).
void SetLayout(int vertical, int side) { mAbnFlags = (mAbnFlags & ~0xFu) | (vertical ? 1u : 0u) | (uint32_t(side & 7) << 1); }
// Bit 0 vertical layout; bits 1-3 side: 0 centred, 1 positive, 4 negative.
uint32_t mAbnFlags = 0;
};
// 1 while a consumer is being placed at a node.
extern int gAbnPlacing;
// A tank: the open vessel (gas holder in gas networks) filled to its level.
ZLX_LEAF(CBehObj, CBigKnoDepObj, 1006)
int DrawShape(int erase) override;
// VOLUMIST and VOLUMAX from the tank type or the area, then the base.
void RecordChanged(int mode) override;
// Resets the node it hangs on.
int Delete() override;
// Dialog 507; none in storm-water networks.
int EditDlgNo(int which) override;
int EditDlgEvent(WINDOW win, EVENT* ev) override;
// Refused at a node that already has a tank, consumer, generator or
// regulator end (text 1221).
int LinkToKno(CKnoObj* node, const CWorldPoint* point) override;
};
ZLX_LEAF(CBrunnenObj, CBigKnoDepObj, 1046)
int DrawShape(int erase) override;
};
// Generator, asynchronous motor and inflow: a symbol beside the node with
// the SWITCH1 mark on its connecting line.
ZLX_LEAF(CDynamoObj, CBigEltKnoDepObj, 1043)
// Two circles with "G"; -1 when the symbol cannot be placed.
int DrawShape(int erase) override;
// The node is set first; -1 when it cannot be, else the base placing.
int LinkToKno(CKnoObj* node, const CWorldPoint* point) override;
};
ZLX_LEAF(CAsyncMotorObj, CBigEltKnoDepObj, 1058)
// Two circles with "AS"; -1 when the symbol cannot be placed.
int DrawShape(int erase) override;
};
ZLX_LEAF(CInflowObj, CBigEltKnoDepObj, 1053)
// A filled square; its NAME above it unless value texts are shown.
int DrawShape(int erase) override;
// The small field dialog with UN, SWITCH1, SK, R1, SPE, X0 and R0.
int OpenEditDlg() override;
int HasEditDlg() override { return 1; }
int HasEditDlg2() override { return 1; }
};

// Objects linked to fields.
ZLX_LEAF_DLG(CControlRuleObj, CObjFieldLinkedObj, 1084, 216)
~CControlRuleObj() override;
// FreeCompiled, then the base release.
int CleanUp() override;
// Frees both compiled expressions and empties the variables; 0, or -1
// after an assertion when a compiled expression cannot be freed.
int FreeCompiled();
// Compiles the condition and, for a difference rule, the difference
// expression of the record, resolves their variables, then the target.
[[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
int HitTest(const CWorldPoint*) override { return 0; }
// With the rule icons shown: bitmap 322 centred on the target object.
int DrawShape(int erase) override;
// Placing a new rule: linked to the object at pos (which must offer a
// field), then its dialog opens; -1 when it cannot be linked.
int NewMouseDown(const CWorldPoint* pos) override;
// The rule dialog (216).
int EditDlgEvent(WINDOW win, EVENT* ev) override;
// The variables of the rule's expressions by name, and the object and
// field each one resolved to, in the order of the names.
std::map<std::string, double> mVarList;
std::vector<CClientIDEx> mVarResolveList;
CompiledExpression* mCondition = nullptr;
CompiledExpression* mDiffExpr = nullptr;
// Set by the rule check: the condition compiles and resolves, is "ELSE",
// is blank. Until the check has run the rule does not fire.
int32_t mCondValid = 0;
int32_t mCondIsElse = 0;
int32_t mCondIsBlank = 0;
};
// Rules read since the count was last reset whose condition or difference
// expression is only in the old format.
extern int32_t gOldRuleCount;
// An event: at its time its value is written into its target field.
// The time is cleared until one is read; interpolated events (INTERPOL)
// ramp between the values of their neighbours in time.
class CEventDummyObj : public CObjFieldLinkedObj {
public:
    explicit CEventDummyObj(CKyxObjArr* manager) : CObjFieldLinkedObj(manager) { mEventTime.Clear(); }
    int16_t Typ() override { return 1047; }
    int EditDlgNo(int) override { return 204; }
    // An event is never picked on the map.
    int HitTest(const CWorldPoint*) override { return 0; }
    // With the event icons shown: symbol 321 at the centre of the target.
    int DrawShape(int erase) override;
    // Reading takes TIME into the event time and INTERPOL; then the target.
    [[nodiscard]] int ReadWriteRec(int write, CDbObj* db) override;
    // A newly placed event, at the press of the event input mode: linked
    // to the object at pos, its time stamped in online mode and its dialog
    // opened. -1 without target, or when the dialog was cancelled (the new
    // record is dropped again).
    int NewMouseDown(const CWorldPoint* pos) override;
    // Dialog 204, modal, for a valid target; else message 3692 when the
    // target's type is not loaded. The dialog's answer is in
    // gEventDlgResult.
    int OpenEditDlg() override;
    int EditDlgEvent(WINDOW win, EVENT* ev) override;
    // Seconds from now to the event time (seconds of both not counted); a
    // daily event that has passed today comes again tomorrow.
    int SecondsUntil(const CTTime& now);
    CTTime mEventTime;
    int32_t mInterpol = 0;
};
// The control (1 OK, 2 Cancel) with which the last event dialog closed;
// 0 while it is open.
extern int gEventDlgResult;
ZLX_LEAF(CExportFldObj, CObjFieldLinkedObj, 1070)
// VALUE := the linked field's current value (or the project result it
// names), ZLXSTATUS := the last calculation's error state (LASTERRNO),
// and the record is written: 0, or -1 with nothing stored for an invalid
// link or field, or when the record cannot be written.
int StoreValue();
};

// Links.
// Text modes of a pipe (its TXROTATE value).
inline constexpr int LEI_TXMODE_ALONG = 0;
inline constexpr int LEI_TXMODE_ACROSS = 1;
inline constexpr int LEI_TXMODE_HIDDEN = 6;
ZLX_LEAF(CLeiObj, CStrKniObj, 1002)
// Lets every object placed on the pipe update itself from it; 0 or -1.
int UpdateDependents();
int HasKnis() override { return 1; }
int HasSymbol() override { return int(mPipeWord & 1); }
int IsHeatExchanging() override { return int(mPipeWord & 1); }
int IsTxRotate1() override { return TxRotate() == 1; }
int IsTxRotate6() override { return TxRotate() == 6; }
int IsTxRotateOther() override { return TxRotate() != 0 && TxRotate() != 1 && TxRotate() != 6; }
// Stores the 8-bit "TXROTATE" value in bits 1-8 of the pipe word.
void SetTxRotate(uint8_t v) { mPipeWord = (mPipeWord & ~0x1FEu) | (uint32_t(v) << 1); }
int TxRotate() const { return int((mPipeWord >> 1) & 0xFF); }
// Text modes: across (1), hidden (6), in a flag box (2-5), and a flag
// moved away from its place by a positive offset.
int TextAcross() override { return TxRotate() == LEI_TXMODE_ACROSS; }
int TextHidden() override { return TxRotate() == LEI_TXMODE_HIDDEN; }
int HasFlag() override;
int FlagMoved() override;
int HasFlagOffset() override { return FlagMoved(); }
// The logical CONDIVERS of a pipe of manager 2 (others: internal error,
// 0); heat exchangers read it from their own table.
virtual int CondDivers();
// 1 when the pipe takes its colour from its end node: from the flow
// state, a shut-off fitting's place along it, and in electric networks
// the switches SWITCH1 and SWITCH2.
virtual int ColorFromEnd();
// 1 when a shut-off fitting on it is active, or an electric line has a
// switch that is off.
int IsClosed();
// The pipe's first dependent object of a class code (1010 bends, 1011
// on-pipe objects, 1032, 1035, 1041, 1065); null when the pipe keeps none
// or the number is out of range (internal error), or for another code.
CCoreGraficObj* GetFirstDepObj(uint16_t typeCode);
// Vertex editing. HitPartMiddle: 1 when p lies within gOptn.SearchWPoint
// of the middle of a drawn part, whose number goes to part.
// DrawMovedVertex: the rubber lines from the part's two ends to a vertex
// moved from its middle, erased at last (when given) and drawn at now;
// EraseMovedVertex erases them at last. SetVertex: a new bend at pos that
// ends the part, the bends behind numbered one higher, its record written;
// 0, or -1 with nothing added.
int HitPartMiddle(const CWorldPoint& p, int* part);
void DrawMovedVertex(int part, const CWorldPoint* last, const CWorldPoint& now);
void EraseMovedVertex(int part, const CWorldPoint& last);
int SetVertex(int part, const CWorldPoint& pos);
// Stores n as the first dependent object of manager mngr's class; 0, or
// -1 (internal error) for manager 0, above 255 or of another class.
int SetFirstDepObj(uint16_t mngr, int32_t n);
// 1 when objects of manager mngr may hang on the pipe, 0 when not; -1
// (internal error) for manager 0 or above 255.
int AcceptsDepMngr(uint16_t mngr);

// Record, text, heights, dependencies and dialog 518 of electric lines.
void ReadFromDB(CDbObj* db) override;
// While a network is opened or data are pasted: the old in-record
// fittings HS1TYP .. HS3TYP of kinds 1 to 10 become on-pipe objects.
void ConvertInlineFittings(CDbObj* db);
const char* ExtraText(char* out) override;
int GetHeights(double* start, double* end) override;
int DependsOn(CKyxDrawObj* other, int depth) override;
int EditDlgNo(int forNew) override;
CFldRef** DlgFldList1() override;
CFldRef** DlgFldList2() override;
int EditDlgEvent(WINDOW win, EVENT* ev) override;
CGraficObjwDB* ColorSource() override;

// Creation between two nodes with the connection rules, the supply side
// question of thermal networks, the parallel refusal and the defaults of
// a new pipe; 0, or -1 refused (the pipe leaves the connection list).
int Create(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt, const CWorldPoint* endPt,
           int noSpread) override;
// The layer of new pipes, the connection rules (text 3037) and the supply
// side of thermal networks (text 3834, refused and logged in bulk mode);
// 0, or -1 when the creation is cancelled.
int AskCreateRules(CMoveableObj* start, CMoveableObj* end);
// PARALLEL, the material, type and size of new pipes or the cable data of
// new electric lines, PZONE and a new local ID; 0.
int WriteNewPipeDefaults();
// House connections first (each confirmed; the first refusal gives -1
// and keeps the pipe), then the link, then the chains of the other
// dependent managers.
int Delete() override;

// The pipe drawn part by part (reduced to one line when its ends lie
// within 4 pixels), with gaps at fittings that interrupt it and the
// heat-exchanger or condensate-remover mark; 0, or -1 when an end at the
// origin keeps it from being drawn.
int DrawShape(int erase) override;
void DrawFlag(int noRedraw) override;
// The flag box of the text part: offset, width and height; rec is left
// bound to that part.
void FlagBox(int* offX, int* offY, int* width, int* height, StrPartGeom* rec);
// Moves the flag by delta (view units): the offset is stored in flag
// units in the display's offset columns; a pipe without flag gets text
// mode 3 from 1, else 2.
void MoveFlag(const CWorldPoint& delta);
// 1 when the point lies in the flag box of a pipe that shows its text in
// a flag.
int HitFlag(const CWorldPoint* p);
// The rectangles: the flag box alone while a flag outline is drawn, and
// the redraw area grown by the flag box; the hit test with the flag.
float* CalcRect(float* out) override;
float* RedrawRect(float* out) override;
int IsPointInRect(const CWorldPoint* p) override;
// The rubber frame of the flag box while the standard mode drags it:
// drawn once, or moved from oldDelta (erased when asked) to newDelta.
void DrawFlagOutline();
void DragFlagOutline(int erase, const CWorldPoint& oldDelta, const CWorldPoint& newDelta);
// The objects on the pipe follow it, then the pipe and its bends.
void Reconnect() override;
// Every object on the pipe attached again after its record was rewritten.
void RelinkDependents();
// Deletes the defects on the pipe (their OPTSTATUS cleared), then the
// pipe.
int DeleteWithDefects();
// The dotted leader from the text anchor to the assigned KKS object (the
// record's KKSNO) while switches are shown.
void DrawKksLink(int noPenChange);
// The flag offset column (y: the vertical one) of the current display:
// FLAGOFFX/Y, or FLAGSCOFFX/Y while the schematic display is on.
static CFldRef& FlagOffField(int y);

uint32_t mPipeWord = 0;
// First dependent objects by class (the first bend, mFirstKni, is kept
// by CStrKniObj): on-pipe objects with their manager, and the objects of
// managers 32, 35, 41 and 65.
int32_t mFirstHys = 0;
uint16_t mFirstHysMngr = 0;
int32_t mFirstHyd = 0;
int32_t mFirstHCon = 0;
int32_t mFirstZlxls = 0;
int32_t mFirstDrumax = 0;
// The flag offsets in flag units and the part the text is anchored at.
int16_t mFlagOffX = 0;
int16_t mFlagOffY = 0;
int16_t mTextPart = 0;
};
// Pipes drawn as one short line because their ends lie within 4 pixels.
extern std::atomic<int32_t> gReducedPipeCount;
// The last flag hit test hit a pipe's flag.
extern int gLastHitWasFlag;
// Heat exchangers and condensate removers: the mark always, the colour
// never from the end node, and created from their supply-side node.
ZLX_LEAF(CWaeObj, CLeiObj, 1031)
int IsHeatExchanging() override { return 1; }
int HasSymbol() override { return 1; }
int ColorFromEnd() override { return 0; }
int CondDivers() override;
int Create(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt, const CWorldPoint* endPt,
           int noSpread) override;
};
ZLX_LEAF(CCondRemObj, CWaeObj, 1056)
int CondDivers() override { return 1; }
};
// A pump: bit 0 of its state word says it runs (column EIN).
ZLX_LEAF_DLG(CPumObj, CStrObj, 1003, 513)
int IsShutOff() override { return (mElemState & 1) == 0; }
// 1 while the pump is switched off.
int IsClosed() { return (mElemState & 1) == 0; }
// Bit 0 from EIN as the record holds it now (0 without the column).
void RefreshSwitchedOn();
// EIN into bit 0 (0 without the column), then the link's reading.
void ReadFromDB(CDbObj* db) override;
// The circle with the flow mark, or the storm-water rectangle mark.
int DrawShape(int erase) override;
// Check box 1012 bound to EIN.
int EditDlgEvent(WINDOW win, EVENT* ev) override;
// Connected between the nodes, switched off; the dialog opens when new
// elements are edited at once, also in bulk mode.
int Create(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt, const CWorldPoint* endPt,
           int flag) override;
// The storm-water symbol: a rectangle with a line across and two strokes.
int DrawStormSymbol(int erase);
// The element's own state word (beside the link flag word).
uint32_t mElemState = 0;
};
// A valve: bit 0 of its state word says it is open (column AUF).
ZLX_LEAF_DLG(CVenObj, CStrObj, 1004, 513)
int IsShutOff() override { return (mElemState & 1) == 0; }
// 1 while the valve is shut.
int IsClosed() { return (mElemState & 1) == 0; }
// AUF into bit 0 (0 without the column), then the link's reading.
void ReadFromDB(CDbObj* db) override;
// The line beside the gap, the valve symbol, then the link's overlays.
int DrawShape(int erase) override;
// The title, check box 1012 bound to AUF outside storm-water networks,
// controls 1011 and 2050 only in them.
int EditDlgEvent(WINDOW win, EVENT* ev) override;
// Connected between the nodes, shut; the dialog opens when new elements
// are edited at once, but not in bulk mode.
int Create(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt, const CWorldPoint* endPt,
           int flag) override;
// The element's own state word (beside the link flag word).
uint32_t mElemState = 0;
};
// A regulator: bits 0-2 of its state word are the symbol number, bit 3
// says it is active; an active regulator holds its end node at a fixed
// pressure.
ZLX_LEAF_DLG(CRegObj, CStrObj, 1007, 515)
int IsShutOff() override { return (mElemState & 8) == 0; }
int IsClosed() { return (mElemState & 8) == 0; }
// The pasted record, then a unique RNAM (asked only for a duplicate).
int LoadFromBuffer(const char* src, unsigned size) override;
// SYMBOL and the active state (holding or releasing the nodes when it
// changes outside network opening), then the link's reading.
void ReadFromDB(CDbObj* db) override;
// The link deletion or restoring, then the record read again so that the
// nodes are released or held.
int Delete() override;
int Restore() override;
// The symbol of its number with the line pieces, grey while inactive.
int DrawShape(int erase) override;
// Dialog 515.
int EditDlgEvent(WINDOW win, EVENT* ev) override;
// Refused (text 1510) beside another regulator, tank or generator or
// before a consumer; named "REG %d" or as the user answers.
int Create(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt, const CWorldPoint* endPt,
           int flag) override;
// The end node set to pressure fixed, flow unknown.
void HoldEndNode();
// The start node's ZUFLUSS 0, the end node's mode cleared.
void ReleaseNodes();
// Before the link is turned round: an active regulator lets go of the
// nodes it holds (the reversal holds the new end node).
void PrepareReverse();
// Asks (text 2271) until name holds a unique upper-case name; keepFirst
// skips the question in the first round. 0, or -1 for an empty answer.
int CheckRegName(char* name, int keepFirst);
// The element's own state word (beside the link flag word).
uint32_t mElemState = 0;
};
// A non-return valve: bit 0 of its state word says it is switched off
// (AKTIV false).
ZLX_LEAF(CRockBeatObj, CStrObj, 1034)
int IsShutOff() override { return (mElemState & 1) != 0; }
int IsClosed() { return int(mElemState & 1); }
// AKTIV into bit 0 (cleared when empty or missing), then the link's
// reading.
void ReadFromDB(CDbObj* db) override;
// The box; with diagonal and dot unless switched off.
int DrawShape(int erase) override;
// The element's own state word (beside the link flag word).
uint32_t mElemState = 0;
};
// A control flap: bit 0 of its state word would say it is closed; nothing
// sets it yet.
ZLX_LEAF(CReglerKlappeObj, CStrObj, 1091)
int IsShutOff() override { return (mElemState & 1) != 0; }
int IsClosed() { return int(mElemState & 1); }
// The box with diagonal and a dot in its middle.
int DrawShape(int erase) override;
// The element's own state word (beside the link flag word).
uint32_t mElemState = 0;
};
// A transformer: two overlapping circles; dialog 519 with two field pages.
ZLX_LEAF_DLG(CTrafoObj, CStrObj, 1042, 519)
int DrawShape(int erase) override;
// SWITCH1, SWITCH2 (field map), U1, U2, ID, KT, UK, PVK.
CFldRef** DlgFldList1() override;
// ERDUNGOBEN .. KERN (controls 11001 to 11011).
CFldRef** DlgFldList2() override;
// The element dialog, and at its creation the vector groups (11010) and
// core kinds (11011) appended to their lists.
int EditDlgEvent(WINDOW win, EVENT* ev) override;
};
// A choke: a hook and three quarters of a circle.
ZLX_LEAF(CDrosselObj, CStrObj, 1057)
int DrawShape(int erase) override;
};
// A tank between two nodes, drawn as the tank vessel in the link's middle.
ZLX_LEAF_DLG(C2PolBehObj, CStrObj, 1033, 507)
// VOLUMIST and VOLUMAX from the tank type or the area, then the base.
void RecordChanged(int mode) override;
// The link deletion, then both node modes cleared.
int Delete() override;
int DrawShape(int erase) override;
// Dialog 507: area, maximum and start level; locked while a type is set.
int EditDlgEvent(WINDOW win, EVENT* ev) override;
};
// An outlet: the box with diagonal and an arrow out of its side.
ZLX_LEAF(COutletObj, CStrObj, 1048)
int DrawShape(int erase) override;
};
// A weir: the box with a cross line three quarters along.
ZLX_LEAF(CWeirObj, CStrObj, 1049)
int DrawShape(int erase) override;
};
// A heat generator: from a return-line node into a supply-line node.
ZLX_LEAF_DLG(CHeatGenObj, CStrObj, 1050, 517)
// NAME.
const char* ExtraText(char* out) override;
int DrawShape(int erase) override;
// The link deletion, then both node modes cleared.
int Delete() override;
// The element dialog, then bit 0 set and the generator drawn again.
int OpenEditDlg() override;
// Dialog 517, handled here completely.
int EditDlgEvent(WINDOW win, EVENT* ev) override;
// Start and end exchanged when the start node is a supply node, then the
// link creation.
int Create(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt, const CWorldPoint* endPt,
           int flag) override;
// Bit 0: the dialog was opened.
uint32_t mElemState = 0;
};
// A superheater: the link with a zigzag in its gap.
ZLX_LEAF(CSuperHeaterObj, CStrObj, 1090)
int DrawShape(int erase) override;
};

#undef ZLX_LEAF_DLG
#undef ZLX_LEAF
