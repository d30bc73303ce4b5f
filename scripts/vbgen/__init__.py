"""The generators of the game's content, one module per subsystem. `generate(root)` writes them all
into the content folder `root`; scripts/gen_content.py is the command."""
from . import battle_people, battle_scene, blocks, devices, explosives, instruments, lighting, maps, props, \
    reward_items, sandbox, scenes, services, weapons
from .output import Output

# What the generators own: every file below these folders (and these files) is written by them, so a
# file there that no generator writes is a leftover.
OWNED = ["Maps", "sprites/ads", "sprites/blocks", "sprites/devices", "sprites/explosives", "sprites/icons",
         "sprites/instruments", "sprites/lighting", "sprites/maps", "sprites/props", "sprites/rewards", "sprites/ui",
         "sprites/weapons", "templates/blocks", "templates/devices", "templates/effects/explosions",
         "templates/explosives", "templates/instruments", "templates/lighting", "templates/props", "templates/rewards",
         "templates/ui", "templates/weapons",
         "scenes/Sandbox.json", "scenes/build.json", "localization/en.json", "localization/ru.json",
         "scenes/Battle.json"] + battle_people.OWNED + battle_people.owned_files()


def generate(root):
    """Writes every generated file below `root`; returns their paths relative to it."""
    out = Output(root)
    blocks.generate(out)
    props.generate(out)
    devices.generate(out)
    instruments.generate(out)
    lighting.generate(out)
    reward_items.generate(out)
    services.sprites(out)
    maps.generate(out)
    weapons.generate(out)
    explosives.generate(out)
    sandbox.generate(out)
    battle_people.generate(out)
    battle_scene.generate(out)
    scenes.generate(out)
    return out.written
