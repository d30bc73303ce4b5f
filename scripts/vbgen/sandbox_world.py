"""The sandbox's world: the camera, the walls, each map's ground and backdrop (maps.py), the game
manager, the blood pools."""
from . import battle_people, instruments, maps
from .ui_common import GM


def camera(ui):
    """The main camera pans and zooms (not over the interface's bars, `ui` being the canvas's path); a
    wheel notch changes its size by one unit."""
    panels = [{"ref": f"{ui}/{p}"} for p in ("ToolBar", "RightBar", "SpawnMenu", "TopLeft", "MapList/MapsButton",
                                              "ScenePanel/ScenesButton")]
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -10],
            "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": "#8CC8F0"},
                           {"type": "AudioListener"},
                           {"type": "CameraController", "interfacePanels": panels, "scrollSensitivity": 10},
                           {"type": "PinchZoom"}],
            # The wind blows across the view wherever the camera looks.
            "children": [instruments.wind_streaks()]}


def walls():
    return [{"name": f"Wall{side}", "layer": "Ground", "position": [x, 45, 0], "components": [
        {"type": "Rigidbody2D", "bodyType": "Static"}, {"type": "BoxCollider2D", "size": [1, 92]}]}
        for side, x in (("Left", -60.5), ("Right", 60.5))]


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
    return [camera(ui)] + walls() + maps.world_objects() + [
        game_manager(ui), battle_people.blood_manager(),
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        # Writes the player's gestures to the log.
        {"name": "TouchRecorder", "components": [{"type": "TouchRecorder"}]}]
