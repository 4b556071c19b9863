// String lists of the kit.
#include "platform/kit/StringList.h"

#include <algorithm>
#include <cctype>

#include <memory>
#include <new>

namespace {

bool LessText(const std::string& a, const std::string& b, bool caseSensitive)
{
    if (caseSensitive)
        return a < b;
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

} // namespace

SLIST xvt_slist_create()
{
    return new (std::nothrow) KitStringList;
}

void xvt_slist_destroy(SLIST list)
{
    std::unique_ptr<KitStringList> owned(list);
}

int xvt_slist_count(SLIST list)
{
    return list ? static_cast<int>(list->elts.size()) : 0;
}

bool xvt_slist_add_at_elt(SLIST list, SLIST_ELT elt, const char* text, long data)
{
    if (!list || !text)
        return false;
    auto& elts = list->elts;
    const auto at = elt < 0 || static_cast<size_t>(elt) > elts.size() ? elts.end() : elts.begin() + elt;
    elts.insert(at, {text, data});
    return true;
}

bool xvt_slist_add_sorted(SLIST list, const char* text, long data, bool unique, bool caseSensitive)
{
    if (!list || !text)
        return false;
    const std::string t(text);
    auto& elts = list->elts;
    const auto at = std::upper_bound(elts.begin(), elts.end(), t, [caseSensitive](const std::string& v, const auto& e) {
        return LessText(v, e.first, caseSensitive);
    });
    if (unique && at != elts.begin() && !LessText((at - 1)->first, t, caseSensitive))
        return true;
    elts.insert(at, {t, data});
    return true;
}

const char* xvt_slist_get(SLIST list, SLIST_ELT elt, long* data)
{
    if (!list || elt < 0 || static_cast<size_t>(elt) >= list->elts.size())
        return nullptr;
    if (data)
        *data = list->elts[static_cast<size_t>(elt)].second;
    return list->elts[static_cast<size_t>(elt)].first.c_str();
}
