// Solves a network with epanet-js once for each of a list of states and
// prints "S <label> <node id> <head> <supplied>" for every node of each
// state (the units of the .inp file); supplied is 0 for a node that no
// open link joins to a reservoir or to a tank above its lowest level (the
// engine holds an empty tank at its bottom and closes its links). A state fixes what changes over a period: the
// demands of junctions, the status of links and the levels of tanks; the
// file's controls are dropped so that the given statuses hold, and each
// state is one steady solution (duration 0).
// Usage: node states.mjs <file.inp> <states.json>
// states.json: [{"label": "00.00", "demands": {"K4": 30.0},
//                "status": {"V1": 0, "P1": 1}, "levels": {"K13": 1.0}}, ...]
import { Project, Workspace, NodeProperty, LinkProperty, CountType, TimeParameter, NodeType } from "epanet-js";
import fs from "fs";

const ws = new Workspace();
await ws.loadModule();
ws.writeFile("net.inp", fs.readFileSync(process.argv[2]));
const states = JSON.parse(fs.readFileSync(process.argv[3], "utf8"));

function setDemand(model, node, demand) {
    const count = model.getNumberOfDemands(node);
    if (count === 0) {
        model.addDemand(node, demand, "", "");
        return;
    }
    for (let d = 1; d <= count; ++d) {
        model.setBaseDemand(node, d, d === 1 ? demand : 0);
        model.setDemandPattern(node, d, 0);
    }
}

// Per node (index - 1): reached from a source over open links.
function supplied(model) {
    const nodes = model.getCount(CountType.NodeCount);
    const links = model.getCount(CountType.LinkCount);
    const next = Array.from({ length: nodes + 1 }, () => []);
    for (let l = 1; l <= links; ++l) {
        if (model.getLinkValue(l, LinkProperty.Status) === 0)
            continue;
        const { node1, node2 } = model.getLinkNodes(l);
        next[node1].push(node2);
        next[node2].push(node1);
    }
    const seen = new Array(nodes + 1).fill(false);
    const queue = [];
    for (let i = 1; i <= nodes; ++i) {
        const type = model.getNodeType(i);
        const full = type === NodeType.Tank
            && model.getNodeValue(i, NodeProperty.TankLevel) > model.getNodeValue(i, NodeProperty.MinLevel) + 1e-6;
        if (type === NodeType.Reservoir || full) {
            seen[i] = true;
            queue.push(i);
        }
    }
    while (queue.length > 0)
        for (const j of next[queue.pop()])
            if (!seen[j]) {
                seen[j] = true;
                queue.push(j);
            }
    return seen;
}

for (const state of states) {
    const model = new Project(ws);
    model.open("net.inp", "report.rpt", "out.bin");
    model.setTimeParameter(TimeParameter.Duration, 0);
    for (let c = model.getCount(CountType.ControlCount); c >= 1; --c)
        model.deleteControl(c);
    for (const [id, demand] of Object.entries(state.demands || {}))
        setDemand(model, model.getNodeIndex(id), demand);
    for (const [id, status] of Object.entries(state.status || {}))
        model.setLinkValue(model.getLinkIndex(id), LinkProperty.InitStatus, status);
    // The program's tank is empty at level 0 only (its lowest level HMIN
    // is a switching level), so a stored level below the file's lowest
    // level still feeds the node.
    for (const [id, level] of Object.entries(state.levels || {})) {
        const tank = model.getNodeIndex(id);
        model.setNodeValue(tank, NodeProperty.MinLevel, 0);
        model.setNodeValue(tank, NodeProperty.TankLevel, level);
    }
    model.solveH();
    const reached = supplied(model);
    const nodes = model.getCount(CountType.NodeCount);
    for (let i = 1; i <= nodes; ++i)
        console.log("S", state.label, model.getNodeId(i), model.getNodeValue(i, NodeProperty.Head).toPrecision(12),
                    reached[i] ? 1 : 0);
    model.close();
}
