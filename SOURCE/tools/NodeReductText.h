// The numbers of the texts of the network reduction: its progress and
// status lines, its question, its messages and the lines of its log.
#pragma once

inline constexpr int TXT_REDUCT_STATUS = 3039;         // "%s": the type reduced
inline constexpr int TXT_REDUCT_PROGRESS = 3040;       // "%d%s%s%d": count, type, sub-pass, pass
inline constexpr int TXT_REDUCT_CONFIRM = 3063;        // the question before the run
inline constexpr int TXT_REDUCT_RESULT = 3421;         // "%d%s": count, type
inline constexpr int TXT_REDUCT_RESULT_BENDS = 3422;   // "%d%s": count, type, removed nodes became bends
inline constexpr int TXT_REDUCT_NO_BENDS = 1388;        // "%s": the bend type's stem, its table cannot be opened
inline constexpr int TXT_REDUCT_PASS = 3439;           // "%d": pass number
inline constexpr int TXT_REDUCT_NO_FIELD = 3606;       // "%s": the match field
inline constexpr int TXT_REDUCT_PROTECTED = 3610;      // "%s%d%s%d": protected object, referencing object
inline constexpr int TXT_REDUCT_NODE_KEPT = 3611;      // "%s%d": the node
inline constexpr int TXT_REDUCT_NOT_MERGED = 3613;     // "%s%d%s%d": the two links
inline constexpr int TXT_REDUCT_REMOVED_AT = 3614;     // "%s%d%s%d": removed link, node
inline constexpr int TXT_REDUCT_BEND_REMOVED = 3615;   // "%s%d": the bend
inline constexpr int TXT_REDUCT_PARALLELS = 3665;      // "%s%d": the node
inline constexpr int TXT_REDUCT_PARALLEL_GONE = 3678;  // "%s%d": the deleted link
inline constexpr int TXT_REDUCT_NEWIDS = 3679;         // progress of the identifier step
inline constexpr int TXT_REDUCT_TITLE = 20254;         // the tool's name
