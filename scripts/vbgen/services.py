"""The live services of the sandbox: the ad service, the connectivity watch and the daily-reward
progress as scene objects (before the game manager, so it finds the ad service made); the pictures and
texts of the house ads that the ad stand-in shows (content/settings/HouseAds.json names them)."""
from .svg import Svg

ADS = "AdsManager"  # the ad service's scene object; the game manager refers to it


def sprites(out):
    # House ad creatives: 900 x 280 pictures (interstitial and rewarded), shown small on the banner.
    battle = Svg((900, 280), 100, pixels=True)
    battle.rect(fill=battle.linear((0, 0), (900, 280), [(0, "#1d3b7a"), (1, "#b23a48")]))
    battle.circle((300, 140), 70, fill="#2f7de1", outline="#ffffff", outline_width=8)
    battle.circle((600, 140), 70, fill="#e0352b", outline="#ffffff", outline_width=8)
    battle.line([(410, 80), (490, 200)], 14, "#ffd23f")
    battle.line([(490, 80), (410, 200)], 14, "#ffd23f")
    out.sprite("ads", "house_ad_battle", battle)
    daily = Svg((900, 280), 100, pixels=True)
    daily.rect(fill=daily.linear((0, 0), (900, 280), [(0, "#3a2a73"), (1, "#7b5cd6")]))
    for i, x in enumerate(range(120, 800, 110)):
        daily.rect(x, 90, 80, 100, radius=12, fill="#ffd23f" if i < 3 else "#ffffff50")
    daily.rect(410, 40, 80, 60, radius=8, fill="#e8403a")
    out.sprite("ads", "house_ad_daily", daily)
    build = Svg((900, 280), 100, pixels=True)
    build.rect(fill=build.linear((0, 280), (0, 0), [(0, "#8cc8f0"), (1, "#6cc24a")]))
    for x, y in [(330, 40), (430, 40), (530, 40), (380, 130), (480, 130), (430, 220)]:
        build.rect(x, y, 96, 86, radius=6, fill="#b07a3c", outline="#5a3a17", outline_width=6)
    out.sprite("ads", "house_ad_build", build)


def objects(ui):
    """`ui` is the interface canvas's path; the ad service's panels are below it."""
    ads = f"{ui}/Ads"
    return [
        {"name": ADS, "components": [{
            "type": "AdsManager", "adPanel": {"ref": ads + "/CoffeeBreak"}, "adText": {"ref": ads + "/CoffeeBreak/Card/Count"},
            "pauseBtn": {"ref": f"{ui}/TopLeft/PauseButton"}, "adBreakResumePanel": {"ref": ads + "/AdBreakResume"},
            "interstitialGPPanel": {"ref": ads + "/GameplayBreak"},
            "interstitialGPShowButton": {"ref": ads + "/GameplayBreak/Card/Watch"},
            "interstitialGPTimerText": {"ref": ads + "/GameplayTimer"},
            # Every edge of the sandbox holds controls (the spawn menu along the bottom, the tools along
            # the top, the buttons down the right), and the play field takes taps everywhere else: the
            # banner is a small strip of fixed height in the bottom-right corner, under the right bar
            # and beside the spawn menu.
            "bannerPosition": "BottomRight", "bannerMaxWidthPercent": 0.08, "bannerUseAdaptiveHeight": False}]},
        {"name": "InternetManager", "components": [{"type": "InternetManager"}]},
        {"name": "DailyRewardManager", "components": [{"type": "DailyRewardManager"}]},
    ]


TEXTS = {
    "HouseAd/Badge": ("AD", "РЕКЛАМА"),
    "HouseAd/CloseIn": ("You can close the ad in {0}", "Рекламу можно закрыть через {0}"),
    "HouseAd/CanClose": ("You can close the ad now", "Рекламу можно закрыть"),
    "HouseAd/RewardIn": ("Watch to the end for your reward: {0}", "Досмотрите до конца, чтобы получить награду: {0}"),
    "HouseAd/RewardGranted": ("Reward granted!", "Награда получена!"),
    "HouseAd/CloseForReward": ("Close the ad to collect your reward", "Закройте рекламу, чтобы забрать награду"),
    "HouseAd/Thanks": ("Thanks for watching", "Спасибо за просмотр"),
    "HouseAd/BattleTitle": ("Two teams, one winner", "Две команды, один победитель"),
    "HouseAd/BattleText": ("Place fighters on both sides and start the battle!",
                           "Расставьте бойцов по обе стороны и начните битву!"),
    "HouseAd/DailyTitle": ("A new item every day", "Новый предмет каждый день"),
    "HouseAd/DailyText": ("Open the gift button and claim today's reward.",
                          "Нажмите на подарок и заберите сегодняшнюю награду."),
    "HouseAd/BuildTitle": ("Build anything", "Стройте что угодно"),
    "HouseAd/BuildText": ("Blocks in three depths, welded, taped and blown up.",
                          "Блоки в три слоя: сваривайте, склеивайте и взрывайте."),
}
