// The node tools among the extra network tools: dead-end branches, the
// fill of missing invert levels from the adjoining pipes and renaming a
// node.
#include "SOURCE/tools/ExtraTools.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tools/ToolObjs.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace tools;

namespace {

constexpr const char* kSrc = "ExtraToolsNodes.cpp";
constexpr int kInvertLog = 17;
constexpr int kInvertErrLog = 18;
constexpr int kTxtInvertAsk = 3550;
constexpr int kTxtInvertStatus = 3551;
constexpr int kTxtInvertProgress = 3552;
constexpr int kTxtInvertDone = 3553;
constexpr int kTxtInvertChanged = 3554;
constexpr int kTxtInvertMissing = 3555;
constexpr int kTxtDeadEndStatus = 20458;
constexpr int kTxtOneNode = 3382;
constexpr int kTxtNewName = 3383;
constexpr int kTxtEmptyName = 1580;
constexpr int kTxtNameTaken = 1718;
// "no level found yet" while the lowest pipe end is searched.
constexpr double kNoLevel = 1e20;

int LinksAt(CCoreGraficObj* node)
{
    auto* kno = dynamic_cast<CKnoObj*>(node);
    return kno ? kno->CountConnectedObjs(0, 1, 0, 0, 0, 0, 0, 0, 0, 0) : 0;
}

bool IsFeed(CCoreGraficObj* node)
{
    auto* kno = dynamic_cast<CKnoObj*>(node);
    return kno && (kno->HasState(KNOSTATE_FLOWUNKNOWN) || kno->HasState(KNOSTATE_PRESSFIXED));
}

// The other pipe of a node with exactly two pipes in the global list.
CStrObj* OtherPipeAt(CCoreGraficObj* node, CStrObj* pipe)
{
    for (int32_t i = 0; i < 2; ++i)
        if (auto* p = dynamic_cast<CStrObj*>(gKnoConList.ConListGetObj(node->ArrNo(), i)); p && p != pipe)
            return p;
    return nullptr;
}

struct InvertRun {
    CLogFile* log = nullptr;
    int changes = 0;
    int missing = 0;
};

// The field of pipe p's end at node: ZPANF, ZPEND, or null (neither).
const char* EndField(CStrObj* p, CCoreGraficObj* node)
{
    if (p->StartKno() == node)
        return "ZPANF";
    return p->EndKno() == node ? "ZPEND" : nullptr;
}

void LogChange(InvertRun& run, CGraficObjwDB* obj, const char* field)
{
    run.log->Printf(LOG_MAIN, GetStr1(kTxtInvertChanged), obj->Manager()->Name(), int(obj->ArrNo()), field);
    run.log->Printf(LOG_MAIN, "\n");
    ++run.changes;
}

// One node; -1 when a pipe at it starts and ends elsewhere.
int FillNode(CKnoObj* node, CKnoConList& list, InvertRun& run)
{
    CFldRef invert("INVERT");
    double h = node->dGetFld(invert);
    const bool nodeEmpty = h == 0;
    std::vector<CStrObj*> pipes;
    for (int32_t i = 0; i < list.ConCount(node->ArrNo()); ++i)
        if (auto* p = dynamic_cast<CStrObj*>(list.ConListGetObj(node->ArrNo(), i)); p && !p->IsDeleted())
            pipes.push_back(p);
    if (nodeEmpty)
        h = kNoLevel;
    for (CStrObj* p : pipes) {
        const char* field = EndField(p, node);
        if (!field) {
            InternalError("pipe at a node it does not end at", int(p->ArrNo()), kSrc, __LINE__);
            return -1;
        }
        CFldRef end(field);
        const double v = p->dGetFld(end);
        if (nodeEmpty && v != 0 && v != kNoLevel && v < h)
            h = v;
    }
    if (h == 0 || h == kNoLevel) {
        run.log->Printf(LOG_ERROR, GetStr1(kTxtInvertMissing), node->Manager()->Name(), int(node->ArrNo()));
        run.log->Printf(LOG_ERROR, "\n");
        ++run.missing;
        return 0;
    }
    if (nodeEmpty) {
        node->SetDouble(invert, h);
        if (node->FlushRec() == 0)
            LogChange(run, node, "INVERT");
    }
    for (CStrObj* p : pipes) {
        const char* field = EndField(p, node);
        CFldRef end(field);
        if (p->dGetFld(end) != 0)
            continue;
        p->SetDouble(end, h);
        if (p->FlushRec() == 0)
            LogChange(run, p, field);
    }
    return 0;
}

} // namespace

int MarkDeadEndBranch(CStrObj* pipe, CKnoObj* from, int select, int stopAtFeeds)
{
    if (!pipe)
        return 0;
    CCoreGraficObj* node = from;
    int limit = 2;
    if (!node) {
        limit = 1;
        if (LinksAt(pipe->StartKno()) == 1)
            node = pipe->StartKno();
        else if (LinksAt(pipe->EndKno()) == 1)
            node = pipe->EndKno();
        else
            return 0;
    }
    // The walk goes on along nodes with two pipes; a pipe met a second
    // time (a ring) ends it.
    while (pipe) {
        if (!node || LinksAt(node) > limit || (stopAtFeeds && IsFeed(node)))
            return 0;
        if (pipe->mState & kMarkBit)
            return 1;
        if (select && !pipe->Selected())
            pipe->Select();
        pipe->mState |= kMarkBit;
        CCoreGraficObj* other = pipe->StartKno() == node ? pipe->EndKno() : pipe->StartKno();
        if (!other || gKnoConList.ConCount(other->ArrNo()) != 2)
            return 1;
        pipe = OtherPipeAt(other, pipe);
        node = other;
        limit = 2;
    }
    return 1;
}

void CmdSelectDeadEnds()
{
    CKyxObjArr* pipes = Arr(LEIMNGR);
    if (!pipes || BuildGlobalConList(KNOMNGR, LEIMNGR) != 0)
        return;
    gNetzMngr->SelectAll(1, 0, 0, 0);
    for (int32_t n = 1; n <= pipes->Count(); ++n)
        if (CCoreGraficObj* p = pipes->GetObj(n))
            p->mState &= ~kMarkBit;
    CStatusWindow status;
    char line[256];
    std::snprintf(line, sizeof line, "%s (%d)", GetStr1(kTxtDeadEndStatus), int(pipes->Count()));
    for (int32_t n = 1; n <= pipes->Count(); ++n) {
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(n));
        if (n % 100 == 0 && status.ShowProgress(0, 0, n, pipes->Count(), line))
            break;
        if (Live(pipe))
            (void)MarkDeadEndBranch(pipe, nullptr, 1, 0);
    }
    gNetzMngr->UpdateSelection();
    ClearGlobalConList();
    CloseStatusWinIfTemp();
}

int CmdFillInvertLevels()
{
    CKyxObjArr* nodes = Arr(KNOMNGR);
    if (!nodes || AskOkCancel("%s", GetStr1(kTxtInvertAsk)) != 1)
        return -1;
    CStatusWindow status;
    char line[256];
    std::snprintf(line, sizeof line, GetStr1(kTxtInvertStatus), int(nodes->Count()));
    status.ShowProgress(0, 0, 0, nodes->Count(), line);
    CKnoConList list;
    if (list.BuildConList(KNOMNGR, LEIMNGR) != 0)
        return -1;
    CLogFile log(kInvertLog, kInvertErrLog, 0);
    InvertRun run;
    run.log = &log;
    int result = 0;
    for (int32_t n = 1; n <= nodes->Count(); ++n) {
        auto* node = dynamic_cast<CKnoObj*>(nodes->GetObj(n));
        if (!Live(node))
            continue;
        std::snprintf(line, sizeof line, GetStr1(kTxtInvertProgress), run.changes);
        if (status.ShowProgress(0, 0, n, nodes->Count(), line))
            break;
        if (FillNode(node, list, run) != 0) {
            result = -1;
            break;
        }
    }
    list.ClearConList();
    if (result == 0)
        MessageDlog(GetStr1(kTxtInvertDone), run.changes, run.missing);
    CloseStatusWinIfTemp();
    log.CloseAndShow(0, 0);
    gNetzMngr->mDBModified = 1;
    return result;
}

void CmdRenameNode()
{
    CKyxObjArr* nodes = Arr(KNOMNGR);
    CKnoObj* node = nullptr;
    for (int32_t n = 1; nodes && n <= nodes->Count(); ++n)
        if (auto* k = dynamic_cast<CKnoObj*>(nodes->GetObj(n)); k && !k->IsDeleted() && k->Selected()) {
            if (node) {
                node = nullptr;
                break;
            }
            node = k;
        }
    if (!node || nodes->SelectCount() != 1) {
        MessageDlogTxt(kTxtOneNode);
        return;
    }
    const std::string old = NameOf(node);
    const int width = std::max(1, FieldWidth(node, "KNAM"));
    std::vector<char> buf(size_t(width) + 1, 0);
    std::snprintf(buf.data(), buf.size(), "%s", old.c_str());
    char desc[256] = {};
    GetStringDlog(-1, buf.data(), width, 1, GetStr1(kTxtNewName), node->Describe(desc));
    std::string name = buf.data();
    if (gStrDlogCancelled || name == old)
        return;
    if (name.find_first_not_of(' ') == std::string::npos) {
        MessageDlogTxt(kTxtEmptyName);
        return;
    }
    if (!CKnoArr::CheckNameChars(name.c_str()))
        return;
    if (auto* other = nodes->FindObjByName(name.c_str()); other && other != node) {
        MessageDlog(GetStr1(kTxtNameTaken), name.c_str());
        return;
    }
    (void)node->Rename(name.c_str());
}
