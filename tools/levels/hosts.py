"""The texts of the level and campaign hosts that the game loads."""

import json

from sources import Tuning

LOADER_RAISE = 48  # The loader moves every node up by this much.
NODE_SIZE = [5, 5]  # A squad walks four times this wide.
POPULATION_PER_LEVEL = 10
NEUTRAL_POPULATION_PER_LEVEL = 5
PLAYER = 1
OPENED, LOCKED = -1, -2


def document(members):
    """A JSON object with one member a line. Keys may repeat."""
    return "{\n" + ",\n".join(f'  "{key}": {json.dumps(value)}' for key, value in members) + "\n}\n"


def building(node, holding, head_start):
    if holding:
        extra = max(head_start if holding.owner == PLAYER else -head_start, 0)
        return [holding.owner, node.kind, holding.level, holding.level * POPULATION_PER_LEVEL + extra]
    return [0, node.kind, node.level, node.level * NEUTRAL_POPULATION_PER_LEVEL]


def level_host(level, tuned):
    members = [("Postfix", level.name[:3])]
    for index, node in enumerate(level.map.nodes):
        x, y = node.position
        record = {"ID": index, "Layer": 0, "Safe": False, "Hidden": False, "Position": [x, y - LOADER_RAISE],
                  "Size": NODE_SIZE, "Edges": node.edges}
        if node.kind:
            record["Building"] = building(node, level.holdings.get(index), tuned.head_start)
        members.append(("Node", record))
    return document(members)


def campaign_host(campaign, tuning):
    ids = {level.name: index for index, level in enumerate(campaign.levels)}
    members = [("CurrentLevelName", campaign.levels[0].name), ("Postfix", campaign.name), ("Size", campaign.size)]
    for index, level in enumerate(campaign.levels):
        tuned = tuning.get(level.name, Tuning())
        members.append(("ModelHead_Level", {
            "Name": level.name, "ID": index, "State": LOCKED if index else OPENED, "Region": level.map.region,
            "Position": level.place, "Edges": [ids[name] for name in level.opens], "PlayerSkill": tuned.player_skill,
            "Enemy0Skill": level.enemy_skill, "BestTime": tuned.best_times}))
    return document(members)
