"""The generators of the game's content, one module per subsystem. `generate(root)` writes them all
into the content folder `root`; scripts/gen_content.py is the command."""
from . import battle_people, battle_scene, blocks, props, sandbox, scenes
from .output import Output

# What the generators own: every file below these folders (and these files) is written by them, so a
# file there that no generator writes is a leftover.
OWNED = ["sprites/blocks", "sprites/icons", "sprites/props", "sprites/ui", "sprites/world",
         "templates/blocks", "templates/props", "templates/ui",
         "scenes/Sandbox.json", "scenes/build.json", "localization/en.json", "localization/ru.json",
         "scenes/Battle.json"] + battle_people.OWNED + battle_people.owned_files()


def generate(root):
    """Writes every generated file below `root`; returns their paths relative to it."""
    out = Output(root)
    blocks.generate(out)
    props.generate(out)
    sandbox.generate(out)
    battle_people.generate(out)
    battle_scene.generate(out)
    scenes.generate(out)
    return out.written
