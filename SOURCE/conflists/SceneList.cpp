// The project's scene list: scenes by index, insertion and removal, the
// scene's name and the list's name.
#include "SOURCE/conflists/SceneList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"

#include <cstdio>

CSceneList* gSceneList = nullptr;

namespace {
constexpr int kSceneNameFieldSize = 32;
constexpr int kSceneListText = 2820;
constexpr int kSceneDlg = 142;
} // namespace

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

int CSceneList::Insert(int Pos, const char* Name, int32_t ID, uint16_t ClassMask)
{
    CScene s;
    std::snprintf(s.Name, sizeof s.Name, "%s", Name ? Name : "");
    s.ID = ID;
    s.ClassMask = ClassMask;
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
