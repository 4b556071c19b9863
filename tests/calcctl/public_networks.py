#!/usr/bin/python3
"""The water calculation on the public benchmark networks against EPANET.

    public_networks.py <netinfo> <oracle dir> <networks dir> <work dir> [name ...]

Every network of <networks dir> (or the named ones) is converted as
bench/make_calc_networks.py converts it (pumps, tanks, patterns and
controls turned into what the steady state takes, parallel pipes kept),
calculated with `netinfo /Calc` and solved by EPANET 2.3.5, built once from
the kept sources into <oracle dir> with the program's friction law in place of its own
(LAW below), so that both sides take the same one.
A network passes when netinfo ends with 0 and "calculation: done", every
pipe's flow lies within 0.5 % of the network's largest flow of EPANET's,
and every node's head within 1 cm plus the air column: the difference of
the atmosphere's pressure between the node's ground and the ground of any
fixed head, as the program works with absolute pressures and EPANET with
gauge heads. A network that fails names its first pipe and node that
differ. Exit status 1 when a network fails.
"""
import ctypes
import fcntl
import math
import os
import shutil
import subprocess
import sys
import tarfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "bench"))
import make_calc_networks as conv  # noqa: E402
import time_calc  # noqa: E402

EPANET = "epanet-2.3.5"
FLOW_SHARE = 0.005
HEAD_TOLERANCE = 0.01

# The friction law of the program under test in EPANET's Darcy-Weisbach
# head loss: Colebrook-White with the program's constants (2.51, k / 3.71 d,
# 0.8686), solved to convergence, and the laminar 64 / Re wherever that
# gives the larger factor and below Re 100, in place of EPANET's laminar
# flow up to Re 2000, its interpolation up to 4000 and Swamee and Jain's
# approximation above. The derivative stays EPANET's, which only steers its
# iteration.
LAW = """
static double zlxColebrook(double re, double e)
{
    double x = -0.8686 * log(1.962122 * log(re / 7.0) / re + e / 3.71);
    for (int step = 0; step < 60; ++step)
        x = -0.8686 * log(2.51 * x / re + e / 3.71);
    return 1.0 / (x * x);
}

static int zlxLaminar(double q, double e, double s)
{
    double re = 4.0 * q / s / PI;
    return re <= 100.0 || 64.0 / re >= zlxColebrook(re, e);
}

void DWpipecoeff(Project *pr, int k)
"""
PATCHES = [("\nvoid DWpipecoeff(Project *pr, int k)\n", LAW),
           # Standard gravity (9.80665 m/s2) in EPANET's resistance, which
           # takes 32.2 ft/s2 and so gives 0.08 % less head loss.
           ("link->R = L / 2.0 / 32.2 / d", "link->R = L / 2.0 / (9.80665 / 0.3048) / d"),
           ("    if (q <= A2 * s)\n", "    if (zlxLaminar(q, e, s))\n"),
           ("        *dfdq = (x2 + r * (2.0 * x3 + r * 3.0 * x4)) / s / A2;\n    }\n    return f;\n",
            "        *dfdq = (x2 + r * (2.0 * x3 + r * 3.0 * x4)) / s / A2;\n    }\n"
            "    f = zlxColebrook(4.0 * w / PI, e);\n    return f;\n")]


def build_epanet(oracle_dir):
    """The path of libepanet2.so with the program's friction law, built once under a lock."""
    os.makedirs(oracle_dir, exist_ok=True)
    root = os.path.join(oracle_dir, EPANET + "-zlxlaw")
    lib = os.path.join(root, "build", "lib", "libepanet2.so")
    with open(os.path.join(oracle_dir, "epanet-zlxlaw.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(lib):
            return lib
        shutil.rmtree(root, ignore_errors=True)
        source = os.path.join(HERE, "..", "..", "..", "shared", "oracles", EPANET + ".tar.gz")
        with tarfile.open(source) as tar:
            tar.extractall(oracle_dir + "/tmp-zlxlaw")
        os.rename(os.path.join(oracle_dir, "tmp-zlxlaw", EPANET), root)
        shutil.rmtree(oracle_dir + "/tmp-zlxlaw")
        coeffs = os.path.join(root, "src", "hydcoeffs.c")
        with open(coeffs) as f:
            text = f.read()
        for old, new in PATCHES:
            if text.count(old) != 1:
                raise SystemExit("public_networks.py: the friction factor of %s is not where it was" % EPANET)
            text = text.replace(old, new)
        with open(coeffs, "w") as f:
            f.write(text)
        build = os.path.join(root, "build")
        for argv in (["cmake", "-S", root, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                      "-DBUILD_TESTS=OFF", "-DCMAKE_LIBRARY_OUTPUT_DIRECTORY=" + os.path.dirname(lib)],
                     ["cmake", "--build", build, "--target", "epanet2"]):
            subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    return lib


def epanet_solve(lib, inp):
    """EPANET's heads (by node id) and flows (by link index, from 1) of the input file."""
    en = ctypes.CDLL(lib)
    ph = ctypes.c_void_p()
    check = lambda code, what: code <= 100 or sys.exit("EPANET %s failed with error %d" % (what, code))  # noqa
    check(en.EN_createproject(ctypes.byref(ph)), "EN_createproject")
    check(en.EN_open(ph, inp.encode(), os.devnull.encode(), b""), "EN_open")
    check(en.EN_solveH(ph), "EN_solveH")
    count = ctypes.c_int()
    value = ctypes.c_double()
    name = ctypes.create_string_buffer(64)
    heads, flows = {}, {}
    en.EN_getcount(ph, 0, ctypes.byref(count))
    for i in range(1, count.value + 1):
        en.EN_getnodeid(ph, i, name)
        en.EN_getnodevalue(ph, i, 10, ctypes.byref(value))  # EN_HEAD
        heads[name.value.decode()] = value.value
    en.EN_getcount(ph, 2, ctypes.byref(count))
    for i in range(1, count.value + 1):
        en.EN_getlinkvalue(ph, i, 8, ctypes.byref(value))  # EN_FLOW
        flows[i] = value.value
    en.EN_close(ph)
    en.EN_deleteproject(ph)
    return heads, flows


def our_results(text):
    """The heads of netinfo's node list (by name) and the flows of its pipe list (in table order, from 1)."""
    heads, flows, part = {}, {}, None
    for line in text.splitlines():
        if line.startswith("node ") and "HP m" in line:
            part = "node"
        elif line.startswith("pipe ") and "FLUSS" in line:
            part = "pipe"
        elif part and line.startswith("  "):
            fields = line.split()
            if part == "node":
                heads[fields[0]] = float(fields[2])
            else:
                flows[len(flows) + 1] = float(fields[1])
        else:
            part = None
    return heads, flows


def compare(name, net, ours, theirs, folder):
    """The list of what differs; prints the network's worst deviations."""
    (our_heads, our_flows), (their_heads, their_flows) = ours, theirs
    grounds, fixed = time_calc.read_ground(os.path.join(folder, name + ".ground"))
    largest = max(abs(q) for q in their_flows.values())
    problems, worst_flow, worst_head = [], 0.0, 0.0
    for i, (pipe, a, b, _, _) in enumerate(net.pipes, 1):
        deviation = abs(our_flows.get(i, math.inf) - their_flows[i])
        worst_flow = max(worst_flow, deviation / largest)
        if deviation > FLOW_SHARE * largest and not any(p.startswith("pipe") for p in problems):
            problems.append("pipe %s (%s-%s): ours %.4f m3/h, EPANET %.4f m3/h, largest flow %.2f m3/h"
                            % (pipe, a, b, our_flows.get(i, math.nan), their_flows[i], largest))
    for node, head in their_heads.items():
        air = max(abs(time_calc.atmosphere(f) - time_calc.atmosphere(grounds[node])) for f in fixed)
        tolerance = HEAD_TOLERANCE + air * 1e5 / (time_calc.RHO * time_calc.G)
        deviation = abs(our_heads.get(node, math.inf) - head)
        worst_head = max(worst_head, deviation - (tolerance - HEAD_TOLERANCE))
        if deviation > tolerance and not any(p.startswith("node") for p in problems):
            problems.append("node %s: ours %.4f m, EPANET %.4f m, tolerance %.4f m"
                            % (node, our_heads.get(node, math.nan), head, tolerance))
    print("%s: %d nodes, %d pipes; largest flow %.2f m3/h, worst flow deviation %.4f %% of it, "
          "worst head deviation %.4f m beyond the air column"
          % (name, len(their_heads), len(net.pipes), largest, 100.0 * worst_flow, worst_head))
    return problems


def check(netinfo, lib, inp, work):
    """The problems of one network, or an empty list."""
    base = os.path.splitext(os.path.basename(inp))[0]
    name = base[:8].upper()
    folder = os.path.join(work, base)
    shutil.rmtree(folder, ignore_errors=True)
    net = conv.convert_epanet(inp)
    conv.write_tables(net, folder, name)
    conv.write_epanet(net, os.path.join(folder, name + ".inp"))
    conv.write_ground_heights(net, os.path.join(folder, name + ".ground"))
    run = subprocess.run([netinfo, folder, name, "/Calc"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True, errors="replace")
    if run.returncode != 0 or "calculation: done" not in run.stdout:
        return ["netinfo /Calc ended with %d:\n%s" % (run.returncode, run.stdout[-3000:])]
    return compare(name, net, our_results(run.stdout), epanet_solve(lib, os.path.join(folder, name + ".inp")),
                   folder)


def main(argv):
    if len(argv) < 5:
        sys.stderr.write(__doc__)
        return 2
    netinfo, oracle_dir, networks, work = argv[1:5]
    names = argv[5:] or sorted(os.path.splitext(f)[0] for f in os.listdir(networks) if f.endswith(".inp"))
    lib = build_epanet(oracle_dir)
    os.makedirs(work, exist_ok=True)
    failed = 0
    for name in names:
        problems = check(netinfo, lib, os.path.join(networks, name + ".inp"), work)
        for p in problems:
            print("%s: %s" % (name, p))
        failed += 1 if problems else 0
    print("%d of %d networks agree with EPANET" % (len(names) - failed, len(names)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
