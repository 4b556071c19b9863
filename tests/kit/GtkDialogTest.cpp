// Dialogs of the GTK backend under a virtual X server: a modal dialog is a
// GtkDialog whose controls are GTK widgets on a GtkFixed, placed by the
// layout scaled to the dialog font. What the program sets through the kit
// (check state, radio groups, texts, lines, selection, enabling, focus) is
// what the widgets show; what the user does with a widget reaches the
// dialog's handler as E_CONTROL with the control's id, and changes a check
// state only when the handler does. The modal dialog runs until its
// handler destroys it, also when the user closes it, or until the
// application ends.
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/CtlColors.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/PictureCtl.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "tests/support/ScratchDir.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

enum Id { kOk = 1, kCancel = 2, kToggled = 20, kIgnored = 21, kWater = 30, kGas = 31, kEdit = 40, kList = 50,
          kLabel = 60, kGroup = 70, kIcon = 80, kBar = 81, kChecks = 82, kSpin = 83, kCombo = 84 };

struct Seen {
    int id;
    WIN_TYPE type;
    short focusChange;
    short dblClick;
};

struct Run {
    WINDOW dialog = NULL_WIN;
    std::vector<Seen> controls;
    int closes = 0;
    bool closeByWindow = false;  // the second dialog is ended by its close box
    bool endApp = false;         // the third by the end of the application
    bool driven = false;
    bool filled = false;         // the check list got its rows
    int tries = 0;
    bool timedOut = false;
    std::string screenshot;
    bool shot = false;
    long depthTimer = 0;         // fires inside the first dialog's run
    int depthInTimer = -1;       // the modal depth its event saw
};
Run gRun;

WINDOW Ctl(int id) { return xvt_win_get_ctl(gRun.dialog, id); }

long DialogHandler(WINDOW win, EVENT* ep)
{
    if (ep->type == E_CLOSE) {
        ++gRun.closes;
        xvt_vobj_destroy(win);
    } else if (ep->type == E_CONTROL) {
        const CONTROL_INFO& ci = ep->v.ctl.ci;
        gRun.controls.push_back({ep->v.ctl.id, ci.type, ci.type == WC_EDIT ? ci.v.edit.focus_change : short(0),
                                 ci.type == WC_LBOX ? ci.v.lbox.dbl_click : short(0)});
        WINDOW group[2] = {xvt_win_get_ctl(win, kWater), xvt_win_get_ctl(win, kGas)};
        switch (ep->v.ctl.id) {
        case kOk:
            xvt_vobj_destroy(win);
            break;
        case kToggled:
            xvt_ctl_set_checked(ep->v.ctl.ci.win, !xvt_ctl_is_checked(ep->v.ctl.ci.win));
            break;
        case kWater:
        case kGas:
            xvt_ctl_check_radio_button(ep->v.ctl.ci.win, group, 2);
            break;
        case kChecks: {
            // A click on a row's box flips its mark, as a check list does.
            const WINDOW list = ep->v.ctl.ci.win;
            const int row = xvt_list_get_sel_index(list);
            PNT where{};
            if (kit::TakeListClickPoint(list, &where) && kit::IsOnListCheckBox(list, where) && row >= 0)
                kit::SetListRowCheck(list, row, kit::ListRowCheck(list, row) == 1 ? 0 : 1);
            break;
        }
        default:
            break;  // kIgnored: the handler leaves the check box alone
        }
    }
    return 0;
}

WINDOW MakeDialog(const char* title)
{
    const RCT rct{0, 0, 200, 300};
    const WINDOW dlg = xvt_win_create(WD_MODAL, &rct, title, 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    struct Def {
        WIN_TYPE kind;
        int id;
        RCT r;
        const char* title;
    } defs[] = {
        {WC_PUSHBUTTON, kOk, {170, 10, 194, 90}, "OK"},
        {WC_PUSHBUTTON, kCancel, {170, 100, 194, 190}, "Abbrechen"},
        {WC_CHECKBOX, kToggled, {10, 10, 30, 140}, "~Nur lesen"},
        {WC_CHECKBOX, kIgnored, {10, 150, 30, 290}, "Fest"},
        {WC_RADIOBUTTON, kWater, {40, 10, 60, 100}, "Wasser"},
        {WC_RADIOBUTTON, kGas, {40, 110, 60, 200}, "Gas"},
        {WC_EDIT, kEdit, {70, 10, 94, 200}, ""},
        {WC_LBOX, kList, {100, 10, 160, 140}, ""},
        {WC_TEXT, kLabel, {100, 150, 120, 290}, "Stra\xDF" "e"},
        {WC_GROUPBOX, kGroup, {35, 5, 65, 210}, "Medium"},
        {WC_ICON, kIcon, {130, 150, 146, 166}, ""},
        {WC_PROGRESS, kBar, {130, 170, 146, 290}, ""},
        {WC_LBOX, kChecks, {100, 200, 128, 290}, ""},
        // Spin buttons as the templates place them beside a numeric field.
        {WC_VSCROLL, kSpin, {70, 210, 92, 224}, ""},
        {WC_LISTBUTTON, kCombo, {150, 200, 168, 290}, ""},
    };
    for (const Def& d : defs)
        EXPECT_NE(xvt_ctl_create(d.kind, &d.r, d.title, dlg, 0, d.id), NULL_WIN) << d.id;
    kit::SetEventHandler(dlg, &DialogHandler);
    return dlg;
}

GtkWidget* ShownDialog()
{
    GList* tops = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* it = tops; it; it = it->next)
        if (GTK_IS_DIALOG(it->data) && gtk_widget_get_mapped(GTK_WIDGET(it->data)))
            found = GTK_WIDGET(it->data);
    g_list_free(tops);
    return found;
}

// The widgets on the dialog's fixed, in the order the controls were made.
std::vector<GtkWidget*> ControlWidgets(GtkWidget* dialog, GtkWidget** fixed)
{
    std::vector<GtkWidget*> out;
    GList* parts = gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))));
    for (GList* p = parts; p; p = p->next)
        if (GTK_IS_FIXED(p->data))
            *fixed = GTK_WIDGET(p->data);
    g_list_free(parts);
    if (!*fixed)
        return out;
    GList* children = gtk_container_get_children(GTK_CONTAINER(*fixed));
    for (GList* c = children; c; c = c->next)
        out.push_back(GTK_WIDGET(c->data));
    g_list_free(children);
    return out;
}

bool Active(GtkWidget* w) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w)) != FALSE; }

GtkTreeView* ViewOf(GtkWidget* scrolled) { return GTK_TREE_VIEW(gtk_bin_get_child(GTK_BIN(scrolled))); }

int SelectedRow(GtkWidget* scrolled)
{
    GtkTreeModel* model = nullptr;
    GtkTreeIter iter;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(ViewOf(scrolled)), &model, &iter))
        return -1;
    GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
    const int row = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    return row;
}

// The spin control and both its buttons lie within the template rectangle
// (top, left, bottom, right in screen pixels), so neither arrow is cut off.
void CheckSpinFits(GtkWidget* fixed, GtkWidget* spin, const std::array<double, 4>& r)
{
    ASSERT_TRUE(GTK_IS_BOX(spin));
    GList* buttons = gtk_container_get_children(GTK_CONTAINER(spin));
    std::vector<GtkWidget*> parts{spin};
    for (GList* b = buttons; b; b = b->next)
        parts.push_back(GTK_WIDGET(b->data));
    g_list_free(buttons);
    ASSERT_EQ(3u, parts.size()) << "the up and the down button";
    for (GtkWidget* part : parts) {
        int x = 0, y = 0;
        ASSERT_TRUE(gtk_widget_translate_coordinates(part, fixed, 0, 0, &x, &y));
        const int width = gtk_widget_get_allocated_width(part);
        const int height = gtk_widget_get_allocated_height(part);
        EXPECT_GE(y, r[0] - 1.0);
        EXPECT_GE(x, r[1] - 1.0);
        EXPECT_LE(y + height, r[2] + 1.0) << "height " << height;
        EXPECT_LE(x + width, r[3] + 1.0) << "width " << width;
        EXPECT_GT(height, 0);
    }
}

// A list button shows the kit's lines and selected line; a line the user
// chooses becomes the kit's selected line.
void CheckCombo(GtkWidget* combo)
{
    ASSERT_TRUE(GTK_IS_COMBO_BOX_TEXT(combo));
    const WINDOW ctl = Ctl(kCombo);
    xvt_list_add(ctl, -1, "Farbe");
    xvt_list_add(ctl, -1, "Linienst\xE4rke");
    xvt_list_set_sel(ctl, 1, true);
    EXPECT_EQ(2, gtk_tree_model_iter_n_children(gtk_combo_box_get_model(GTK_COMBO_BOX(combo)), nullptr));
    EXPECT_EQ(1, gtk_combo_box_get_active(GTK_COMBO_BOX(combo)));
    gchar* shown = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(combo));
    EXPECT_STREQ(shown, "Linienst\xC3\xA4rke");
    g_free(shown);
    gtk_combo_box_set_active(GTK_COMBO_BOX(combo), 0);
    EXPECT_EQ(0, xvt_list_get_sel_index(ctl));
    ASSERT_FALSE(gRun.controls.empty());
    EXPECT_EQ(kCombo, gRun.controls.back().id);
}

void CheckLayout(GtkWidget* fixed, const std::vector<GtkWidget*>& w)
{
    // Placed by the layout scaled to the dialog font: an average character
    // of the reference font is 6 pixels wide, a line 13 pixels high.
    PangoContext* context = gtk_widget_get_pango_context(fixed);
    PangoFontMetrics* m = pango_context_get_metrics(context, pango_context_get_font_description(context), nullptr);
    const double sx = pango_font_metrics_get_approximate_char_width(m) / double(PANGO_SCALE) / 6.0;
    const double sy = (pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / double(PANGO_SCALE) / 13.0;
    pango_font_metrics_unref(m);
    int x = 0, y = 0;
    ASSERT_TRUE(gtk_widget_translate_coordinates(w[5], fixed, 0, 0, &x, &y));  // Gas at (40, 110)
    EXPECT_NEAR(x, 110 * sx, 1.0);
    EXPECT_NEAR(y, 40 * sy, 1.0);
    EXPECT_GE(gtk_widget_get_allocated_width(fixed), std::lround(300 * sx) - 1);
    EXPECT_GE(gtk_widget_get_allocated_height(fixed), std::lround(200 * sy) - 1);
    CheckSpinFits(fixed, w[13], {70 * sy, 210 * sx, 92 * sy, 224 * sx});
}

// An icon control shows the kit's picture; a progress bar its fraction.
void CheckPictureControls(const std::vector<GtkWidget*>& w)
{
    ASSERT_TRUE(GTK_IS_IMAGE(w[10]) && GTK_IS_PROGRESS_BAR(w[11]));
    auto pic = std::make_shared<kit::Picture>();
    pic->Width = 2;
    pic->Height = 1;
    pic->Rgba = {255, 0, 0, 255, 0, 0, 255, 128};
    kit::SetControlIcon(Ctl(kIcon), 1001, pic);
    GdkPixbuf* shown = gtk_image_get_pixbuf(GTK_IMAGE(w[10]));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(shown), 2);
    EXPECT_EQ(gdk_pixbuf_get_pixels(shown)[7], 128) << "alpha kept";
    kit::SetProgressPos(Ctl(kBar), 40);
    EXPECT_DOUBLE_EQ(gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(w[11])), 0.4);
    kit::SetProgressPos(Ctl(kBar), 100);
    EXPECT_DOUBLE_EQ(gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(w[11])), 1.0);
}

bool RowChecked(GtkTreeView* view, int row)
{
    GtkTreeIter iter;
    gboolean checked = FALSE;
    if (gtk_tree_model_iter_nth_child(gtk_tree_view_get_model(view), &iter, nullptr, row))
        gtk_tree_model_get(gtk_tree_view_get_model(view), &iter, 1, &checked, -1);
    return checked != FALSE;
}

// A check list shows its marks in a first column; a click on a box there
// selects the row and reports it, also when the row was selected already.
void FillCheckList(GtkWidget* scrolled)
{
    const WINDOW list = Ctl(kChecks);
    kit::ListAddCheckRow(list, -1, "Rohr", 1);
    kit::ListAddCheckRow(list, -1, "Pumpe", 0);
    GtkTreeView* view = ViewOf(scrolled);
    ASSERT_TRUE(gtk_tree_view_column_get_visible(gtk_tree_view_get_column(view, 0)));
    EXPECT_TRUE(RowChecked(view, 0));
    EXPECT_FALSE(RowChecked(view, 1));
}

// Once the rows and the check column have their places.
void CheckCheckList(GtkWidget* scrolled)
{
    const WINDOW list = Ctl(kChecks);
    GtkTreeView* view = ViewOf(scrolled);
    for (int click = 0; click < 2; ++click) {
        GdkRectangle cell{};
        GtkTreePath* path = gtk_tree_path_new_from_indices(1, -1);
        gtk_tree_view_get_cell_area(view, path, gtk_tree_view_get_column(view, 0), &cell);
        gtk_tree_path_free(path);
        ASSERT_GT(cell.height, 0);
        ASSERT_GT(cell.width, 0);
        GdkEvent* e = gdk_event_new(GDK_BUTTON_PRESS);
        e->button.window = GDK_WINDOW(g_object_ref(gtk_tree_view_get_bin_window(view)));
        e->button.button = 1;
        e->button.x = cell.x + cell.width / 2.0;
        e->button.y = cell.y + cell.height / 2.0;
        gdk_event_set_device(e, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_widget_event(GTK_WIDGET(view), e);
        gdk_event_free(e);
        EXPECT_EQ(xvt_list_get_sel_index(list), 1);
        EXPECT_EQ(kit::ListRowCheck(list, 1), click == 0 ? 1 : 0) << click;
        EXPECT_EQ(RowChecked(view, 1), click == 0) << click;
    }
    EXPECT_TRUE(RowChecked(view, 0));
}

void CheckKitToWidgets(const std::vector<GtkWidget*>& w)
{
    EXPECT_TRUE(GTK_IS_BUTTON(w[0]) && GTK_IS_BUTTON(w[1]));
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(w[0])), "OK");
    ASSERT_TRUE(GTK_IS_CHECK_BUTTON(w[2]) && !GTK_IS_RADIO_BUTTON(w[2]));
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(w[2])), "_Nur lesen") << "the mnemonic sign ~ becomes _";
    ASSERT_TRUE(GTK_IS_RADIO_BUTTON(w[4]) && GTK_IS_RADIO_BUTTON(w[5]));
    ASSERT_TRUE(GTK_IS_ENTRY(w[6]));
    ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(w[7]));
    ASSERT_TRUE(GTK_IS_LABEL(w[8]));
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(w[8])), "Stra\xC3\x9F" "e");
    ASSERT_TRUE(GTK_IS_FRAME(w[9]));
    EXPECT_STREQ(gtk_frame_get_label(GTK_FRAME(w[9])), "Medium");

    // Radio buttons: the kit checks one of a group and clears the other,
    // and may clear all of them.
    EXPECT_FALSE(Active(w[4]) || Active(w[5]));
    WINDOW group[2] = {Ctl(kWater), Ctl(kGas)};
    xvt_ctl_check_radio_button(Ctl(kGas), group, 2);
    EXPECT_TRUE(Active(w[5]));
    EXPECT_FALSE(Active(w[4]));
    xvt_ctl_check_radio_button(Ctl(kWater), group, 2);
    EXPECT_TRUE(Active(w[4]));
    EXPECT_FALSE(Active(w[5]));
    xvt_ctl_set_checked(Ctl(kWater), false);
    EXPECT_FALSE(Active(w[4]) || Active(w[5]));
    xvt_ctl_set_checked(Ctl(kWater), true);
    xvt_ctl_set_checked(Ctl(kToggled), true);
    EXPECT_TRUE(Active(w[2]));

    xvt_vobj_set_title(Ctl(kEdit), "\xC4nderung");
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(w[6])), "\xC3\x84nderung");
    for (const char* line : {"eins", "zwei", "Dr\xFC" "ck"})
        xvt_list_add(Ctl(kList), -1, line);
    xvt_list_set_sel(Ctl(kList), 1, true);
    GtkTreeModel* model = gtk_tree_view_get_model(ViewOf(w[7]));
    EXPECT_EQ(gtk_tree_model_iter_n_children(model, nullptr), 3);
    EXPECT_EQ(SelectedRow(w[7]), 1);
    xvt_vobj_set_enabled(Ctl(kCancel), false);
    EXPECT_FALSE(gtk_widget_get_sensitive(w[1]));
    xvt_vobj_set_visible(Ctl(kLabel), false);
    EXPECT_FALSE(gtk_widget_get_visible(w[8]));
    xvt_scr_set_focus_vobj(Ctl(kEdit));
    EXPECT_TRUE(gtk_widget_is_focus(w[6]));
    kit::SetEditTextLimit(Ctl(kEdit), 12);
    EXPECT_EQ(gtk_entry_get_max_length(GTK_ENTRY(w[6])), 12);

    // Colours by component: the edit's text, the lines of the list. Each
    // widget carries them as a style sheet of its own (GTK computes the
    // style itself only at its next frame).
    ASSERT_TRUE(kit::SetCtlColor(Ctl(kEdit), kit::CTL_COLOR_TEXT, 0x102030));
    ASSERT_TRUE(kit::SetCtlColor(Ctl(kList), kit::CTL_COLOR_FIELD, 0xC0C0C0));
    const auto sheet = [](GtkWidget* widget) {
        const auto* css = static_cast<const char*>(g_object_get_data(G_OBJECT(widget), "zlx-own-css-text"));
        return std::string(css ? css : "");
    };
    EXPECT_NE(sheet(w[6]).find("* { color: #102030; }"), std::string::npos) << sheet(w[6]);
    EXPECT_NE(sheet(GTK_WIDGET(ViewOf(w[7]))).find("background-color: #c0c0c0;"), std::string::npos);
    EXPECT_EQ(sheet(w[7]), "") << "the list's frame keeps the theme's colours";
}

void CheckWidgetsToKit(const std::vector<GtkWidget*>& w)
{
    gRun.controls.clear();
    // The handler toggles box 20; it leaves box 21 alone, so a click shows
    // no check there.
    gtk_button_clicked(GTK_BUTTON(w[2]));
    EXPECT_FALSE(xvt_ctl_is_checked(Ctl(kToggled)));
    EXPECT_FALSE(Active(w[2]));
    gtk_button_clicked(GTK_BUTTON(w[3]));
    EXPECT_FALSE(xvt_ctl_is_checked(Ctl(kIgnored)));
    EXPECT_FALSE(Active(w[3]));
    // A click on the unchecked radio button: the handler checks it.
    gtk_button_clicked(GTK_BUTTON(w[5]));
    EXPECT_TRUE(xvt_ctl_is_checked(Ctl(kGas)));
    EXPECT_FALSE(xvt_ctl_is_checked(Ctl(kWater)));
    EXPECT_TRUE(Active(w[5]));
    EXPECT_FALSE(Active(w[4]));
    // Typing into the edit: the kit holds the text (Windows-1252).
    gtk_entry_set_text(GTK_ENTRY(w[6]), "M\xC3\xBCller");
    char text[64] = {};
    EXPECT_STREQ(xvt_vobj_get_title(Ctl(kEdit), text, sizeof text), "M\xFCller");
    // Choosing a line, then a double click on it.
    GtkTreePath* path = gtk_tree_path_new_from_indices(2, -1);
    gtk_tree_selection_select_path(gtk_tree_view_get_selection(ViewOf(w[7])), path);
    EXPECT_EQ(xvt_list_get_sel_index(Ctl(kList)), 2);
    gtk_tree_view_row_activated(ViewOf(w[7]), path, gtk_tree_view_get_column(ViewOf(w[7]), 0));
    gtk_tree_path_free(path);
    // A disabled button takes no click.
    gtk_widget_activate(w[1]);

    const std::vector<std::pair<int, WIN_TYPE>> expected = {
        {kToggled, WC_CHECKBOX}, {kIgnored, WC_CHECKBOX}, {kGas, WC_RADIOBUTTON}, {kEdit, WC_EDIT},
        {kList, WC_LBOX},        {kList, WC_LBOX}};
    ASSERT_EQ(gRun.controls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gRun.controls[i].id, expected[i].first) << i;
        EXPECT_EQ(gRun.controls[i].type, expected[i].second) << i;
    }
    EXPECT_EQ(gRun.controls[3].focusChange, 0) << "a change of the text, not of the focus";
    EXPECT_EQ(gRun.controls[4].dblClick, 0);
    EXPECT_EQ(gRun.controls[5].dblClick, 1);
}

void SaveScreenshot(GtkWidget* dialog)
{
    GdkWindow* win = gtk_widget_get_window(dialog);
    if (GdkPixbuf* shot = gdk_pixbuf_get_from_window(win, 0, 0, gdk_window_get_width(win),
                                                     gdk_window_get_height(win))) {
        gRun.shot = gdk_pixbuf_save(shot, gRun.screenshot.c_str(), "png", nullptr, nullptr) != FALSE;
        g_object_unref(shot);
    }
}

// Runs inside the modal dialog's loop once the dialog is on the screen:
// the layout and the kit's state first, a screenshot once the dialog has
// drawn that state, then the user's actions and OK.
gboolean Drive(gpointer)
{
    GtkWidget* dialog = ShownDialog();
    if (!dialog)
        return ++gRun.tries < 300 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
    if (gRun.endApp) {
        xvt_app_destroy();
        return G_SOURCE_REMOVE;
    }
    if (gRun.closeByWindow) {
        gtk_window_close(GTK_WINDOW(dialog));  // as the close box or Escape
        return G_SOURCE_REMOVE;
    }
    GtkWidget* fixed = nullptr;
    const std::vector<GtkWidget*> w = ControlWidgets(dialog, &fixed);
    if (w.size() != 15) {
        ADD_FAILURE() << w.size() << " widgets";
        return G_SOURCE_REMOVE;
    }
    GtkAllocation placed{};
    gtk_widget_get_allocation(w[5], &placed);
    if (placed.x < 0 && ++gRun.tries < 300)
        return G_SOURCE_CONTINUE;  // not laid out yet
    if (!gRun.driven) {
        gRun.driven = true;
        EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Pr\xC3\xBC" "fung");
        EXPECT_TRUE(gtk_window_get_modal(GTK_WINDOW(dialog)));
        CheckLayout(fixed, w);
        CheckKitToWidgets(w);
        return G_SOURCE_CONTINUE;
    }
    if (!gRun.filled) {
        gRun.filled = true;
        CheckPictureControls(w);
        FillCheckList(w[12]);
        return G_SOURCE_CONTINUE;
    }
    CheckCheckList(w[12]);
    SaveScreenshot(dialog);
    CheckWidgetsToKit(w);
    CheckCombo(w[14]);
    gtk_button_clicked(GTK_BUTTON(w[0]));  // OK: the handler destroys the dialog
    return G_SOURCE_REMOVE;
}

void RunDialogs()
{
    gRun.dialog = MakeDialog("Pr\xFC" "fung");
    g_timeout_add(100, &Drive, nullptr);
    gRun.depthTimer = xvt_timer_create(reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)), 20);
    kit::RunModalDialog(gRun.dialog);
    // The kit's timers fire in the dialog's nested loop, which the kit counts.
    EXPECT_EQ(gRun.depthInTimer, 1);
    EXPECT_EQ(kit::ModalDepth(), 0);
    EXPECT_TRUE(gRun.driven) << "the dialog was never shown";
    EXPECT_FALSE(xvt_vobj_is_valid(gRun.dialog));
    ASSERT_FALSE(gRun.controls.empty());
    EXPECT_EQ(gRun.controls.back().id, kOk);
    EXPECT_EQ(ShownDialog(), nullptr);

    // The close box asks the handler, which ends the dialog.
    gRun.closeByWindow = true;
    gRun.tries = 0;
    gRun.dialog = MakeDialog("Zweiter");
    g_timeout_add(50, &Drive, nullptr);
    kit::RunModalDialog(gRun.dialog);
    EXPECT_EQ(gRun.closes, 1);
    EXPECT_FALSE(xvt_vobj_is_valid(gRun.dialog));

    // The end of the application ends a modal dialog too.
    gRun.endApp = true;
    gRun.tries = 0;
    gRun.dialog = MakeDialog("Dritter");
    g_timeout_add(50, &Drive, nullptr);
    kit::RunModalDialog(gRun.dialog);
    EXPECT_FALSE(xvt_vobj_is_valid(gRun.dialog));
    EXPECT_FALSE(kit::IsAppRunning());
}

long TaskHandler(WINDOW win, EVENT* ep)
{
    if (ep->type == E_CREATE) {
        kit::PostToGuiThread(&RunDialogs);
        xvt_timer_create(win, 30000);  // guard: end the run if nothing happens
    } else if (ep->type == E_TIMER && ep->v.timer.id == gRun.depthTimer) {
        gRun.depthInTimer = kit::ModalDepth();
        xvt_timer_destroy(gRun.depthTimer);
    } else if (ep->type == E_TIMER) {
        gRun.timedOut = true;
        xvt_app_destroy();
    }
    return 0;
}

TEST(GtkDialog, ControlsAreWidgetsThatFollowTheKitAndReportToTheHandler)
{
    ASSERT_TRUE(kit::UseGtkBackend()) << "no X display (run under Xvfb)";
    zlxtest::ScratchDir scratch;
    const char* out = std::getenv("ZLX_SCREENSHOT_DIR");
    gRun.screenshot = ((out ? std::filesystem::path(out) : scratch.path()) / "dialog.png").string();
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config));  // runs until destroyed
    EXPECT_FALSE(gRun.timedOut);
    EXPECT_TRUE(gRun.shot);
}

} // namespace
