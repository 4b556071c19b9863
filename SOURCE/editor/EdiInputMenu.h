// The table editor's input menu: one entry per element type whose table
// an editor window can show, behind the entries for DBF files opened
// directly; and the predicates that hide and grey those entries.
#pragma once

// Records of the input menu, the end record included.
inline constexpr int MAXEDIINPUTMENUS = 128;

// Hidden: a type with records (or the directly opened table) whose table
// file is not open; another type when no network is open or its file is
// missing from the network's directory; a type that is no longer
// described. The argument is the entry's type (above 1000 reduced by 1000).
int HideInputType(int arg);
// Greyed: no network, the program busy, or the entry hidden.
int DisableInputType(int arg);

// True while the input menu built last stands: the menu construction
// builds it again (InitEdiInputMenus) once it was reset.
bool EdiInputMenusBuilt();
// Leaves the input menu to be built again by the next menu construction;
// when a network is closed and when the element types change.
void ResetEdiInputMenus();

// The title of the entry of the directly opened table (type 17): copied
// into the entry's own buffer, kept for the menus built later; the menu
// tree is built again.
void SetDbfMenuTitle(const char* Text);
// That title; empty until the first was set.
const char* DbfMenuTitle();
