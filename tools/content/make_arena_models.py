#!/usr/bin/env python3
"""Writes the sample models of the offline arenas (slots 0, 2, 5, 11, 13, 14, the tutorial's 16 and
20 to 29) and of the shooting range (slot 12) into the model book.

Each model is one box or a few, given here in world units (y up) where the box must stand once the
map has placed it; the map's own tables (meshNames and positions in Classes/Map/MapNN.cpp) say where
the model is placed, and the box is written in the model's own space from that place: placing turns
a table point (x, y, z) into (x, -z, y) * 0.32 and scales the model by 0.32. So the floors lie under
every spawn point, bot route point and way point of the slot, the mode objects stand on them, and
the walls keep off the bots' routes, whatever the table rows look like.

Run from the repository root; each map's entries are replaced in place, or added after the jump-pad
arena's entries as one group per map.
"""
import re

SCALE = 0.32
BOOK = "Resources/models/models.json"
ANCHOR = '    "cone_01_x.c3b":'

# Per map: its table file, its texture and its models, each a list of world boxes
# ((x0, y0, z0), (x1, y1, z1)).
MAPS = [
    ("Map00", "map00_t1_a0.pvr.ccz", [
        # The tutorial's ground (slot 16): under its start point, the places its lessons walk to,
        # the enemies' entries and the pump area round the bottle's marker.
        ("map00_t1_mesh1_b.c3b", [((-90, -2, -190), (70, 0, 390))]),
    ]),
    ("Map01", "map01_a0.pvr.ccz", [
        # The two sides' grounds and the middle around the bottle.
        ("map01_t2_mesh1_b.c3b", [((-260, -2, -10), (-40, 0, 300))]),
        ("map01_t3_mesh1_b.c3b", [((140, -2, 140), (345, 0, 340))]),
        ("map01_t4_mesh1_b.c3b", [((-170, -2, 40), (270, 0, 450))]),
        # The fill-the-bottle mode's bottle in its glass, with the hidden box around both.
        ("sarnbottle001_2.c3b", [((-52, 0, 381), (-47.6, 8, 386.4))]),
        ("sarnbottle001_1_s.c3b", [((-53, 0, 380.5), (-46.6, 11, 386.9))]),
        ("map01_collision01.c3b", [((-53.5, 0, 380), (-46.1, 12, 387.4))]),
        # Cover between the two sides' starts, off the routes.
        ("map01_t2_mesh2.c3b", [((-200, 0, 80), (-190, 9, 100))]),
        ("map01_t3_mesh2.c3b", [((230, 0, 215), (250, 9, 225))]),
    ]),
    ("Map03", "map03_a0.pvr.ccz", [
        ("map03_1_mesh1_b.c3b", [((-125, -2, -220), (125, 0, 220))]),
        # The two escort bottles at the road's ends, each in its two glasses.
        ("map03_bottle01_2.c3b", [((61.5, 0, -202.3), (66.9, 8, -196.9))]),
        ("map03_bottle01_1a_s.c3b", [((61, 0, -202.8), (67.4, 10, -196.4))]),
        ("map03_bottle01_1b_s.c3b", [((61, 10, -202.8), (67.4, 12, -196.4))]),
        ("map03_bottle02_2.c3b", [((-66.9, 0, 196.9), (-61.5, 8, 202.3))]),
        ("map03_bottle02_1a_s.c3b", [((-67.4, 0, 196.4), (-61, 10, 202.8))]),
        ("map03_bottle02_1b_s.c3b", [((-67.4, 10, 196.4), (-61, 12, 202.8))]),
    ]),
    ("Map07", "map07_a0.pvr.ccz", [
        ("map07_t1_mesh1_b.c3b", [((-118, -2, -88), (118, 0, 88))]),
    ]),
    ("Map09", "map09_a0.pvr.ccz", [
        ("map09_t1_mesh1_b.c3b", [((-178, -2, -118), (178, 0, 118))]),
        # The two pads beside the middle; the way-point script gives their jumps.
        ("map09_jumping1_b.c3b", [((-18.4, 0, -3), (-12.4, 0.3, 3))]),
        ("map09_jumping2_b.c3b", [((12.4, 0, -3), (18.4, 0.3, 3))]),
        # The see-through walls between the Sarn rows, clear of the way points' links.
        ("map09_wall_mesh1_s.c3b", [((-82, 0, -30), (-64, 10, -28))]),
        ("map09_wall_mesh2_s.c3b", [((-46, 0, -22), (-28, 10, -20))]),
        ("map09_wall_mesh3_s.c3b", [((-11, 0, -30), (-4, 10, -28))]),
        ("map09_wall_mesh4_s.c3b", [((4, 0, 20), (11, 10, 22))]),
        ("map09_wall_mesh5_s.c3b", [((28, 0, 20), (46, 10, 22))]),
        ("map09_wall_mesh6_s.c3b", [((64, 0, 28), (82, 10, 30))]),
    ]),
    ("Map11", "map11_a0.pvr.ccz", [
        ("map11_t1_mesh1_b.c3b", [((-185, -2, -125), (185, 0, 125))]),
        # The fence pieces along the Tormo side and one across the Sarn side, between the links.
        ("map11_t1_fence1.c3b", [((-121, 0, -91), (-109, 3, -89))]),
        ("map11_t1_fence3.c3b", [((-70, 0, -91), (-58, 3, -89))]),
        ("map11_t1_fence5.c3b", [((-18, 0, -91), (-7, 3, -89))]),
        ("map11_t1_fence6.c3b", [((7, 0, -91), (18, 3, -89))]),
        ("map11_t1_fence8.c3b", [((58, 0, -91), (70, 3, -89))]),
        ("map11_t1_fence10.c3b", [((109, 0, -91), (121, 3, -89))]),
        ("map11_t1_fence11.c3b", [((-118, 0, 36), (-112, 3, 58))]),
    ]),
    ("Map12", "map12_a0.pvr.ccz", [
        ("map12_t1_mesh1_b.c3b", [((-125, -2, -220), (125, 0, 220))]),
        ("map12_bottle01_2.c3b", [((61.5, 0, -202.3), (66.9, 8, -196.9))]),
        ("map12_bottle01_1a_s.c3b", [((61, 0, -202.8), (67.4, 10, -196.4))]),
        ("map12_bottle01_1b_s.c3b", [((61, 10, -202.8), (67.4, 12, -196.4))]),
        ("map12_bottle02_2.c3b", [((-66.9, 0, 196.9), (-61.5, 8, 202.3))]),
        ("map12_bottle02_1a_s.c3b", [((-67.4, 0, 196.4), (-61, 10, 202.8))]),
        ("map12_bottle02_1b_s.c3b", [((-67.4, 10, 196.4), (-61, 12, 202.8))]),
    ]),
    ("Map28", "map28_t1_a0.pvr.ccz", [
        # Each team's corner: the strip along its edge with the spawns, and the lane beside the pools.
        ("map28_t1_mesh131_cam_b.c3b", [((-200, -2, 165), (-50, 0, 200))]),
        ("map28_t1_mesh132_cam_b.c3b", [((-112, -2, 70), (-60, 0, 165))]),
        ("map28_t1_mesh125_cam_b.c3b", [((50, -2, -200), (200, 0, -165))]),
        ("map28_t1_mesh124_cam_b.c3b", [((92, -2, -165), (112, 0, -70))]),
    ] + [
        # The five pools, each a water volume reaching below -5, its see-through surface and its bed.
        (water, [((x - 15, -10, z - 15), (x + 15, -1, z + 15))]) for water, x, z in [
            ("map28_mesh139_cam_x.c3b", 128.0, -141.2008), ("map28_mesh140_cam_x.c3b", -128.0, 141.3975),
            ("map28_mesh141_cam_x.c3b", -64.0, 54.4), ("map28_mesh142_cam_x.c3b", 0.0, -9.6383),
            ("map28_mesh143_cam_x.c3b", 73.2564, -54.4)]
    ] + [
        (surface, [((x - 15, -1.2, z - 15), (x + 15, -1, z + 15))]) for surface, x, z in [
            ("map28_mesh134_x.c3b", 128.0, -141.2008), ("map28_mesh135_x.c3b", -128.0, 141.3975),
            ("map28_mesh136_x.c3b", -64.0, 54.4), ("map28_mesh137_x.c3b", 0.0, -9.6383),
            ("map28_mesh138_x.c3b", 73.2564, -54.4)]
    ] + [
        (bed, [((x - 15, -12, z - 15), (x + 15, -10, z + 15))]) for bed, x, z in [
            ("map28_t1_mesh53_cam_b.c3b", 128.0, -141.2008), ("map28_t1_mesh52_cam_b.c3b", -128.0, 141.3975),
            ("map28_t1_mesh51_cam_b.c3b", -64.0, 54.4), ("map28_t1_mesh50_cam_b.c3b", 0.0, -9.6383),
            ("map28_t1_mesh49_cam_b.c3b", 73.2564, -54.4)]
    ]),
    ("Map22", "map22_t1_a0.pvr.ccz", [
        # The floor in five strips across the arena.
        ("map22_t1_mesh1_cam_b.c3b", [((-165, -2, -125), (-99, 0, 125))]),
        ("map22_t1_mesh214_cam_b.c3b", [((-99, -2, -125), (-33, 0, 125))]),
        ("map22_t1_mesh216_cam_b.c3b", [((-33, -2, -125), (33, 0, 125))]),
        ("map22_t1_mesh217_cam_b.c3b", [((33, -2, -125), (99, 0, 125))]),
        ("map22_t1_mesh215_cam_b.c3b", [((99, -2, -125), (165, 0, 125))]),
    ] + [
        # The statues, each a pillar where its table row stands it.
        ("map22_statue%d_cam.c3b" % (n + 1), [((x * 0.32 - 2.5, 0, z * 0.32 - 2.5), (x * 0.32 + 2.5, 12, z * 0.32 + 2.5))])
        for n, (x, z) in enumerate([
            (-360, 0), (-330, -140), (-330, 140), (-240, -60), (-260, -250), (-140, -330), (0, -360),
            (140, -330), (60, -240), (260, -250), (330, -140), (360, 0), (330, 140), (240, 60), (120, -60),
            (-60, -120), (-120, 60), (0, 0), (60, 120), (-60, 240), (-260, 250), (-140, 330), (0, 360),
            (140, 330), (260, 250)])
    ]),
]


# The bomb arena (slot 22): the ground at height 0 under the spawns, the routes and both sites, a wall
# round it, and each site's glass plate (a step high, reaching the site floor) with its bomb on it.
MAPS += [
    ("Map21", "map21_t1_a0.pvr.ccz", [
        ("map21_t1_mesh1_cam_b.c3b", [((-285, -2, -150), (295, 0, 20))]),
        ("map21_t1_mesh2_cam_b.c3b", [((-285, -2, -300), (295, 0, -150))]),
        ("map21_t1_mesh3_cam_b.c3b", [((-285, -2, -450), (295, 0, -300))]),
        ("map21_t1_mesh4_cam_b.c3b", [((-285, -2, -607), (295, 0, -450))]),
        ("map21_t1_mesh100_cam.c3b", [((-287, 0, -609), (-285, 20, 22))]),
        ("map21_t1_mesh101_cam.c3b", [((295, 0, -609), (297, 20, 22))]),
        ("map21_t1_mesh102_cam.c3b", [((-285, 0, 20), (295, 20, 22))]),
        ("map21_t1_mesh103_cam.c3b", [((-285, 0, -609), (295, 20, -607))]),
    ] + [
        (name, [((x + dx0, y0, z + dz0), (x + dx1, y1, z + dz1))])
        for (x, z) in [(-148.93, -360.34), (209.24, -277.88)]
        for name, (dx0, y0, dz0), (dx1, y1, dz1) in [
            ("map21_glass0%d_cam_s.c3b" % (1 if x < 0 else 2), (-12, 0, -12), (12, 0.5, 12)),
            ("map21_bomb0%d.c3b" % (1 if x < 0 else 2), (-1.5, 0.5, -1.5), (1.5, 3.5, 1.5))]
    ]),
]

# The wind-zone arena (slot 23): a ground under both towers and the gap between them, a wall round it,
# and in each tower the floors its routes walk down (each a slab whose top is the floor's height); the
# two pads on the ground under the towers' shafts; the six wind zones in the gap and in the shafts.
MAPS += [
    ("Map25", "map25_t1_a0.pvr.ccz", [
        ("map25_t1_mesh165_cam_b.c3b", [((-45, -2, -70), (60, 0, 70))]),
        ("map25_t1_mesh167_cam_b.c3b", [((60, -2, -70), (160, 0, 70))]),
        ("map25_t1_mesh316_cam_b.c3b", [((160, -2, -70), (255, 0, 70))]),
        ("map25_t1_mesh26_cam.c3b", [((-47, 0, -72), (-45, 20, 72))]),
        ("map25_t1_mesh27_cam.c3b", [((255, 0, -72), (257, 20, 72))]),
        ("map25_t1_mesh28_cam.c3b", [((-45, 0, 70), (255, 20, 72))]),
        ("map25_t1_mesh29_cam.c3b", [((-45, 0, -72), (255, 20, -70))]),
        ("map25_jumping_1_01_b.c3b", [((-6.5, 0, -10), (5.5, 0.3221, 2))]),
        ("map25_jumping_1_02_b.c3b", [((201.8, 0, -1.7), (213.8, 0.3221, 10.3))]),
    ] + [
        ("map25_t1_mesh%d_cam.c3b" % n, [((x0, top - 2, z0), (x1, top, z1))])
        for n, top, (x0, z0), (x1, z1) in [
            # Sarn's tower round x 0: the top by the spawns, then down the ramps; the shaft over the pad
            # stays open.
            (1, 108.8, (10, -10), (44, 58)),
            (2, 94.4, (-34, 28), (16, 62)),
            (3, 81.6, (-34, 4), (35, 60)),
            (4, 81.6, (-34, -62), (-20, 4)),
            (5, 81.6, (-20, -37), (35, -12)),
            (6, 81.6, (7, -12), (35, 4)),
            (7, 67.2, (-26, -62), (36, -48)),
            (8, 54.4, (23, -56), (36, 60)),
            (9, 40, (-34, 46), (29, 62)),
            (10, 27.2, (-35, -28), (-8, 52)),
            (11, 27.2, (-8, -28), (35, -12)),
            (12, 27.2, (7, -12), (35, 52)),
            (13, 12.8, (-36, -62), (-22, -20)),
            # Tormo's tower round x 207.
            (14, 108, (169, -58), (197, 10)),
            (15, 94.4, (192, -62), (244, -30)),
            (16, 81.6, (172, -62), (200, -50)),
            (17, 81.6, (172, -62), (186, 40)),
            (18, 81.6, (172, 28), (242, 40)),
            (19, 81.6, (228, -40), (242, 60)),
            (20, 81.6, (172, -36), (242, -20)),
            (21, 67.2, (172, 46), (236, 62)),
            (22, 54.4, (171, -62), (186, 54)),
            (23, 40, (180, -62), (244, -48)),
            (24, 27.2, (170, -62), (186, 52)),
            (25, 12.8, (230, -56), (244, 62)),
        ]
    ] + [
        (zone, [(lo, hi)]) for zone, lo, hi in [
            ("map25_collision04_x.c3b", (48, 12, -40), (90, 104, 0)),
            ("map25_collision05_x.c3b", (48, 12, 0), (90, 104, 40)),
            ("map25_collision02_x.c3b", (120, 12, -40), (165, 104, 0)),
            ("map25_collision06_x.c3b", (120, 12, 0), (165, 104, 40)),
            ("map25_collision01_x.c3b", (-8, 12, -12), (7, 100, 4)),
            ("map25_collision03_x.c3b", (200, 12, -4), (215, 100, 12)),
        ]
    ]),
]

# The escort arena (slot 20): the ground under the spawns, the routes and the roads' low ends, a wall round
# it, and the raised floors at 32 (each a slab hanging over the ground, clear of the pads) under the roads'
# high ends, the routes' raised points and both bottles; the six pads on the ground.
MAPS += [
    ("Map19", "map19_t1_a0.pvr.ccz", [
        ("map19_t1_mesh1_b.c3b", [((-222, -2, -222), (222, 0, 222))]),
        ("map19_t1_mesh120_cam.c3b", [((-224, 0, -224), (-222, 20, 224))]),
        ("map19_t1_mesh119_cam.c3b", [((222, 0, -224), (224, 20, 224))]),
        ("map19_t1_mesh118_cam.c3b", [((-222, 0, -224), (222, 20, -222))]),
        ("map19_t1_mesh117_cam.c3b", [((-222, 0, 222), (222, 20, 224))]),
        ("map19_collision01.c3b", [((-31.5, 0, -60.5), (-19.5, 0.3221, -48.5))]),
        ("map19_collision02.c3b", [((19.5, 0, 48.25), (31.5, 0.3221, 60.25))]),
    ] + [
        (name, [((x0, 30, z0), (x1, 32, z1))]) for name, (x0, z0), (x1, z1) in [
            ("map19_t1_mesh121_b.c3b", (-64, -78), (-38, 212)),
            ("map19_t1_mesh114_b.c3b", (15, -62), (212, -38)),
            ("map19_t1_mesh112_b.c3b", (36, -62), (66, 62)),
            ("map19_t1_mesh111_b.c3b", (-64, 30), (0, 62)),
            ("map19_t1_mesh110_b.c3b", (10, -112), (36, -62)),
            ("map19_t1_mesh109_b.c3b", (-36, 62), (-10, 112)),
            ("map19_t1_mesh82_b.c3b", (66, -36), (112, -10)),
        ]
    ] + [
        (name, [((x - 6, 0, z - 6), (x + 6, 0.3221, z + 6))]) for name, x, z in [
            ("map19_jumping_1_02_b.c3b", 22.5, -128), ("map19_jumping_1_05_b.c3b", -22.25, 127.5),
            ("map19_jumping_1_03_b.c3b", 128, -22.25), ("map19_jumping_1_06_b.c3b", -128, 22.5)]
    ] + [
        # Each bottle's fill in its two glasses, on the raised floor at its road's end.
        (name, [((x + d0, y0, z + d0), (x + d1, y1, z + d1))])
        for n, x, z in [("01", 206.94, -54.4), ("02", -54.4, 206.94)]
        for name, d0, y0, d1, y1 in [
            ("map19_bottle%s_2.c3b" % n, -2.5, 32, 2.5, 40),
            ("map19_bottle%s_1a_s.c3b" % n, -3, 32, 3, 42),
            ("map19_bottle%s_1b_s.c3b" % n, -3, 42, 3, 44)]
    ]),
]

# The capture arena (slot 21): the ground, a wall round it, each team's spawn terrace at 12.8 and the raised
# can floors at 38.4 round both bottles (slabs over the ground, clear of the pads), each bottle in its
# glass on its can floor inside its team's bottle box; the six pads on the ground.
MAPS += [
    ("Map20", "map20_t1_a0.pvr.ccz", [
        ("map20_t1_mesh136_cam_b.c3b", [((-265, -2, -185), (265, 0, 185))]),
        ("map20_t1_mesh129_cam.c3b", [((-267, 0, -187), (-265, 20, 187))]),
        ("map20_t1_mesh128_cam.c3b", [((265, 0, -187), (267, 20, 187))]),
        ("map20_t1_mesh127_cam.c3b", [((-265, 0, -187), (265, 20, -185))]),
        ("map20_t1_mesh126_cam.c3b", [((-265, 0, 185), (265, 20, 187))]),
        ("map20_t1_mesh135_cam_b.c3b", [((-262, 10.8, 65), (-175, 12.8, 150))]),
        ("map20_t1_mesh134_cam_b.c3b", [((175, 10.8, -150), (262, 12.8, -65))]),
        ("map20_t1_mesh133_cam_b.c3b", [((165, 36.4, -155), (220, 38.4, -100))]),
        ("map20_t1_mesh132_cam_b.c3b", [((-220, 36.4, 100), (-165, 38.4, 155))]),
    ] + [
        (name, [((x - 6, 0, z - 6), (x + 6, 0.3221, z + 6))]) for name, x, z in [
            ("map20_jumping_1_04_b.c3b", -96, 88), ("map20_jumping_1_02_b.c3b", 96, -88),
            ("map20_jumping_1_03_b.c3b", -96, -88), ("map20_jumping_1_01_b.c3b", 96, 88),
            ("map20_jumping_1_06_b.c3b", -120, 140.75), ("map20_jumping_1_05_b.c3b", 120, -140.75)]
    ] + [
        (name, [((x + d0, 38.4, z + d0), (x + d1, y1, z + d1))])
        for n, x, z in [("01", -192, 128), ("02", 192, -128)]
        for name, d0, d1, y1 in [
            ("map20_bottle%s_2.c3b" % n, -4, 4, 50),
            ("map20_bottle%s_1_s.c3b" % n, -5, 5, 52)]
    ]),
]


def read_table(map_name):
    text = open("Classes/Map/%s.cpp" % map_name).read()
    # The columns are named meshNames and positions, or kMeshNames and kPositions behind pointers.
    names = re.findall(r'"([^"]+\.c3b)"', re.split(r"[mM]eshNames\[kObjectCount\] = \{", text, 1)[1].split("};", 1)[0])
    body = re.split(r"[pP]ositions\[kObjectCount\] = \{", text, 1)[1].split("};", 1)[0]
    number = r"\s*(-?[\d.]+)f?\s*"
    points = [tuple(float(v) for v in m) for m in re.findall(r"\{%s,%s,%s\}" % (number, number, number), body)]
    # Rows past the last one written stand at the origin, as the compiler fills them.
    assert len(points) <= len(names), map_name
    points += [(0.0, 0.0, 0.0)] * (len(names) - len(points))
    return dict(zip(names, points))


def to_model(world, place):
    return [round((w - p) / SCALE, 4) for w, p in zip(world, place)]


def box_vertices(lo, hi):
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    faces = [
        ((1, 0, 0), [(x1, y0, z0), (x1, y1, z0), (x1, y0, z1), (x1, y1, z1)]),
        ((0, 1, 0), [(x0, y1, z0), (x0, y1, z1), (x1, y1, z0), (x1, y1, z1)]),
        ((0, 0, 1), [(x0, y0, z1), (x1, y0, z1), (x0, y1, z1), (x1, y1, z1)]),
        ((-1, 0, 0), [(x0, y0, z0), (x0, y1, z0), (x0, y0, z1), (x0, y1, z1)]),
        ((0, -1, 0), [(x0, y0, z0), (x0, y0, z1), (x1, y0, z0), (x1, y0, z1)]),
        ((0, 0, -1), [(x0, y0, z0), (x1, y0, z0), (x0, y1, z0), (x1, y1, z0)]),
    ]
    uv = [(0, 0), (1, 0), (0, 1), (1, 1)]
    out = []
    for normal, corners in faces:
        for corner, st in zip(corners, uv):
            out += list(corner) + list(normal) + list(st)
    return [float(v) for v in out]


INDICES = [0, 3, 2, 1, 3, 0, 4, 6, 7, 4, 7, 5, 8, 11, 10, 9, 11, 8, 12, 14, 15, 13, 12, 15, 16, 19, 18, 17,
           19, 16, 20, 22, 23, 21, 20, 23]


def fmt(values):
    return "[" + ", ".join(repr(float(v)) for v in values) + "]"


def entry(name, texture, boxes, place):
    stem = name[:-4]
    meshes = []
    model_boxes = [(to_model(lo, place), to_model(hi, place)) for lo, hi in boxes]
    for i, (lo, hi) in enumerate(model_boxes):
        suffix = "_mesh" if len(model_boxes) == 1 else "_mesh%d" % (i + 1)
        meshes.append('{"name": "%s%s", "texture": "%s", "box": {"min": %s, "max": %s}, "vertices": %s, '
                      '"subMeshes": [%s]}' % (stem, suffix, texture, fmt(lo), fmt(hi),
                                              fmt(box_vertices(lo, hi)), "[" + ", ".join(map(str, INDICES)) + "]"))
    lo = [min(b[0][k] for b in model_boxes) for k in range(3)]
    hi = [max(b[1][k] for b in model_boxes) for k in range(3)]
    return ('    "%s": {"box": {"min": %s, "max": %s}, "meshes": [%s], "materials": [{"name": "%s", "textures": '
            '[{"file": "%s", "usage": "diffuse"}]}]},' % (name, fmt(lo), fmt(hi), ", ".join(meshes), stem, texture))


# ---- Slots 3 and 4 (Map04, Map05) ----
# Every row of both tables stands at the origin (but slot 3's two bottles), so the models carry the
# arena. Slot 3: the ground, the two raised ends (48.219) with the bottles and cans, the top in the
# middle (103.26) meeting both ends' inner edges, so that a bot walking off the top lands on an end;
# the six pads at their pad points, the bottles and their shells small enough for the bots to reach
# the box beside them, and the glass. Slot 4: its ground and fifty pillars clear of every route and
# patrol leg (a body of half width 3 and 1.5 to spare). The other models of both slots are hand-made.
MAP04_PADS = [((-78.446, 0.3221, -73.06373), "01"), ((-78.446, 0.3221, 72.2077), "02"),
              ((78.446, 0.3221, -73.06373), "03"), ((78.446, 0.3221, 72.2077), "04"),
              ((-101.97329, 48.5416, 1.103722), "05"), ((101.97329, 48.5416, 1.103722), "06")]
MAP05_PILLARS = [
    (-90, -100), (-70, -100), (-50, -100), (-30, -100), (-10, -100), (10, -100), (30, -100), (50, -100),
    (70, -100), (90, -100), (50, -50), (70, -50), (90, -50), (-90, 50), (-90, 100), (-70, 100), (-50, 100),
    (-30, 100), (-10, 100), (10, 100), (30, 100), (50, 100), (70, 100), (90, 100), (0, -75), (60, -15),
    (-20, 60), (-60, 30), (-20, -75), (80, -15), (-40, 60), (100, 0), (-90, 15), (30, 75), (-120, 0),
    (-60, 60), (120, 0), (50, 75), (100, -30), (-140, 0), (-110, 30), (140, 0), (70, -75), (70, 75),
    (-120, -30), (120, -30), (120, 30), (-130, 30), (-90, -75), (-90, 75)]
MAPS += [
    # One group per texture of the hand-made book.
    ("Map04", "map04_01_a0.pvr.ccz", [
        ("map04_01_mesh1_b.c3b", [((-310, -2, -130), (310, 0, 130))]),
        ("map04_01_mesh2_b.c3b", [((-310, 0, -130), (-88, 48.219, 130))]),
        ("map04_01_mesh3_b.c3b", [((88, 0, -130), (310, 48.219, 130))]),
        ("map04_01_mesh4_b.c3b", [((-88, 98, -85), (88, 103.26, 85))]),
    ]),
    ("Map04", "map04_bottle01_a0.pvr.ccz", [
        ("map04_bottle01_2.c3b", [((-251.2448, 48.2195, -2.4), (-246.4448, 57, 2.4))]),
        ("map04_bottle01_1_s.c3b", [((-251.5448, 48.2195, -2.7), (-246.1448, 59, 2.7))]),
    ]),
    ("Map04", "map04_bottle02_a0.pvr.ccz", [
        ("map04_bottle02_2.c3b", [((246.4448, 48.2195, -2.4), (251.2448, 57, 2.4))]),
        ("map04_bottle02_1_s.c3b", [((246.1448, 48.2195, -2.7), (251.5448, 59, 2.7))]),
    ]),
    ("Map04", "glass_a0.pvr.ccz", [
        ("glass01_s.c3b", [((-1, 0, 95), (1, 12, 125))]),
        ("glass02_s.c3b", [((-97, 48.22, 100), (-95, 58, 128))]),
        ("glass03_s.c3b", [((-97, 48.22, -128), (-95, 58, -100))]),
        ("glass04_s.c3b", [((95, 48.22, 100), (97, 58, 128))]),
        ("glass05_s.c3b", [((95, 48.22, -128), (97, 58, -100))]),
    ]),
    ("Map04", "map04_jumping_a0.pvr.ccz", [
        ("map04_jumping_1_%s_b.c3b" % n, [((x - 4, y - 0.3221, z - 4), (x + 4, y, z + 4))])
        for (x, y, z), n in MAP04_PADS
    ]),
    ("Map05", "map05_t1_a0.pvr.ccz", [
        ("map05_t1_mesh1_b.c3b", [((-160, -2, -120), (160, 0, 120))]),
    ] + [
        ("map05_t1_mesh%d.c3b" % (26 + i), [((x - 4, 0, z - 4), (x + 4, 10, z + 4))])
        for i, (x, z) in enumerate(MAP05_PILLARS)
    ]),
]
# ---- end of slots 3 and 4 ----

# ---- Map B, slots 6 to 8 (Map27, tile set B in Classes/Map/TileMap1.cpp) ----
# A tile model is shared by every row of its type, so its boxes are given in world units from the tile's
# origin, and its place is the tile set's position of the model (model units, third component down).
# Tile 0, the waiting room: the cross of Map27's waiting-room boxes (x -200..200 along z -53..53, and
# x -75..75 along z -120..120), its floor top at 200, and the spawn box, a thin slab 205.44 up whose
# centre is the room's respawn point. Tiles 1-15: each floor covers the tile (+-153.6, a little over so
# that the points on its edge stay on it) with its top at 9, under every spawn point; the eight pads
# stand on it. The other tile models stay the lenient cube.
MAP27_FLOOR = ((-154, -1, -154), (154, 9, 154))
MAP27_PADS = [((-393.0592, -98.854004), 10), ((0.168838, -389.0617), 11), ((-74.18126, 368.1081), 12),
              ((347.90402, -71.050644), 13), ((60.7228, 95.63257), 14), ((9.406816, -375.41763), 14),
              ((30.737017, 419.57907), 15), ((42.715202, -379.61746), 15)]


def map27_models():
    models = [
        ("map27_00_t0_mesh1_b.c3b", (0, 0, 0), [((-75, 190, -120), (75, 200, 120))]),
        ("map27_00_t0_mesh51_b.c3b", (-354.99997, 0.000031, 19.99997), [((-200, 190, -53), (-75, 200, 53))]),
        ("map27_00_t0_mesh52_b.c3b", (354.99997, 0.000038, 19.99997), [((75, 190, -53), (200, 200, 53))]),
        ("map27_00_t0_mesh18_cam.c3b", (-2.422531, -5.132339, -642.00385),
         [((-20.7752, 205.2412, -21.6423), (19.2248, 205.6412, 18.3577))]),
    ]
    for tile in range(1, 16):
        floor = "map27_04_t4_mesh64_b.c3b" if tile == 4 else "map27_%02d_t%d_mesh1_b.c3b" % (tile, tile)
        models.append((floor, (0, 0, 0), [MAP27_FLOOR]))
    for n, ((x, y), tile) in enumerate(MAP27_PADS, 1):
        wx, wz = x * SCALE, y * SCALE
        models.append(("map27_jumping_1_%02d_b.c3b" % n, (x, y, 0), [((wx - 4, 0, wz - 4), (wx + 4, 9.3, wz + 4))]))
    return models


def add_map27(lines, insert_at):
    for name, (x, y, z), boxes in map27_models():
        texture = "map27_jumping_a0.pvr.ccz" if "jumping" in name else name[:9] + "a0.pvr.ccz"
        new = entry(name, texture, boxes, (x * SCALE, -z * SCALE, y * SCALE))
        at = [i for i, line in enumerate(lines) if line.startswith('    "%s":' % name)]
        if at:
            lines[at[0]] = new
        else:
            lines.insert(insert_at, new)
            insert_at += 1
# ---- end of Map B ----


# ---- Slots 24 and 27 (Map16, Map29) ----
# Slot 24: the ground, a wall round it, and at each end a lower floor at 19.2 (the cans) with a block up to
# 54.3 across its middle (the team's bottle in its glass, inside its box, and the spawns); the ground pads
# 0 and 1 are strips across the ends' fronts, clear of the routes' last points, so that a bot setting out
# again steps on one and lands on its own end; pads 2 to 5 hang at the ends' corners. Slot 27: the two
# halves of the ground, a wall round it, the level at 46.3 over the middle (a slab the bots walk under),
# the four pads on the ground and each bottle's fill in its shell low enough for the shell's widened box
# to take a carrier standing beside it.
MAP16_PADS = [("01", 197, 0), ("02", -197, 0)]
MAP16_CORNER_PADS = [("03", 242, -91.5), ("04", 242, 91.5), ("05", -242, -91.5), ("06", -242, 91.5)]
MAP29_PADS = [("02", 12.8, -166.4), ("03", 166.4, -12.8), ("01", -166.4, 12.8), ("04", -12.8, 166.4)]
MAPS += [
    ("Map16", "map16_t1_a0.pvr.ccz", [
        ("map16_t1_mesh1_b.c3b", [((-265, -2, -106), (265, 0, 106))]),
        ("map16_t1_mesh413_cam.c3b", [((-265, 0, -106), (-205, 19.2, 106))]),
        ("map16_t1_mesh412_cam.c3b", [((-265, 19.2, -30), (-205, 54.3, 30))]),
        ("map16_t1_mesh411_cam.c3b", [((205, 0, -106), (265, 19.2, 106))]),
        ("map16_t1_mesh410_cam.c3b", [((205, 19.2, -30), (265, 54.3, 30))]),
        ("map16_t1_mesh409_cam.c3b", [((-267, 0, -108), (-265, 80, 108))]),
        ("map16_t1_mesh408_cam.c3b", [((265, 0, -108), (267, 80, 108))]),
        ("map16_t1_mesh407_cam.c3b", [((-265, 0, -108), (265, 80, -106))]),
        ("map16_t1_mesh406_cam.c3b", [((-265, 0, 106), (265, 80, 108))]),
    ]),
    ("Map16", "map16_jumping_a0.pvr.ccz", [
        ("map16_jumping_1_%s_b.c3b" % n, [((x - 3, 0, z - 20), (x + 3, 0.3221771, z + 20))])
        for n, x, z in MAP16_PADS
    ] + [
        ("map16_jumping_1_%s_b.c3b" % n, [((x - 4, 38.4, z - 4), (x + 4, 38.722176, z + 4))])
        for n, x, z in MAP16_CORNER_PADS
    ]),
    ("Map16", "map16_bottle_a0.pvr.ccz", [
        (name, [((x + d0, 54.3, 0.2265 + d0), (x + d1, y1, 0.2265 + d1))])
        for n, x in [("01", -242.2), ("02", 242.2)]
        for name, d0, d1, y1 in [
            ("map16_bottle%s_2.c3b" % n, -2.4, 2.4, 63),
            ("map16_bottle%s_1_s.c3b" % n, -2.8, 2.8, 66)]
    ]),
    ("Map29", "map29_t1_a0.pvr.ccz", [
        ("map29_t1_mesh53_b.c3b", [((-200, -2, -200), (0, 0, 200))]),
        ("map29_t1_mesh51_b.c3b", [((0, -2, -200), (200, 0, 200))]),
        ("map29_t1_mesh52_b.c3b", [((-60, 44.3, -60), (60, 46.3, 60))]),
        ("map29_t1_mesh50_cam.c3b", [((-202, 0, -202), (-200, 20, 202))]),
        ("map29_t1_mesh49_cam.c3b", [((200, 0, -202), (202, 20, 202))]),
        ("map29_t1_mesh48_cam.c3b", [((-200, 0, -202), (200, 20, -200))]),
        ("map29_t1_mesh47_cam.c3b", [((-200, 0, 200), (200, 20, 202))]),
    ]),
    ("Map29", "map29_jumping_a0.pvr.ccz", [
        ("map29_jumping_1_%s_b.c3b" % n, [((x - 4, 0, z - 4), (x + 4, 0.4831, z + 4))])
        for n, x, z in MAP29_PADS
    ]),
    ("Map29", "map29_bottle_a0.pvr.ccz", [
        (name, [((x + d0, 0, z + d0), (x + d1, y1, z + d1))])
        for x, z, fill, shell in [(-161.6, -124.8, "map29_bottle01_1.c3b", "map29_bottle01_1_s.c3b"),
                                  (161.6, 124.8, "map29_bottle01_2.c3b", "map29_bottle01_2_s.c3b")]
        for name, d0, d1, y1 in [(fill, -3, 3, 12), (shell, -3.5, 3.5, 14)]
    ]),
]
# ---- end of slots 24 and 27 ----


# ---- Slots 25 and 28 (Map26, Map30) ----
# Slot 25, the museum: its floor (181 x 149) under the spawns and routes, a wall round it, and the block in the
# middle between the two faces of centre frames (the frames are hand-made, each about a unit deep, so that
# their trimmed boxes keep a depth). Slot 28, the escort arena: three floors across it under both roads, the
# spawns and the routes, a wall round it, and each team's bottle fill in its two glasses by its road's end.
MAPS += [
    ("Map26", "map26_t1_a0.pvr.ccz", [
        ("map26_t1_mesh1_b.c3b", [((-90.4, -2, -74.4), (90.4, 0, 74.4))]),
        ("map26_t1_mesh2_cam.c3b", [((-92.4, 0, -76.4), (-90.4, 20, 76.4))]),
        ("map26_t1_mesh3_cam.c3b", [((90.4, 0, -76.4), (92.4, 20, 76.4))]),
        ("map26_t1_mesh4_cam.c3b", [((-90.4, 0, -76.4), (90.4, 20, -74.4))]),
        ("map26_t1_mesh5_cam.c3b", [((-90.4, 0, 74.4), (90.4, 20, 76.4))]),
        ("map26_t1_mesh6_cam.c3b", [((-10, 0, -1.9), (10, 22, 1.9))]),
    ]),
    ("Map30", "map30_t1_a0.pvr.ccz", [
        ("map30_t1_mesh1_b.c3b", [((-185, -2, -60), (185, 0, 60))]),
        ("map30_t1_mesh2_b.c3b", [((-185, -2, 60), (185, 0, 185))]),
        ("map30_t1_mesh3_b.c3b", [((-185, -2, -185), (185, 0, -60))]),
        ("map30_t1_mesh4_cam.c3b", [((-187, 0, -187), (-185, 20, 187))]),
        ("map30_t1_mesh5_cam.c3b", [((185, 0, -187), (187, 20, 187))]),
        ("map30_t1_mesh6_cam.c3b", [((-185, 0, -187), (185, 20, -185))]),
        ("map30_t1_mesh7_cam.c3b", [((-185, 0, 185), (185, 20, 187))]),
    ] + [
        (name, [((x + d0, y0, z + d0), (x + d1, y1, z + d1))])
        for n, x, z in [("01", -14.458, -0.895), ("02", 14.409, 0.91)]
        for name, d0, y0, d1, y1 in [
            ("map30_bottle%s_1.c3b" % n, -2.5, 0, 2.5, 8),
            ("map30_bottle%s_1a_s.c3b" % n, -3, 0, 3, 9),
            ("map30_bottle%s_1b_s.c3b" % n, -3, 9, 3, 10)]
    ]),
]
# ---- end of slots 25 and 28 ----


# ---- The shooting range (slot 12, Map10) ----
# The range stands 1280 above the slot's ground: the player's stand is the range area box (its top the
# start position's height), the floor ahead and round it lies at the nearest targets' height 1276.8, and
# every target place above that floor stands on a pedestal of its own, its top at the place's height
# (turned along the side wall for the places on the walls; a ledge for a place over another one). The
# target places are read from Classes/Mode/SingleShootingData.cpp.
def range_slots():
    text = open("Classes/Mode/SingleShootingData.cpp").read()
    body = text.split("kTargetSlots[kSlotRowCount][kSlotColumnCount] = {", 1)[1].split("};", 1)[0]
    number = r"\s*(-?[\d.]+)f\s*"
    return [tuple(float(v) for v in m)
            for m in re.findall(r"\{%s,%s,%s,%s\}" % (number, number, number, number), body)]


RANGE_FLOOR = 1276.8


def range_pedestals():
    slots = range_slots()
    out = []
    for x, y, z, yaw in slots:
        if y <= RANGE_FLOOR:
            continue
        dx, dz = (2, 3) if yaw in (90.0, 270.0) else (3, 2)
        # A place over another one is a ledge 2 thick, clear of the target standing below it.
        below = any(sx == x and sz == z and sy < y for sx, sy, sz, _ in slots)
        out.append(((x - dx, y - 2 if below else RANGE_FLOOR, z - dz), (x + dx, y, z + dz)))
    return out


MAPS += [
    ("Map10", "map10_t2_a0.pvr.ccz", [
        ("map10_t2_mesh1_b.c3b", [((-200, -2, -200), (200, 0, 200))]),
    ] + [
        ("map10_t2_mesh%d.c3b" % (2 + i), [box]) for i, box in enumerate(range_pedestals())
    ]),
    ("Map10", "map10_t1_a0.pvr.ccz", [
        ("map10_t1_mesh1_b.c3b", [((-15, 1251.2, -10.2), (15, 1280, 10.2))]),
        ("map10_t1_mesh2_b.c3b", [((-112, RANGE_FLOOR - 2, -290), (112, RANGE_FLOOR, 14))]),
    ]),
]
# ---- end of the shooting range ----


# ---- The town (slot 18, Map14) ----
# Built from tiles: each row of Resources/tables/tile_map6.tbl puts one copy of its type's meshes at
# the row's position times 0.32 (no swap of axes), each mesh at its origin within the tile (the tables
# of Classes/Map/LoadTileTown.cpp). Only a few models carry geometry: each type's floor that sits at
# the tile's origin, covering its tile at height 0 so that neighbouring floors meet, the park's floor
# the whole square round the plus of tiles, corners included; two hidden collision volumes beside the
# park's paths and four that wall the square in, so no walker leaves the floors; and the animated prop
# of the camping tile with its default clip. Every other town model is left to the book's stand-in,
# which keeps the book small.
TOWN_TILES = {0: (0, 0, 0), 1: (0, 0, 160), 2: (0, 0, -160), 3: (160, 0, 0), 4: (-160, 0, 0)}
TOWN_HALF = 80
TOWN_EDGE = 240
TOWN_WALL = (0, 0, -100)
# Name, tile type, origin within the tile (table axes), world boxes.
TOWN_MODELS = [
    ("map14_t1_mesh181_cam_b.c3b", 0, (0, 0, 0), [((-TOWN_EDGE, -2, -TOWN_EDGE), (TOWN_EDGE, 0, TOWN_EDGE))]),
    ("map14_01_t2_floor_mesh1_cam_b.c3b", 1, (0, 0, 0), None),
    ("map14_02_1_t3_mesh2_b.c3b", 2, (0, 0, 0), None),
    ("map14_03_1_t5_mesh1_cam_b.c3b", 3, (0, -0.000015, 0), None),
    ("map14_04_t7_mesh1_cam_b.c3b", 4, (0, 0.000031, 0), None),
    ("map14_collision01.c3b", 0, (-120, 150, -85.417465), [((40, 0, 60), (60, 6, 64))]),
    ("map14_collision06.c3b", 0, (-174.79955, -27.23468, -640.1217), [((-60, 0, -64), (-40, 6, -60))]),
    ("map14_collision02.c3b", 0, TOWN_WALL, [((-TOWN_EDGE - 2, -2, -TOWN_EDGE), (-TOWN_EDGE, 12, TOWN_EDGE))]),
    ("map14_collision03.c3b", 0, TOWN_WALL, [((TOWN_EDGE, -2, -TOWN_EDGE), (TOWN_EDGE + 2, 12, TOWN_EDGE))]),
    ("map14_collision04.c3b", 0, TOWN_WALL, [((-TOWN_EDGE, -2, -TOWN_EDGE - 2), (TOWN_EDGE, 12, -TOWN_EDGE))]),
    ("map14_collision05.c3b", 0, TOWN_WALL, [((-TOWN_EDGE, -2, TOWN_EDGE), (TOWN_EDGE, 12, TOWN_EDGE + 2))]),
]
# The prop stands at (-160, 0, 0) unscaled, turned 90 degrees about x: its model z, negated, is its height.
TOWN_PROP = ("map14_04_ani.c3b", [((-3.2, -3.2, -6.4), (3.2, 3.2, 0))], 4.0)
TOWN_BEFORE = '    "cs_helmet_goggle":'


def town_entries():
    out = []
    for name, tile, (mx, my, mz), boxes in TOWN_MODELS:
        tx, ty, tz = TOWN_TILES[tile]
        place = (tx + mx * SCALE, ty - mz * SCALE, tz + my * SCALE)
        if boxes is None:
            boxes = [((tx - TOWN_HALF, -2, tz - TOWN_HALF), (tx + TOWN_HALF, 0, tz + TOWN_HALF))]
        out.append((name, entry(name, "map14_a0.pvr.ccz", boxes, place)))
    name, boxes, seconds = TOWN_PROP
    prop = entry(name, "map14_04_ani_a0.pvr.ccz", boxes, (0, 0, 0))
    out.append((name, prop[:-2] + ', "clips": {"": {"duration": %s}}},' % repr(float(seconds))))
    return out


def write_town(lines):
    insert_at = [i for i, line in enumerate(lines) if line.startswith(TOWN_BEFORE)][0]
    for name, new in town_entries():
        at = [i for i, line in enumerate(lines) if line.startswith('    "%s":' % name)]
        if at:
            lines[at[0]] = new
            insert_at = at[0] + 1
        else:
            lines.insert(insert_at, new)
            insert_at += 1
# ---- end of the town ----


def main():
    lines = open(BOOK).read().split("\n")
    insert_at = [i for i, line in enumerate(lines) if line.startswith(ANCHOR)][0] + 1
    for map_name, texture, models in MAPS:
        table = read_table(map_name)
        for name, boxes in models:
            x, y, z = table[name]
            new = entry(name, texture, boxes, (x * SCALE, -z * SCALE, y * SCALE))
            key = '    "%s":' % name
            at = [i for i, line in enumerate(lines) if line.startswith(key)]
            if at:
                lines[at[0]] = new
                insert_at = at[0] + 1
            else:
                lines.insert(insert_at, new)
                insert_at += 1
    add_map27(lines, insert_at)
    write_town(lines)
    open(BOOK, "w").write("\n".join(lines))


if __name__ == "__main__":
    main()
