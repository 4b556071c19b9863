// The kit's error catalogue and the raising of kit errors.
#include "platform/kit/KitError.h"

#include "platform/kit/App.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct CatalogueEntry {
    unsigned long id;
    const char* text;
};

constexpr CatalogueEntry kCatalogue[] = {
    {ERRMSG_LABEL_WARNING, "Warnung:"},
    {ERRMSG_LABEL_ERROR, "Fehler:"},
    {ERRMSG_LABEL_FATAL, "Schwerer Fehler:"},
    {ERRMSG_LABEL_CATEGORY, "Kategorie: "},
    {ERRMSG_LABEL_FUNCTION, "Funktion: "},
    {ERRMSG_LABEL_FILE, "Datei: "},
    {ERRMSG_LABEL_LINE, "Zeile: "},
    {ERRMSG_BAD_WINDOW_ARGS, "Fenster mit ung\xFCltiger Art oder ohne Rechteck"},
    {ERRMSG_BAD_PARENT, "Das Elternfenster existiert nicht"},
    {ERRMSG_TOO_MANY_ERRORS, "Zu viele Fehler des GUI-Kits"},
};

// The category of a message number: its second hex digit group.
const char* CategoryOf(unsigned long msgId)
{
    switch ((msgId >> 16) & 0xFF) {
    case 0x21: return "Fenster";
    case 0x83: return "Anwendung";
    default: return "Allgemein";
    }
}

} // namespace

char* xvt_errmsg_get_text(unsigned long msgId, char* buf, size_t size)
{
    if (!buf || size == 0)
        return buf;
    const char* text = "(unknown)";
    for (const CatalogueEntry& entry : kCatalogue)
        if (entry.id == msgId)
            text = entry.text;
    std::snprintf(buf, size, "%s", text);
    return buf;
}

void xvt_errmsg_set_handler(XVT_ERRMSG_HANDLER handler)
{
    xvt_vobj_set_attr(NULL_WIN, ATTR_ERROR_HANDLER, reinterpret_cast<long>(handler));
}

XVT_ERRMSG_HANDLER xvt_errmsg_get_handler()
{
    return reinterpret_cast<XVT_ERRMSG_HANDLER>(xvt_vobj_get_attr(NULL_WIN, ATTR_ERROR_HANDLER));
}

void xvt_errmsg_sig(int severity, unsigned long msgId, const char* function, const char* file, int line)
{
    XVT_ERRMSG_REC err;
    err.severity = severity;
    err.msgId = msgId;
    err.category = CategoryOf(msgId);
    err.function = function ? function : "";
    err.file = file ? file : "";
    err.line = line;
    if (XVT_ERRMSG_HANDLER handler = xvt_errmsg_get_handler()) {
        handler(&err, 0);
    } else {
        char text[128];
        std::fprintf(stderr, "GUI kit error %d/%07lX in %s (%s:%d): %s\n", severity, msgId, err.function,
                     err.file, line, xvt_errmsg_get_text(msgId, text, sizeof text));
    }
    if (severity >= SEV_FATAL) {
        // The fatal path: the windows get E_DESTROY (the program's orderly
        // end runs there), then the process ends with a failure code.
        xvt_app_destroy();
        std::exit(EXIT_FAILURE);
    }
}
