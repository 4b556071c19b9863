// The extra choices of the field-selection lists.
#include "SOURCE/dialogs/KyxDGlst.h"

#include "SOURCE/base/Assert.h"

#include <strings.h>

#include <cstring>

namespace {
constexpr const char* kSrc = "KyxDGlst";
constexpr int kFoundBase = EXTRAFLD_BASE;
} // namespace

CExtraFldList gExtraFldList;

void CExtraFldList::Clear()
{
    mRefs.fill(CFldRef());
    for (auto& c : mCaptions)
        c.fill('\0');
    mCount = 0;
}

int CExtraFldList::Add(const CFldRef& ref, const char* caption)
{
    if (mCount >= MAX_COUNT) {
        AssertFailed("mCount < MAX_COUNT", kSrc, __LINE__);
        return 0;
    }
    mRefs[size_t(mCount)] = ref;
    auto& text = mCaptions[size_t(mCount)];
    text.fill('\0');
    if (caption)
        std::strncpy(text.data(), caption, CAPTION_SIZE - 1);
    return ++mCount;
}

const char* CExtraFldList::Name(int i) const
{
    if (i < 0 || i >= mCount) {
        AssertFailed("i >= 0 && i < mCount", kSrc, __LINE__);
        return mCaptions[0].data();
    }
    return mCaptions[size_t(i)][0] ? mCaptions[size_t(i)].data() : mRefs[size_t(i)].Name();
}

int CExtraFldList::Find(const char* fldName) const
{
    for (int i = 0; i < mCount; ++i)
        if (fldName && strcasecmp(mRefs[size_t(i)].Name(), fldName) == 0)
            return kFoundBase + i;
    return 0;
}
