// String lists of the kit: ordered lists of texts (Windows-1252 bytes), each
// with a long of application data, used to fill list controls and to hand
// over file listings. A list is owned by its creator and ends with
// xvt_slist_destroy.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct KitStringList {
    std::vector<std::pair<std::string, long>> elts;
};
using SLIST = KitStringList*;

// Element positions count from 0; -1 means "after the last element".
using SLIST_ELT = int;

// A new, empty list; null when it cannot be made.
SLIST xvt_slist_create();
void xvt_slist_destroy(SLIST list);
int xvt_slist_count(SLIST list);
// Inserts text with data before element `elt` (at the end for -1 or an
// element beyond the last); false for a null list or text.
bool xvt_slist_add_at_elt(SLIST list, SLIST_ELT elt, const char* text, long data);
// Inserts text in byte order of the texts (after equal ones); with `unique`
// an equal text already in the list is not added again. The data and flags
// arguments of the kit's call: data, and `unique` as its first flag.
bool xvt_slist_add_sorted(SLIST list, const char* text, long data, bool unique, bool caseSensitive);
// The text of element `elt` (null when there is none); its data into *data
// when data is not null.
const char* xvt_slist_get(SLIST list, SLIST_ELT elt, long* data);
