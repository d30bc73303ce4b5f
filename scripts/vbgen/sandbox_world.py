"""The sandbox's world: the camera, the ground and the walls, the backdrop, the game manager."""
from .svg import Svg
from .ui_common import GM


def sprites(out):
    ground = Svg((120, 2), 16)
    ground.rect(fill=ground.linear((0, 0), (0, 2), [(0, "#4a3320"), (0.75, "#7a5230"), (0.8, "#3e8a34"),
                                                    (1, "#6cc24a")]))
    out.sprite("world", "ground", ground)
    hills = Svg((40, 8), 48)  # stretched three times along the horizon
    for c, radii, colour in [((6, 0), (9, 5.5), "#a7d096"), ((19, 0), (8, 7), "#9cc98b"), ((33, 0), (10, 5), "#a7d096"),
                             ((12, 0), (7, 3.2), "#8fbe7e"), ((27, 0), (8, 3.8), "#8fbe7e")]:
        hills.ellipse(c, radii, fill=colour)
    out.sprite("world", "hills", hills)
    cloud = Svg((6, 2.4), 32)
    for c, radii in [((1.8, 0.9), (1.5, 0.8)), ((3.3, 1.3), (1.8, 1.05)), ((4.6, 0.85), (1.3, 0.7))]:
        cloud.ellipse(c, radii, fill="#FFFFFFE0")
    out.sprite("world", "cloud", cloud)


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -10],
            "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": "#8CC8F0"},
                           {"type": "AudioListener"}]}


def ground():
    # The ground's top lies on a cell edge (y = -0.5): blocks snapped to the row above it stand on it
    # instead of sinking half a cell into it. Its collider reaches far below the drawn dirt, so an
    # object placed or pushed into the dirt is pushed back up instead of out through the bottom.
    return {"name": "Ground", "tag": "Ground", "layer": "Ground", "position": [0, -1.5, 0], "components": [
        {"type": "Rigidbody2D", "bodyType": "Static"},
        {"type": "BoxCollider2D", "size": [120, 40], "offset": [0, -19]},
        {"type": "SpriteRenderer", "sprite": "ground", "sortingLayer": "BackLayer", "sortingOrder": 100}]}


def walls():
    return [{"name": f"Wall{side}", "layer": "Ground", "position": [x, 45, 0], "components": [
        {"type": "Rigidbody2D", "bodyType": "Static"}, {"type": "BoxCollider2D", "size": [1, 92]}]}
        for side, x in (("Left", -60.5), ("Right", 60.5))]


def backdrop():
    objs = [{"name": "Hills", "position": [0, 3.4, 5], "scale": [3, 1, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "hills", "sortingLayer": "BackLayer", "sortingOrder": -1000,
         "color": [1, 1, 1, 1]}]}]
    for i, (x, y, s) in enumerate([(-9, 8.5, 1.2), (2, 9.8, 1.0), (12, 8.2, 1.4), (-30, 9, 1.1), (30, 9.5, 0.9)]):
        objs.append({"name": f"Cloud{i}", "position": [x, y, 6], "scale": [s, s, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "cloud", "sortingLayer": "BackLayer", "sortingOrder": -900},
            {"component": "SimpleAnimator", "type": "Float", "speed": 0.3 + 0.07 * i, "magnitude": 0.35,
             "axisX": True, "axisY": False, "phaseOffset": i}]})
    return objs


def game_manager(ui):
    """`ui` is the interface canvas's path; the panels and buttons the manager drives are below it."""
    zones = [{"ref": f"{ui}/ToolBar"}, {"ref": f"{ui}/RightBar"}, {"ref": f"{ui}/SpawnMenu"}, {"ref": f"{ui}/TopLeft"},
             {"ref": f"{ui}/DailyRewardButton"}]
    depth = f"{ui}/RightBar/DepthButton"
    return {"name": GM, "components": [
        {"type": "AudioSource", "playOnAwake": False, "outputAudioMixerGroup": "MainMixer/Effects"},
        {"type": "GameManager", "muteSound": False, "advicePanel": {"ref": f"{ui}/AdvicePanel"},
         "mixer": "MainMixer", "soundMasterGroup": "MainMixer/Effects", "spawnEffect": {"template": "SpawnEffect"},
         "spawnAudioSource": {"ref": GM}, "spawnSounds": ["place_pop_1", "place_pop_2", "place_pop_3"],
         "gridSize": 1, "placeStatic": True,
         "depthButtonContainer": {"ref": depth},
         "depthButtonImage": {"ref": depth + "/Icon"},
         "depthButtonText": {"ref": depth + "/Label"},
         "depthSprites": ["depth_front", "depth_middle", "depth_back"],
         "depthLocKeys": ["Depth/Front", "Depth/Middle", "Depth/Back"],
         "adsManager": {"ref": "AdsManager"},
         "mainCamera": {"ref": "Main Camera"}, "spawnBlockerZones": zones, "spawnBlockedLayers": []},
        {"type": "EventManager"}]}


def objects(ui):
    return [camera(), ground()] + walls() + backdrop() + [game_manager(ui),
                                                          {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]
