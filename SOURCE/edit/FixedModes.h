// The program's own operating modes beside the element types' input modes:
// the standard mode, the coupling, bus, insertion and defect input modes,
// zoom, pan, measure, scale and lasso, and the one-shot action modes. Each
// class keeps the base behaviour of its base class until its own mouse
// handling is built; the action modes perform their action in StartMode
// where the routine exists and otherwise refuse with a trace line.
#pragma once

#include "SOURCE/edit/NodeInsert.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/edit/StandardMode.h"

// Chain input: every click in free space places a new node and joins it
// to the previous one by a new link; the second button joins existing
// nodes, the fifth starts a new chain and the fourth zooms to the
// rectangle of two clicks.
class CKuSInputMode : public CStrKniInputMode {
public:
    using CStrKniInputMode::CStrKniInputMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    int ForgetObj() override;
    void StatusText1() override;
    void StatusText2() override;

    int mZoomCornerSet = 0;
    int mChainOpen = 0;
    CWorldPoint mZoomCorner;

private:
    // Leaves the open chain: its rubber line and pending bends go, and the
    // next link starts afresh.
    void AbandonChain();
    int ChainNodeUp(const CWorldPoint& pnt, EVENT* ev);
    int NewChainUp(const CWorldPoint& pnt, EVENT* ev);
    int ZoomCornerUp(const CWorldPoint& pnt);
};

class CBusInputMode : public CInputMode {
public:
    using CInputMode::CInputMode;
};

class CAssignExistingDefectMode : public CInputMode {
public:
    using CInputMode::CInputMode;
};

class CFindShortestPathMode : public CKnoSearchInputMode {
public:
    using CKnoSearchInputMode::CKnoSearchInputMode;
};

class CPanMode : public COpMode {
public:
    using COpMode::COpMode;
};

class CZoomMode : public COpMode {
public:
    using COpMode::COpMode;
};

class CMeasureMode : public COpMode {
public:
    using COpMode::COpMode;
};

class CScaleMode : public COpMode {
public:
    using COpMode::COpMode;
};

class CLassoMode : public COpMode {
public:
    using COpMode::COpMode;
};

// A one-shot mode: its StartMode performs one action. Action 0 stands for
// an action that is not available yet: traced, -1.
class CActionMode : public COpMode {
public:
    using Action = int (*)();
    CActionMode(int no, int icon, int hint, Action action);
    int StartMode() override;

private:
    Action mAction;
};

// The action modes by name.
class CUnZoomMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CGesNet : public CActionMode {
public:
    using CActionMode::CActionMode;
};
// The calculation mode: its start runs the Calculate command and gives
// its result.
class CCalcMode : public CActionMode {
public:
    using CActionMode::CActionMode;
    int StartMode() override;
};
class CPrnUnZoomMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CPrnGesNet : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CPrintMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CPrintEndMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CPrintLayout : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CInfoDlgMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CDarstellMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CRestoreViewMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CPreviewMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class COpenFileMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CEdiSearchMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CReorMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};

// Makes the modes 0 and 131 to 163 in the mode table.
void CreateFixedOpModes();
