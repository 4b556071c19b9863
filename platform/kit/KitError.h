// The kit's own errors: an error record with severity, message number,
// category, the kit function and the kit source position; a small message
// catalogue by number; and the program's error callback, set as attribute
// ATTR_ERROR_HANDLER (706) on the null window.
//
// xvt_errmsg_sig raises an error: the callback gets the record (without one
// the error is written to stderr). After a fatal error (severity 3 and
// above) the kit ends the application and the process.
#pragma once

#include "platform/kit/KitConst.h"

#include <cstddef>
#include <cstdint>

inline constexpr int SEV_WARNING = 1;
inline constexpr int SEV_ERROR = 2;
inline constexpr int SEV_FATAL = 3;

// Catalogue labels of the error texts.
inline constexpr unsigned long ERRMSG_LABEL_WARNING = 0x1810001;
inline constexpr unsigned long ERRMSG_LABEL_ERROR = 0x1810002;
inline constexpr unsigned long ERRMSG_LABEL_FATAL = 0x1810003;
inline constexpr unsigned long ERRMSG_LABEL_CATEGORY = 0x1820001;
inline constexpr unsigned long ERRMSG_LABEL_FUNCTION = 0x1820002;
inline constexpr unsigned long ERRMSG_LABEL_FILE = 0x1820003;
inline constexpr unsigned long ERRMSG_LABEL_LINE = 0x1820004;

// Message numbers of the kit's errors.
inline constexpr unsigned long ERRMSG_BAD_WINDOW_ARGS = 0x1210001;  // window creation: bad kind or rectangle
inline constexpr unsigned long ERRMSG_BAD_PARENT = 0x1210002;       // window creation: no such parent
inline constexpr unsigned long ERRMSG_TOO_MANY_ERRORS = 0x1830006;  // the program gives up after repeated errors

struct XVT_ERRMSG_REC {
    int severity = 0;          // SEV_WARNING, SEV_ERROR, SEV_FATAL
    unsigned long msgId = 0;   // message number
    const char* category = ""; // category text
    const char* function = ""; // kit function that failed
    const char* file = "";     // kit source file
    int line = 0;              // kit source line
};
using XVT_ERRMSG = const XVT_ERRMSG_REC*;

// The program's error callback; its result 1 means handled.
using XVT_ERRMSG_HANDLER = long (*)(XVT_ERRMSG err, long context);

// The catalogue text of a message number or label into `buf` (at most
// size - 1 bytes); "(unknown)" for a number outside the catalogue. Gives buf.
char* xvt_errmsg_get_text(unsigned long msgId, char* buf, size_t size);
// Raises a kit error (see above).
void xvt_errmsg_sig(int severity, unsigned long msgId, const char* function, const char* file, int line);

// Sets or reads the callback without casting it through the attribute.
void xvt_errmsg_set_handler(XVT_ERRMSG_HANDLER handler);
XVT_ERRMSG_HANDLER xvt_errmsg_get_handler();
