// What the files of the network analyses over pipes share: the pipe
// manager of the open network, the pipes the analyses walk, the selection
// rule of the critical-pipe analysis, its record of a pipe left out and
// the titles of the tools' menu entries as plain text.
#pragma once

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldRef.h"

#include <string>

namespace pipetools {

inline CKyxObjArr* Pipes()
{
    return gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->Obj(LEIMNGR) : nullptr;
}

inline CKyxObjArr* Nodes()
{
    return gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->Obj(KNOMNGR) : nullptr;
}

// Pipe n when it is neither deleted nor hidden, else null.
inline CLeiObj* PipeAt(int32_t n)
{
    CKyxObjArr* pipes = Pipes();
    auto* p = pipes ? dynamic_cast<CLeiObj*>(pipes->GetObj(n)) : nullptr;
    return p && !p->IsDeleted() && !p->IsStateHidden() ? p : nullptr;
}

// The analysis takes only the selected pipes: UseSelection is set and
// pipes are selected.
bool SelectionOnly();

// Writes the pipe's record: 0, or -1 with the message that names the
// table and the system's reason.
int FlushPipe(CLeiObj* pipe);

// CRITISTAT = status and "-" in the four number fields, written: 0 or -1.
int WriteNotCalculated(CLeiObj* pipe, const char* status);

// The text of a menu entry without its mnemonic mark and ellipsis.
std::string ToolTitle(int textNo);

} // namespace pipetools
