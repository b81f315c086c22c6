"""Reads the map and campaign sources in data/Maps. docs/levels.md describes their lines."""

import math
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
MAPS = ROOT / "data" / "Maps"
TUNING = MAPS / "tuning.txt"

KINDS = {"Town", "Fort", "Stable", "Forge", "Cannon", "Outpost", "AncientGenerator", "SandGenerator",
         "FireGenerator", "NorthernGenerator", "SwampGenerator"}
# These lines are for the baker, which checks them itself.
SCENERY = {"sea", "land", "water", "rise", "peaks", "wood", "patch", "prop", "afloat", "gate", "overlord"}

FIELD_X, FIELD_Y = (-500, 500), (-215, 235)  # Outside this a building would lie under the interface.
LEAST_SITE_GAP = 100
CURVE_STEP = 56  # A squad turns over the last 48 units of a stretch, so stretches are no shorter.


class SourceError(Exception):
    pass


@dataclass
class Node:
    position: tuple
    kind: str = None
    level: int = 1
    edges: list = field(default_factory=list)


@dataclass
class Holding:
    owner: int
    level: int


@dataclass
class Tuning:
    """What `balance --fit` measured for a level."""
    head_start: int = 0  # More units in each of the player's buildings; if negative, in each enemy's.
    player_skill: int = 0
    best_times: tuple = (900, 720, 560, 440, 340)


def read_lines(path, handle):
    for number, line in enumerate(path.read_text().splitlines(), 1):
        words = line.split("#")[0].split()
        try:
            if words and words[0] not in SCENERY:
                handle(words[0], words[1:])
        except (SourceError, ValueError, KeyError, IndexError) as error:
            raise SourceError(f"{path}:{number}: cannot read '{line}': {error}") from error


def point(word):
    x, y = word.split(",")
    return int(x), int(y)


def curve(start, end, bend):
    """The points between two ends of a road that bulges `bend` units to its left."""
    length = math.dist(start, end)
    steps = max(2, int(length // CURVE_STEP)) if bend else 1
    left = (start[1] - end[1]) / length, (end[0] - start[0]) / length
    for step in range(1, steps):
        t = step / steps
        yield tuple(round(a + (b - a) * t + side * bend * 4 * t * (1 - t)) for a, b, side in zip(start, end, left))


class Map:
    def __init__(self, path):
        self.nodes, self.ids, self.texts, self.starts, self.region = [], {}, {}, {}, None
        read_lines(path, self._read)

    def _read(self, key, words):
        if key in ("name", "about", "again", "about-again"):
            self.texts[key] = " ".join(words)
        elif key == "region":
            self.region = words[0]
        elif key == "site":
            self._add_site(words[0], Node(point(words[2]), words[1], int(words[3]) if words[3:] else 1))
        elif key == "fork":
            self.ids[words[0]] = self._add(Node(point(words[1])))
        elif key == "road":
            self._add_road(words)
        elif key in ("start", "start-again"):
            self.starts[key] = self._holdings(words)
        else:
            raise SourceError("unknown line")

    def _add(self, node):
        self.nodes.append(node)
        return len(self.nodes) - 1

    def _add_site(self, label, site):
        x, y = site.position
        if site.kind not in KINDS:
            raise SourceError("unknown kind of building")
        if not (FIELD_X[0] <= x <= FIELD_X[1] and FIELD_Y[0] <= y <= FIELD_Y[1]):
            raise SourceError("the building would lie under the interface")
        if any(other.kind and math.dist(other.position, site.position) < LEAST_SITE_GAP for other in self.nodes):
            raise SourceError("too close to another building")
        if len({node.kind for node in self.nodes + [site] if node.kind and node.kind.endswith("Generator")}) > 1:
            raise SourceError("a map may have only one kind of generator")
        self.ids[label] = self._add(site)

    def _add_road(self, words):
        last, bend = self.ids[words[0]], 0
        for word in words[1:]:
            if word.startswith("~"):
                bend = int(word[1:])
                continue
            end = self.ids[word]
            between = [self._add(Node(p)) for p in curve(self.nodes[last].position, self.nodes[end].position, bend)]
            for node in between + [end]:
                self.nodes[last].edges.append(node)
                self.nodes[node].edges.append(last)
                last = node
            bend = 0

    def _holdings(self, words):
        holdings = {}
        for owner, group in enumerate(" ".join(words).split("/"), 1):
            for word in group.split():
                label, level = word.split(":")
                holdings[self.ids[label]] = Holding(owner, int(level))
        return holdings


@dataclass
class Level:
    name: str
    place: tuple
    enemy_skill: int
    opens: list
    map: Map

    @property
    def is_rematch(self):
        return self.name.endswith("1")

    @property
    def holdings(self):
        return self.map.starts["start-again" if self.is_rematch else "start"]

    @property
    def header(self):
        return self.map.texts["again" if self.is_rematch else "name"]

    @property
    def description(self):
        return self.map.texts["about-again" if self.is_rematch else "about"]


class Campaign:
    def __init__(self, path):
        self.name, self.levels, self.texts, self.size = path.stem, [], {}, None
        read_lines(path, self._read)

    def _read(self, key, words):
        if key in ("name", "about"):
            self.texts[key] = " ".join(words)
        elif key == "size":
            self.size = point(words[0])
        elif key == "level":
            name = words[0]
            self.levels.append(Level(name, point(words[1]), int(words[2]), words[3:], Map(MAPS / f"{name[:3]}.map")))
        else:
            raise SourceError("unknown line")


def read_campaigns():
    return [Campaign(path) for path in sorted(MAPS.glob("*.campaign"))]


def read_tuning():
    tuning = {}

    def add(name, words):
        tuning[name] = Tuning(int(words[0]), int(words[1]), tuple(int(word) for word in words[2:]))

    read_lines(TUNING, add)
    return tuning


def write_tuning(tuning):
    lines = ["# Written by tools/levels/balance --fit: level, head start, PlayerSkill, the times of stars 1 to 5."]
    for name, entry in sorted(tuning.items()):
        numbers = (entry.head_start, entry.player_skill, *entry.best_times)
        lines.append(name + "".join(f"{number:4}" for number in numbers))
    TUNING.write_text("\n".join(lines) + "\n")
