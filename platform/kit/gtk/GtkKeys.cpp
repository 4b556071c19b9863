// GDK key values to the kit's key codes: editing and cursor keys by table,
// function keys from K_F1 on, characters by their Windows-1252 byte.
#include "platform/kit/gtk/GtkKeys.h"

#include "platform/kit/Cp1252.h"
#include "platform/kit/KitConst.h"

#include <gdk/gdk.h>

namespace kit::detail {

int KitKeyCode(unsigned keyval, bool /*shift*/, bool control)
{
    switch (keyval) {
    case GDK_KEY_BackSpace: return K_BS;
    case GDK_KEY_Tab: return K_TAB;
    case GDK_KEY_ISO_Left_Tab: return K_BTAB;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: return K_ENTER;
    case GDK_KEY_Escape: return K_ESC;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete: return K_DEL;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up: return K_UP;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down: return K_DOWN;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right: return control ? K_WRIGHT : K_RIGHT;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left: return control ? K_WLEFT : K_LEFT;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up: return K_PREV;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down: return K_NEXT;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home: return control ? K_HOME : K_LHOME;
    case GDK_KEY_End:
    case GDK_KEY_KP_End: return control ? K_END : K_LEND;
    default: break;
    }
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12)
        return FunctionKey(static_cast<int>(keyval - GDK_KEY_F1) + 1);
    const uint32_t cp = gdk_keyval_to_unicode(keyval);
    if (cp == 0)
        return -1;
    return CodepointToCp1252(cp);
}

} // namespace kit::detail
