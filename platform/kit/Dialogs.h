// Kit message boxes in the calling convention the program uses
// (xvt_dm_post_note, xvt_dm_post_error), and the hook through which a GUI
// backend puts notes and questions in front of a user.
// Both boxes go through the question seam (Question.h), so they are logged
// and never block an unattended run.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kit {

// Shows `text` with the given buttons to a user and returns the index of the
// button chosen. Set by a GUI backend; used only when the run is attended.
using QuestionPresenter = std::function<int(std::string_view text, std::span<const std::string_view> buttons)>;
void SetQuestionPresenter(QuestionPresenter presenter);

namespace detail {
// Writes one line into the question log (sink or memory), as the notes and
// questions are logged; the file dialogs log through it too.
void LogSeamLine(std::string line);
} // namespace detail

} // namespace kit

// Note box with a printf format (Windows-1252 text).
void xvt_dm_post_note(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Error box with a ready text.
void xvt_dm_post_error(const char* text);
