// The GTK presenter of the question seam: one modal message dialog per note
// or question, with the question's buttons in their order. A program that
// shows its questions in dialogs of its own templates asks here only while
// it has no template. Texts arrive as Windows-1252 and become UTF-8 here;
// the "&" that marks a mnemonic becomes GTK's "_".
#include "platform/kit/gtk/GtkQuestions.h"

#include "platform/kit/Cp1252.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/Question.h"

#include <gtk/gtk.h>

#include <span>
#include <string>
#include <string_view>

namespace kit {
namespace {

std::string Label(std::string_view text)
{
    std::string label;
    for (char c : text) {
        if (c == '_')
            label += "__";
        else
            label += c == '&' ? '_' : c;
    }
    return detail::Cp1252ToUtf8(label);
}

int Present(std::string_view text, std::span<const std::string_view> buttons)
{
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER, GTK_BUTTONS_NONE, "%s",
                                               detail::Cp1252ToUtf8(text).c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), "ZOLVEX");
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (!buttons[i].empty())
            gtk_dialog_add_button(GTK_DIALOG(dialog), Label(buttons[i]).c_str(), static_cast<gint>(i));
    // Return answers with the first button, as the unattended rule does.
    if (!buttons.empty() && !buttons[0].empty())
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), 0);
    const gint answer = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    if (answer >= 0)
        return answer;
    // Closed without a button: the second button answers, as the close box
    // of the program's own dialogs does, so that closing a question never
    // confirms it; a box without one gives the first (the seam checks).
    return buttons.size() > 1 && !buttons[1].empty() ? 1 : -1;
}

} // namespace

void UseGtkQuestions()
{
    SetQuestionPresenter(Present);
    SetUnattended(false);
}

} // namespace kit
