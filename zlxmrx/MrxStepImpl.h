// Transient gas simulation: the phases of the network solution step, shared
// by its source files. One Instab object runs one call of INSTAB.
#pragma once

#include "zlxmrx/MrxSparse.h"
#include "zlxmrx/MrxStep.h"

#include <cstdint>

class Instab {
public:
    Instab(MrxData& d, MrxStep& s, const MrxStepArrays& a);
    int32_t Run();

private:
    // The quantities of one pipe and of one of its flow points in the sweep.
    struct Pipe {
        float KOKON = 0, KODRU = 0, KOREI = 0, KOHOE = 0, LAMBDA = 0, DURCH = 0, RAUH = 0;
        int32_t NANF = 0, NANZ = 0, JE = 0, KL = 0, KR = 0, IKL = 0, IKR = 0;
        float PKL = 0, PKR = 0, AKN1 = 0, AKN2 = 0;
    };
    struct Point {
        int32_t J = 0, J1 = 0;
        float PL = 0, PR = 0, Q = 0, QBETR = 0, REIBK = 0, REIB = 0, ZP = 0;
        double PM = 0;
    };
    // The working quantities of one node row.
    struct Node {
        int32_t I = 0, J = 0, KODK = 0, NEL = 0;
        float SUMQ = 0, CALT = 0, PNEU = 0, CNEU = 0;
    };

    // Set-up of the discretisation (MrxStepSetup.cpp).
    void SetUp();
    void Segments();
    bool NodeCoefficients();
    bool StartProfile();
    bool PipeProfile(int32_t L);
    void StartNodes();
    // Pass preparation and restart point.
    void Prepare();
    void RestartNodes();
    bool NodesCanBeSolved();

    // Pipe sweep, point equations and their matrix entries (MrxStepPipes.cpp).
    bool PipeSweep();
    void LoadPipe(int32_t I, Pipe& p) const;
    float EndPressure(int32_t K) const;
    bool PointEquations(const Pipe& p, Point& q);
    bool OldLevel(const Pipe& p, Point& q, float DQK);
    void PointEntries(Pipe& p, const Point& q);
    float Coupling(int32_t code, int32_t& K, int32_t& row, float value);

    // Node rows (MrxStepNodes.cpp).
    void NodeLoop();
    void PressureNode(Node& n);
    void PrescribedNode(Node& n);
    void TiedNode(Node& n);

    // Solve, convergence, results and gas content (MrxStepSolve.cpp).
    void Newton();
    bool Factorise();
    int32_t FactoriseOnce(int32_t pivoting);
    void FitSlots(int64_t needed);
    bool Update();
    void Locate(int32_t k);
    int Converged();
    void Transfer();
    void Closing();

    SparseArrays Arrays();
    // Appends one entry to the matrix list while there is room.
    void Append(int32_t row, int32_t column, double value);
    // The stride of KNROHR and the element of a node.
    static constexpr int32_t kStride = NZMAX1 + 1;
    int32_t Element(int32_t K) const;
    // Failure lines to the log and the console (and the listing).
    void Fail(int32_t status, const char* format, double value);
    void Fail(int32_t status, const char* format);

    MrxData& d;
    MrxStep& s;
    const MrxStepArrays& a;
    int32_t IFEHL = 0;
    bool full = false;   // the matrix list ran out of slots
    bool heights = false;
};
