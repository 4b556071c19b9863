// Key descriptions and key tables: building a record's key text and the
// hash table from key texts to record numbers.
#include "SOURCE/tables/IndexDef.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/tables/CDbObj.h"

int CountIndexDefs(const IndexDef* List)
{
    int n = 0;
    if (List)
        while (!List[n].IsEnd())
            ++n;
    return n;
}

int GetIndexID(CDbObj* theDB, const IndexDef* Def, std::string& Key)
{
    Key.clear();
    if (!Def) {
        AssertFailed("Def", __FILE__, __LINE__);
        return -1;
    }
    for (CFldRef* Ref : Def->FldRefs) {
        if (!Ref || Ref->FldNo() == 0)
            break;
        char Buffer[256] = {};
        theDB->GetText(Ref->FldNo(), Buffer);
        Key += Buffer;
    }
    return 0;
}

void AVLSearchTree::Reset()
{
    mMap.clear();
    mMap.rehash(8);
}

int AVLSearchTree::Insert(std::string_view Key, int32_t RecNo)
{
    CCritSectLock Lock(CRIT_SECT_MAPS);
    return mMap.try_emplace(std::string(Key), RecNo).second ? 1 : 0;
}

int32_t AVLSearchTree::Find(std::string_view Key) const
{
    const auto it = mMap.find(Key);
    return it == mMap.end() ? -1 : it->second;
}
