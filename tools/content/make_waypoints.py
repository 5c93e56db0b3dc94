#!/usr/bin/env python3
"""Writes the two built-in way-point scripts of the sample maps (slots 11 and 13).

The points stand on a grid across each arena, linked to their grid neighbours; the next-hop table of
every point is the first step of a shortest path (breadth first, lowest name first on ties).
Run from the repository root; the outputs are committed under Resources/waypoints/.
"""
import json
from collections import deque


def grid(cols, rows, x0, x1, z0, z1, count):
    points = []
    for r in range(rows):
        for c in range(cols):
            if len(points) == count:
                break
            x = x0 + (x1 - x0) * c / (cols - 1)
            z = z0 + (z1 - z0) * r / (rows - 1)
            points.append((round(x, 1), 0, round(z, 1), r, c))
    return points


def links(points, cols):
    index = {(p[3], p[4]): i for i, p in enumerate(points)}
    out = []
    for p in points:
        r, c = p[3], p[4]
        out.append(sorted(index[n] for n in ((r - 1, c), (r + 1, c), (r, c - 1), (r, c + 1)) if n in index))
    return out


def next_hops(link):
    n = len(link)
    table = []
    for src in range(n):
        first = [None] * n
        first[src] = 255
        seen = {src}
        queue = deque()
        for nb in link[src]:
            if nb not in seen:
                seen.add(nb)
                first[nb] = nb
                queue.append(nb)
        while queue:
            cur = queue.popleft()
            for nb in link[cur]:
                if nb not in seen:
                    seen.add(nb)
                    first[nb] = first[cur]
                    queue.append(nb)
        table.append([255 if f is None else f for f in first])
    return table


def routes(names, team):
    step = 1 if team == 0 else -1
    ordered = names[::step]
    n = len(ordered)
    return {
        "ROUTE_ARRAY": [ordered[k::4][:8] for k in range(4)],
        "PATROL_ARRAY": [ordered[n // 4: n // 4 + 4], ordered[n // 2: n // 2 + 4]],
    }


def meeting_routes(names, cols, rows, sarn, patrols):
    """Routes given as (row, column) cells for Sarn; Tormo walks the same cells turned about the middle,
    so the two teams' routes cross in the middle of the arena, where they meet."""
    def name(cell, turned):
        r, c = cell
        if turned:
            r, c = rows - 1 - r, cols - 1 - c
        return names[r * cols + c]

    def team(turned):
        return {
            "ROUTE_ARRAY": [[name(cell, turned) for cell in route] for route in sarn],
            "PATROL_ARRAY": [[name(cell, turned) for cell in patrol] for patrol in patrols],
        }

    return team(False), team(True)


def script(mode, points, cols, jumps, cells=None):
    link = links(points, cols)
    hops = next_hops(link)
    names = ["WP_%d" % i for i in range(len(points))]
    if cells is None:
        sarn, tormo = routes(names, 0), routes(names, 1)
    else:
        sarn, tormo = meeting_routes(names, cols, *cells)
    way_points = []
    for i, p in enumerate(points):
        way_points.append({
            "NAME": names[i],
            "POS": {"X": p[0], "Y": p[1], "Z": p[2]},
            "LINK_ARRAY": [names[k] for k in link[i]],
            "COOKED_DEST_ARRAY": hops[i],
        })
    return {"MAP_WAY_POINT_ARRAY": [{
        "MODE_IDX": mode,
        "WAY_POINT_ARRAY": way_points,
        "AI_ROUTE": {"USE_PATROL": True, "SARN_TEAM": sarn, "TORMO_TEAM": tormo},
        "WAY_POINT_JUMP_INFOR_ARRAY": jumps,
    }]}


def jump(target, direction, model, wp):
    return {
        "WAY_POINT_NAME": wp,
        "JUMPING": {"X": target[0], "Y": target[1], "Z": target[2]},
        "JUMPING_TIME": -0.5,
        "JUMPING_SPEED": 1.4,
        "JUMPING_SPRITE": {"DIRECTION": {"X": direction[0], "Y": direction[1], "Z": direction[2]}},
        "MODEL_FILE_NAME": model,
    }


# Slot 11: each team leaves its own side (Sarn at the low columns) along the rows beside the middle row,
# whose two middle points lie on the jump pads, and the teams circle the middle between columns 3 and 6,
# one patrol each way round, so that they meet head on.
slot11 = script(9, grid(10, 5, -160, 160, -100, 100, 50), 10, [
    jump((143.8, 95, 0.2), (1, 0, 0), "map09_jumping2_b.c3b", "WP_39"),
    jump((-151, 95, 0), (-1, 0, 0), "map09_jumping1_b.c3b", "WP_38"),
], (5, [
    [(1, 1), (1, 3), (1, 6), (3, 6), (3, 3)],
    [(3, 1), (3, 3), (3, 6), (1, 6), (1, 3)],
    [(1, 0), (1, 2), (1, 4), (1, 6), (3, 6)],
    [(3, 0), (3, 2), (3, 4), (3, 6), (1, 6)],
], [[(1, 3), (1, 6), (3, 6), (3, 3)], [(3, 3), (3, 6), (1, 6), (1, 3)]]))
# Slot 13: each team leaves its own corner (Sarn at the low columns of the high rows) for the middle
# columns, and patrols there.
slot13 = script(1, grid(9, 6, -170, 170, -110, 110, 53), 9, [], (6, [
    [(4, 0), (4, 2), (3, 3), (2, 4), (2, 5), (3, 4), (2, 3), (3, 5)],
    [(5, 1), (4, 3), (3, 4), (2, 5), (1, 4), (2, 3), (3, 4)],
    [(3, 0), (3, 2), (2, 3), (2, 4), (3, 5), (2, 5), (3, 3)],
    [(4, 1), (3, 3), (3, 4), (2, 4), (1, 5), (2, 4)],
], [[(2, 3), (2, 5), (3, 5), (3, 3)], [(3, 4), (2, 4), (2, 3), (3, 5)]]))

with open("Resources/waypoints/map09_waypoint.json", "w") as f:
    f.write(json.dumps(slot11, separators=(",", ":")))
text13 = json.dumps(slot13, indent=4)
# Two pieces, cut at a line break near the middle; the store joins them before reading.
cut = text13.index("\n", len(text13) * 3 // 7) + 1
with open("Resources/waypoints/map11_waypoint_1.json", "w") as f:
    f.write(text13[:cut])
with open("Resources/waypoints/map11_waypoint_2.json", "w") as f:
    f.write(text13[cut:])
