#!/usr/bin/python3
"""Compose the game's background music and write it as a Standard MIDI File.

The piece is written here note by note (no external material): a one-minute
loop in D minor at 128 beats per minute, 32 bars of 4/4, in the form

    bars  1-8   A   the motif ("da, da-DAAH, down the stairs") and its answer
    bars  9-16  A'  the motif again, then lifted a fourth, a dark turn
                    through E-flat (the flat second) to the dominant
    bars 17-24  B   a longer, singing tune in the relative major colours,
                    the xylophone answering in the gaps
    bars 25-32  A"  the motif returns, doubled by the xylophone, and the
                    last bar's drum fill and flourish fall back into bar 1

General MIDI channels (0-based index, program number 0-based):

    0  lead melody        80  Lead 1 (square)
    1  bass               38  Synth Bass 1
    2  pad (chords)       89  Pad 2 (warm)
    3  arpeggio           45  Pizzicato Strings
    4  counter-melody     13  Xylophone
    9  drums              standard kit

Every channel gets its controllers reset, its program, volume, pan and
effect sends at time 0, so the file sounds the same each time a player
restarts it from the beginning.  No note sounds past the last bar and every
track ends exactly on the loop point.

The only randomness (a little velocity variation) comes from a
random.Random with a fixed seed: running the script again writes a
byte-identical file.

Usage: generate_music.py [OUTPUT_FILE]
       (default OUTPUT_FILE: the repository's assets/mk.mid)
"""

import os
import random
import sys

import mido

TPB = 480                 # ticks per quarter note
BPM = 128
BEATS = 4                 # beats per bar
BARS = 32
END_TICK = BARS * BEATS * TPB

SEED = 20240517

# ---------------------------------------------------------------------------
# Pitches and chords
# ---------------------------------------------------------------------------

_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def n(name):
    """MIDI note number of a name such as 'D5', 'C#5' or 'Bb4' (C4 = 60)."""
    letter, rest = name[0], name[1:]
    pc = _PC[letter]
    while rest and rest[0] in "#b":
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pc


# chord name -> (root pitch class, intervals above the root)
CHORDS = {
    "Dm": (2, (0, 3, 7)),
    "Gm": (7, (0, 3, 7)),
    "Am": (9, (0, 3, 7)),
    "Bb": (10, (0, 4, 7)),
    "C": (0, (0, 4, 7)),
    "F": (5, (0, 4, 7)),
    "Eb": (3, (0, 4, 7)),
    "A": (9, (0, 4, 7)),
    "A7": (9, (0, 4, 7, 10)),
}

# one chord per bar
PROGRESSION = (
    # A
    "Dm", "Dm", "Bb", "A", "Dm", "Dm", "Gm", "A",
    # A'
    "Dm", "Dm", "Gm", "Gm", "Bb", "Eb", "A", "A7",
    # B
    "Bb", "C", "Am", "Dm", "Gm", "C", "F", "A",
    # A"
    "Dm", "Dm", "Bb", "A", "Dm", "Dm", "Gm", "A7",
)
assert len(PROGRESSION) == BARS

SECTION_A1, SECTION_A2, SECTION_B, SECTION_A3 = range(4)


def section_of(bar):
    return bar // 8


# ---------------------------------------------------------------------------
# Collecting notes
# ---------------------------------------------------------------------------

class Part:
    """The notes of one channel, in beats, turned into a MIDI track."""

    def __init__(self, name, channel, program, volume, pan, reverb, chorus):
        self.name = name
        self.channel = channel
        self.program = program
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.chorus = chorus
        self.notes = []          # (start tick, end tick, pitch, velocity)

    def add(self, bar, beat, length, pitch, velocity, gate=0.9):
        """A note at `beat` of `bar` (both 0-based), `length` beats long;
        it sounds for `gate` of its length."""
        start = round((bar * BEATS + beat) * TPB)
        end = start + max(1, round(length * gate * TPB))
        assert 0 <= start < end <= END_TICK, (self.name, bar, beat)
        assert 0 <= pitch <= 127
        velocity = max(1, min(127, int(velocity)))
        self.notes.append((start, end, pitch, velocity))

    def track(self):
        ch = self.channel
        t = mido.MidiTrack()
        t.append(mido.MetaMessage("track_name", name=self.name, time=0))
        setup = [
            mido.Message("control_change", channel=ch, control=121, value=0),
            mido.Message("control_change", channel=ch, control=0, value=0),
            mido.Message("control_change", channel=ch, control=32, value=0),
            mido.Message("program_change", channel=ch, program=self.program),
            mido.Message("control_change", channel=ch, control=7,
                         value=self.volume),
            mido.Message("control_change", channel=ch, control=11, value=127),
            mido.Message("control_change", channel=ch, control=10,
                         value=self.pan),
            mido.Message("control_change", channel=ch, control=91,
                         value=self.reverb),
            mido.Message("control_change", channel=ch, control=93,
                         value=self.chorus),
            mido.Message("pitchwheel", channel=ch, pitch=0),
        ]
        t.extend(setup)

        events = []   # (tick, order, pitch, message): offs before ons
        for start, end, pitch, vel in self.notes:
            events.append((start, 1, pitch,
                           mido.Message("note_on", channel=ch, note=pitch,
                                        velocity=vel)))
            events.append((end, 0, pitch,
                           mido.Message("note_off", channel=ch, note=pitch,
                                        velocity=0)))
        events.sort(key=lambda e: (e[0], e[1], e[2]))
        self._check_overlaps(events)

        now = 0
        for tick, _, _, msg in events:
            t.append(msg.copy(time=tick - now))
            now = tick
        t.append(mido.MetaMessage("end_of_track", time=END_TICK - now))
        return t

    def _check_overlaps(self, events):
        """The same pitch must not be struck again while it still sounds."""
        sounding = {}
        for _, order, pitch, _ in events:
            if order == 1:
                assert not sounding.get(pitch), (self.name, pitch)
                sounding[pitch] = True
            else:
                sounding[pitch] = False


# ---------------------------------------------------------------------------
# Lead melody: lists of (beat, length, note) per bar
# ---------------------------------------------------------------------------

def bar_notes(*items):
    return [(beat, length, n(name)) for beat, length, name in items]


# The motif: a short D, a sixteenth pick-up leaping to a long A, then a
# stepwise fall through the leading note C#.
M_1 = bar_notes((0, .5, "D5"), (.75, .25, "D5"), (1, .75, "A5"),
                (2, .5, "F5"), (2.5, .5, "E5"), (3, .5, "D5"),
                (3.5, .5, "C#5"))
# Its tail: the sly chromatic wiggle around A.
M_2 = bar_notes((0, .5, "D5"), (1, .5, "A4"), (1.5, .25, "Bb4"),
                (1.75, .25, "A4"), (2, .5, "G#4"), (2.5, 1, "A4"))
M_2B = bar_notes((0, .5, "D5"), (1, .5, "A4"), (1.5, .25, "Bb4"),
                 (1.75, .25, "A4"), (2, .5, "G#4"), (2.5, .5, "A4"),
                 (3, .5, "D5"), (3.5, .5, "F5"))
# Same rhythm over B-flat, peaking higher.
M_3 = bar_notes((0, .5, "D5"), (.75, .25, "D5"), (1, .75, "Bb5"),
                (2, .5, "F5"), (2.5, .5, "D5"), (3, .5, "F5"),
                (3.5, .5, "G5"))
M_4 = bar_notes((0, 1, "A5"), (1, .5, "G5"), (1.5, .5, "E5"),
                (2, .5, "C#5"), (2.5, .5, "E5"), (3, .5, "A4"),
                (3.5, .5, "C#5"))
# Motif rhythm on G minor.
M_7 = bar_notes((0, .5, "G5"), (.75, .25, "G5"), (1, .75, "Bb5"),
                (2, .5, "A5"), (2.5, .5, "G5"), (3, .5, "F5"),
                (3.5, .5, "E5"))
# Half cadence with a turn that leads back to the motif's D.
M_8 = bar_notes((0, 1.5, "C#5"), (1.5, .5, "A4"), (3, .25, "E5"),
                (3.25, .25, "D5"), (3.5, .5, "C#5"))


def transpose(notes, semitones):
    return [(b, l, p + semitones) for b, l, p in notes]


# A': the motif lifted a fourth, then the dark turn.
M_11 = transpose(M_1, 5)
M_12 = bar_notes((0, .5, "G5"), (1, .5, "D5"), (1.5, .25, "Eb5"),
                 (1.75, .25, "D5"), (2, .5, "C#5"), (2.5, .5, "D5"),
                 (3, .5, "F5"), (3.5, .5, "G5"))
M_13 = bar_notes((0, 1, "Bb5"), (1, .5, "A5"), (1.5, .5, "F5"),
                 (2, .5, "D5"), (2.5, .5, "F5"), (3, .5, "Bb5"),
                 (3.5, .5, "C6"))
M_14 = bar_notes((0, 1, "Bb5"), (1, .5, "G5"), (1.5, .5, "Eb5"),
                 (2, .25, "G5"), (2.25, .25, "Ab5"), (2.5, .5, "G5"),
                 (3, .5, "F5"), (3.5, .5, "Eb5"))
M_15 = bar_notes((0, .75, "E5"), (.75, .25, "F5"), (1, .5, "E5"),
                 (1.5, .5, "C#5"), (2, .5, "A4"), (2.5, .5, "C#5"),
                 (3, .5, "E5"), (3.5, .5, "G5"))
M_16 = bar_notes((0, 1.5, "A5"), (1.5, .5, "G5"), (2, .5, "E5"),
                 (2.5, .5, "C#5"))

# B: long notes, a tune that sings instead of sneaking.
B_MELODY = [
    bar_notes((0, 1.5, "D5"), (1.5, .5, "F5"), (2, 1, "Bb5"), (3, 1, "A5")),
    bar_notes((0, 1.5, "G5"), (1.5, .5, "E5"), (2, 2, "C5")),
    bar_notes((0, 1.5, "E5"), (1.5, .5, "A5"), (2, 1, "C6"), (3, 1, "A5")),
    bar_notes((0, 1.5, "F5"), (1.5, .5, "E5"), (2, 2, "D5")),
    bar_notes((0, 1.5, "Bb5"), (1.5, .5, "A5"), (2, 1, "G5"), (3, 1, "D5")),
    bar_notes((0, 1.5, "E5"), (1.5, .5, "F5"), (2, 1, "G5"), (3, 1, "C6")),
    bar_notes((0, 1, "A5"), (1, .5, "C6"), (1.5, .5, "A5"), (2, 1, "F5"),
              (3, .5, "A5"), (3.5, .5, "G5")),
    bar_notes((0, .5, "A5"), (.5, .5, "E5"), (1, .5, "C#5"), (1.5, .5, "E5"),
              (2, .5, "G5"), (2.5, .5, "F5"), (3, .25, "E5"),
              (3.25, .25, "D5"), (3.5, .5, "C#5")),
]

A_PHRASE = [M_1, M_2, M_3, M_4, M_1, M_2B, M_7, M_8]
LEAD = (A_PHRASE
        + [M_1, M_2, M_11, M_12, M_13, M_14, M_15, M_16]
        + B_MELODY
        + A_PHRASE)
assert len(LEAD) == BARS


def write_lead(part, rng):
    for bar, notes in enumerate(LEAD):
        sec = section_of(bar)
        for beat, length, pitch in notes:
            if sec == SECTION_B:
                vel, gate = 88, 0.97
            else:
                vel = 96 if beat in (0, 1) else 86
                gate = 0.92 if length >= 1 else 0.7   # short notes: staccato
            if length <= .25:
                vel -= 6
            part.add(bar, beat, length, pitch, vel + rng.randint(-3, 3), gate)


# ---------------------------------------------------------------------------
# Counter-melody (xylophone): answers in B, doubles the motif in A"
# ---------------------------------------------------------------------------

B_COUNTER = [
    bar_notes((.5, .5, "F6"), (1, .5, "D6")),
    bar_notes((2.5, .25, "E6"), (2.75, .25, "D6"), (3, .25, "C6"),
              (3.25, .25, "G5"), (3.5, .5, "C6")),
    bar_notes((.5, .5, "C6"), (1, .5, "E6")),
    bar_notes((2.5, .25, "A5"), (2.75, .25, "D6"), (3, .25, "F6"),
              (3.25, .25, "E6"), (3.5, .5, "D6")),
    bar_notes((.5, .5, "D6"), (1, .5, "Bb5")),
    bar_notes((.5, .5, "G6"), (1, .5, "E6")),
    bar_notes((2.5, .5, "C6")),
    bar_notes(),
]


def write_counter(part, rng):
    for i, notes in enumerate(B_COUNTER):
        bar = 16 + i
        for beat, length, pitch in notes:
            part.add(bar, beat, length, pitch, 84 + rng.randint(-4, 4), 0.8)
    # A": the motif doubled an octave up for its first four bars, then a
    # sparkle on the last bars
    for i in range(4):
        bar = 24 + i
        for beat, length, pitch in LEAD[bar]:
            part.add(bar, beat, length, pitch + 12, 62 + rng.randint(-4, 4),
                     0.8)
    # A': two little "giggles" where the lead takes a breath
    for bar, start, step, figure in ((9, 3.25, .25, ("A6", "G#6", "A6")),
                                     (15, 3, 1 / 3, ("E6", "C#6", "A5"))):
        for k, name in enumerate(figure):
            part.add(bar, start + k * step, step, n(name),
                     70 + rng.randint(-3, 3), 0.8)


# ---------------------------------------------------------------------------
# Bass
# ---------------------------------------------------------------------------

def bass_root(chord):
    """Root of a chord between A1 (33) and G#2 (44)."""
    pc = CHORDS[chord][0]
    p = 36 + pc
    while p > 44:
        p -= 12
    while p < 33:
        p += 12
    return p


def write_bass(part, rng):
    for bar, chord in enumerate(PROGRESSION):
        root = bass_root(chord)
        nxt = PROGRESSION[(bar + 1) % BARS]
        nroot = bass_root(nxt)
        sec = section_of(bar)
        if sec == SECTION_B:
            # syncopated, longer notes
            pattern = [(0, 1, 0, 104), (1.5, .5, 0, 88), (2, .5, 7, 92),
                       (2.5, 1, 12, 98), (3.5, .5, 7, 86)]
        else:
            # driving eighths with octave jumps
            pattern = [(0, .75, 0, 108), (.75, .25, 0, 80), (1.5, .5, 12, 96),
                       (2, .5, 0, 100), (2.5, .5, 0, 84), (3, .5, 7, 94),
                       (3.5, .5, 12, 90)]
        notes = []
        for beat, length, iv, vel in pattern:
            notes.append([beat, length, root + iv, vel])
        # lead into a new root with a chromatic step on the last eighth
        if nroot != root:
            below, above = nroot - 1, nroot + 1
            notes[-1][2] = below if abs(below - root) <= abs(above - root) \
                else above
        # the last bar before the loop: stop on beat 3 to let the fill speak
        if bar == BARS - 1:
            notes = [[0, .75, root, 108], [.75, .25, root, 80],
                     [1.5, .5, root + 12, 96], [2, .5, root, 100],
                     [3, .25, root + 12, 96], [3.5, .5, nroot - 1, 100]]
        for beat, length, pitch, vel in notes:
            gate = 0.85 if length >= 1 else 0.75
            part.add(bar, beat, length, pitch, vel + rng.randint(-3, 3), gate)


# ---------------------------------------------------------------------------
# Pad chords and arpeggio
# ---------------------------------------------------------------------------

def voicings(chord, low, high):
    """Every close voicing (3 or 4 notes) of a chord inside [low, high]."""
    root, ivs = CHORDS[chord]
    pcs = [(root + iv) % 12 for iv in ivs]
    result = []
    for inv in range(len(pcs)):
        order = pcs[inv:] + pcs[:inv]
        for base in range(low, high + 1):
            if base % 12 != order[0]:
                continue
            v = [base]
            for pc in order[1:]:
                p = v[-1] + 1
                while p % 12 != pc:
                    p += 1
                v.append(p)
            if v[-1] <= high:
                result.append(tuple(v))
    return result


def voice_lead(low, high, start):
    """Choose, bar by bar, the voicing nearest to the previous one, with a
    pull back towards the starting register so that the chords do not drift
    (and bar 32 leads smoothly back into bar 1)."""
    centre = sum(start) / len(start)
    prev = start
    out = []
    for chord in PROGRESSION:
        def cost(v):
            move = sum(abs(a - b) for a, b in zip(v, prev))
            drift = abs(sum(v) / len(v) - centre)
            return (move + 3 * drift, v)
        best = min(voicings(chord, low, high), key=cost)
        out.append(best)
        prev = best
    return out


def write_pad(part, rng):
    chords = voice_lead(53, 72, (57, 62, 65))
    for bar, voicing in enumerate(chords):
        sec = section_of(bar)
        vel = {SECTION_A1: 58, SECTION_A2: 64, SECTION_B: 76,
               SECTION_A3: 66}[sec]
        if sec == SECTION_B:
            # whole bars, held
            for p in voicing:
                part.add(bar, 0, 4, p, vel + rng.randint(-2, 2), 0.98)
        else:
            # a held chord that breathes before the offbeat stab on beat 4
            for p in voicing:
                part.add(bar, 0, 3, p, vel + rng.randint(-2, 2), 0.95)
                part.add(bar, 3.5, .5, p, vel - 4 + rng.randint(-2, 2), 0.9)


def write_arp(part, rng):
    chords = voice_lead(50, 66, (50, 53, 57))
    for bar, voicing in enumerate(chords):
        tones = list(voicing[:3])
        tones.append(tones[0] + 12)           # 0 1 2 3 = low .. octave
        sec = section_of(bar)
        if sec == SECTION_A1:
            steps, pattern, accent = .5, [0, 2, 3, 2, 1, 2, 3, 2], 0
        elif sec == SECTION_B:
            steps, pattern, accent = .5, [0, 1, 2, 3, 2, 1, 2, 3], 0
        else:
            steps = .25
            pattern = [0, 2, 3, 2, 1, 2, 3, 2, 0, 2, 3, 2, 1, 3, 2, 1]
            accent = 4
        for k, idx in enumerate(pattern):
            beat = k * steps
            if bar == BARS - 1 and beat >= 3:
                break                          # leave the last beat to drums
            vel = 74 if k % (4 if steps == .25 else 2) == 0 else 62 - accent
            part.add(bar, beat, steps, tones[idx], vel + rng.randint(-3, 3),
                     0.7)


# ---------------------------------------------------------------------------
# Drums (channel 10)
# ---------------------------------------------------------------------------

KICK, SNARE, CLAP = 36, 38, 39
HAT, PEDAL_HAT, OPEN_HAT = 42, 44, 46
CRASH, RIDE, SPLASH = 49, 51, 55
TOM_LOW, TOM_LOWMID, TOM_HIMID, TOM_HIGH = 45, 47, 48, 50
FLOOR_TOM = 43


def write_drums(part, rng):
    def hit(bar, beat, note, vel):
        part.add(bar, beat, .25, note, vel + rng.randint(-4, 4), 0.5)

    for bar in range(BARS):
        sec = section_of(bar)
        in_phrase = bar % 8
        fill_from = 4.0          # beat at which the groove gives way to a fill
        if in_phrase == 7:
            fill_from = {SECTION_A1: 3.0, SECTION_A2: 2.0, SECTION_B: 3.0,
                         SECTION_A3: 2.0}[sec]
        elif in_phrase == 3:
            fill_from = 3.5

        # crash on every section's first beat (bar 1 too: the loop lands on it)
        if in_phrase == 0:
            hit(bar, 0, CRASH, 100)

        if sec == SECTION_B:
            kicks = [0, 1.75, 2.5]
            for k in range(8):
                b = k * .5
                if b < fill_from and not (in_phrase == 0 and b == 0):
                    hit(bar, b, RIDE, 78 if k % 2 == 0 else 62)
            for b in (1, 3):
                if b < fill_from:
                    hit(bar, b, SNARE, 100)
                    if b == 3:
                        hit(bar, b, CLAP, 70)
        else:
            kicks = [0, 2, 2.5] if sec == SECTION_A1 else [0, .75, 2, 2.5]
            sixteenths = sec != SECTION_A1
            for k in range(16 if sixteenths else 8):
                b = k * (.25 if sixteenths else .5)
                if b >= fill_from:
                    break
                if in_phrase == 0 and b == 0:
                    continue
                if b == 3.5 and bar % 2 == 1 and fill_from > 3.5:
                    hit(bar, b, OPEN_HAT, 72)
                    continue
                if b % 1 == 0:
                    vel = 64
                elif b % .5 == 0:
                    vel = 82
                else:
                    vel = 44
                hit(bar, b, HAT, vel)
            for b in (1, 3):
                if b < fill_from:
                    hit(bar, b, SNARE, 104)
            # ghost notes on the snare in the busier sections
            if sec == SECTION_A3 and fill_from > 3.75:
                hit(bar, 3.75, SNARE, 46)
        for b in kicks:
            if b < fill_from:
                hit(bar, b, KICK, 110 if b == 0 else 96)

        # fills
        if fill_from == 3.5:
            hit(bar, 3.5, SNARE, 78)
            hit(bar, 3.75, SNARE, 90)
        elif in_phrase == 7:
            if sec == SECTION_A1:
                for k, v in enumerate((70, 80, 90, 104)):
                    hit(bar, 3 + k * .25, SNARE, v)
                hit(bar, 3, KICK, 96)
            elif sec == SECTION_B:
                for k, t in enumerate((TOM_HIGH, TOM_HIMID, TOM_LOWMID,
                                       TOM_LOW)):
                    hit(bar, 3 + k * .25, t, 92 + 4 * k)
                hit(bar, 3, KICK, 96)
            else:
                # two beats: snare roll, then down the toms, kick under it
                rolls = [(2, SNARE, 72), (2.25, SNARE, 64), (2.5, SNARE, 82),
                         (2.75, SNARE, 74)]
                if sec == SECTION_A3:
                    # the big one, just before the loop point
                    toms = [(3, TOM_HIGH, 100), (3.25, TOM_HIGH, 92),
                            (3.5, TOM_LOWMID, 100), (3.75, FLOOR_TOM, 100)]
                else:
                    toms = [(3, TOM_HIMID, 96), (3.25, TOM_LOWMID, 96),
                            (3.5, TOM_LOW, 104), (3.75, SNARE, 108)]
                for b, note, v in rolls + toms:
                    hit(bar, b, note, v)
                for b in (2, 3, 3.5):
                    hit(bar, b, KICK, 100)
                if sec == SECTION_A3:
                    hit(bar, 3.75, SNARE, 96)


# ---------------------------------------------------------------------------
# Putting it together
# ---------------------------------------------------------------------------

def compose():
    rng = random.Random(SEED)
    lead = Part("Melodie", 0, 80, 112, 64, 40, 10)
    bass = Part("Basse", 1, 38, 96, 64, 12, 0)
    pad = Part("Nappe", 2, 89, 72, 64, 70, 30)
    arp = Part("Arpege", 3, 45, 82, 40, 40, 0)
    counter = Part("Xylophone", 4, 13, 116, 90, 50, 0)
    drums = Part("Batterie", 9, 0, 100, 64, 30, 0)

    write_lead(lead, rng)
    write_bass(bass, rng)
    write_pad(pad, rng)
    write_arp(arp, rng)
    write_counter(counter, rng)
    write_drums(drums, rng)

    mid = mido.MidiFile(type=1, ticks_per_beat=TPB)
    conductor = mido.MidiTrack()
    conductor.append(mido.MetaMessage("track_name", name="Tovik - Creuse!",
                                      time=0))
    conductor.append(mido.MetaMessage("time_signature", numerator=4,
                                      denominator=4, time=0))
    conductor.append(mido.MetaMessage("key_signature", key="Dm", time=0))
    conductor.append(mido.MetaMessage("set_tempo",
                                      tempo=mido.bpm2tempo(BPM), time=0))
    conductor.append(mido.MetaMessage("marker", text="loop start", time=0))
    conductor.append(mido.MetaMessage("end_of_track", time=END_TICK))
    mid.tracks.append(conductor)
    for part in (lead, bass, pad, arp, counter, drums):
        mid.tracks.append(part.track())
    return mid


def main(argv):
    if len(argv) > 2:
        sys.exit("usage: generate_music.py [OUTPUT_FILE]")
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, os.pardir, os.pardir, "assets", "mk.mid")
    out = os.path.normpath(argv[1] if len(argv) == 2 else default)
    mid = compose()
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    mid.save(out)
    print("wrote %s: %d bars at %d bpm, %.1f s"
          % (out, BARS, BPM, mid.length))


if __name__ == "__main__":
    main(sys.argv)
