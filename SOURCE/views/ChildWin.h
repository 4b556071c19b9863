// The child windows of the task window: each owns one kit window with its
// title, kind, flags and cursor, keeps its rectangle while it is closed,
// its hidden, minimised and "had" flags, and reads and writes its layout
// record in the configuration file.
#pragma once

#include "SOURCE/base/WRect.h"
#include "SOURCE/edit/MouseEv.h"
#include "SOURCE/views/WinTypes.h"

#include <cstdint>

class CBinFile;

class CKyxChildWin : public CMouseEv {
public:
    CKyxChildWin() : CKyxChildWin(0, W_DOC, 0, 0) {}
    // Loads the title by text number (0: empty).
    CKyxChildWin(int titleText, int kind, int flags, int cursor);
    ~CKyxChildWin() override = default;
    CKyxChildWin(const CKyxChildWin&) = delete;
    CKyxChildWin& operator=(const CKyxChildWin&) = delete;

    // Creates the kit window at mRect (a rectangle outside the visible area
    // takes the default place); mWin stays null when that failed.
    virtual void Open();
    // Saves the rectangle and destroys the kit window.
    virtual void Close();
    virtual void Recreate();
    virtual void Hide();
    virtual void Show();
    // To the front of the manager's list, raised, with the focus.
    virtual void Activate();
    virtual void SetHad(int had) { mHad = had; }
    // The default place of the window type, the size kept when asked.
    virtual void SetDefaultRect(int keepSize);
    virtual void Arrange(CKyxChildWin* changed);
    virtual void SetFont();
    // Moves the kit window to mRect.
    virtual void Place();
    virtual void Invalidate();
    // The drop target of a mouse drag; 1 when the window takes the object.
    virtual int MoveObjTo(void* obj, WINDOW grafWin, PNT where, int commit);
    virtual int ShowCtlHint(int ctlId, PNT where);
    // The common event handling.
    virtual long EventHandler(EVENT* ev, WINDOW win);
    virtual void Paint(EVENT*) {}
    virtual void AfterMouseUp() {}
    // 1 disables the command, 0 enables it, -1 leaves it to its own rule.
    virtual int CopyDisabled(int) { return -1; }
    virtual int PasteDisabled(int) { return -1; }
    virtual int CutDisabled(int i) { return CopyDisabled(i); }
    virtual int DeleteDisabled(int i) { return CopyDisabled(i); }
    virtual int GetHad() const { return mHad; }
    virtual int HasMenu() const { return 0; }
    virtual int WinType() const = 0;
    virtual void* GetViewState() { return nullptr; }
    virtual void SetViewState(void*) {}
    // The layout record (Write 0 reads); 0 or -1.
    virtual int ReadWrite(int Write, CBinFile& File, int32_t Version, int OnlyData);
    // What the window adds to its layout record; 0 or -1.
    virtual int ReadWriteOwn(int, CBinFile&, int32_t) { return 0; }
    // Brings the contents up to date; -1 for a window without its own.
    virtual int UpdateWin() { return -1; }

    void SetTitle(const char* text);
    // Keeps the window's current place in mRect (see the rules in the file).
    void SaveRect();
    // A number other than -1 becomes mCursor; set on the open window.
    void SetCursor(int cursor);
    const char* Title() const { return mTitle; }
    // mRect as a kit rectangle.
    RCT KitRect() const;
    void SetKitRect(const RCT& r);
    bool IsOpen() const { return mWin != NULL_WIN; }
    // Open, visible and not minimised.
    bool IsUsable() const;
    // A gained focus: to the front of the manager's list (bars excepted),
    // and the table editors' cell edits end. Nothing during a calculation.
    void FocusChanged(bool gained);

    int mDataId = 0;
    char mTitle[256] = {};
    int mKind = W_DOC;
    int mFlags = 0;
    int16_t mCursor = 0;
    CWRect mRect{XVT};
    WINDOW mWin = NULL_WIN;
    int mHidden = 0;
    int mIconic = 0;
    int mHad = 0;
};

// The event callback of every child window: traces the event, calls the
// window's EventHandler, reports an exception that escapes it and goes on.
long ChildWinEventCallback(WINDOW win, EVENT* ev);
// The visible area of a window type: the virtual screen for top-level
// types, the task window's client area otherwise (in the parent's
// coordinates of the type).
RCT VisibleAreaOf(int type);
// The caption kind of a tool window's small caption.
inline constexpr int CAPTION_TOOL_WINDOW = 128;
// The client rectangle inside an outer one of a kit window kind: document
// windows have a frame and a caption, plain windows a frame, and caption
// kind 128 a frame and the small caption of a tool window. The scroll bars
// of the flags take their height (WSF_HSCROLL) off the bottom and their
// width (WSF_VSCROLL) off the right.
RCT ChildClientFromOuter(int kind, const RCT& outer, long flags = 0);
// The same for a kit window from its kind, its flags and its style
// options (native scroll bars, tool-window caption).
RCT WinClientFromOuter(WINDOW win, const RCT& outer);
// Sets a copy of the task window's menu bar on the window; without one the
// kit error "Menü konnte nicht aufgebaut werden". False then.
bool CopyTaskMenuTo(WINDOW win);
// 1 while a child window is being opened or closed.
extern int gCreatingChildWin;
