// The network's scene list: scenes by index, insertion and removal, the
// scene's name and the list's name, new scenes with their ID, colours and
// code, the temporary and the QELA scenes, and the trace of the list.
#include "SOURCE/conflists/SceneList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"

#include "SOURCE/base/KyxTTime.h"

#include <chrono>
#include <cstdio>
#include <cstring>

CSceneList* gSceneList = nullptr;
CScene gQelaSceneTemplate = [] {
    CScene s;
    s.Color1 = 5;
    s.Color2 = 4;
    s.Mask = 0x2A6;
    return s;
}();
int gEditSceneNo = 0;
uint16_t gLastSceneMask = 0;
int gStoreOnOk = 0;

namespace {
constexpr int kSceneNameFieldSize = 32;
constexpr int kSceneListText = 2820;
constexpr int kSceneDlg = 142;
constexpr uint16_t kNewSceneMask = 54;
constexpr uint16_t kZeroedQelaGroups = 0x24;
constexpr const char* kTempPrefix = "##TEMP_";
constexpr const char* kQelaPrefix = "** QELA ";

// The cell colour of the n-th scene of a list (n counted from 1).
int16_t NewSceneColor(int n)
{
    if (n <= 1 || n >= 14)
        return 5;
    return int16_t(n < 5 ? n : n + 1);
}

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
} // namespace

int32_t SceneIDFrom(uint32_t Seconds, uint32_t Millis, uint8_t Counter)
{
    const uint32_t shifted = Seconds << 16;
    // The magnitude of the shifted value read as a signed number; the one
    // value without a positive counterpart becomes the largest.
    uint32_t magnitude = shifted < 0x80000000u ? shifted : ~shifted + 1u;
    if (magnitude == 0x80000000u)
        magnitude = 0x7FFFFFFFu;
    return int32_t(magnitude + Millis * 256u + Counter);
}

int32_t NewSceneID()
{
    static uint8_t counter = 0;
    ++counter;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return SceneIDFrom(uint32_t(millis / 1000), uint32_t(millis % 1000), counter);
}

// No nested lists, the scene dialog, unsorted, unique names, an editor.
CSceneList::CSceneList(const char* Name)
    : CStructArrDlg(Name ? Name : "", kSceneNameFieldSize, SCENELIST_REC_SIZE, 0, kSceneDlg, 0, 1, 1, 0)
{
}

CScene* CSceneList::Scene(int i)
{
    if (i < 0) {
        AssertFailed("i >= 0", __FILE__, __LINE__);
        return nullptr;
    }
    if (i >= Count()) {
        AssertFailed("i < mCount", __FILE__, __LINE__);
        return nullptr;
    }
    return static_cast<CScene*>(Data(i));
}

int CSceneList::Insert(int Pos, const char* Name, int32_t ID, uint16_t Mask)
{
    CScene s;
    std::snprintf(s.Name, sizeof s.Name, "%s", Name ? Name : "");
    s.ID = ID;
    s.Mask = Mask;
    if (AppendData(&s, 1) != 0)
        return -1;
    const int last = Count() - 1;
    if (Pos < 0 || Pos >= last)
        return last;
    MoveEntry(last, Pos - last);
    return Pos;
}

int CSceneList::Remove(int i)
{
    if (i < 0 || i >= Count())
        return -1;
    return DeleteEntry(i);
}

const char* CSceneList::Name(int No)
{
    auto* rec = static_cast<char*>(Data(No));
    if (!rec)
        return "";
    rec[kSceneNameFieldSize - 1] = '\0';
    return rec;
}

void CSceneList::SetName(int No, const char* NewName)
{
    if (!NewName || No < 0 || No >= Count())
        return;
    char* field = static_cast<char*>(Data(No));
    if (field != NewName)
        std::snprintf(field, kSceneNameFieldSize, "%s", NewName);
}

int CSceneList::InitEntry(int No, const char* NewName)
{
    CScene* s = Scene(No);
    if (!s)
        return -1;
    s->Mask = kNewSceneMask;
    s->ID = NewSceneID();
    s->Color2 = 0;
    s->Color1 = NewSceneColor(Count());
    char letter = char('A' + No);
    for (bool taken = true; taken;) {
        taken = false;
        for (int i = 0; i < Count() && !taken; ++i)
            taken = i != No && Scene(i)->Code[0] == letter;
        if (taken)
            ++letter;
    }
    std::snprintf(s->Code, sizeof s->Code, "%c)", letter);
    if (NewName)
        std::snprintf(s->Name, sizeof s->Name, "%s", NewName);
    return 0;
}

int FindTempScene()
{
    for (int i = 0; gSceneList && i < gSceneList->Count(); ++i)
        if (StartsWith(gSceneList->Scene(i)->Name, kTempPrefix))
            return i;
    return -1;
}

int FindQelaScene(const CTTime& Time, int Mode)
{
    if (!gSceneList)
        return -1;
    const std::string rel = Time.FormatRel();
    const std::string name = kQelaPrefix + rel;
    const int found = gSceneList->FindName(name.c_str(), -1);
    if (found >= 0 || Mode == 0)
        return found;
    std::snprintf(gQelaSceneTemplate.Name, sizeof gQelaSceneTemplate.Name, "%s", name.c_str());
    std::snprintf(gQelaSceneTemplate.Code, sizeof gQelaSceneTemplate.Code, "H%s", rel.c_str());
    gQelaSceneTemplate.ID = NewSceneID();
    CScene copy = gQelaSceneTemplate;
    if (Mode == 2)
        copy.Mask |= kZeroedQelaGroups;
    if (gSceneList->AppendData(&copy, 1) != 0)
        return -1;
    return gSceneList->Count() - 1;
}

int TraceSceneSettings()
{
    const int count = gSceneList ? gSceneList->Count() : 0;
    TraceMsg(1, "\nScenario Settings:\n");
    for (int i = 0; i < count; ++i) {
        const CScene& s = *gSceneList->Scene(i);
        TraceMsg(1, "   %2d: %16s (%6s) ID:%16d, Colors: %2d, %2d; mask. %08x\n", i, s.Name, s.Code, int(s.ID),
                 int(s.Color1), int(s.Color2), unsigned(s.Mask));
    }
    return count;
}

int CSceneList::OpenDlog(void* UserData, int Modeless)
{
    if (!mName[0])
        std::snprintf(mName, sizeof mName, "%s", GetStr1(kSceneListText));
    return CStructArrDlg::OpenDlog(UserData, Modeless);
}

int UpdateScenarioTimes()
{
    TraceMsg(1, "UpdateScenarioTimes: the scenes keep no calculation times in this build\n");
    return -1;
}
