// The short-circuit driver: turns the plan's elements into short-circuit
// models, builds and factorises the positive- and zero-sequence node
// matrices, calculates the fault at the marked busbar or at every busbar
// in turn, writes the report into a temporary file and, in a batch run,
// the export file ShortData.txt that the main program reads back.
#pragma once

#include "qzv32/calc/BM_Short.h"

#include <memory>
#include <string>
#include <vector>

class TListPlan;

class TListeShort {
public:
    TBMShort* GetBMShort(int32_t i) const { return mModelle.at(size_t(i)).get(); }
    int32_t AddBMShort(std::unique_ptr<TBMShort> model);
    void DeleteBMShort(int32_t i);
    void ClearBMShort();
    int32_t Count() const { return int32_t(mModelle.size()); }

    // Allocates the six arrays of the run; false (reported) when it cannot.
    bool InitFelder();
    bool disposeFelder();
    // One model per usable element; false at the first that is not usable
    // (the element is switched off) or that fails numerically.
    bool AufbauListeShort(TListPlan& Plan);
    // Both node matrices from the models; false without any entry or with
    // a node that has no positive-sequence admittance.
    bool YMatShortAufbauen();
    // The fault at the node model at index, or at every node (index -1).
    bool BerechneFehlerOOP(int32_t index);
    // The interactive report into a new temporary file (Dateiname).
    bool ShortRechnen();
    void ShortAusgeben();

    int32_t AusgabeIndex = 0;
    uint32_t AusgabeArten = 0;
    std::string Dateiname;

private:
    void Wandern();
    std::vector<std::unique_ptr<TBMShort>> mModelle;
};

// The model list of the current run; none outside a run.
extern std::unique_ptr<TListeShort> ShortListe;

// The report run of the main window: Datei names the report file.
bool StarteShort(std::string& Datei);
bool ShortInitialisieren();
// The calculation for the report forms and, in a batch run, the export
// file; the caller sets one of ShortAusgabeKnoten, ShortAusgabeZweige and
// ShortAusgabeFehlerWandert. False when nothing was calculated or the
// export file was not written; a failed run writes no export.
bool ShortBerechnenOOP();
bool ShortBeenden();

// The text of ShortData.txt from the models' results.
std::string ExportText(const TListeShort& liste);
