// The pages of the representation dialog (190): which option variables each
// page binds to the dialog's generic controls, the frame title of its
// numeric fields and its help context, and the rules that enable controls
// by the state of others. Fixed data of the program; the table is resolved
// against the option-variable table and checked once, when the dialog is
// registered at start-up, so that no page can fill more controls than the
// dialog has.
#pragma once

#include <span>
#include <vector>

// The generic controls of the right side.
inline constexpr int REPR_CHECKBOXES = 12;
inline constexpr int REPR_NUMFIELDS = 4;
inline constexpr int REPR_MAXVARS = 17;

// Control kinds of a shown page's control table.
inline constexpr int REPR_KIND_CHECK = 0;
inline constexpr int REPR_KIND_NUMBER = 1;

// One row of the page list, resolved: page id (0 for a separator line),
// option-table numbers (0 leaves a check-box position empty), text number
// of the numeric fields' frame title (0: the standard title) and help
// context.
struct ReprPage {
    int PageId = 0;
    std::vector<int> Vars;
    int FrameText = 0;
    int Help = 0;
};

// One row as written in the program: variables by their saved names, ""
// for an empty position, ended by a null name.
struct ReprPageDef {
    int PageId;
    int Help;
    int FrameText;
    const char* Vars[REPR_MAXVARS + 1];
};

// The 21 rows, resolved and checked on the first call.
const std::vector<ReprPage>& ReprPages();
// The row of page PageId; -1 when no row has it.
int ReprPageRow(int PageId);

// Resolves one row: names the option table does not know, and variables
// beyond 17, beyond the 12 check-box positions or the 4 numeric fields, are
// each an internal error naming the page and left out, so the row never
// overflows the dialog's controls.
ReprPage ResolveReprPage(const ReprPageDef& Def);

// A variable with a print format is a numeric field, else a check box.
bool IsReprNumericVar(int VarNo);

// An enabling rule: one or two key variables or a fixed condition, and the
// variables it enables or disables.
enum class ReprCondition { Keys, FachData, WaterNetwork, NotElectric, GlobeViewer };
struct ReprRule {
    ReprCondition Condition;
    std::vector<int> Keys;
    std::vector<int> Dependents;
};
// The rules in their order, resolved on the first call.
std::span<const ReprRule> ReprRules();
