// The texts of the language bundles that the code uses as printf formats,
// with the conversions the code passes to them. A bundle whose text differs
// is refused at load, so a translation can never make printf read an
// argument of the wrong type.
//
// To add a text: insert {number, "conversions"} at its place in the sorted
// list (the tests check the order). The conversions are written as
// FormatConversions gives them: "%" plus length modifier plus letter for each
// conversion, in order, e.g. "%s", "%s%d", "%ld%g", "%*d".
#include "res/Bundle.h"

#include <array>

namespace res {
namespace {

constexpr std::array kFormatUses = {
    FormatUse{2216, "%s%s"}, // file error: message, path
    FormatUse{2217, "%s%s"}, // file error in the trace file: message, path
    FormatUse{2349, "%d%d"}, // crashed instance's trace file not saved: two result codes
    FormatUse{3247, "%s"}, // watch folder not complete after waiting: directory
    FormatUse{3251, "%s"}, // waiting for a watch folder to be complete: directory
};

} // namespace

std::span<const FormatUse> FormatUses()
{
    return kFormatUses;
}

} // namespace res
