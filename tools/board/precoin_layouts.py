#!/usr/bin/env python3
"""Writes the board's pre-coin layouts, content/Board/PreCoin_1..3.json.

A layout fills an empty court: a first layer of short stacks on a hex grid
between the ledge and the pusher's face, and a second layer of stacks laid
over the grid's holes, slightly tilted so that the heap settles unevenly.
Each layout has its own seed and shape; the output is deterministic.

    tools/board/precoin_layouts.py content/Board

Positions are in the play field's space (x depth from the ledge, z across,
y up from the floor's top). A rotation is written in the layout's field
order (rx, ry, rz, rw) = the quaternion's (x, y, w, z).
"""
import json
import math
import random
import sys
from pathlib import Path

HALF_WIDTH = 3.5        # the field spans z in [-3.5, 3.5]
FIRST_ROW_X = 0.62      # a coin's edge stays on the ledge
LAST_ROW_X = 4.45       # the pusher's face starts at x = 5
PITCH = 1.1             # grid spacing, just over the widest coin
LAYER_Y = (0.08, 0.32)  # base piece heights of the two layers


def quaternion(yaw, tilt):
    """Yaw about y after a tilt about x, as (x, y, z, w)."""
    cy, sy = math.cos(yaw / 2), math.sin(yaw / 2)
    ct, st = math.cos(tilt / 2), math.sin(tilt / 2)
    return (cy * st, sy * ct, -sy * st, cy * ct)


def position(x, y, z, yaw, tilt, amount):
    qx, qy, qz, qw = quaternion(yaw, tilt)
    return {"x": round(x, 3), "y": y, "z": round(z, 3), "rx": round(qx, 4), "ry": round(qy, 4),
            "rz": round(qw, 4), "rw": round(qz, 4), "amount": amount}


def grid():
    """Hex grid points (x, z, row) over the field."""
    rows = int((LAST_ROW_X - FIRST_ROW_X) / (PITCH * math.sqrt(3) / 2)) + 1
    step_x = (LAST_ROW_X - FIRST_ROW_X) / (rows - 1)
    for row in range(rows):
        offset = PITCH / 2 if row % 2 else 0
        z = -HALF_WIDTH + 0.6 + offset
        while z <= HALF_WIDTH - 0.6 + 1e-6:
            yield FIRST_ROW_X + row * step_x, z, row
            z += PITCH


def layout(seed, height_at):
    """`height_at(x, z)` in [0, 1] shapes the heap: stacks are taller where it is high."""
    rnd = random.Random(seed)
    out = []
    points = list(grid())
    for x, z, _ in points:
        amount = min(1, int(height_at(x, z) * 1.5 + rnd.random()))
        out.append(position(x + rnd.uniform(-0.05, 0.05), LAYER_Y[0], z + rnd.uniform(-0.05, 0.05),
                            rnd.uniform(0, 2 * math.pi), 0, amount))
    # The second layer over the holes between a point and its neighbours ahead.
    for x, z, row in points:
        hx, hz = x + PITCH * math.sqrt(3) / 4, z + PITCH / 2
        if hx > LAST_ROW_X - 0.3 or abs(hz) > HALF_WIDTH - 0.7:
            continue
        h = height_at(hx, hz)
        if rnd.random() > 0.2 + 0.6 * h:
            continue
        amount = min(1, int(h * 2 + rnd.random()))
        out.append(position(hx, LAYER_Y[1], hz, rnd.uniform(0, 2 * math.pi), math.radians(rnd.uniform(4, 10)), amount))
    return {"list": out}


SHAPES = {
    # Even, a little higher towards the pusher.
    1: (11, lambda x, z: 0.45 + 0.1 * x / LAST_ROW_X),
    # A mound in the middle.
    2: (23, lambda x, z: max(0.1, 0.9 - abs(z) / HALF_WIDTH)),
    # Two banks at the sides, a valley down the middle.
    3: (37, lambda x, z: 0.2 + 0.7 * abs(z) / HALF_WIDTH),
}


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "content/Board")
    for n, (seed, shape) in SHAPES.items():
        data = layout(seed, shape)
        lines = ",\n".join("  " + json.dumps(p) for p in data["list"])
        (folder / f"PreCoin_{n}.json").write_text('{"list": [\n' + lines + "\n]}\n")
        pieces = sum(p["amount"] + 1 for p in data["list"])
        print(f"PreCoin_{n}: {len(data['list'])} stacks, {pieces} pieces")


if __name__ == "__main__":
    main()
