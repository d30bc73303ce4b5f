"""The game's build list: the scenes by build index.

Planned indices: 0 the sandbox, 1 the two-team battle, 2 the battle campaign, 3 the zombie waves, and 7
the scene the campaign loads after its last level (4 to 6 are not given yet). Only scenes that exist
are listed, so the list grows as they are added.
"""

BUILD = ["Sandbox", "Battle"]


def generate(out):
    out.json("scenes/build.json", {"scenes": BUILD})
