#!/usr/bin/env python3
"""usage: tests/layering/draw_floors.py [--check | --write] [SOURCE_DIR]

Draws the floors of the house from its includes. Reads every #include
"ROOM/..." of the rooms' sources (the core, the ports, the Win32 adapter,
each room of the simulator), puts each room one floor above the highest
room it includes, and prints the floors top down, each room with the rooms
it includes. An include that closes a circle (an arrow running back up) is
an error, exit 1.

  --check      compare the drawing with ARCHITECTURE.md's, between its
               "floors" markers; exit 1, showing both, when they differ
  --write      put the new drawing there
  SOURCE_DIR   the checkout (default: the one this script is in)
  -h, --help   this text
"""
import os
import re
import sys

CORE = ["record", "math", "store", "driver", "calibration", "app"]
BEGIN = "<!-- floors: drawn by tests/layering/draw_floors.py --write; checked by ctest -->"
END = "<!-- floors: end -->"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def usage_error(message):
    sys.stderr.write("draw_floors: %s (see --help)\n" % message)
    sys.exit(2)


def rooms_of(root):
    """Each room's name and the folder (or, for the ports, the files) that hold it."""
    rooms = {name: name for name in CORE}
    rooms["ports"] = "platform"  # platform/*.h only
    rooms["win32"] = "platform/win32"
    sim = os.path.join(root, "platform", "sim")
    for name in sorted(os.listdir(sim)):
        if os.path.isdir(os.path.join(sim, name)):
            rooms["sim/" + name] = "platform/sim/" + name
    return rooms


def room_of_path(path, rooms):
    """The room a path below the checkout belongs to, or None."""
    best = None
    for name, folder in rooms.items():
        if name == "ports":
            if os.path.dirname(path) == "platform" and path.endswith(".h"):
                return name
            continue
        if path.startswith(folder + "/") and (best is None or len(folder) > len(rooms[best])):
            best = name
    return best


def include_graph(root, rooms):
    graph = {name: set() for name in rooms}
    for name, folder in rooms.items():
        if name == "ports":
            files = [os.path.join(folder, f) for f in os.listdir(os.path.join(root, folder))
                     if f.endswith(".h")]
        else:
            files = []
            for top, _, names in os.walk(os.path.join(root, folder)):
                files += [os.path.relpath(os.path.join(top, f), root) for f in names
                          if f.endswith((".h", ".cpp", ".c"))]
        for path in files:
            if room_of_path(path, rooms) != name:
                continue  # a room below this folder (the simulator's under platform/)
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                for target in INCLUDE.findall(f.read()):
                    other = room_of_path(target, rooms)
                    if other is not None and other != name:
                        graph[name].add(other)
    return graph


def floors_of(graph):
    """Each room's floor: 0 for a room that includes none of ours, else one above its highest."""
    floor = {}
    visiting = []

    def visit(name):
        if name in floor:
            return floor[name]
        if name in visiting:
            circle = visiting[visiting.index(name):] + [name]
            sys.stderr.write("draw_floors: an include runs back up: %s\n" % " -> ".join(circle))
            sys.exit(1)
        visiting.append(name)
        floor[name] = 1 + max((visit(other) for other in graph[name]), default=-1)
        visiting.pop()
        return floor[name]

    for name in sorted(graph):
        visit(name)
    return floor


def drawing(graph, floor):
    lines = ["```"]
    for level in range(max(floor.values()), -1, -1):
        for name in sorted(n for n in graph if floor[n] == level):
            below = sorted(graph[name], key=lambda n: (-floor[n], n))
            arrow = " ──> " + ", ".join(below) if below else ""
            first = name == min(n for n in graph if floor[n] == level)
            lines.append(("%-4s %-19s%s" % (str(level) if first else "", name, arrow)).rstrip())
        if level > 0:
            lines.append("─" * 4)
    lines.append("```")
    return "\n".join(lines) + "\n"


def main(argv):
    mode = None
    args = []
    for arg in argv:
        if arg in ("-h", "--help"):
            sys.stdout.write(__doc__)
            return 0
        if arg in ("--check", "--write"):
            mode = arg
        elif arg.startswith("-"):
            usage_error("unknown option '%s'" % arg)
        else:
            args.append(arg)
    if len(args) > 1:
        usage_error("one SOURCE_DIR at most")
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    rooms = rooms_of(root)
    graph = include_graph(root, rooms)
    picture = drawing(graph, floors_of(graph))
    if mode is None:
        sys.stdout.write(picture)
        return 0
    path = os.path.join(root, "ARCHITECTURE.md")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start, end = text.find(BEGIN), text.find(END)
    if start < 0 or end < start:
        sys.stderr.write("draw_floors: ARCHITECTURE.md has no floors markers\n")
        return 1
    start += len(BEGIN) + 1
    if mode == "--write":
        with open(path, "w", encoding="utf-8") as f:
            f.write(text[:start] + picture + text[end:])
        return 0
    if text[start:end] != picture:
        sys.stderr.write("draw_floors: the floors in ARCHITECTURE.md are not the includes' "
                         "(tests/layering/draw_floors.py --write redraws them)\nARCHITECTURE.md:\n"
                         + text[start:end] + "the includes:\n" + picture)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
