// Name lists: the texts of a choice among named options (usually a run of
// consecutive text numbers), each paired with the tag the program stores
// for it, and the list boxes filled from them with the type-ahead filter
// of the selection dialog. A tag is never 0; without a tag list the
// default tags 1, 2, ... 99 stand for the positions counted from 1.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using NameList = std::vector<std::string>;
using TagList = std::vector<int32_t>;

// The default tags 1 .. 99.
const TagList& DefaultTagList();

// The texts F .. L (L = -1: as long as texts exist from F on), each cut to
// 255 characters; null after the assertion "Count > 0" when there are none.
std::unique_ptr<NameList> NewNameListFromTexts(int First, int Last);
// Frees a list; null is the assertion "NameList".
void FreeNameList(std::unique_ptr<NameList> Names);
// The index of the tag (Tags null: default tags), -1 when absent.
int FindTagIndex(const TagList* Tags, int32_t Tag);
// The text of the run from First on whose tag is Tag into Out; Out is left
// as it is when no tag matches ("pp" when the texts cannot be listed).
void TextOfTag(int First, const TagList* Tags, int32_t Tag, std::string& Out);

// The type-ahead filter of the selection dialog, upper case; blank means
// none. Cleared whenever a selection dialog opens or closes.
const std::string& ListFilter();
void SetListFilter(const std::string& Filter);
// The name-list index of each line of the last filtered fill.
const std::vector<int>& LastFilteredItems();
// The tab stop of list lines "name<tab>description"; initially 50.
int ListTabStopPos();
void SetListTabStopPos(int Pos);

// Title of the next selection dialog (at most 63 characters).
extern char gSelDlgTitle[64];

// Fills list C with the names that pass the filter, selecting the line
// equal to Sel ignoring case; with Convert the names are turned into the
// display code page in place first.
void FillListFiltered(WINDOW C, NameList& Names, const char* Sel, int Convert);
void FillListSelStr(WINDOW C, NameList& Names, const char* Sel);
// Fills and selects the entry of Tag, the first entry when it is absent.
void FillListSelTag(WINDOW C, NameList& Names, const TagList* Tags, int32_t Tag);
void FillListSelTagDef(WINDOW C, NameList& Names, int32_t Tag);
void FillListFromTextsSelTag(WINDOW C, int First, int Last, const TagList* Tags, int32_t Tag);
void FillListFromTextsSelTagDef(WINDOW C, int First, int Last, int32_t Tag);
// The tag of the selected line (through the filter's lines), 0 when none.
int32_t GetListSelTag(WINDOW C, const TagList* Tags);
int32_t GetListSelTagDef(WINDOW C);
