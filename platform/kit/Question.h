// Question seam of the GUI kit: every message box and every question the
// program puts to the user goes through these calls.
//
// Headless (tests, batch and unattended runs): each question is logged; it is
// answered from the scripted-answer queue when a test filled one, otherwise
// (unattended) by the first button, with a logged line saying so.
// With the GTK backend and a user at the screen, a real modal dialog asks.
//
// Texts are Windows-1252 bytes, as everywhere in the kit.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Shows a message with one OK button; returns when it is closed.
void Note(std::string_view text);

// Asks a question with up to four buttons. An empty label hides its button.
// Returns the index (0..3) of the button that answered.
int Ask(std::string_view text, std::span<const std::string_view> buttons);

// --- control of the seam (tests, batch runs) -------------------------------

// Queues the answer (button index) for the next question; answers are used
// in the order they were queued. A note consumes no answer.
void PushScriptedAnswer(int buttonIndex);
// Drops every queued answer.
void ClearScriptedAnswers();

// Unattended: no user is present, so with an empty script the first button
// answers. Default: true in the headless backend.
void SetUnattended(bool unattended);
bool IsUnattended();

// Every note, question and answer is reported line by line to this sink
// (the trace file, once it is open). Without a sink the lines are kept in
// memory and can be taken with TakeQuestionLog.
void SetQuestionLogSink(std::function<void(std::string_view line)> sink);
std::vector<std::string> TakeQuestionLog();

} // namespace kit
