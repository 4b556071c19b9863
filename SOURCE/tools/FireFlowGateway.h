// The job gateways of the fire-flow analysis: one calculation series per
// hydrant, or the selected hydrants opened together. The gateway prepares
// the network before the first job (fire-flow mode on, no offset of
// objects on pipes, the general parameters saved) and puts everything back
// after the last job, also when it is destroyed without that call.
#pragma once

#include "SOURCE/calcrun/ClusterClient.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <cstdint>
#include <string>

class CHydObj;

// The iteration filter of the job objects: skip deleted (1), skip hidden
// (2), resolve by index (4), only selected (0x10).
inline constexpr uint32_t kFireFlowIterAll = 7;
inline constexpr uint32_t kFireFlowIterSelected = 0x10;

class CFireFlowAllClusterJobGateway : public COneTableObjectsClusterClient {
public:
    // MngrIndex: the objects of the jobs (32 hydrants, 8 houses). The
    // concrete gateways prepare the first job at once unless deferred.
    explicit CFireFlowAllClusterJobGateway(int MngrIndex);
    ~CFireFlowAllClusterJobGateway() override;

    // Hydrants (and houses for the house check) must exist: -1 otherwise.
    // Then the offset option is cleared, the hydrants re-read, fire-flow
    // mode set and the base's preparation run. The saved parameters stay
    // those of the gateway's building: a calculation of the check before
    // the run has left its results in the parameters since, and the run
    // must end with the parameters the user had.
    int BeforFirstJob() override;
    // The offset option, the hydrants, fire-flow mode and the general
    // parameters back as before, then the base's restore. 0, or -1 when
    // there is no network manager to restore into.
    int AfterLastJob() override;
    // Counts hydrants without diameter and copies NOLOESCHP into bit 11 of
    // the nodes; -1 (go on), in the stepped modes after the check of the
    // network's own pressures, which may give 0 (stop).
    int PreCheck() override;
    // Refreshes the styles, the result windows, the graphic window and
    // the table editors, then reports failed calculations and objects on
    // unsuitable hosts; 0.
    int ShowResults() override;

    // The selected hydrants opened together (FireFlowJoinSelected).
    virtual int JoinSelected(const GenFileParams& Params, int* Aborted, int DropNegative);
    // The calculation of one pass of a job or of the joint run: the
    // steady-state calculation's result (0 when it ran; a solver run that
    // failed is told by CalcFailed).
    virtual int CalcPass();

    const GenFileParams& SavedParams() const { return mGenData; }
    uint32_t IterFlags() const { return mIterFlags; }
    // 1 when Obj passes the iteration filter.
    int Iterates(CGraficObjwDB* Obj) const;

protected:
    GenFileParams mGenData;
    float mMinOffsetOnStr;
    uint32_t mIterFlags;
};

// One job per hydrant.
class CFireFlowHydClusterJobGateway : public CFireFlowAllClusterJobGateway {
public:
    explicit CFireFlowHydClusterJobGateway(int DeferFirstJob);

    // With the house check or a selection mode other than 1 the hydrants'
    // results are cleared first; then the common preparation.
    int BeforFirstJob() override;
    // In mode "GETPRESS" a hydrant without demand gets FWCALCP 0 and is
    // skipped.
    int SkipObj(CGraficObjwDB* Obj) override;
    // One job per hydrant of the filter: 0, -1 on cancel, or the failing
    // job's result.
    int RunJobs() override;
    // In mode "GETFLOW" the hydrants that cannot deliver are counted and
    // reported; then the common report.
    int ShowResults() override;
};

// One job: the passes of the current mode for hydrant Hyd, each from the
// gateway's saved parameters; a failed pass before the last one is passed
// over. 0, or 1 when the last pass failed (message 2118).
int RunFireFlowJob(CFireFlowAllClusterJobGateway& Gateway, CHydObj& Hyd);
// The selected hydrants opened together with the parameters Params: each
// pass from those parameters; a failed pass ends the run (message 2118,
// *Aborted set) with 1. With DropNegative the hydrants that end with a
// negative flow are deselected and the run repeats. Gives the count of
// failed calculations. The passes are calculated by Gateway when given.
int FireFlowJoinSelected(const GenFileParams& Params, int* Aborted, int DropNegative,
                         CFireFlowAllClusterJobGateway* Gateway = nullptr);
// The progress text of a pass of the house check: text 1952 (with the
// pass and the number of passes) followed by ": %s".
std::string PassPattern();
// Before a stepped run: the network calculated once without hydrants;
// when consuming nodes (not left out by bit 11, no fixed pressure) are
// below the minimum pressure, the user is asked (text 3695) whether to go
// on. -1 to go on, 0 to stop (also after a failed calculation, message
// 2118).
int CheckNetPressBeforeSteps();

// One steady-state calculation of a fire-flow job (CalcSteadyState). The
// protocols the calculation opens and closes leave no current protocol
// behind: the protocol current before it (the run's FireFlow.log) is made
// current again for the lines that follow.
int CalcJobStep();
// Hydrant No of the open network, or null.
CHydObj* FireFlowHydrant(int32_t No);
// Deselects every selected hydrant.
void DeselectAllHyds();
