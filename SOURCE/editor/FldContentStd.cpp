// The text lists of coded fields: a run of texts from a text base, chosen
// by a key letter, a number or a key string, and the federal-state list.
#include "SOURCE/editor/FldContentList.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameList.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/loadprof/TumHolidays.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kTxtNoStateList = 7788;

int CountTexts(int first)
{
    int n = 0;
    while (ResStrExists(first + n))
        ++n;
    return n;
}

// Text `no` cut at its first tab into text.
void PutListText(int no, char* text)
{
    char buf[FLDCONTENT_TEXTSIZE] = {};
    LoadResString(no, buf, sizeof buf);
    if (char* tab = std::strchr(buf, '\t'))
        *tab = '\0';
    std::snprintf(text, FLDCONTENT_TEXTSIZE, "%s", buf);
}

// The position (from 1) of key among the texts from base on, 0 when none.
int KeyPosition(int base, const int32_t* keys, int32_t key)
{
    const int count = CountTexts(base);
    if (!keys)
        return key >= 1 && key <= count ? int(key) : 0;
    for (int i = 0; keys[i] != 0 && i < count; ++i)
        if (keys[i] == key)
            return i + 1;
    return 0;
}

// A key string as stored, without the blanks that pad the field.
std::string Trimmed(const char* text)
{
    char buf[FLDCONTENT_TEXTSIZE] = {};
    std::snprintf(buf, sizeof buf, "%s", text);
    return TrimBlanks(buf);
}

char OpenMedium()
{
    return gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->Medium() : '\0';
}

// The choice dialog's title for the next choice (empty: none).
void SetChoiceTitle(int textNo)
{
    gSelDlgTitle[0] = '\0';
    if (textNo > 0)
        LoadResString(textNo, gSelDlgTitle, sizeof gSelDlgTitle);
}

} // namespace

CStdFldContentSelList::CStdFldContentSelList(int textBase, int titleText, std::vector<int32_t> keys, int keyOffset,
                                             std::vector<FldContentEntry> entries)
    : mTextBase(textBase), mTitleText(titleText), mKeys(std::move(keys)), mKeyOffset(keyOffset),
      mEntries(std::move(entries))
{
    if (!mKeys.empty() && mKeys.back() != 0)
        mKeys.push_back(0);
}

bool CStdFldContentSelList::Matches(int type, int16_t fld, int32_t, int)
{
    for (FldContentEntry& e : mEntries)
        if (e.mTyp == type && e.mFld.GetFldNo(uint16_t(type)) == fld && fld > 0 &&
            (!e.mMedium || e.mMedium(OpenMedium())))
            return true;
    return false;
}

int32_t CStdFldContentSelList::KeyOfText(const char* text) const
{
    if (mKeys.empty())
        return int32_t(std::atol(text));
    if (!*text)
        return mKeys[0] == ' ' ? ' ' : 0;
    return std::toupper(static_cast<unsigned char>(*text));
}

bool CStdFldContentSelList::ToText(int, int16_t, int32_t, char* text)
{
    const int pos = KeyPosition(mTextBase, Keys(), KeyOfText(text) + mKeyOffset);
    if (pos == 0)
        return false;
    PutListText(mTextBase + pos - 1, text);
    return true;
}

void CStdFldContentSelList::Choose(int, int16_t, int32_t, char* text, int)
{
    SetChoiceTitle(mTitleText);
    TagList tags;
    if (!mKeys.empty())
        tags.assign(mKeys.begin(), mKeys.end() - 1);
    const int32_t chosen = SelectFromTexts(mTextBase, tags.empty() ? nullptr : &tags, KeyOfText(text) + mKeyOffset);
    // The blank entry keeps a text in parentheses, a note that stands for
    // no value.
    if (gDlgData.Result == 1 && !(chosen == ' ' && text[0] == '(')) {
        if (mKeys.empty())
            std::snprintf(text, FLDCONTENT_TEXTSIZE, "%d", int(chosen - mKeyOffset));
        else
            std::snprintf(text, FLDCONTENT_TEXTSIZE, "%c", char(chosen));
    }
    gSelDlgTitle[0] = '\0';
}

CStringKeyFldContentSelList::CStringKeyFldContentSelList(int textBase, std::vector<std::string> keys,
                                                         std::vector<FldContentEntry> entries)
    : CStdFldContentSelList(textBase, 0, {}, 0, std::move(entries)), mStrKeys(std::move(keys))
{
}

bool CStringKeyFldContentSelList::ToText(int, int16_t, int32_t, char* text)
{
    const std::string key = Trimmed(text);
    for (size_t i = 0; i < mStrKeys.size(); ++i)
        if (strcasecmp(mStrKeys[i].c_str(), key.c_str()) == 0 && ResStrExists(mTextBase + int(i))) {
            PutListText(mTextBase + int(i), text);
            return true;
        }
    return false;
}

void CStringKeyFldContentSelList::Choose(int, int16_t, int32_t, char* text, int)
{
    const std::string key = Trimmed(text);
    int32_t current = 1;
    for (size_t i = 0; i < mStrKeys.size(); ++i)
        if (strcasecmp(mStrKeys[i].c_str(), key.c_str()) == 0)
            current = int32_t(i + 1);
    const int32_t chosen = SelectFromTexts(mTextBase, nullptr, current);
    if (gDlgData.Result == 1 && chosen >= 1 && size_t(chosen) <= mStrKeys.size())
        std::snprintf(text, FLDCONTENT_TEXTSIZE, "%s", mStrKeys[size_t(chosen - 1)].c_str());
}

CBundesLandSelList::CBundesLandSelList(std::vector<FldContentEntry> entries)
    : CStdFldContentSelList(0, 0, {}, 0, std::move(entries))
{
}

// The federal-state table of the gas load profiles, read at start-up. The
// field holds a state's code and shows its name; without the table (no
// profile folder) the choice tells the user so instead of offering an
// empty list.
bool CBundesLandSelList::ToText(int, int16_t, int32_t, char* text)
{
    const char* name = GetStateName(text);
    if (!name)
        return false;
    const std::string shown = name;
    std::snprintf(text, FLDCONTENT_TEXTSIZE, "%s", shown.c_str());
    return true;
}

void CBundesLandSelList::Choose(int, int16_t, int32_t, char* text, int)
{
    int index = 0;
    NameList names;
    for (const char* const* p = GetStateNameList(text, index); *p; ++p)
        names.emplace_back(*p);
    if (names.empty()) {
        MessageDlogTxt(kTxtNoStateList);
        gDlgData.Result = 2;
        return;
    }
    TagList tags(names.size());
    for (size_t i = 0; i < tags.size(); ++i)
        tags[i] = int32_t(i);
    const int32_t chosen = SelectFromNameList(names, &tags, index);
    if (gDlgData.Result == 1)
        GetStateCode(chosen, text, FLDCONTENT_TEXTSIZE);
}
