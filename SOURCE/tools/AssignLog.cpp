// The assignment protocol's lines.
#include "SOURCE/tools/AssignLog.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kTxtPair = 3689;
constexpr int kTxtDist = 3769;
constexpr int kTxtDistValue = 3512;
constexpr int kTxtNoPipe = 3767;
constexpr int kTxtObj = 3768;
// The log the summary's details are in: Assign.log.
constexpr int kAssignLogType = 15;

// Whether summaries are also shown; a run clears it.
int sShowAsMessages = 1;
std::string sCollected;

void Collect(const char* text)
{
    sCollected.append(text).append("\n");
    if (sCollected.size() > ASSIGN_COLLECTED_MAX)
        sCollected.resize(ASSIGN_COLLECTED_MAX);
}

const char* Name(CCoreGraficObj* obj)
{
    return obj ? obj->TypeName() : "";
}

int No(CCoreGraficObj* obj)
{
    return obj ? int(obj->ArrNo()) : 0;
}

} // namespace

void LogAssignPair(CCoreGraficObj* Obj, CCoreGraficObj* Target)
{
    CurLogPrintf(LOG_MAIN, GetStr1(kTxtPair), Name(Obj), No(Obj), Name(Target), No(Target));
    CurLogPrintf(LOG_MAIN, "\n");
}

void LogAssignDist(CCoreGraficObj* Obj, CCoreGraficObj* Pipe, double Dist)
{
    CurLogPrintf(LOG_MAIN, GetStr1(kTxtDist), Name(Obj), No(Obj), Name(Pipe), No(Pipe));
    CurLogPrintf(LOG_MAIN, GetStr1(kTxtDistValue), Dist / QuadUnitFactor());
    CurLogPrintf(LOG_MAIN, "\n");
}

void LogAssignObj(CCoreGraficObj* Obj)
{
    CurLogPrintf(LOG_MAIN, GetStr1(kTxtObj), Name(Obj), No(Obj));
}

void LogAssignNoPipe(CCoreGraficObj* Obj)
{
    CurLogPrintf(LOG_ERROR, GetStr1(kTxtNoPipe), Name(Obj), No(Obj));
}

void AssignMessage(const char* Format, ...)
{
    char text[ASSIGN_COLLECTED_MAX + 1];
    va_list args;
    va_start(args, Format);
    std::vsnprintf(text, sizeof text, Format, args);
    va_end(args);
    Collect(text);
    if (!sShowAsMessages) {
        CurLogPrintf(LOG_ERROR, "\n%s\n", text);
        return;
    }
    CurLogPrintf(LOG_MAIN, "%s\n", text);
    // Without a status window the message would only go to the log again.
    if (gStatusWindow)
        (void)StatusLog2Msg(STATUS_INFO, kAssignLogType, "%s", text);
}

void BeginAssignMessages()
{
    sShowAsMessages = 0;
    sCollected.clear();
}

void EndAssignMessages()
{
    sShowAsMessages = 1;
}

const std::string& AssignCollectedText()
{
    return sCollected;
}
