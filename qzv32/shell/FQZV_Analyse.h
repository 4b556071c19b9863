// The network analyser "QZV-Netanalysator": buttons that
// check the plan and tidy it, each appending its findings as text lines to
// the window's editor. The tidying commands change many elements at once and first keep
// an image of the whole plan, so that one Undo of the plan window restores
// it.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TFNetztest {
public:
    // "Editor Löschen"
    void BT_EDILoeschenClick() { RichEdit.clear(); }
    // "Ok": the editor cleared and the window hidden.
    void Button3Click();
    // "Strukturtest  Serie 1": isolated elements, equal end nodes, elements
    // between voltage levels, short lines, transformers with equal or no
    // rated voltages.
    void BTSTR_Test1Click();
    // "Alle Schalter ein": open switches closed (hidden ones stay), the
    // node list rebuilt, the active plan repainted.
    void BT_Alles_EinClick();
    // "AM aus": switch A of every asynchronous machine opened.
    void BAMausClick();
    // "Schalter  LTG&&TRA entf.": closed switches of transformers, lines
    // and reactors hidden.
    void BT_Schalter_wegClick();
    // "Test's im aktivem Netz": the node count, transformers whose rated
    // voltages match the network model in neither orientation, and the
    // voltage levels of the transformer data against the network model's.
    void Button1Click();
    // "Test's vor Leistungsfluss": the slack, names given twice or not at
    // all, library keys missing or not in the library, transformer data,
    // uk by voltage class, line data and line lengths.
    void Button2Click();
    // "Maschinen am Knoten": the power of each asynchronous machine in the
    // network model against the load of its busbar ("!" when smaller).
    void BTesteMaschinenClick();
    // "Bib anpassen": the library keys of transformers, lines and reactors
    // that the library has, sorted, each once.
    void Btn_BibClick();
    // "Sammelschienen kürzen": busbars shortened at either end to the
    // first element attached there; the plan kept two rows and columns
    // from the grid's edge. Refused as a whole when an index would leave
    // the plan's 16-bit range.
    void BT_KTNOptimierenClick();
    // "Spalten optimieren": empty rows and columns removed (one of two
    // neighbours per run); elements passing through one are shortened.
    void BT_PlanClick();

    std::vector<std::string> RichEdit; // the editor's lines
    bool Visible = false;
    // Repaints the active plan window (the main window sets it).
    std::function<void()> AktivenPlanZeigen;

private:
    void Zeile(std::string text) { RichEdit.push_back(std::move(text)); }
    void Trenner() { Zeile("---------------------------------"); }
    void Zaehler(const char* text, int n);
    // "%s %d %s " with its counter, then the separator.
    void Summe(const char* vorne, int n, const char* hinten);
    void SlackTest();
    // The distinct values of a list of voltages, numbered from 1.
    void Vektor(const char* kopf, const std::vector<float>& werte, size_t& anzahl);
    void NamenTest();
    void BibTests();
};
