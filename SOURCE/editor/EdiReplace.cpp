// The replace run of the table editor: the replace field of every line (or
// of every line whose record matches the search) gets the fixed text or
// the computed value, or in substring mode only its matched part is
// replaced. Line by line the user is asked per record; in the run over all
// records the status window shows progress and can cancel. Refused writes
// are counted and reported at the end.
#include "SOURCE/editor/EdiSearch.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiReplaceDef.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/editor/FldRules.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/RecordSearch.h"
#include "SOURCE/tables/SearchOperands.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr int kTxtReplaceAllStart = 1650;
constexpr int kTxtReplacedCount = 1651;
constexpr int kTxtProgress = 1652;
constexpr int kTxtComputed = 1653;
constexpr int kTxtAskRecord = 1654;
constexpr int kTxtReplaced = 1656;
constexpr int kTxtNetLog = 3226;
constexpr int kTxtFailedWrites = 3243;
constexpr int kTxtBtnReplace = 783;
constexpr int kTxtBtnStop = 214;
constexpr int kTxtBtnSkip = 784;
constexpr int kTxtBtnAll = 222;
constexpr int kProgressEvery = 50;
constexpr int kResultWinType = 3;
constexpr uint16_t kNetLogType = 15;
constexpr size_t kBufSize = 256;

enum Answer { kReplace = 0, kStop = 1, kSkip = 2, kAll = 3 };

// A button label with the mnemonic mark the kit knows.
std::string Label(int textNo)
{
    std::string s = GetStr1(textNo);
    for (char& c : s)
        if (c == '&')
            c = '~';
    return s;
}

struct ReplaceRun {
    CEdiWin* Win = nullptr;
    CDbView* View = nullptr;
    CKyxDbObj* Table = nullptr;
    int Type = 0;
    int16_t Fld = 0;
    int32_t Lines = 0;
    bool All = false;
    bool Shown = false;
    bool SubStr = false;
    bool InMemory = false;
    bool Found = false;
    int SearchCode = 0;
    long Replaced = 0;
    long Failed = 0;
    ReplaceDefState State;
};

void OpenProgress(const ReplaceRun& run)
{
    (void)StatusWinOpen(1, int(run.Lines), 1, 0, GetStr1(kTxtReplaceAllStart), long(run.Lines));
}

// Step 4c: every 50th replacement (with the search) or line; true when
// the user cancelled in the status window.
bool Progress(const ReplaceRun& run, int32_t line)
{
    const long step = gOptnEdi.ReplaceUseSearch ? run.Replaced : long(line);
    if (step == 0 || step % kProgressEvery != 0)
        return false;
    char count[64];
    if (gOptnEdi.ReplaceUseSearch)
        std::snprintf(count, sizeof count, GetStr1(kTxtReplacedCount), run.Replaced);
    else
        std::snprintf(count, sizeof count, "%ld/%ld", long(line), long(run.Lines));
    const char* source = gOptnEdi.RepExtract ? GetStr1(kTxtComputed) : gOptnEdi.ReplaceStr;
    char text[512];
    std::snprintf(text, sizeof text, GetStr1(kTxtProgress), run.Table->FldLabel(run.Fld), source, count);
    return StatusProgress(0, 0, long(line), long(run.Lines), "%s", text) != 0;
}

// Step 4e: the new field text; false ends the run.
bool NewValue(ReplaceRun& run, std::string& value)
{
    char old[kBufSize] = {};
    run.Table->GetText(run.Fld, old);
    char computed[kBufSize] = {};
    if (gOptnEdi.RepExtract) {
        if (ComputeExtrValue(run.Table, gExtrDef, computed, run.Fld, run.State.Numeric, run.State.Format.c_str()) != 0)
            return false;
        value = computed;
    } else {
        value = gOptnEdi.ReplaceStr;
    }
    if (!run.SubStr)
        return true;
    const std::string trimmed = TrimBlanks(old);
    int start = 0;
    int end = 0;
    if (!MatchesByOperand(trimmed.c_str(), gOptnEdi.SearchStr, run.SearchCode, &start, &end)) {
        InternalError("MatchesByOperand(oldData, gOptnEdi.SearchStr, CompMode, &start, &end)", 0, __FILE__,
                      __LINE__);
        return false;
    }
    value = trimmed.substr(0, size_t(start)) + value + trimmed.substr(size_t(end));
    return true;
}

// Step 4f: true when the record was written.
bool Store(ReplaceRun& run, int32_t rec, const std::string& value)
{
    char text[kBufSize] = {};
    StrCopyN(text, value.c_str(), sizeof text);
    if (run.Table->FldIsNum(run.Fld, 0)) {
        for (char* p = text; *p; ++p)
            if (*p == ',')
                *p = '.';
        run.Table->PutDouble(run.Fld, std::atof(text));
    } else {
        if (run.Table->CheckFldValue(run.Fld, text, 1, nullptr) == 0)
            return false;
        run.Table->PutText(run.Fld, text);
    }
    if (run.Table->RewriteRec() != 0) {
        (void)run.Table->ReadRec(rec); // the record as it stands on disk
        return false;
    }
    return true;
}

void ReplaceRecord(ReplaceRun& run, int32_t rec, bool& stop)
{
    (void)run.Table->ReadRec(rec);
    std::string value;
    if (!NewValue(run, value)) {
        stop = true;
        return;
    }
    if (!Store(run, rec, value)) {
        ++run.Failed;
        return;
    }
    if (run.InMemory)
        if (CKyxObjArr* mngr = EdiMngrOf(run.Type); mngr && rec < mngr->Count())
            if (auto* obj = dynamic_cast<CGraficObjwDB*>(mngr->GetObj(rec + 1)))
                obj->RecordChanged(0);
    ++run.Replaced;
    char stored[kBufSize] = {};
    run.Table->GetText(run.Fld, stored);
    (void)FldValueChanged(run.Type, rec, run.Fld, 0, TrimBlanks(stored));
    if (!run.All && run.Shown)
        EdiRecordChanged(run.Type, rec);
}

// Step 4a: the next line to work on from j, -1 at the end.
int32_t NextLine(ReplaceRun& run, int32_t j)
{
    if (gOptnEdi.ReplaceUseSearch) {
        const int32_t hit = run.All ? FindRecord(run.Table, int16_t(gOptnEdi.SearchFld), gOptnEdi.SearchStr, j,
                                                 gOptnEdi.SearchOp, run.View)
                                    : run.Win->FindFrom(j);
        if (hit >= 0)
            run.Found = true;
        return hit;
    }
    if (!run.All) {
        if (j == 0) {
            run.Win->ShowRecord(int16_t(run.Type), run.View->LineToRecNo(0));
            InvalidateGrafWin();
        }
        run.Win->SetCurCell(j, -1, 1);
    }
    return j;
}

// Step 4d: the question per record; false ends the run.
bool Ask(ReplaceRun& run, int32_t rec, bool& skip)
{
    skip = false;
    const int answer = Ask4Dlog(Label(kTxtBtnReplace).c_str(), Label(kTxtBtnStop).c_str(),
                                Label(kTxtBtnSkip).c_str(), Label(kTxtBtnAll).c_str(), GetStr1(kTxtAskRecord),
                                int(rec + 1));
    switch (answer) {
    case kStop: return false;
    case kSkip: skip = true; return true;
    case kAll:
        run.All = true;
        OpenProgress(run);
        return true;
    default: return true;
    }
}

void RunLines(ReplaceRun& run)
{
    for (int32_t j = 0; j < run.Lines; ++j) {
        j = NextLine(run, j);
        if (j < 0)
            return;
        const int32_t rec = run.View->LineToRecNo(j);
        (void)run.Table->ReadRec(rec);
        if (run.View->IsLineHidden(j))
            continue;
        if (run.All && Progress(run, j))
            return;
        bool skip = false;
        if (!run.All && !Ask(run, rec, skip))
            return;
        if (skip)
            continue;
        bool stop = false;
        ReplaceRecord(run, rec, stop);
        if (stop)
            return;
    }
}

// The open network keeps a log table.
bool NetLogOn()
{
    if (!gNetzMngr)
        return false;
    std::error_code ec;
    return std::filesystem::exists(NetFileName(kNetLogType, gNetzMngr->NetName(), gNetzMngr->NetDir()), ec);
}

void Finish(ReplaceRun& run, bool wasAll)
{
    CloseStatusWin(0);
    if (run.Replaced > 0 && run.InMemory) {
        (void)gStyleMngr.UpdateFldStyles(0, 0, run.Type);
        gSubWinMgr.UpdateSubs(kResultWinType);
        InvalidateGrafWin();
        xvt_app_process_pending_events();
    }
    if (run.All) {
        run.Win->Refresh();
        (void)run.View->InvalidateGroups();
        run.Win->ShowCurObject(0);
    }
    std::string desc;
    (void)CheckReplaceDef(run.Table, gExtrDef, desc, run.Fld, 1);
    if (NetLogOn() && run.Type != FREMDMNGR && run.Replaced > 0)
        (void)WriteNetLogEvent(gNetzMngr->NetName(), gNetzMngr->NetDir(), -1, GetStr1(kTxtNetLog), desc.c_str());
    if (run.Failed > 0)
        MessageDlog(GetStr1(kTxtFailedWrites), run.Failed);
    if (wasAll && gOptnEdi.ReplaceUseSearch && !run.Found)
        ReportSearchNotFound(run.Table);
    else
        MessageDlog(GetStr1(kTxtReplaced), run.Replaced);
}

} // namespace

void EdiReplace(int replaceAll, CEdiWin* win)
{
    if (!win) {
        InternalError("theEdi", 0, __FILE__, __LINE__);
        return;
    }
    if (!win->mView) {
        InternalError("theView", 0, __FILE__, __LINE__);
        return;
    }
    ReplaceRun run;
    run.Win = win;
    run.View = win->mView;
    run.Table = win->DB();
    run.Type = win->ObjType();
    if (!run.Table)
        return;
    run.Lines = run.View->LineCount();
    run.Fld = run.Table->ReplaceFld();
    run.Shown = run.Table->EdiFlds().Find(run.Fld) > 0;
    xvt_app_process_pending_events();
    std::string desc;
    if (CheckReplaceDef(run.Table, gExtrDef, desc, run.Fld, 1, &run.State) != 0) {
        (void)CheckReplaceDef(run.Table, gExtrDef, desc, run.Fld, 0); // says why nothing runs
        return;
    }
    run.SearchCode = OperandIndex(gOptnEdi.SearchOp, 0, 1);
    run.SubStr = gOptnEdi.ReplaceUseSearch && gOptnEdi.ReplaceSubStr && IsSubstrOperand(run.SearchCode) &&
                 gOptnEdi.SearchFld == run.Fld;
    run.All = replaceAll != 0;
    CKyxObjArr* mngr = EdiMngrOf(run.Type);
    run.InMemory = mngr && mngr->DataInMem() && mngr->Count() > 0;
    if (run.All)
        OpenProgress(run);
    RunLines(run);
    Finish(run, replaceAll != 0);
}
