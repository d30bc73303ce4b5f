"""The fighting people and what they fight with: six kinds of ragdoll person, each as a left (team 1,
facing right) and a right (team 2, facing left) template; the melee and throwing weapons; the clothing;
the people's animation controller; the blood and spark effects the blood pools play.

A person is a root (tag "BattleUnit", a RagdollUnit, an Animator and an AudioSource) with its fourteen
parts as direct children, each with a body, a collider, a sprite, a RagdollPart and a Balance, joined to
its parent part by a hinge with limits. The balancers hold the limbs at angles the animation writes
(world angles, 0 is a limb hanging down or a torso standing upright, positive turns counter-clockwise,
so a leg swings forward for a person facing right); the units mirror them while facing left.

Why the numbers are what they are:
- A balancer turns its limb by a rotation move each step, which the joints and contacts then share out
  by the bodies' inertia; the legs are heavy and fully forced so that they carry the body, and every
  standing pose keeps each knee straight against its limit, so that the weight locks the leg instead of
  folding it.
- Animation keys stay less than half a turn from where the limb was a moment before, or a balancer,
  taking the shortest way, would turn the limb backwards into its limit.
- A held weapon hangs from the hand along the forearm (the grip turns it a quarter turn from the hand),
  so the swords and clubs are shorter than the hand's height above the ground: they never dig in.
"""
import math

from . import battle_art, battle_sounds

# ---- the skeleton (facing right; units; origin at the hips) ----
# name, sprite part, partType, centre, parent, joint point, limits (own angle - parent angle),
# mass, collider, balancer force, sorting order, far side
SKELETON = [
    ('Torso', 'torso', 'Chest', (0.0, 0.28), None, None, None, 3.5, ('capsule', (0.31, 0.56)), 1.0, 20, False),
    ('Head', 'head', 'Head', (0.0, 0.77), 'Torso', (0.0, 0.575), (-35, 35), 1.2, ('circle', 0.175), 0.6, 24, False),
    ('UpperArmB', 'upperarm', 'LeftArm', (0.0, 0.36), 'Torso', (0.0, 0.5), (-100, 210), 1.1, ('capsule', (0.11, 0.32)), 0.8, 2, True),
    ('LowerArmB', 'lowerarm', 'LeftArm', (0.0, 0.08), 'UpperArmB', (0.0, 0.215), (0, 150), 0.9, ('capsule', (0.1, 0.29)), 0.8, 4, True),
    ('HandB', 'hand', 'Hand', (0.0, -0.105), 'LowerArmB', (0.0, -0.055), (-40, 40), 0.5, ('circle', 0.05), 0.8, 6, True),
    ('UpperLegB', 'upperleg', 'LeftLeg', (0.0, -0.17), 'Torso', (0.0, 0.0), (-45, 115), 2.2, ('capsule', (0.14, 0.38)), 1.0, 8, True),
    ('LowerLegB', 'lowerleg', 'LeftLeg', (0.0, -0.54), 'UpperLegB', (0.0, -0.36), (-135, 0), 1.8, ('capsule', (0.125, 0.38)), 1.0, 10, True),
    ('FootB', 'foot', 'Foot', (0.045, -0.775), 'LowerLegB', (0.0, -0.72), (-35, 35), 0.4, ('box', (0.23, 0.09)), 1.0, 12, True),
    ('UpperLegF', 'upperleg', 'RightLeg', (0.0, -0.17), 'Torso', (0.0, 0.0), (-45, 115), 2.2, ('capsule', (0.14, 0.38)), 1.0, 14, False),
    ('LowerLegF', 'lowerleg', 'RightLeg', (0.0, -0.54), 'UpperLegF', (0.0, -0.36), (-135, 0), 1.8, ('capsule', (0.125, 0.38)), 1.0, 16, False),
    ('FootF', 'foot', 'Foot', (0.045, -0.775), 'LowerLegF', (0.0, -0.72), (-35, 35), 0.4, ('box', (0.23, 0.09)), 1.0, 18, False),
    # The near arm holds the weapons. A balancer turns only its own body, and a held gun joined to the
    # hand shares that turn by inertia: a hand far lighter than the gun leaves the gun to hang and swing
    # and its shots go into the ground. So the holding hand is heavier and wider than the far one, and
    # the near arm's balancers reach their pose in one step.
    ('UpperArmF', 'upperarm', 'RightArm', (0.0, 0.36), 'Torso', (0.0, 0.5), (-100, 210), 1.1, ('capsule', (0.11, 0.32)), 1.0, 26, False),
    ('LowerArmF', 'lowerarm', 'RightArm', (0.0, 0.08), 'UpperArmF', (0.0, 0.215), (0, 150), 0.9, ('capsule', (0.1, 0.29)), 1.0, 28, False),
    ('HandF', 'hand', 'Hand', (0.0, -0.105), 'LowerArmF', (0.0, -0.055), (-40, 40), 2.0, ('circle', 0.07), 1.0, 32, False),
]
PART_NAMES = [s[0] for s in SKELETON]
FAR_TINT = '#B4B4BE'   # the far arm and leg, a little in the shade
HOLD_ORDER = 30        # a held weapon draws between the near forearm and the near hand
OUTFIT_ORDER_STEP = 1  # a worn piece draws one step above its part (the part puts it there)
MARKER = (0.0, 0.72)   # the team marker hangs above the head, on the torso (which stays upright)
FOOT_DROP = 0.82       # the soles lie this far below the hips


def r4(v):
    return round(v, 4)


# ---- poses: world angles of the balancers, facing right ----
STAND = {'Torso': 0, 'Head': 0, 'UpperArmF': 6, 'LowerArmF': 18, 'HandF': 14, 'UpperArmB': -4, 'LowerArmB': 12,
         'HandB': 8, 'UpperLegF': 8, 'LowerLegF': 7, 'FootF': 0, 'UpperLegB': -6, 'LowerLegB': -7, 'FootB': 0}
# Feet apart, weight forward, knees all but straight: the stance of every attack.
STANCE = dict(Torso=-8, Head=6, UpperLegF=20, LowerLegF=18, UpperLegB=-16, LowerLegB=-18, FootF=0, FootB=0)


def pose(**kw):
    p = dict(STAND)
    p.update(kw)
    return p


def clip(length, keys, loop=True):
    """A clip that writes every balancer's target; keys are (time, pose)."""
    curves = [{'path': part, 'component': 'Balance', 'field': 'targetRotation',
               'keys': [[r4(t), r4(p[part])] for t, p in keys]} for part in PART_NAMES]
    return {'length': length, 'loop': loop, 'curves': curves}


def walk_pose(phase):
    """The stride at `phase` (0..1); the near leg leads at 0. The leg on the ground stays straight, the
    one swinging forward bends at the knee to clear the ground."""
    s = math.sin(2 * math.pi * phase)
    c = math.cos(2 * math.pi * phase)

    def leg(sign):
        upper = 28 * s * sign
        lower = upper - 1 - 38 * max(0.0, c * sign)
        foot = -15 * max(0.0, -upper / 28)
        return upper, lower, foot
    uf, lf, ff = leg(1)
    ub, lb, fb = leg(-1)
    return pose(Torso=-7, Head=5, UpperLegF=uf, LowerLegF=lf, FootF=ff, UpperLegB=ub, LowerLegB=lb, FootB=fb,
                UpperArmF=-26 * s, LowerArmF=-26 * s + 22, HandF=-26 * s + 22,
                UpperArmB=26 * s, LowerArmB=26 * s + 22, HandB=26 * s + 22)


def controller():
    """The people's animation states: "Idle", "Walk", "Fight" (bare hands), "Shoot", "Throw", "Hit"."""
    clips = {}
    clips['idle'] = clip(2.4, [(0, pose()), (1.2, pose(Torso=2, Head=-3, UpperArmF=9, UpperArmB=-1, LowerArmF=22)),
                               (2.4, pose())])
    clips['walk'] = clip(0.8, [(i * 0.1, walk_pose(i / 8.0)) for i in range(9)])
    # Punches with the near fist, the far one up as a guard.
    cocked = pose(UpperArmF=40, LowerArmF=120, HandF=120, UpperArmB=70, LowerArmB=150, HandB=150, **STANCE)
    punch = pose(UpperArmF=95, LowerArmF=92, HandF=92, UpperArmB=60, LowerArmB=140, HandB=140,
                 **dict(STANCE, Torso=-14))
    clips['fight'] = clip(0.5, [(0, cocked), (0.12, punch), (0.22, punch), (0.5, cocked)])
    # Both arms forward along the gun; the hand a little above level, where the gun's weight brings it level.
    aim = pose(UpperArmF=90, LowerArmF=90, HandF=94, UpperArmB=78, LowerArmB=96, HandB=96, **dict(STANCE, Torso=-4))
    clips['shoot'] = clip(1.0, [(0, aim), (1.0, aim)])
    # Over the shoulder and forward; the weapon lets go 0.7 s into its 1.9 s cycle.
    down = pose(UpperArmF=20, LowerArmF=40, HandF=40, **STANCE)
    back = pose(UpperArmF=160, LowerArmF=172, HandF=172, UpperArmB=40, LowerArmB=60, **dict(STANCE, Torso=4))
    release = pose(UpperArmF=110, LowerArmF=100, HandF=100, UpperArmB=-10, LowerArmB=10, **dict(STANCE, Torso=-16))
    clips['throw'] = clip(1.9, [(0, down), (0.45, back), (0.6, back), (0.72, release), (0.95, release), (1.5, down),
                                (1.9, down)])
    # An overhead chop with the weapon: up, hold, down in a rush, back to the low guard.
    low = pose(UpperArmF=55, LowerArmF=60, HandF=60, UpperArmB=10, LowerArmB=30, HandB=30, **dict(STANCE, Torso=-10))
    raised = pose(UpperArmF=150, LowerArmF=168, HandF=168, UpperArmB=50, LowerArmB=80, HandB=80, **dict(STANCE, Torso=5))
    strike = pose(UpperArmF=60, LowerArmF=64, HandF=64, UpperArmB=-15, LowerArmB=5, HandB=5, **dict(STANCE, Torso=-18))
    clips['hit'] = clip(0.8, [(0, low), (0.25, raised), (0.38, raised), (0.5, strike), (0.8, low)])
    states = [{'name': n, 'clip': n.lower()} for n in ('Idle', 'Walk', 'Fight', 'Shoot', 'Throw', 'Hit')]
    return {'defaultState': 'Idle', 'states': states, 'clips': clips}


# ---- the kinds ----
# name: display name (English, Russian), health, walking force, touch damage, blood
KINDS = {
    'Soldier': (('Soldier', 'Солдат'), 150, 55, 10, 'Red'),
    'Farmer': (('Farmer', 'Фермер'), 130, 50, 8, 'Red'),
    'Biker': (('Biker', 'Байкер'), 170, 45, 12, 'Red'),
    'Clerk': (('Clerk', 'Клерк'), 110, 60, 6, 'Red'),
    'Alien': (('Alien', 'Пришелец'), 120, 62, 9, 'Green'),
    'Robot': (('Robot', 'Робот'), 200, 42, 11, 'Iskra'),
}
SIDES = {'L': 1, 'R': 2}  # template suffix: team
REACH = 1.6  # bare hands: an enemy whose body is nearer than this is punched


def person_name(kind, side):
    return '%s_%s' % (kind, side)


def collider(shape):
    kind, size = shape
    if kind == 'capsule':
        return {'type': 'CapsuleCollider2D', 'size': list(size), 'friction': 0.6}
    if kind == 'circle':
        return {'type': 'CircleCollider2D', 'radius': size, 'friction': 0.6}
    return {'type': 'BoxCollider2D', 'size': list(size), 'friction': 0.8}


def person(kind, side):
    look = kind.lower()
    team = SIDES[side]
    layer = 'Team1' if team == 1 else 'Team2'
    _names, health, run_force, touch, blood = KINDS[kind]
    parts = []
    for name, sprite, ptype, centre, parent, joint, limits, mass, shape, force, order, far in SKELETON:
        renderer = {'type': 'SpriteRenderer', 'sprite': '%s_%s' % (look, sprite), 'sortingOrder': order}
        if far:
            renderer['color'] = FAR_TINT
        comps = [{'type': 'Rigidbody2D', 'mass': mass, 'angularDrag': 0.5}, collider(shape), renderer]
        if parent:
            comps.append({'type': 'HingeJoint2D', 'connectedBody': {'ref': parent, 'type': 'Rigidbody2D'},
                          'anchor': [r4(joint[0] - centre[0]), r4(joint[1] - centre[1])],
                          'useLimits': True, 'limits': {'min': limits[0], 'max': limits[1]}})
        comps.append({'type': 'RagdollPart', 'partType': ptype})
        comps.append({'type': 'Balance', 'force': force, 'targetRotation': STAND[name]})
        part = {'name': name, 'layer': layer, 'position': list(centre), 'components': comps}
        if name == 'Torso':
            part['children'] = [{'name': 'TeamMarker', 'position': list(MARKER), 'components': [
                {'type': 'SpriteRenderer', 'sprite': 'team_marker', 'sortingOrder': 40}]}]
        parts.append(part)
    # A deadly hit tears limbs off one time in two (the base's chance is 0.3): the sandbox's gore.
    unit = {'type': 'RagdollUnit', 'team': team, 'flip': team != 1, 'health': health, 'bloodType': blood,
            'dismemberChance': 0.5,
            'distToRun': 20, 'distToAttack': REACH, 'contactDamage': touch,
            'physicalPoint': {'ref': 'Torso', 'type': 'Transform'}, 'rb': {'ref': 'Torso', 'type': 'Rigidbody2D'},
            'holdWeaponArm': {'ref': 'HandF', 'type': 'Rigidbody2D'}, 'runForce': run_force, 'unitTypeName': kind,
            'sounds': ['voice_%s_%s' % (look, n) for n in battle_sounds.VOICE_CLIPS],
            'damageSounds': ['voice_%s_%s' % (look, n) for n in battle_sounds.HURT_CLIPS], 'damageVolume': 0.9}
    return {'tag': 'BattleUnit', 'layer': layer,
            'components': [{'type': 'AudioSource', 'playOnAwake': False},
                           {'type': 'Animator', 'runtimeAnimatorController': 'person'}, unit],
            'children': parts}


# ---- weapons ----
# name: display names, sprite, reach along +x from the grip, thickness, mass, kind fields
WEAPONS = {
    'Sword': (('Sword', 'Меч'), 'sword', 0.66, 0.07, 0.35,
              {'type': 'MeleeWeapon', 'makeDamage': 3, 'distToAttack': 2.0, 'sounds': ['sword_hit']}),
    'Club': (('Club', 'Дубина'), 'club', 0.62, 0.12, 0.45,
             {'type': 'MeleeWeapon', 'makeDamage': 3, 'distToAttack': 1.9, 'sounds': ['club_hit']}),
    'ThrowingKnives': (('Throwing knives', 'Метательные ножи'), 'knife', 0.32, 0.06, 0.2,
                       {'type': 'ThrowingWeapon', 'force': 100, 'distToAttack': 8,
                        'bullet': {'template': 'ThrownKnife'}, 'bulletPos': {'ref': 'Muzzle', 'type': 'Transform'}}),
}


def weapon(name):
    (display, _ru), sprite, reach, thick, mass, kind = WEAPONS[name]
    kind = dict(kind, objectName='Items/%s' % name, breakForce=1e9)  # steel and oak do not shatter in a fight
    comps = [{'type': 'Rigidbody2D', 'mass': mass, 'angularDrag': 0.5},
             {'type': 'BoxCollider2D', 'size': [reach + 0.1, thick], 'offset': [r4((reach - 0.1) / 2), 0]},
             {'type': 'SpriteRenderer', 'sprite': sprite, 'sortingOrder': HOLD_ORDER},
             {'type': 'AudioSource', 'playOnAwake': False}, kind]
    t = {'tag': 'Weapon', 'components': comps}
    if 'bulletPos' in kind:
        t['children'] = [{'name': 'Muzzle', 'position': [r4(reach), 0.05]}]
    return t


def thrown_knife():
    # Heavy enough that the weapon's fixed throw lands about five units ahead: the reach it is used at.
    return {'components': [{'type': 'Rigidbody2D', 'mass': 0.42, 'angularDrag': 0.05},
                           {'type': 'BoxCollider2D', 'size': [0.34, 0.05], 'offset': [0.08, 0]},
                           {'type': 'SpriteRenderer', 'sprite': 'knife', 'sortingOrder': HOLD_ORDER},
                           {'type': 'Damager', 'makeDamage': 6},
                           {'type': 'DestroyAfterTime', 'delay': 4},
                           {'type': 'AudioSource', 'clip': 'knife_throw', 'playOnAwake': True}]}


# ---- clothing ----
# name: display names, sprite, part, offset from the part's body, defence, collider, mass
OUTFITS = {
    'ArmyHelmet': (('Army helmet', 'Армейская каска'), 'army_helmet', 'Head', (0.0, 0.09), 10, (0.4, 0.18), 0.5),
    'HardHat': (('Hard hat', 'Строительная каска'), 'hard_hat', 'Head', (0.01, 0.1), 8, (0.36, 0.17), 0.4),
    'KnightHelmet': (('Knight helmet', 'Рыцарский шлем'), 'knight_helmet', 'Head', (0.0, 0.03), 25, (0.4, 0.45), 1.2),
    'KevlarVest': (('Kevlar vest', 'Бронежилет'), 'kevlar_vest', 'Chest', (0.0, 0.02), 15, (0.33, 0.48), 1.0),
    'Breastplate': (('Breastplate', 'Кираса'), 'breastplate', 'Chest', (0.0, 0.02), 25, (0.36, 0.5), 1.6),
}


def outfit(name):
    (display, _ru), sprite, part, offset, defense, size, mass = OUTFITS[name]
    return {'tag': 'Outfit', 'components': [
        {'type': 'Rigidbody2D', 'mass': mass},
        {'type': 'BoxCollider2D', 'size': list(size)},
        {'type': 'SpriteRenderer', 'sprite': sprite, 'sortingOrder': 21},
        {'type': 'Outfit', 'partType': part, 'offset': list(offset), 'defense': defense},
        {'type': 'ObjectA', 'objectName': 'Items/%s' % name, 'breakForce': 1e9}]}


# ---- blood and sparks ----
# type: template, colours, sprite, material, speed, lifetime, size, count, gravity
EFFECTS = {
    'Red': ('BloodRed', ['#C0141E', '#6E0A10'], 'blood_drop', None, [1.5, 3.5], [0.25, 0.5], [0.05, 0.12], (10, 16), 0.8),
    'Green': ('BloodGreen', ['#6CDC3C', '#2C8A1C'], 'blood_drop', None, [1.5, 3.5], [0.25, 0.5], [0.05, 0.12], (10, 16), 0.8),
    'Iskra': ('Sparks', ['#FFF0A0', '#FF9A20'], 'spark', 'Sprites-Additive', [3.0, 6.5], [0.2, 0.45], [0.06, 0.12],
              (12, 20), 0.6),
}


def effect(btype):
    name, colours, sprite, material, speed, life, size, (lo, hi), gravity = EFFECTS[btype]
    renderer = {'type': 'ParticleSystemRenderer', 'sprite': sprite, 'sortingLayer': 'Effects', 'sortingOrder': 50}
    if material:
        renderer['sharedMaterial'] = material
    return {'active': False, 'components': [
        {'type': 'ParticleSystem',
         'main': {'duration': 0.2, 'loop': False, 'startLifetime': life, 'startSpeed': speed, 'startSize': size,
                  'startColor': colours, 'gravityModifier': gravity, 'simulationSpace': 'World',
                  'playOnAwake': False, 'maxParticles': 40},
         'emission': {'rateOverTime': 0, 'bursts': [{'time': 0, 'minCount': lo, 'maxCount': hi}]},
         # The pool turns the effect toward the hit's direction (its +x); the cone opens along +y.
         'shape': {'shapeType': 'Cone', 'angle': 35, 'radius': 0.03, 'rotation': -90},
         'colorOverLifetime': {'enabled': True, 'color': [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]},
         'sizeOverLifetime': {'enabled': True, 'size': [[0, 1], [1, 0.5]]}},
        renderer,
        {'component': 'BloodEffect', 'type': btype}]}


def blood_manager():
    """The scene object of the blood pools, for a scene's object list."""
    return {'name': 'BloodManager', 'components': [
        {'type': 'BloodManager', 'presets': [
            {'type': t, 'prefab': {'template': EFFECTS[t][0], 'type': 'ParticleSystem'}, 'initialPoolSize': 10}
            for t in EFFECTS]}]}


# ---- the spawn menu ----
def people_items():
    """The People tab: (item name, template, icon sprite, a unit) for both sides of every kind."""
    return [(person_name(k, side), person_name(k, side), '%s_head' % k.lower(), True) for k in KINDS for side in SIDES]


def gear_items():
    """The swords, clubs, knives and the clothing, in the Weapons tab."""
    return [(n, n, WEAPONS[n][1]) for n in WEAPONS] + [(n, n, OUTFITS[n][1]) for n in OUTFITS]


def texts():
    t = {}
    for kind, (names, *_r) in KINDS.items():
        t['Items/%s' % kind] = names
    for n, (names, *_r) in list(WEAPONS.items()) + list(OUTFITS.items()):
        t['Items/%s' % n] = names
    return t


# What this module writes outside its own folders (sounds and animations are found by name in flat
# folders shared with hand-made files).
def owned_files():
    return (['sounds/%s.json' % name for name, _r in battle_sounds.recipes()] + ['animations/person.json'])


OWNED = ['sprites/battle', 'templates/battle']


def generate(out):
    for name, pen in battle_art.person_sprites():
        out.sprite('battle/people', name, pen)
    for name, pen in battle_art.item_sprites():
        out.sprite('battle/items', name, pen)
    for name, recipe in battle_sounds.recipes():
        out.json('sounds/%s.json' % name, recipe)
    out.json('animations/person.json', controller())
    for kind in KINDS:
        for side in SIDES:
            out.json('templates/battle/people/%s.json' % person_name(kind, side), person(kind, side))
    for name in WEAPONS:
        out.json('templates/battle/weapons/%s.json' % name, weapon(name))
    out.json('templates/battle/weapons/ThrownKnife.json', thrown_knife())
    for name in OUTFITS:
        out.json('templates/battle/clothing/%s.json' % name, outfit(name))
    for btype in EFFECTS:
        out.json('templates/battle/effects/%s.json' % EFFECTS[btype][0], effect(btype))
