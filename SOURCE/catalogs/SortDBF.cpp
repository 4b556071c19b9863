// The sorted view of a table for list controls: entries built from the
// records, their order, the lines of a list with the empty-choice line,
// the preselected key and the key of the selected line.
#include "SOURCE/catalogs/SortDBF.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/DlgControls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <strings.h>

namespace {

constexpr int kTxtNoSelection = 1568;
constexpr int kTextSize = 256;
constexpr const char* kEmptyLine = "----------------------------";

// The text after one leading "*" and then one leading "{".
const char* SortText(const char* t)
{
    if (*t == '*')
        ++t;
    if (*t == '{')
        ++t;
    return t;
}

bool ContainsNoCase(const char* text, const char* part)
{
    if (!part || !*part)
        return true;
    std::string a = text, b = part;
    for (char& c : a)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : b)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return a.find(b) != std::string::npos;
}

// The text shown for a line: a tab becomes " ..." under the attribute.
std::string Shown(const char* text, bool tabDots)
{
    std::string s = text;
    if (tabDots)
        if (const size_t tab = s.find('\t'); tab != std::string::npos)
            s = s.substr(0, tab) + " ...";
    return s;
}

} // namespace

CSortDBF::CSortDBF(int16_t activeFld, int16_t nameFld, int16_t idFld, CDbObj* db, uint32_t attribs,
                   CTypeTableDef* def)
    : mActiveFld(activeFld), mNameFldNo(nameFld), mIDFldNo(idFld), mAttribs(attribs), mDB(db), TableDef(def)
{
}

char* CSortDBF::FieldText(int16_t fld, char* buf)
{
    buf[0] = '\0';
    if (mDB && fld > 0 && fld <= mDB->FldCount())
        TrimBlanks(mDB->GetText(fld, buf));
    return buf;
}

char* CSortDBF::GetKey(int32_t rec, char* buf, int preferName)
{
    buf[0] = '\0';
    if (!mDB || mDB->ReadRec(rec) < 0)
        return buf;
    if (mIDFldNo > 0 && !preferName)
        return FieldText(mIDFldNo, buf);
    if (mDB->FldCount() >= mNameFldNo)
        return FieldText(mNameFldNo, buf);
    return FieldText(mIDFldNo, buf);
}

char* CSortDBF::BuildLine(int32_t rec, char* dst, int len, int32_t* checked)
{
    char name[kTextSize] = {};
    char key[kTextSize] = {};
    std::string text;
    if (mDB && mDB->ReadRec(rec) >= 0) {
        FieldText(mNameFldNo, name);
        if (mIDFldNo > 0) {
            FieldText(mIDFldNo, key);
            text = key;
            if (!IsBlankStr(name))
                text += std::string("\t") + name;
        } else {
            text = name;
        }
        if (checked && mActiveFld > 0) {
            char flag[kTextSize] = {};
            FieldText(mActiveFld, flag);
            *checked = flag[0] == '\0' || CDbObj::IsTrueChar(flag[0]) ? 1 : 0;
        }
        if (text.empty())
            text = kEmptyLine;
        if (mDB->GetDel())
            text = "*" + text;
    }
    std::snprintf(dst, size_t(len), "%s", text.c_str());
    return dst;
}

void CSortDBF::Sort()
{
    mEntries.clear();
    if (!mDB)
        return;
    const int32_t count = mDB->RecCount();
    mEntries.reserve(size_t(std::max(count, 0)));
    std::set<std::string> seen;
    for (int32_t rec = 0; rec < count; ++rec) {
        if (mDB->ReadRec(rec) < 0 || mDB->GetDel())
            continue;
        Entry e;
        e.rec = rec;
        BuildLine(rec, e.text, sizeof e.text, &e.checked);
        char key[kTextSize];
        std::snprintf(e.key, sizeof e.key, "%s", GetKey(rec, key, 0));
        if ((mAttribs & ATTR_ONEPERKEY) && !seen.insert(e.key).second)
            continue;
        mEntries.push_back(e);
    }
    std::stable_sort(mEntries.begin(), mEntries.end(), [](const Entry& a, const Entry& b) {
        return strcasecmp(SortText(a.text), SortText(b.text)) < 0;
    });
}

int CSortDBF::FillList(WINDOW list, int rebuild, int blankFirst, const char* filter, const char* preselect)
{
    if (!mDB || list == NULL_WIN)
        return -1;
    const bool tabDots = (mAttribs & ATTR_TABDOTS) != 0;
    xvt_list_clear(list);
    mBlankFirst = blankFirst;
    if (blankFirst)
        xvt_list_add(list, -1, GetStr1(kTxtNoSelection));
    const bool wanted = preselect && *preselect;
    int selected = -1;
    int line = blankFirst ? 1 : 0;
    if (Sorted()) {
        if (rebuild || mEntries.empty())
            Sort();
        for (Entry& e : mEntries) {
            e.line = -1;
            if (!ContainsNoCase(e.text, filter))
                continue;
            e.line = line++;
            xvt_list_add(list, -1, Shown(e.text, tabDots).c_str());
            if (wanted && selected < 0 && strcasecmp(e.key, preselect) == 0)
                selected = e.line;
        }
    } else {
        const int32_t count = mDB->RecCount();
        for (int32_t rec = 0; rec < count; ++rec, ++line) {
            char text[64];
            BuildLine(rec, text, sizeof text, nullptr);
            xvt_list_add(list, -1, Shown(text, tabDots).c_str());
            char key[kTextSize];
            if (wanted && selected < 0 && strcasecmp(GetKey(rec, key, 0), preselect) == 0)
                selected = line;
        }
    }
    if (selected < 0 && xvt_list_count_all(list) > 0)
        selected = 0;
    if (selected >= 0)
        xvt_list_set_sel(list, selected, true);
    return 0;
}

int32_t CSortDBF::RecOfLine(int line) const
{
    if (!Sorted())
        return mBlankFirst ? line - 1 : line;
    for (const Entry& e : mEntries)
        if (e.line == line)
            return e.rec;
    return -1;
}

int CSortDBF::LineOfRec(int32_t rec, const Entry** out) const
{
    if (!Sorted())
        return mBlankFirst ? rec + 1 : rec;
    for (const Entry& e : mEntries) {
        if (e.rec == rec) {
            if (out)
                *out = &e;
            return e.line;
        }
    }
    return -1;
}

int32_t CSortDBF::SelectedRec(WINDOW list) const
{
    const int line = list != NULL_WIN ? xvt_list_get_sel_index(list) : -1;
    return line < 0 ? -1 : RecOfLine(line);
}

char* CSortDBF::SelectedKey(WINDOW list, char* buf)
{
    buf[0] = '\0';
    const int32_t rec = SelectedRec(list);
    if (rec >= 0)
        return GetKey(rec, buf, 0);
    const int line = list != NULL_WIN ? xvt_list_get_sel_index(list) : -1;
    if (line < 0 || (mBlankFirst && line == 0))
        return buf;
    xvt_list_get_elt(list, line, buf, kTextSize);
    if (char* cut = std::strstr(buf, " ..."); cut && (mAttribs & ATTR_TABDOTS))
        *cut = '\0';
    if (char* tab = std::strchr(buf, '\t'))
        *tab = '\0';
    return buf;
}

int32_t CSortDBF::FindRecByKey(const char* key) const
{
    for (const Entry& e : mEntries)
        if (key && strcasecmp(e.key, key) == 0)
            return e.rec;
    return -1;
}
