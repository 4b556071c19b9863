// The cross-section shapes of storm-water conduits, read from the language
// texts once and kept for the run.
#include "SOURCE/extcalc/DrainShapeNames.h"

#include "SOURCE/base/ResStrings.h"

#include <string>
#include <vector>

namespace {

constexpr int kFirstShapeText = 5550;

struct ShapeNames {
    std::vector<std::string> Texts;
    std::vector<const char*> Ptrs;
};

ShapeNames ReadShapeNames()
{
    ShapeNames names;
    char text[256];
    for (int id = kFirstShapeText; ResStrExists(id); ++id)
        names.Texts.emplace_back(LoadResString(id, text, sizeof text));
    for (const std::string& t : names.Texts)
        names.Ptrs.push_back(t.c_str());
    names.Ptrs.push_back(nullptr);
    return names;
}

} // namespace

const char* const* GetDrainShapeNames()
{
    static const ShapeNames names = ReadShapeNames();
    return names.Ptrs.data();
}
