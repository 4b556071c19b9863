// One option-table entry built the way the table builds its entries. As it
// stands the entry fits its member and compiles; each of the MISMATCH_*
// switches makes it not fit, and the compile-time check must then refuse
// it (tests/shell/check_entry_mismatch.sh runs the compiler on each).
#include "SOURCE/shell/OptionVarBind.h"

using namespace optvarbind;

#if defined(MISMATCH_SIZE)
// A 4-byte integer entered with 2 bytes.
constexpr VarSaveEntry kEntry = Var("gOptn.BackUp", gOptn.BackUp, 2, "0", nullptr, 0.005f, 0);
#elif defined(MISMATCH_FORMAT)
// A float format on an integer member.
constexpr VarSaveEntry kEntry = Var("gOptn.BackUp", gOptn.BackUp, 4, "0", "%4.2f", 0.005f, 0);
#elif defined(MISMATCH_TEXT)
// A text entered longer than its buffer.
constexpr VarSaveEntry kEntry = Var("gNewObjPrefs.KNam", gNewObjPrefs.KNam, 16, "K1000", "%7s", 0.0f, 0);
#elif defined(MISMATCH_FONT)
// The font bit on a member that is no font.
constexpr VarSaveEntry kEntry = Var("gOptn.BackUp", gOptn.BackUp, 50, nullptr, nullptr, 0.0f, VARF_FONT);
#elif defined(MISMATCH_LONG)
// A member of the platform's long (8 bytes here) has no binding at all.
long gPlatformLong = 0;
constexpr VarSaveEntry kEntry = Var("gPlatformLong", gPlatformLong, 4, "0", "%6ld", 0.0f, 0);
#else
constexpr VarSaveEntry kEntry = Var("gOptn.BackUp", gOptn.BackUp, 4, "0", nullptr, 0.005f, 0);
#endif
