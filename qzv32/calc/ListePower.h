// The load-flow driver: turns the plan's elements into load-flow models,
// builds the node data and the node matrix in the equation store, runs the
// solution method of VerfahrenPower and writes the results to a file (a
// new temporary file, or in batch mode the batch run's result file).
#pragma once

#include "qzv32/calc/BM_Power.h"

#include <memory>
#include <string>
#include <vector>

class TListPlan;

class TListePower {
public:
    TBMPower* GetPower(int32_t i) const { return mModelle.at(size_t(i)).get(); }
    int32_t AddPower(std::unique_ptr<TBMPower> model);
    void DeletePower(int32_t i);
    void ClearPower();
    int32_t Count() const { return int32_t(mModelle.size()); }

    // Models of the plan's elements; false when one cannot be built (the
    // element is then switched off).
    bool AufbauListePower(TListPlan& Plan);
    bool KnotenDatenAufbauen();
    bool YMatPowerAufbauen();
    // One complete run: node data, matrix, solution, result file. True
    // when the solution converged and its results were written.
    bool CalcPower();

    // The result file's parts (appended to `datei`).
    void KopfBilanzAusgeben(std::string& datei);
    void PowerAusgeben(std::string& datei);
    // The whole text of the result file after a converged run.
    std::string ErgebnisText();
    // The header alone, for a run that did not converge.
    std::string KopfAllein();

    std::string ErgebnisDatei; // the file CalcPower wrote

private:
    std::vector<std::unique_ptr<TBMPower>> mModelle;
};

// The list of the running load flow.
extern std::unique_ptr<TListePower> PowerListe;

// Runs the load flow of PlanListe into PowerSpeicher (made by the caller);
// on success Datei names the result file.
bool StartePower(std::string& Datei);

// The load-flow command: rebuilds the node list when it is not current,
// makes the equation store, checks the network and runs StartePower;
// message 40 when the run fails. Datei names the result file on success.
bool LastflussBerechnen(std::string& Datei);

// The solution methods; true when converged within their limits.
bool DirekteLoesung();
bool GaussSeidel();
bool NewtonRaphson();

// The node counts of the node list that the solution methods use:
// N nodes, load nodes 1..nPQ, generator nodes nPQ+1..N-1, the slack N.
int32_t LastKnoten();
int32_t GeneratorKnoten();
