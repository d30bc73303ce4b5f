"""The people's voices and hurt cries and the weapons' hits, as synthesis recipes (docs/audio.md).

A human voice is a buzzing source (a saw wave at the voice's pitch) through three band-pass filters at a
vowel's formants, which may glide from one vowel to another; a breath of noise starts a word. The alien
warbles, the robot beeps.
"""

VOWELS = {'a': (760, 1250, 2500), 'o': (520, 900, 2400), 'e': (480, 1850, 2600), 'i': (320, 2300, 3000),
          'u': (330, 820, 2300), 'ah': (700, 1100, 2450)}


def vowel_layers(f0, f0end, start, length, v0, v1=None, volume=1.0, attack=0.02, release=0.06, wave='saw', q=6):
    v1 = v1 or v0
    layers = []
    for i, (fa, fb) in enumerate(zip(VOWELS[v0], VOWELS[v1])):
        layers.append({
            'wave': wave, 'start': round(start, 4), 'length': round(length, 4), 'freq': f0, 'freqEnd': f0end,
            'sweepTime': round(length, 4), 'sweep': 'linear', 'volume': round(volume * (1.0, 0.7, 0.35)[i], 3),
            'filter': {'type': 'bandpass', 'cutoff': fa, 'cutoffEnd': fb, 'q': q},
            'envelope': {'attack': attack, 'decay': 0, 'sustain': 1, 'release': release}})
    # the buzz itself, low, for body
    layers.append({'wave': 'triangle', 'start': round(start, 4), 'length': round(length, 4), 'freq': f0,
                   'freqEnd': f0end, 'sweepTime': round(length, 4), 'sweep': 'linear', 'volume': 0.25 * volume,
                   'envelope': {'attack': attack, 'decay': 0, 'sustain': 1, 'release': release}})
    return layers


def breath(start, length, volume=0.35, cutoff=2500):
    return {'wave': 'noise', 'start': start, 'length': length, 'volume': volume,
            'filter': {'type': 'bandpass', 'cutoff': cutoff, 'q': 1.2},
            'envelope': {'attack': 0.005, 'decay': 0, 'sustain': 1, 'release': 0.02}}


def recipe(duration, layers, seed, gain=0.8, drive=0.0):
    d = {'duration': round(duration, 3), 'seed': seed, 'gain': gain, 'layers': layers}
    if drive:
        d['drive'] = drive
    return d


def human(f0, seed, rough=0.0):
    """Greeting "hey!", battle cry "yaaah!", laugh "ha-ha"; hurt "ow!" and "ugh"."""
    s = {}
    s['greet'] = recipe(0.45, [breath(0.0, 0.07)] + vowel_layers(f0 * 1.15, f0 * 1.35, 0.06, 0.3, 'e', 'i'), seed, drive=rough)
    s['cry'] = recipe(0.85, [breath(0.0, 0.05, 0.2)] + vowel_layers(f0 * 1.1, f0 * 1.6, 0.04, 0.75, 'i', 'a', attack=0.05),
                    seed + 1, drive=rough + 0.5)
    laugh = []
    for i in range(3):
        t = i * 0.17
        laugh.append(breath(t, 0.05, 0.3))
        laugh += vowel_layers(f0 * (1.3 - 0.08 * i), f0 * (1.2 - 0.08 * i), t + 0.04, 0.1, 'a', attack=0.01, release=0.03)
    s['laugh'] = recipe(0.6, laugh, seed + 2, drive=rough)
    s['hurt_ow'] = recipe(0.5, vowel_layers(f0 * 1.7, f0 * 1.1, 0.0, 0.42, 'a', 'u', attack=0.008), seed + 3, gain=0.85,
                        drive=rough + 0.3)
    s['hurt_ugh'] = recipe(0.32, [breath(0.0, 0.04, 0.3, 1200)] + vowel_layers(f0 * 1.05, f0 * 0.8, 0.02, 0.26, 'ah', 'u', attack=0.006),
                         seed + 4, gain=0.85, drive=rough + 0.4)
    return s


def alien(seed):
    s = {}
    def warble(f, fe, start, length, vol=0.8):
        # Five chirps one after the other, each a fifth of the length, at shifting pitches.
        return {'wave': 'sine', 'start': start, 'length': round(length / 5, 4), 'freq': f, 'freqEnd': fe,
                'sweepTime': round(length / 5, 4),
                'volume': vol, 'envelope': {'attack': 0.01, 'decay': 0, 'sustain': 1, 'release': 0.03},
                'repeat': {'count': 5, 'interval': length / 5, 'pitchJitter': 0.35}}
    s['greet'] = recipe(0.5, [warble(700, 1100, 0.0, 0.4)], seed)
    s['cry'] = recipe(0.8, [warble(500, 1400, 0.0, 0.7), warble(1000, 2800, 0.0, 0.7, 0.3)], seed + 1)
    s['laugh'] = recipe(0.6, [warble(1200, 900, 0.0, 0.5)], seed + 2)
    s['hurt_ow'] = recipe(0.45, [{'wave': 'sine', 'freq': 1500, 'freqEnd': 400, 'sweepTime': 0.4, 'volume': 0.9,
                                'envelope': {'attack': 0.005, 'decay': 0.4, 'sustain': 0, 'curve': 1.5}},
                               {'wave': 'square', 'freq': 1510, 'freqEnd': 410, 'sweepTime': 0.4, 'volume': 0.2,
                                'filter': {'type': 'lowpass', 'cutoff': 2000},
                                'envelope': {'attack': 0.005, 'decay': 0.4, 'sustain': 0, 'curve': 1.5}}], seed + 3)
    s['hurt_ugh'] = recipe(0.3, [warble(600, 300, 0.0, 0.25)], seed + 4)
    return s


def robot(seed):
    s = {}
    def beeps(notes, step, vol=0.6):
        out = []
        for i, f in enumerate(notes):
            out.append({'wave': 'square', 'start': round(i * step, 3), 'length': round(step * 0.85, 3), 'freq': f,
                        'volume': vol, 'filter': {'type': 'lowpass', 'cutoff': 3000},
                        'envelope': {'attack': 0.002, 'decay': 0, 'sustain': 1, 'release': 0.01}})
        return out
    s['greet'] = recipe(0.45, beeps([660, 880, 990], 0.12), seed)
    s['cry'] = recipe(0.7, beeps([440, 440, 880, 880, 1320], 0.12) +
                    [{'wave': 'saw', 'freq': 110, 'freqEnd': 220, 'sweepTime': 0.6, 'volume': 0.3,
                      'filter': {'type': 'lowpass', 'cutoff': 900},
                      'envelope': {'attack': 0.01, 'decay': 0, 'sustain': 1, 'release': 0.05}}], seed + 1)
    s['laugh'] = recipe(0.5, beeps([990, 660, 990, 660], 0.1), seed + 2)
    s['hurt_ow'] = recipe(0.45, [{'wave': 'square', 'freq': 900, 'freqEnd': 120, 'sweepTime': 0.4, 'volume': 0.6,
                                'filter': {'type': 'lowpass', 'cutoff': 2500},
                                'envelope': {'attack': 0.002, 'decay': 0.42, 'sustain': 0, 'curve': 1.2}},
                               {'wave': 'crackle', 'density': 300, 'volume': 0.5,
                                'filter': {'type': 'highpass', 'cutoff': 2000},
                                'envelope': {'attack': 0.001, 'decay': 0.3, 'sustain': 0, 'curve': 2}}], seed + 3)
    s['hurt_ugh'] = recipe(0.3, beeps([200, 150], 0.12, 0.7) +
                         [{'wave': 'noise', 'volume': 0.3, 'filter': {'type': 'bandpass', 'cutoff': 3000, 'q': 2},
                           'envelope': {'attack': 0.001, 'decay': 0.15, 'sustain': 0, 'curve': 2}}], seed + 4)
    return s


VOICES = {
    'soldier': human(105, 200, 0.5),
    'farmer': human(135, 210),
    'biker': human(88, 220, 1.0),
    'clerk': human(165, 230),
    'alien': alien(240),
    'robot': robot(250),
}

def hits():
    s = {}
    s['sword_hit'] = recipe(0.45, [
        {'wave': 'noise', 'volume': 0.5, 'filter': {'type': 'bandpass', 'cutoff': 5000, 'cutoffEnd': 2000, 'q': 1.5},
         'envelope': {'attack': 0.03, 'decay': 0.1, 'sustain': 0, 'curve': 2}},
        {'wave': 'noise', 'start': 0.06, 'volume': 0.7, 'filter': {'type': 'lowpass', 'cutoff': 900},
         'envelope': {'attack': 0.001, 'decay': 0.12, 'sustain': 0, 'curve': 3}},
        {'wave': 'sine', 'start': 0.06, 'freq': 1800, 'volume': 0.25,
         'envelope': {'attack': 0.001, 'decay': 0.3, 'sustain': 0, 'curve': 3}},
        {'wave': 'sine', 'start': 0.06, 'freq': 2730, 'volume': 0.15,
         'envelope': {'attack': 0.001, 'decay': 0.2, 'sustain': 0, 'curve': 3}}], 300)
    s['club_hit'] = recipe(0.35, [
        {'wave': 'sine', 'freq': 150, 'freqEnd': 70, 'sweepTime': 0.12, 'volume': 0.9,
         'envelope': {'attack': 0.001, 'decay': 0.18, 'sustain': 0, 'curve': 2.5}},
        {'wave': 'noise', 'volume': 0.6, 'filter': {'type': 'bandpass', 'cutoff': 600, 'q': 2},
         'envelope': {'attack': 0.001, 'decay': 0.08, 'sustain': 0, 'curve': 2}},
        {'wave': 'crackle', 'density': 400, 'length': 0.1, 'volume': 0.3, 'filter': {'type': 'highpass', 'cutoff': 1500},
         'envelope': {'attack': 0.001, 'decay': 0.09, 'sustain': 0, 'curve': 2}}], 310, drive=1.0)
    s['knife_throw'] = recipe(0.3, [
        {'wave': 'noise', 'volume': 0.6, 'filter': {'type': 'bandpass', 'cutoff': 1200, 'cutoffEnd': 4000, 'q': 2.5},
         'envelope': {'attack': 0.08, 'decay': 0.2, 'sustain': 0, 'curve': 1.5}}], 320)
    return s


def recipes():
    """(name, recipe) of every clip: voice_<kind>_<greet|cry|laugh|hurt_ow|hurt_ugh>, and the hits."""
    for who, clips in VOICES.items():
        for name, c in clips.items():
            yield 'voice_%s_%s' % (who, name), c
    yield from hits().items()


VOICE_CLIPS = ('greet', 'cry', 'laugh')  # sounds[0] is the greeting, as the people's first frame plays it
HURT_CLIPS = ('hurt_ow', 'hurt_ugh')
