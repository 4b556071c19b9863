// The element-type dialog (224): the names, file letter, master stem,
// table file, identifier tag, kind and symbol bitmap of the element type
// whose field list is edited, with the checks against the other
// user-defined types. The symbol bitmap is loaded into a working copy and
// takes the type's place only when the dialog is confirmed.
#pragma once

#include "platform/kit/KitTypes.h"

#include <filesystem>
#include <string>

class CObjectFldListDef;

// Runs dialog 224 on the list's owning definition: 0 confirmed, 1
// cancelled (also without owning definition).
int EditElementTypeDlog(CObjectFldListDef& list);
// The handler of dialog 224.
long ElementTypeDlogEvent(WINDOW win, EVENT* ev);

// The bitmap path of a type tag: the tag reduced to identifier characters
// below the bitmap directory; empty for a tag with none.
std::filesystem::path TagBitmapPath(const char* tag);
// The table file as stored: upper case, ".DBF" added without extension.
std::string NormalTableFile(const std::string& typed);
