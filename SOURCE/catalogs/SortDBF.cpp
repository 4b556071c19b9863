// The sorted view of a table for list controls: entries built from the
// records, their order, the lines of a list with the empty-choice line,
// built-in entries and check marks, the preselected key, the key of the
// selected line and the proposals for edit fields.
#include "SOURCE/catalogs/SortDBF.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/ListStrBuilder.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EditListProposals.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"
#include "platform/kit/ListRows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <strings.h>

namespace {

constexpr int kTxtNoSelection = 1568;
constexpr int kTextSize = 256;
constexpr int kTabStop = 95;
constexpr int kBuiltInTabStop = 40;
constexpr size_t kMaxProposals = 100;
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

std::string Upper(std::string s)
{
    for (char& c : s)
        c = char(UpperCp1252(static_cast<unsigned char>(c)));
    return s;
}

bool ContainsNoCase(const char* text, const char* part)
{
    if (!part || !*part)
        return true;
    return Upper(text).find(Upper(part)) != std::string::npos;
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

void CopyCut(char* dst, size_t size, const char* src)
{
    std::snprintf(dst, size, "%s", src);
}

} // namespace

CSortDBF::CSortDBF(int16_t activeFld, int16_t nameFld, int16_t idFld, CDbObj* db, uint32_t attribs,
                   CTypeTableDef* def, const Compare* compare, CListStrBuilder* builder)
    : mActiveFld(activeFld), mNameFldNo(nameFld), mIDFldNo(idFld), mAttribs(attribs), mDB(db), mCompare(compare),
      mStrBuilder(builder), TableDef(def)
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

void CSortDBF::LineText(int32_t rec, char* dst, int len, int32_t* checked)
{
    std::string text;
    if (mDB && mDB->ReadRec(rec) >= 0) {
        char name[kTextSize] = {};
        char key[kTextSize] = {};
        if (mStrBuilder) {
            text = mStrBuilder->Build(mDB, rec, name);
            mDB->ReadRec(rec);
        } else {
            FieldText(mNameFldNo, name);
            text = name;
            if (mIDFldNo > 0) {
                text = FieldText(mIDFldNo, key);
                if (!IsBlankStr(name))
                    text += std::string("\t") + name;
            }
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
}

char* CSortDBF::BuildLine(WINDOW list, int line, int32_t rec, int insert, char* dst, int len, int32_t* checked)
{
    char text[kTextSize];
    int32_t mark = 0;
    LineText(rec, text, sizeof text, &mark);
    if (checked)
        *checked = mark;
    if (dst) {
        std::snprintf(dst, size_t(len), "%s", text);
        return dst;
    }
    if (list == NULL_WIN)
        return nullptr;
    if (!insert) {
        AddLine(list, -1, text, mark);
        return nullptr;
    }
    const int sel = xvt_list_get_sel_index(list);
    xvt_list_suspend(list);
    if (line >= 0 && line < xvt_list_count_all(list))
        xvt_list_rem(list, line);
    AddLine(list, line, text, mark);
    if (sel >= 0)
        xvt_list_set_sel(list, sel, true);
    xvt_list_resume(list);
    return nullptr;
}

void CSortDBF::AddLine(WINDOW list, int line, const char* text, int checked)
{
    if (mActiveFld > 0) {
        kit::ListAddCheckRow(list, line, text, checked ? 1 : 0);
        return;
    }
    std::string shown = Shown(text, (mAttribs & ATTR_TABDOTS) != 0);
    xvt_list_add(list, line, OemUmlautsToAnsi(shown.data()));
}

void CSortDBF::Sort()
{
    mEntries.clear();
    if (!mDB)
        return;
    if (TableDef && !mCompare)
        mCompare = TableDef->GetSortCompare();
    if (TableDef && !mStrBuilder)
        mStrBuilder = TableDef->GetListStrBuilder();
    const int32_t count = mDB->RecCount();
    mEntries.reserve(size_t(std::max(count, 0)));
    std::set<std::string> seen;
    for (int32_t rec = 0; rec < count; ++rec) {
        if (mDB->ReadRec(rec) < 0 || mDB->GetDel())
            continue;
        Entry e;
        e.rec = rec;
        LineText(rec, e.text, sizeof e.text, &e.checked);
        OemUmlautsToAnsi(e.text);
        char buf[kTextSize];
        CopyCut(e.key, sizeof e.key, GetKey(rec, buf, 0));
        if (mCompare) {
            char* keys[3] = {e.sortKey1, e.sortKey2, e.sortKey3};
            for (size_t k = 0; k < 3; ++k)
                CopyCut(keys[k], sizeof e.sortKey1, FieldText(mCompare->Flds[k], buf));
        }
        if ((mAttribs & ATTR_ONEPERKEY) && !seen.insert(e.key).second)
            continue;
        mEntries.push_back(e);
    }
    if (mCompare && mCompare->Less)
        std::stable_sort(mEntries.begin(), mEntries.end(), mCompare->Less);
    else
        std::stable_sort(mEntries.begin(), mEntries.end(), [](const Entry& a, const Entry& b) {
            return strcasecmp(SortText(a.text), SortText(b.text)) < 0;
        });
}

int CSortDBF::FillList(WINDOW list, int rebuild, int blankFirst, const char* filter)
{
    const char* buffer = gDlgData.StrBuff;
    return FillListWith(list, rebuild, blankFirst, filter, buffer);
}

int CSortDBF::FillList(WINDOW list, int rebuild, int blankFirst, const char* filter, const char* preselect)
{
    return FillListWith(list, rebuild, blankFirst, filter, preselect);
}

int CSortDBF::AddBuiltIns(WINDOW list, const char* preselect)
{
    int selected = -1;
    char name[kTextSize];
    for (int i = 0; TableDef->GetBuiltInName(i, name); ++i) {
        if (i == 0)
            kit::SetListTabStop(list, kBuiltInTabStop);
        const int line = xvt_list_count_all(list);
        AddLine(list, -1, name, 0);
        if (char* tab = std::strchr(name, '\t'))
            *tab = '\0';
        if (selected < 0 && *preselect && strcasecmp(name, preselect) == 0)
            selected = line;
    }
    return selected;
}

int CSortDBF::FillListWith(WINDOW list, int rebuild, int blankFirst, const char* filter, const char* preselect)
{
    if (!mDB || list == NULL_WIN)
        return -1;
    kit::SetListTabStop(list, kTabStop);
    const char* wanted = preselect && *preselect ? preselect : "";
    xvt_list_suspend(list);
    xvt_list_clear(list);
    mBlankFirst = blankFirst;
    if (blankFirst)
        AddLine(list, -1, GetStr1(kTxtNoSelection), 0);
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
            AddLine(list, -1, e.text, e.checked);
            if (*wanted && selected < 0 && strcasecmp(e.key, wanted) == 0) {
                selected = e.line;
                gDlgData.SelRec = e.rec;
            }
        }
        if (TableDef && preselect) {
            const int builtIn = AddBuiltIns(list, wanted);
            if (selected < 0 && builtIn >= 0) {
                selected = builtIn;
                gDlgData.SelRec = -1;
            }
        }
    } else {
        const int32_t count = mDB->RecCount();
        for (int32_t rec = 0; rec < count; ++rec, ++line) {
            BuildLine(list, line, rec, 0, nullptr, 0, nullptr);
            char key[kTextSize];
            if (*wanted && selected < 0 && strcasecmp(GetKey(rec, key, 0), wanted) == 0) {
                selected = line;
                gDlgData.SelRec = rec;
            }
        }
    }
    if (selected < 0 && xvt_list_count_all(list) > 0)
        selected = 0;
    if (selected >= 0)
        xvt_list_set_sel(list, selected, true);
    xvt_list_resume(list);
    return 0;
}

void CSortDBF::Refresh(WINDOW list, int line, const char* filter)
{
    if (list == NULL_WIN)
        return;
    if (Sorted()) {
        const int32_t rec = SelectedRec(list);
        const int top = kit::ListTopIndex(list);
        (void)FillList(list, 1, mBlankFirst, filter, nullptr);
        if (top >= 0 && top < xvt_list_count_all(list))
            kit::SetListTopIndex(list, top);
        if (const int at = rec >= 0 ? LineOfRec(rec, nullptr) : -1; at >= 0)
            xvt_list_set_sel(list, at, true);
    } else {
        BuildLine(list, line, RecOfLine(line), 1, nullptr, 0, nullptr);
    }
    xvt_dwin_invalidate_rect(xvt_vobj_get_parent(list), nullptr);
}

int CSortDBF::StoreChecks(WINDOW list)
{
    if (mActiveFld <= 0 || !mDB || list == NULL_WIN)
        return 0;
    const int lines = xvt_list_count_all(list);
    for (int line = mBlankFirst ? 1 : 0; line < lines; ++line) {
        const int32_t rec = RecOfLine(line);
        if (rec < 0 || rec >= mDB->RecCount() || mDB->ReadRec(rec) < 0)
            continue;
        const int checked = kit::ListRowChecked(list, line) ? 1 : 0;
        mDB->SetBoolFld(mActiveFld, checked);
        if (mDB->Flush() < 0)
            return -1;
        for (Entry& e : mEntries)
            if (e.rec == rec)
                e.checked = checked;
    }
    return 0;
}

int CSortDBF::PutKey(int32_t rec, const char* text)
{
    if (!mDB || mDB->ReadRec(rec) < 0)
        return -1;
    mDB->PutText(mIDFldNo > 0 ? mIDFldNo : mNameFldNo, text);
    return mDB->Flush() < 0 ? -1 : 0;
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

void CSortDBF::AddProposals(const char* pattern, CEditListProposals& proposals) const
{
    const std::string wanted = pattern ? pattern : "";
    for (const Entry& e : mEntries) {
        char shown[sizeof e.text];
        std::memcpy(shown, e.text, sizeof shown);
        if (Upper(OemUmlautsToAnsi(shown)).find(wanted) == std::string::npos)
            continue;
        std::string text(e.text, std::strcspn(e.text, "\t"));
        if (!IsBlankStr(e.key))
            text += std::string("\t") + e.key;
        if (proposals.Find(text))
            continue;
        proposals.Add(text, 0, e.rec);
        if (size_t(proposals.Count()) > kMaxProposals)
            return;
    }
}
