// The run input of the electrical program: with the environment variable
// ZLX_FORMS_INPUT naming a file ("-" for standard input) the program plays
// the file's lines as the user's actions once its start has finished. One
// line is one action, its first word naming it; the program gives each
// action word its meaning (menu choices, buttons, file-dialog answers,
// files to keep). Empty lines and lines beginning with '#' are skipped;
// the file is UTF-8 and the rest of a line reaches its action in
// Windows-1252. After each action the program writes "forms input:
// <line>" to standard output, or "forms input: <line>: <reason>" when the
// action could not be done, and flushes it, so that a driver reading the
// output knows when the action has been handled.
#pragma once

#include <cstdio>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

class TLaufeingabe {
public:
    // Does the action with the rest of its line (blanks around it left
    // out); an empty text on success, else the reason.
    using Aktion = std::function<std::string(std::string_view rest)>;

    void Eintragen(std::string wort, Aktion aktion);
    // Plays one line; an empty text on success (a skipped line too).
    std::string Zeile(std::string_view zeile) const;
    // Plays every line of the stream as it comes, reporting each on `aus`.
    // Returns the number of lines that could not be done.
    int Abspielen(std::istream& ein, std::FILE* aus);
    // Called by an action whose window waits for the user (a modal
    // dialog): reports the line being played as done, then plays the lines
    // that follow it until `fertig` is true. False when the input ended
    // first, or when no stream is being played.
    bool Weiterspielen(const std::function<bool()>& fertig);

private:
    // Plays and reports one line of the stream.
    void Spielen(const std::string& zeile);
    std::map<std::string, Aktion, std::less<>> mAktionen;
    std::istream* mEin = nullptr;
    std::FILE* mAus = nullptr;
    int mFehler = 0;
    std::string mZeile;     // the line being played
    bool mGemeldet = false; // and whether it was reported
};

// The file that ZLX_FORMS_INPUT names ("-": standard input); none when the
// variable is not set or empty.
std::optional<std::string> LaufeingabeQuelle();

// A menu or button title as the run input compares it: without the access
// key marks ('&', "&&" stands for one '&') and without regard to case
// (of ASCII letters) or blanks at either end.
std::string TitelVergleich(std::string_view titel);

} // namespace forms
