// Dialog controls as GTK widgets (see GtkControls.h). A user's click on a
// check box or radio button first puts the widget back to the kit's state
// and then sends E_CONTROL: the handler checks or clears the control
// through the kit, which the widget then shows. Radio buttons are each
// paired with a hidden radio button of their own group, so that the kit
// can clear one without checking another. A date-picker control is an
// edit field that shows the control's date and, on Return or when it
// loses the focus, picks the date the user typed.
#include "platform/kit/gtk/GtkControls.h"

#include "platform/kit/Controls.h"
#include "platform/kit/Cp1252.h"
#include "platform/kit/CtlColors.h"
#include "platform/kit/DatePicker.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/DlgKeys.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/PictureCtl.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkDateField.h"
#include "platform/kit/gtk/GtkOwnerRows.h"
#include "platform/kit/OwnerRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace kit::detail {

namespace {

constexpr double kRefCharWidth = 6.0;
constexpr double kRefLineHeight = 13.0;

const char* const kUnchecked = "zlx-unchecked";  // radio: the hidden partner
const char* const kView = "zlx-view";            // list box: its tree view
const char* const kOwnCss = "zlx-own-css";       // the control's colours as a style sheet
const char* const kOwnCssText = "zlx-own-css-text"; // ... and its text

gpointer Tag(WINDOW win) { return static_cast<gpointer>(win); }
WINDOW Handle(gpointer tag) { return static_cast<WINDOW>(tag); }

// Depth of kit -> widget updates and widget -> kit reports in progress.
int& ShowingDepth()
{
    static int depth = 0;
    return depth;
}

int& ReportingDepth()
{
    static int depth = 0;
    return depth;
}

struct Showing {
    Showing() { ++ShowingDepth(); }
    ~Showing() { --ShowingDepth(); }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;
};

struct Reporting {
    Reporting() { ++ReportingDepth(); }
    ~Reporting() { --ReportingDepth(); }
    Reporting(const Reporting&) = delete;
    Reporting& operator=(const Reporting&) = delete;
};

// A signal caused by the kit's own update, or from a control on its way
// out, is no user action.
WinObj* UserControl(gpointer tag)
{
    if (ShowingDepth() > 0)
        return nullptr;
    WinObj* w = Find(Handle(tag));
    return w && !w->destroying ? w : nullptr;
}

// The kit's mnemonic sign "~" becomes GTK's "_"; a "_" of the text stays.
std::string MnemonicLabel(std::string_view cp1252)
{
    std::string out;
    for (char c : Cp1252ToUtf8(cp1252)) {
        if (c == '_')
            out += "__";
        else
            out += c == '~' ? '_' : c;
    }
    return out;
}

// E_CONTROL to the dialog, with what the control kind carries.
void Report(WINDOW ctl, short focusChange = 0, short active = 0, short dblClick = 0, short scroll = 0)
{
    const WinObj* w = Find(ctl);
    if (!w || w->destroying)
        return;
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = static_cast<short>(w->ctlId);
    ev.v.ctl.ci.type = w->kind;
    ev.v.ctl.ci.win = ctl;
    if (w->kind == WC_EDIT || w->kind == WC_LISTEDIT) {
        ev.v.ctl.ci.v.edit.focus_change = focusChange;
        ev.v.ctl.ci.v.edit.active = active;
    } else if (w->kind == WC_LBOX) {
        ev.v.ctl.ci.v.lbox.dbl_click = dblClick;
    } else if (w->kind == WC_VSCROLL) {
        ev.v.ctl.ci.v.scroll.what = scroll;
    }
    const WINDOW dialog = w->parent;
    Dispatch(dialog, ev);
    RunQueue();
}

void OnClicked(GtkButton* button, gpointer tag)
{
    const WinObj* w = UserControl(tag);
    if (!w)
        return;
    if (w->kind != WC_PUSHBUTTON)
        ShowControlState(*w, GTK_WIDGET(button));
    Report(w->handle);
}

void SetEntryText(GtkWidget* entry, const std::string& text)
{
    if (text != gtk_entry_get_text(GTK_ENTRY(entry)))
        gtk_entry_set_text(GTK_ENTRY(entry), text.c_str());
}

// The text a date-picker control shows: its date in its format, empty
// for no date.
std::string DateFieldText(const WinObj& w)
{
    const DatePickerState& state = *w.datePicker;
    if (!state.valid)
        return {};
    return FormatFieldDate(state.format, FieldDate{state.year, state.month, state.day});
}

// The date typed into a date-picker control becomes its date, which
// notifies the dialog when it changed; text that is no date gives way to
// the control's date again.
void CommitDateField(WINDOW ctl, GtkEntry* entry)
{
    const WinObj* w = Find(ctl);
    if (!w || !w->datePicker)
        return;
    const std::optional<FieldDate> typed = ReadFieldDate(w->datePicker->format, gtk_entry_get_text(entry));
    g_object_ref(entry);
    const bool picked = typed && DatePickerPick(ctl, typed->year, typed->month, typed->day, true);
    RunQueue();
    // The dialog may have ended on the notification.
    if (const WinObj* now = Find(ctl); now && !now->destroying && now->datePicker && !picked) {
        const Showing showing;
        SetEntryText(GTK_WIDGET(entry), DateFieldText(*now));
    }
    g_object_unref(entry);
}

void OnEditChanged(GtkEditable* editable, gpointer tag)
{
    WinObj* w = UserControl(tag);
    if (!w || w->datePicker)
        return;
    w->title = Utf8ToCp1252(gtk_entry_get_text(GTK_ENTRY(editable)));
    Report(w->handle, 0, 1);
}

gboolean OnEditFocus(GtkWidget* widget, GdkEventFocus* e, gpointer tag)
{
    const WinObj* w = UserControl(tag);
    if (!w)
        return FALSE;
    if (e->in) {
        const Reporting reporting;
        xvt_scr_set_focus_vobj(w->handle);
    }
    if (w->datePicker) {
        if (!e->in)
            CommitDateField(w->handle, GTK_ENTRY(widget));
        return FALSE;
    }
    Report(w->handle, 1, e->in ? 1 : 0);
    return FALSE;
}

// A multi-selection list takes the selected state of every row.
void TakeMultiSelection(const WinObj* w, GtkTreeSelection* selection)
{
    bool changed = false;
    {
        const Reporting reporting;
        for (int row = 0; row < xvt_list_count_all(w->handle); ++row) {
            GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
            const bool on = gtk_tree_selection_path_is_selected(selection, path);
            gtk_tree_path_free(path);
            if (on != kit::IsListLineSelected(w->handle, row)) {
                xvt_list_set_sel(w->handle, row, on);
                changed = true;
            }
        }
    }
    if (changed)
        Report(w->handle);
}

void OnListSelection(GtkTreeSelection* selection, gpointer tag)
{
    const WinObj* w = UserControl(tag);
    if (!w)
        return;
    if (kit::IsListMultiSel(w->handle)) {
        TakeMultiSelection(w, selection);
        return;
    }
    GtkTreeModel* model = nullptr;
    GtkTreeIter iter;
    int index = -1;
    if (gtk_tree_selection_get_selected(selection, &model, &iter)) {
        GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
        index = gtk_tree_path_get_indices(path)[0];
        gtk_tree_path_free(path);
    }
    const int before = xvt_list_get_sel_index(w->handle);
    if (index == before)
        return;
    {
        const Reporting reporting;
        if (index >= 0)
            xvt_list_set_sel(w->handle, index, true);
        else
            xvt_list_set_sel(w->handle, before, false);
    }
    Report(w->handle);
}

void OnListActivated(GtkTreeView*, GtkTreePath*, GtkTreeViewColumn*, gpointer tag)
{
    if (const WinObj* w = UserControl(tag))
        Report(w->handle, 0, 0, 1);
}

void OnComboChanged(GtkComboBox* combo, gpointer tag)
{
    WinObj* w = UserControl(tag);
    if (!w)
        return;
    if (w->kind == WC_LISTEDIT)
        if (GtkWidget* entry = gtk_bin_get_child(GTK_BIN(combo)))
            w->title = Utf8ToCp1252(gtk_entry_get_text(GTK_ENTRY(entry)));
    // A line chosen from the list is the kit's selected line too.
    if (const int index = gtk_combo_box_get_active(combo); index >= 0) {
        const Reporting reporting;
        xvt_list_set_sel(w->handle, index, true);
    }
    Report(w->handle, 0, 1);
}

void DestroyPartner(gpointer partner)
{
    gtk_widget_destroy(GTK_WIDGET(partner));
    g_object_unref(partner);
}

GtkWidget* MakeRadio(WINDOW ctl)
{
    GtkWidget* radio = gtk_radio_button_new(nullptr);
    GtkWidget* partner = gtk_radio_button_new_from_widget(GTK_RADIO_BUTTON(radio));
    g_object_ref_sink(partner);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(partner), TRUE);
    g_object_set_data_full(G_OBJECT(radio), kUnchecked, partner, &DestroyPartner);
    g_signal_connect_after(radio, "clicked", G_CALLBACK(&OnClicked), Tag(ctl));
    return radio;
}

// The list store's columns: the line, and the check mark of a check list
// (shown, checked, half).
enum ListColumn { kColText, kColChecked, kColHasCheck, kColHalf, kColCount };

// The kit's rows are 15 pixels high with the check box in their first 15
// pixels; a click on a GTK row is told at that row's place, on the box
// when it hit the check column, so that the program finds the row and the
// box as it does headless.
PNT KitClickPoint(int row, bool onBox)
{
    PNT where;
    where.v = row * LIST_ROW_HEIGHT + LIST_ROW_HEIGHT / 2;
    where.h = onBox ? LIST_CHECK_WIDTH / 2 : LIST_CHECK_WIDTH + LIST_CHECK_WIDTH / 2;
    return where;
}

// A click on a check box selects its row and reports it at once, also
// when the row was selected already (GTK reports no selection change
// then); the handler toggles the mark through the kit. Other clicks leave
// their place to the list's own handling.
gboolean OnListButton(GtkWidget* widget, GdkEventButton* e, gpointer tag)
{
    const WinObj* w = UserControl(tag);
    if (!w || e->type != GDK_BUTTON_PRESS || e->button != 1)
        return FALSE;
    GtkTreeView* view = GTK_TREE_VIEW(widget);
    GtkTreePath* path = nullptr;
    GtkTreeViewColumn* column = nullptr;
    if (!gtk_tree_view_get_path_at_pos(view, int(e->x), int(e->y), &path, &column, nullptr, nullptr)) {
        SetListClickPoint(w->handle, KitClickPoint(xvt_list_count_all(w->handle), false));
        return FALSE;
    }
    const int row = gtk_tree_path_get_indices(path)[0];
    bool onBox = IsCheckList(w->handle) && column == gtk_tree_view_get_column(view, 0);
    if (IsOwnerDrawnList(w->handle)) {
        // The program finds row, box and buttons from the point in the row.
        GdkRectangle cell{};
        gtk_tree_view_get_cell_area(view, path, column, &cell);
        const PNT where = OwnerRowClickPoint(w->handle, row, int(e->y) - cell.y, int(e->x));
        SetListClickPoint(w->handle, where);
        onBox = IsCheckList(w->handle) && where.h >= 0 && where.h < LIST_CHECK_WIDTH;
    } else {
        SetListClickPoint(w->handle, KitClickPoint(row, onBox));
    }
    if (!onBox) {
        gtk_tree_path_free(path);
        // A plain click on the only selected row of an owner-drawn list
        // changes no selection, so GTK tells nothing: it is reported here,
        // so that the program sees the click on the row's columns.
        const bool plain = (e->state & (GDK_CONTROL_MASK | GDK_SHIFT_MASK)) == 0;
        if (plain && IsOwnerDrawnList(w->handle) && kit::ListSelCount(w->handle) == 1 &&
            kit::IsListLineSelected(w->handle, row))
            Report(w->handle);
        return FALSE;
    }
    {
        const Reporting reporting;
        xvt_list_set_sel(w->handle, row, true);
    }
    {
        const Showing showing;
        gtk_tree_selection_select_path(gtk_tree_view_get_selection(view), path);
    }
    gtk_tree_path_free(path);
    Report(w->handle);
    return TRUE;
}

// The list takes the kit's focus with the keyboard focus, and its dialog
// hears of it, as it would of any control getting the focus.
gboolean OnListFocusIn(GtkWidget*, GdkEventFocus*, gpointer tag)
{
    const WinObj* w = UserControl(tag);
    if (!w)
        return FALSE;
    {
        const Reporting reporting;
        xvt_scr_set_focus_vobj(w->handle);
    }
    EVENT ev = MakeEvent(E_FOCUS);
    ev.v.active.active = 1;
    Dispatch(w->parent, ev);
    RunQueue();
    return FALSE;
}

// The keys of a proposal list (kit::SetProposalKeys) go to the dialog as
// E_CHAR: in the edit field Up, Down, Enter and Escape; in the list box
// Escape, and Up on its first line (Enter there activates the row). A key
// the dialog's handler does not use (result 0) is the control's as usual.
bool SendProposalKey(const WinObj* w, const GdkEventKey* e)
{
    if (!w || !w->listKeys)
        return false;
    const bool list = w->kind == WC_LBOX;
    short code = 0;
    switch (e->keyval) {
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up: code = !list || xvt_list_get_sel_index(w->handle) <= 0 ? K_UP : 0; break;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down: code = list ? 0 : K_DOWN; break;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: code = list ? 0 : K_ENTER; break;
    case GDK_KEY_Escape: code = K_ESC; break;
    default: break;
    }
    if (code == 0)
        return false;
    EVENT ev = MakeEvent(E_CHAR);
    ev.v.chr.ch = code;
    const long used = Dispatch(w->parent, ev);
    RunQueue();
    return used != 0;
}

// An edit field's keys: first a proposal list's, then Up and Down go to
// its dialog (DlgKeys.h).
gboolean OnEditKey(GtkWidget*, GdkEventKey* e, gpointer tag)
{
    const WinObj* w = UserControl(tag);
    if (SendProposalKey(w, e))
        return TRUE;
    w = UserControl(tag);
    const bool up = e->keyval == GDK_KEY_Up || e->keyval == GDK_KEY_KP_Up;
    const bool down = e->keyval == GDK_KEY_Down || e->keyval == GDK_KEY_KP_Down;
    if (!w || (!up && !down) || !kit::SendDlgUpDownKey(w->handle, up ? K_UP : K_DOWN))
        return FALSE;
    RunQueue();
    return TRUE;
}

// The space key in a check list goes to its dialog as a typed character
// (the program's keyboard hook flips the selected row's mark); the tree
// view's own use of the key would only select the row again.
gboolean OnListKey(GtkWidget*, GdkEventKey* e, gpointer tag)
{
    const WinObj* w = UserControl(tag);
    if (SendProposalKey(w, e))
        return TRUE;
    if (!w || e->keyval != GDK_KEY_space || !IsCheckList(w->handle))
        return FALSE;
    EVENT ev = MakeEvent(E_CHAR);
    ev.v.chr.ch = ' ';
    Dispatch(w->parent, ev);
    RunQueue();
    return TRUE;
}

GtkWidget* MakeList(WINDOW ctl)
{
    GtkListStore* store = gtk_list_store_new(kColCount, G_TYPE_STRING, G_TYPE_BOOLEAN, G_TYPE_BOOLEAN, G_TYPE_BOOLEAN);
    GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    g_object_unref(store);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view), FALSE);
    // Column 0: the check marks, shown only in check lists.
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view), -1, "", gtk_cell_renderer_toggle_new(), "active",
                                                kColChecked, "visible", kColHasCheck, "inconsistent", kColHalf,
                                                nullptr);
    gtk_tree_view_column_set_visible(gtk_tree_view_get_column(GTK_TREE_VIEW(view), 0), FALSE);
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view), -1, "", gtk_cell_renderer_text_new(), "text",
                                                kColText, nullptr);
    // Column 2: the rows of an owner-drawn list, painted by the program.
    gtk_tree_view_append_column(GTK_TREE_VIEW(view), MakeOwnerRowColumn(ctl));
    gtk_tree_view_column_set_visible(gtk_tree_view_get_column(GTK_TREE_VIEW(view), 2), FALSE);
    g_signal_connect(view, "button-press-event", G_CALLBACK(&OnListButton), Tag(ctl));
    g_signal_connect(view, "focus-in-event", G_CALLBACK(&OnListFocusIn), Tag(ctl));
    g_signal_connect(view, "key-press-event", G_CALLBACK(&OnListKey), Tag(ctl));
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(view));
    gtk_tree_selection_set_mode(selection, GTK_SELECTION_SINGLE);
    g_signal_connect(selection, "changed", G_CALLBACK(&OnListSelection), Tag(ctl));
    g_signal_connect(view, "row-activated", G_CALLBACK(&OnListActivated), Tag(ctl));
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(scrolled), view);
    g_object_set_data(G_OBJECT(scrolled), kView, view);
    return scrolled;
}

// Return in an edit field presses the dialog's OK button (id 1) when it
// has an enabled one, as in every dialog of the program.
void OnEditActivate(GtkEntry* entry, gpointer tag)
{
    const WinObj* w = UserControl(tag);
    if (!w)
        return;
    if (w->datePicker) {
        const WINDOW dialog = w->parent;
        CommitDateField(w->handle, entry);
        w = UserControl(tag);
        if (!w || w->parent != dialog)
            return;
    }
    const WINDOW ok = xvt_win_get_ctl(w->parent, 1);
    if (const WinObj* button = Find(ok); button && button->kind == WC_PUSHBUTTON && button->enabled && button->visible)
        Report(ok);
}

GtkWidget* MakeEdit(WINDOW ctl)
{
    GtkWidget* entry = gtk_entry_new();
    g_signal_connect(entry, "activate", G_CALLBACK(&OnEditActivate), Tag(ctl));
    gtk_widget_add_events(entry, GDK_FOCUS_CHANGE_MASK);
    g_signal_connect(entry, "changed", G_CALLBACK(&OnEditChanged), Tag(ctl));
    g_signal_connect(entry, "key-press-event", G_CALLBACK(&OnEditKey), Tag(ctl));
    g_signal_connect(entry, "focus-in-event", G_CALLBACK(&OnEditFocus), Tag(ctl));
    g_signal_connect(entry, "focus-out-event", G_CALLBACK(&OnEditFocus), Tag(ctl));
    return entry;
}

GtkWidget* MakeCombo(WINDOW ctl, bool withEntry)
{
    GtkWidget* combo = withEntry ? gtk_combo_box_text_new_with_entry() : gtk_combo_box_text_new();
    g_signal_connect(combo, "changed", G_CALLBACK(&OnComboChanged), Tag(ctl));
    return combo;
}

// Layouts give push buttons the room of a text with a narrow margin; the
// theme's wide padding would cut the text.
void NarrowPadding(GtkWidget* button)
{
    static GtkCssProvider* provider = [] {
        GtkCssProvider* p = gtk_css_provider_new();
        gtk_css_provider_load_from_data(p, "button { padding: 2px 4px; min-height: 0; min-width: 0; }", -1,
                                        nullptr);
        return p;
    }();
    gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

// The spin buttons beside a numeric field: one line up (scroll code 1) or
// down (2). The arrows are drawn into whatever room the template gives, and
// the buttons keep no padding or minimum size of the theme, so both fit
// into the control's rectangle however small it is.
constexpr short kLineUp = 1;
constexpr short kLineDown = 2;
constexpr const char* kSpinCode = "zlx-spin-code";

void OnSpinClicked(GtkButton* button, gpointer tag)
{
    if (const WinObj* w = UserControl(tag))
        Report(w->handle, 0, 0, 0, static_cast<short>(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), kSpinCode))));
}

void NoPadding(GtkWidget* button)
{
    static GtkCssProvider* provider = [] {
        GtkCssProvider* p = gtk_css_provider_new();
        gtk_css_provider_load_from_data(p, "button { padding: 0; min-height: 0; min-width: 0; }", -1, nullptr);
        return p;
    }();
    gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

// A triangle pointing up or down, centred in the area, in the text colour.
gboolean OnSpinArrowDraw(GtkWidget* area, cairo_t* cr, gpointer code)
{
    const double w = gtk_widget_get_allocated_width(area);
    const double h = gtk_widget_get_allocated_height(area);
    const double half = std::max(1.0, std::min(w, h * 2.0) * 0.3);
    const double rise = std::max(1.0, std::min(h * 0.35, half));
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double tip = GPOINTER_TO_INT(code) == kLineUp ? -rise : rise;
    GdkRGBA colour{};
    gtk_style_context_get_color(gtk_widget_get_style_context(area), gtk_widget_get_state_flags(area), &colour);
    gdk_cairo_set_source_rgba(cr, &colour);
    cairo_move_to(cr, cx - half, cy - tip / 2.0);
    cairo_line_to(cr, cx + half, cy - tip / 2.0);
    cairo_line_to(cr, cx, cy + tip / 2.0);
    cairo_close_path(cr);
    cairo_fill(cr);
    return FALSE;
}

GtkWidget* MakeSpin(WINDOW ctl)
{
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_set_homogeneous(GTK_BOX(box), TRUE);
    for (const short code : {kLineUp, kLineDown}) {
        GtkWidget* button = gtk_button_new();
        NoPadding(button);
        GtkWidget* arrow = gtk_drawing_area_new();
        g_signal_connect(arrow, "draw", G_CALLBACK(&OnSpinArrowDraw), GINT_TO_POINTER(code));
        gtk_container_add(GTK_CONTAINER(button), arrow);
        g_object_set_data(G_OBJECT(button), kSpinCode, GINT_TO_POINTER(code));
        g_signal_connect(button, "clicked", G_CALLBACK(&OnSpinClicked), Tag(ctl));
        gtk_box_pack_start(GTK_BOX(box), button, TRUE, TRUE, 0);
        gtk_widget_show_all(button);
    }
    return box;
}

// A group box the program draws on (a bar, a preview) shows the kit's
// image of it over the frame, scaled from layout to screen pixels.
gboolean OnPaintedDraw(GtkWidget* widget, cairo_t* cr, gpointer tag)
{
    const WinObj* w = Find(Handle(tag));
    if (!w || !w->surface || w->Width() <= 0 || w->Height() <= 0)
        return FALSE;
    cairo_save(cr);
    cairo_scale(cr, gtk_widget_get_allocated_width(widget) / double(w->Width()),
                gtk_widget_get_allocated_height(widget) / double(w->Height()));
    cairo_set_source_surface(cr, w->surface.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    return FALSE;
}

GtkWidget* MakeWidget(const WinObj& w)
{
    const WINDOW ctl = w.handle;
    switch (w.kind) {
    case WC_PUSHBUTTON: {
        GtkWidget* button = gtk_button_new();
        NarrowPadding(button);
        g_signal_connect(button, "clicked", G_CALLBACK(&OnClicked), Tag(ctl));
        return button;
    }
    case WC_CHECKBOX: {
        GtkWidget* box = gtk_check_button_new();
        g_signal_connect_after(box, "clicked", G_CALLBACK(&OnClicked), Tag(ctl));
        return box;
    }
    case WC_RADIOBUTTON:
        return MakeRadio(ctl);
    case WC_EDIT:
        return MakeEdit(ctl);
    case WC_TEXT: {
        GtkWidget* label = gtk_label_new(nullptr);
        gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
        gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
        gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
        return label;
    }
    case WC_LBOX:
        return MakeList(ctl);
    case WC_LISTBUTTON:
        return MakeCombo(ctl, false);
    case WC_LISTEDIT:
        return MakeCombo(ctl, true);
    case WC_GROUPBOX: {
        GtkWidget* frame = gtk_frame_new(nullptr);
        g_signal_connect_after(frame, "draw", G_CALLBACK(&OnPaintedDraw), Tag(ctl));
        return frame;
    }
    case WC_VSCROLL:
        return MakeSpin(ctl);
    case WC_ICON:
        return gtk_image_new();
    case WC_PROGRESS:
        return gtk_progress_bar_new();
    default:
        return nullptr;
    }
}

void SetButtonLabel(GtkWidget* widget, const std::string& label)
{
    const char* shown = gtk_button_get_label(GTK_BUTTON(widget));
    if (shown && label == shown)
        return;
    gtk_button_set_use_underline(GTK_BUTTON(widget), TRUE);
    gtk_button_set_label(GTK_BUTTON(widget), label.empty() ? nullptr : label.c_str());
    // A text longer than the control is cut, as the layout gives the size:
    // the control never grows over its neighbours.
    if (GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget)); child && GTK_IS_LABEL(child))
        gtk_label_set_ellipsize(GTK_LABEL(child), PANGO_ELLIPSIZE_END);
}

void ShowRadio(GtkWidget* radio, bool checked)
{
    GtkWidget* shown = checked ? radio : GTK_WIDGET(g_object_get_data(G_OBJECT(radio), kUnchecked));
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(shown), TRUE);
}

std::vector<std::string> KitLines(WINDOW ctl)
{
    std::vector<std::string> lines;
    const int count = xvt_list_count_all(ctl);
    std::vector<char> buf(4096);
    for (int i = 0; i < count; ++i) {
        const char* line = xvt_list_get_elt(ctl, i, buf.data(), static_cast<long>(buf.size()));
        lines.push_back(Cp1252ToUtf8(line ? line : ""));
    }
    return lines;
}

// Check lists show each row's mark: 1 checked, 0 clear, -2 half; a row
// of state -1 has no box.
void ShowChecks(WINDOW ctl, GtkTreeView* view, GtkListStore* store)
{
    const bool checks = IsCheckList(ctl);
    gtk_tree_view_column_set_visible(gtk_tree_view_get_column(view, 0), checks);
    if (!checks)
        return;
    GtkTreeIter iter;
    int row = 0;
    for (bool more = gtk_tree_model_get_iter_first(GTK_TREE_MODEL(store), &iter); more;
         more = gtk_tree_model_iter_next(GTK_TREE_MODEL(store), &iter), ++row) {
        const int state = ListRowCheck(ctl, row);
        gtk_list_store_set(store, &iter, kColChecked, state == 1, kColHasCheck, state != -1, kColHalf, state == -2, -1);
    }
}

void ShowList(WINDOW ctl, GtkWidget* scrolled)
{
    GtkTreeView* view = GTK_TREE_VIEW(g_object_get_data(G_OBJECT(scrolled), kView));
    GtkListStore* store = GTK_LIST_STORE(gtk_tree_view_get_model(view));
    const std::vector<std::string> lines = KitLines(ctl);
    // Refill only when the lines differ, so that a selection keeps its row.
    bool same = gtk_tree_model_iter_n_children(GTK_TREE_MODEL(store), nullptr) == static_cast<int>(lines.size());
    GtkTreeIter iter;
    for (size_t i = 0; same && i < lines.size(); ++i) {
        gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store), &iter, nullptr, static_cast<int>(i));
        gchar* text = nullptr;
        gtk_tree_model_get(GTK_TREE_MODEL(store), &iter, kColText, &text, -1);
        same = text && lines[i] == text;
        g_free(text);
    }
    if (!same) {
        gtk_list_store_clear(store);
        for (const std::string& line : lines)
            gtk_list_store_insert_with_values(store, nullptr, -1, kColText, line.c_str(), -1);
    }
    if (IsOwnerDrawnList(ctl)) {
        // The program paints the rows: its column alone, every row measured
        // and painted anew, as any row's data or height may have changed.
        gtk_tree_view_column_set_visible(gtk_tree_view_get_column(view, 0), FALSE);
        gtk_tree_view_column_set_visible(gtk_tree_view_get_column(view, 1), FALSE);
        gtk_tree_view_column_set_visible(gtk_tree_view_get_column(view, 2), TRUE);
        int row = 0;
        for (bool more = gtk_tree_model_get_iter_first(GTK_TREE_MODEL(store), &iter); more;
             more = gtk_tree_model_iter_next(GTK_TREE_MODEL(store), &iter), ++row) {
            GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
            gtk_tree_model_row_changed(GTK_TREE_MODEL(store), path, &iter);
            gtk_tree_path_free(path);
        }
    } else {
        ShowChecks(ctl, view, store);
    }
    GtkTreeSelection* selection = gtk_tree_view_get_selection(view);
    if (kit::IsListMultiSel(ctl)) {
        gtk_tree_selection_set_mode(selection, GTK_SELECTION_MULTIPLE);
        gtk_tree_selection_unselect_all(selection);
        for (int row = 0; row < int(lines.size()); ++row)
            if (kit::IsListLineSelected(ctl, row) &&
                gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store), &iter, nullptr, row))
                gtk_tree_selection_select_iter(selection, &iter);
        return;
    }
    const int sel = xvt_list_get_sel_index(ctl);
    if (sel >= 0 && gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store), &iter, nullptr, sel))
        gtk_tree_selection_select_iter(selection, &iter);
    else
        gtk_tree_selection_unselect_all(selection);
}

// A list button shows the kit's lines, refilled only when they differ,
// and the kit's selected line.
void ShowCombo(WINDOW ctl, GtkWidget* combo)
{
    GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(combo));
    const std::vector<std::string> lines = KitLines(ctl);
    bool same = gtk_tree_model_iter_n_children(model, nullptr) == static_cast<int>(lines.size());
    GtkTreeIter iter;
    for (size_t i = 0; same && i < lines.size(); ++i) {
        gtk_tree_model_iter_nth_child(model, &iter, nullptr, static_cast<int>(i));
        gchar* text = nullptr;
        gtk_tree_model_get(model, &iter, 0, &text, -1);
        same = text && lines[i] == text;
        g_free(text);
    }
    if (!same) {
        gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(combo));
        for (const std::string& line : lines)
            gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), line.c_str());
    }
    const int sel = xvt_list_get_sel_index(ctl);
    if (gtk_combo_box_get_active(GTK_COMBO_BOX(combo)) != sel)
        gtk_combo_box_set_active(GTK_COMBO_BOX(combo), sel);
}

void FreePixels(guchar*, gpointer data)
{
    delete static_cast<std::shared_ptr<const Picture>*>(data);
}

// The icon control's picture; the pixbuf holds a reference to it.
void ShowIcon(WINDOW ctl, GtkWidget* image)
{
    std::shared_ptr<const Picture> pic = ControlIcon(ctl);
    if (!pic || pic->Width <= 0 || pic->Height <= 0) {
        gtk_image_clear(GTK_IMAGE(image));
        return;
    }
    const guchar* pixels = pic->Rgba.data();
    auto* keep = new std::shared_ptr<const Picture>(pic);
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(pixels, GDK_COLORSPACE_RGB, TRUE, 8, pic->Width, pic->Height,
                                                 pic->Width * 4, &FreePixels, keep);
    gtk_image_set_from_pixbuf(GTK_IMAGE(image), pixbuf);
    g_object_unref(pixbuf);
}

// A known position shows its fraction; a running bar moves on one step
// with every change the kit reports.
void ShowProgress(WINDOW ctl, GtkWidget* bar)
{
    const int pos = ProgressPos(ctl);
    if (pos < 0)
        gtk_progress_bar_pulse(GTK_PROGRESS_BAR(bar));
    else
        gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(bar), pos / 100.0);
}

} // namespace

DlgScale DialogScaleOf(GtkWidget* widget)
{
    PangoContext* context = gtk_widget_get_pango_context(widget);
    PangoFontMetrics* metrics =
        pango_context_get_metrics(context, pango_context_get_font_description(context), nullptr);
    const double charWidth = pango_font_metrics_get_approximate_char_width(metrics) / double(PANGO_SCALE);
    const double lineHeight =
        (pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) / double(PANGO_SCALE);
    pango_font_metrics_unref(metrics);
    DlgScale scale;
    if (charWidth > 0)
        scale.x = charWidth / kRefCharWidth;
    if (lineHeight > 0)
        scale.y = lineHeight / kRefLineHeight;
    return scale;
}

int ScaleX(int32_t v, DlgScale scale) { return static_cast<int>(std::lround(v * scale.x)); }
int ScaleY(int32_t v, DlgScale scale) { return static_cast<int>(std::lround(v * scale.y)); }

GtkWidget* MakeControlWidget(const WinObj& w)
{
    GtkWidget* widget = MakeWidget(w);
    if (!widget)
        return nullptr;
    // The kit decides whether the control is shown, not a show_all of
    // the dialog; the parts inside it are always shown.
    gtk_widget_show_all(widget);
    gtk_widget_hide(widget);
    gtk_widget_set_no_show_all(widget, TRUE);
    return widget;
}

void PlaceControlWidget(GtkWidget* fixed, GtkWidget* widget, const RCT& rect, DlgScale scale)
{
    const int x = ScaleX(rect.left, scale);
    const int y = ScaleY(rect.top, scale);
    gtk_widget_set_size_request(widget, std::max(ScaleX(rect.right - rect.left, scale), 1),
                                std::max(ScaleY(rect.bottom - rect.top, scale), 1));
    if (gtk_widget_get_parent(widget) == fixed)
        gtk_fixed_move(GTK_FIXED(fixed), widget, x, y);
    else
        gtk_fixed_put(GTK_FIXED(fixed), widget, x, y);
}

namespace {

// GtkLabel (GTK 3) has no tab setting of its own: its layout gets the stops
// each time before it is drawn.
gboolean ApplyLabelTabStops(GtkWidget* label, cairo_t*, gpointer)
{
    const int pixels = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(label), "zlx-tab-stop"));
    if (pixels <= 0)
        return FALSE;
    constexpr int kStops = 32;
    PangoTabArray* tabs = pango_tab_array_new(kStops, TRUE);
    for (int i = 0; i < kStops; ++i)
        pango_tab_array_set_tab(tabs, i, PANGO_TAB_LEFT, (i + 1) * pixels);
    pango_layout_set_tabs(gtk_label_get_layout(GTK_LABEL(label)), tabs);
    pango_tab_array_free(tabs);
    return FALSE;
}

void ShowLabelTabStop(GtkWidget* label, int pixels)
{
    g_object_set_data(G_OBJECT(label), "zlx-tab-stop", GINT_TO_POINTER(pixels));
    if (pixels > 0 && !g_object_get_data(G_OBJECT(label), "zlx-tab-hooked")) {
        g_object_set_data(G_OBJECT(label), "zlx-tab-hooked", GINT_TO_POINTER(1));
        g_signal_connect(label, "draw", G_CALLBACK(&ApplyLabelTabStops), nullptr);
    }
}

} // namespace

// A style sheet of the widget's own, replacing the one given before.
void SetOwnCss(GtkWidget* widget, const std::string& css)
{
    // The same sheet again changes nothing: the control is shown often.
    if (const auto* shown = static_cast<const char*>(g_object_get_data(G_OBJECT(widget), kOwnCssText));
        shown && css == shown)
        return;
    g_object_set_data_full(G_OBJECT(widget), kOwnCssText, g_strdup(css.c_str()), g_free);
    GtkStyleContext* context = gtk_widget_get_style_context(widget);
    if (auto* old = static_cast<GtkStyleProvider*>(g_object_get_data(G_OBJECT(widget), kOwnCss)))
        gtk_style_context_remove_provider(context, old);
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider(context, GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_set_data_full(G_OBJECT(widget), kOwnCss, provider, g_object_unref);
}

// The colours and the font the program set on the control: its text,
// background and font on the widget, the field's background on a list's
// view or an edit's box.
void ShowCtlColors(const WinObj& w, GtkWidget* widget)
{
    auto* view = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(widget), kView));
    if (w.colors.empty() && !w.font) {
        // Colours set earlier are dropped; a control never coloured keeps
        // the theme without a sheet of its own.
        if (g_object_get_data(G_OBJECT(widget), kOwnCssText))
            SetOwnCss(widget, "");
        if (view && g_object_get_data(G_OBJECT(view), kOwnCssText))
            SetOwnCss(view, "");
        return;
    }
    const auto rgb = [](COLOR c) {
        char text[16];
        std::snprintf(text, sizeof text, "#%06x", unsigned(c & COLOR_RGB_MASK));
        return std::string(text);
    };
    const auto background = [](const std::string& selector, const std::string& color) {
        return selector + " { background-color: " + color + "; background-image: none; }\n";
    };
    std::string own, field;
    for (const auto& [component, color] : w.colors) {
        if (component == kit::CTL_COLOR_TEXT)
            own += "* { color: " + rgb(color) + "; }\n";
        else if (component == kit::CTL_COLOR_BACK)
            own += background("*", rgb(color));
        else if (component == kit::CTL_COLOR_FIELD)
            field = rgb(color);
    }
    if (!field.empty() && !view)
        own += background("entry, text", field);
    if (w.font)
        own += "* { font-family: \"" + std::string(kit::PangoFamily(w.font->family)) +
               "\"; font-size: " + std::to_string(w.font->size) + "pt; }\n";
    SetOwnCss(widget, own);
    if (!field.empty() && view)
        SetOwnCss(view, background("*", field));
}

void ShowControlState(const WinObj& w, GtkWidget* widget)
{
    const Showing showing;
    switch (w.kind) {
    case WC_PUSHBUTTON:
        SetButtonLabel(widget, MnemonicLabel(w.title));
        break;
    case WC_CHECKBOX:
        SetButtonLabel(widget, MnemonicLabel(w.title));
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget), xvt_ctl_is_checked(w.handle));
        break;
    case WC_RADIOBUTTON:
        SetButtonLabel(widget, MnemonicLabel(w.title));
        ShowRadio(widget, xvt_ctl_is_checked(w.handle));
        break;
    case WC_EDIT:
        SetEntryText(widget, w.datePicker ? DateFieldText(w) : Cp1252ToUtf8(w.title));
        gtk_entry_set_max_length(GTK_ENTRY(widget), static_cast<gint>(std::max(w.textLimit, 0L)));
        gtk_entry_set_alignment(GTK_ENTRY(widget), w.rightAligned ? 1.0f : 0.0f);
        gtk_entry_set_visibility(GTK_ENTRY(widget), !w.masked);
        break;
    case WC_TEXT:
        gtk_label_set_text_with_mnemonic(GTK_LABEL(widget), MnemonicLabel(w.title).c_str());
        gtk_label_set_xalign(GTK_LABEL(widget), w.rightAligned ? 1.0f : 0.0f);
        ShowLabelTabStop(widget, w.tabStop > 0 ? ScaleX(w.tabStop, DialogScaleOf(widget)) : 0);
        break;
    case WC_LBOX:
        ShowList(w.handle, widget);
        break;
    case WC_LISTBUTTON:
        ShowCombo(w.handle, widget);
        break;
    case WC_LISTEDIT:
        ShowCombo(w.handle, widget);
        if (GtkWidget* entry = gtk_bin_get_child(GTK_BIN(widget)))
            SetEntryText(entry, Cp1252ToUtf8(w.title));
        break;
    case WC_GROUPBOX:
        gtk_frame_set_label(GTK_FRAME(widget), w.title.empty() ? nullptr : Cp1252ToUtf8(w.title).c_str());
        break;
    case WC_ICON:
        ShowIcon(w.handle, widget);
        break;
    case WC_PROGRESS:
        ShowProgress(w.handle, widget);
        break;
    default:
        break;
    }
    ShowCtlColors(w, widget);
    gtk_widget_set_sensitive(widget, w.enabled);
    gtk_widget_set_visible(widget, w.visible);
}

void FocusControlWidget(GtkWidget* widget)
{
    if (gpointer view = g_object_get_data(G_OBJECT(widget), kView))
        widget = GTK_WIDGET(view);
    else if (GTK_IS_COMBO_BOX(widget) && gtk_combo_box_get_has_entry(GTK_COMBO_BOX(widget)))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    const Showing showing;
    gtk_widget_grab_focus(widget);
}

void DestroyControlWidget(GtkWidget* widget, WINDOW ctl)
{
    g_signal_handlers_disconnect_by_data(widget, Tag(ctl));
    if (gpointer view = g_object_get_data(G_OBJECT(widget), kView)) {
        g_signal_handlers_disconnect_by_data(view, Tag(ctl));
        g_signal_handlers_disconnect_by_data(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)), Tag(ctl));
    }
    gtk_widget_destroy(widget);
}

bool ControlsReporting() { return ReportingDepth() > 0; }

} // namespace kit::detail
