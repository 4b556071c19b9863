#!/usr/bin/python3
"""Checks netinfo's node coordinates in geographic coordinates against cs2cs.

    check_coords.py <netinfo output of /GeoCoords>

netinfo prints the network's coordinate system and zone, then per node its
name, easting and northing, longitude and latitude (GRS80, the map
services' system) and the easting and northing converted back. cs2cs
(PROJ) converts the same eastings and northings: in system 3 by the UTM
projection of the zone alone, which the program must meet to a millimetre;
in system 1 (Gauss-Krueger on Bessel's ellipsoid) with the published seven
parameters of the German datum, which the program's datum polynomials
approximate to a few metres. The way back must come within a millimetre
(system 3) or 5 cm (a change of datum there and back). Prints one line a
node with both results and their distances; exit status 1 when one is off.
"""
import math
import re
import subprocess
import sys

GEOGRAPHIC = ["+proj=longlat", "+ellps=GRS80", "+towgs84=0,0,0"]
DHDN = "+towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7"


def projection(system, zone, easting):
    """The cs2cs definition of the plane system and the tolerances in metres."""
    if system == 3:
        return ["+proj=utm", "+zone=%d" % zone, "+ellps=GRS80"], 0.001, 0.001
    if system == 1:
        n = int(easting // 1000000)
        return (["+proj=tmerc", "+lon_0=%d" % (3 * n), "+k=1", "+x_0=%d" % (n * 1000000 + 500000),
                 "+ellps=bessel", DHDN], 5.0, 0.05)
    return None


def cs2cs(source, target, points):
    text = "".join("%.6f %.6f\n" % p for p in points)
    out = subprocess.run(["cs2cs", "-f", "%.10f"] + source + ["+to"] + target, input=text, capture_output=True,
                         text=True, check=True).stdout
    return [tuple(float(v) for v in line.split()[:2]) for line in out.splitlines()]


def ground(lon1, lat1, lon2, lat2):
    """Metres between two nearby geographic points."""
    dy = (lat1 - lat2) * 111200
    dx = (lon1 - lon2) * 111200 * math.cos(math.radians(lat1))
    return math.hypot(dx, dy)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    lines = open(argv[1], encoding="utf-8").read().splitlines()
    head = [re.match(r"^coordinates: system (\d+), zone (\d+)$", l) for l in lines]
    head = [m for m in head if m]
    if not head:
        print("coords: netinfo printed no coordinate system")
        return 1
    system, zone = int(head[0].group(1)), int(head[0].group(2))
    nodes = []
    for line in lines:
        f = line.split()
        if len(f) == 7 and line.startswith("  "):
            nodes.append((f[0],) + tuple(float(v) for v in f[1:]))
    if not nodes:
        print("coords: netinfo printed no node")
        return 1
    proj = projection(system, zone, nodes[0][1])
    if not proj:
        print("coords: system %d is not checked here" % system)
        return 1
    source, geo_tol, back_tol = proj
    theirs = cs2cs(source, GEOGRAPHIC, [(n[1], n[2]) for n in nodes])
    print("coords: system %d%s, %d nodes; cs2cs %s" % (system, ", zone %d" % zone if system == 3 else "",
                                                       len(nodes), " ".join(source)))
    print("coords: %-6s %14s %14s %15s %15s %15s %15s %9s %9s" % ("node", "east", "north", "lon", "lat",
                                                                 "cs2cs lon", "cs2cs lat", "off m", "back m"))
    bad = 0
    for (name, e, n, lon, lat, e2, n2), (tlon, tlat) in zip(nodes, theirs):
        off = ground(lon, lat, tlon, tlat)
        back = math.hypot(e2 - e, n2 - n)
        ok = off <= geo_tol and back <= back_tol
        bad += not ok
        print("coords: %-6s %14.4f %14.4f %15.10f %15.10f %15.10f %15.10f %9.4f %9.4f%s"
              % (name, e, n, lon, lat, tlon, tlat, off, back, "" if ok else "  OFF"))
    print("coords: %s (geographic within %g m of cs2cs, back within %g m)"
          % ("all nodes agree" if not bad else "%d nodes off" % bad, geo_tol, back_tol))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
