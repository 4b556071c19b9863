// The project's scene list: scenes by index, insertion and removal.
#include "SOURCE/conflists/SceneList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"

#include <cstdio>

CSceneList* gSceneList = nullptr;

CScene* CSceneList::Data(int i)
{
    if (i < 0) {
        AssertFailed("i >= 0", __FILE__, __LINE__);
        return nullptr;
    }
    if (i >= Count()) {
        AssertFailed("i < mCount", __FILE__, __LINE__);
        return nullptr;
    }
    return &mScenes[size_t(i)];
}

int CSceneList::Insert(int Pos, const char* Name, int32_t ID, uint16_t ClassMask)
{
    CScene s;
    std::snprintf(s.Name, 33, "%s", Name ? Name : "");
    s.ID = ID;
    s.ClassMask = ClassMask;
    if (Pos < 0 || Pos > Count())
        Pos = Count();
    mScenes.insert(mScenes.begin() + Pos, s);
    return Pos;
}

int CSceneList::Remove(int i)
{
    if (i < 0 || i >= Count())
        return -1;
    mScenes.erase(mScenes.begin() + i);
    return 0;
}

int UpdateScenarioTimes()
{
    TraceMsg(1, "UpdateScenarioTimes: the scenes keep no calculation times in this build\n");
    return -1;
}
