// Solves a network with epanet-js and prints "N id head" per node and
// "L id flow" per link (the units of the .inp file).
// Usage: node solve.mjs <file.inp>
import { Project, Workspace, NodeProperty, LinkProperty, CountType } from "epanet-js";
import fs from "fs";

const ws = new Workspace();
await ws.loadModule();
const model = new Project(ws);
ws.writeFile("net.inp", fs.readFileSync(process.argv[2]));
model.open("net.inp", "report.rpt", "out.bin");
model.solveH();
const nodes = model.getCount(CountType.NodeCount);
for (let i = 1; i <= nodes; ++i)
    console.log("N", model.getNodeId(i), model.getNodeValue(i, NodeProperty.Head).toPrecision(12));
const links = model.getCount(CountType.LinkCount);
for (let i = 1; i <= links; ++i)
    console.log("L", model.getLinkId(i), model.getLinkValue(i, LinkProperty.Flow).toPrecision(12));
model.close();
