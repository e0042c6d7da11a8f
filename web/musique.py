#!/usr/bin/python3
"""Renders the game's music for the browser's page, once, at build time.

    musique.py MK.MID SOUNDFONT PAGEDIR

FluidSynth plays MK.MID with the soundfont (at the desktop's gain) into
samples; the loop is the tune's length, from its start to the end of its last
track, and what still rings after it (reverb, releases) is mixed into the
loop's start, so the loop joins as if played on, as the desktop's player
does. The loop is encoded to MP3 (LAME), which Chromium, Firefox and Safari
all decode; PAGEDIR/musique.json tells the page the loop's length in
samples, so Web Audio loops exactly that, whatever delay the decoder keeps.
"""
import array
import json
import os
import subprocess
import sys
import tempfile
import wave

import mido

FREQUENCE = 44100
GAIN = 0.6  # the desktop's synth.gain
QUEUE_S = 4  # time left to the tail after the last bar


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    midi, soundfont, page = sys.argv[1:]
    morceau = mido.MidiFile(midi)
    trames = round(morceau.length * FREQUENCE)
    if trames <= 0:
        sys.exit(f"{midi} : aucune durée")

    with tempfile.TemporaryDirectory() as tmp:
        # At the loop point every note is released, then an empty track
        # keeps the render going while the tail rings.
        prolongé = mido.MidiFile(type=1, ticks_per_beat=morceau.ticks_per_beat)
        prolongé.tracks.extend(morceau.tracks)
        fin = mido.MidiTrack()
        ticks = secondes_en_ticks(morceau, morceau.length)
        fin.append(mido.MetaMessage("marker", text="boucle", time=ticks))
        for canal in range(16):
            fin.append(mido.Message("control_change", channel=canal, control=123, value=0, time=0))
        fin.append(mido.MetaMessage("end_of_track",
                                    time=secondes_en_ticks(morceau, morceau.length + QUEUE_S) - ticks))
        prolongé.tracks.append(fin)
        chemin_midi = os.path.join(tmp, "prolonge.mid")
        prolongé.save(chemin_midi)

        chemin_wav = os.path.join(tmp, "rendu.wav")
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", str(GAIN), "-r", str(FREQUENCE),
                        "-F", chemin_wav, soundfont, chemin_midi],
                       check=True, stdout=subprocess.DEVNULL)
        with wave.open(chemin_wav) as w:
            assert w.getnchannels() == 2 and w.getsampwidth() == 2, "rendu inattendu"
            rendu = array.array("h", w.readframes(w.getnframes()))
        if sys.byteorder != "little":
            rendu.byteswap()

        total = len(rendu) // 2
        boucle = array.array("h", rendu[: 2 * trames])
        boucle.extend([0] * (2 * trames - len(boucle)))
        queue = rendu[2 * trames:] if total > trames else array.array("h")
        for i, v in enumerate(queue[: len(boucle)]):
            boucle[i] = max(-32768, min(32767, boucle[i] + v))

        chemin_boucle = os.path.join(tmp, "boucle.wav")
        with wave.open(chemin_boucle, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(FREQUENCE)
            w.writeframes(boucle.tobytes())
        subprocess.run(["lame", "--silent", "-b", "96", "-q", "2", chemin_boucle,
                        os.path.join(page, "musique.mp3")], check=True)
    with open(os.path.join(page, "musique.json"), "w") as f:
        json.dump({"echantillons": trames, "frequence": FREQUENCE}, f)
        f.write("\n")


def secondes_en_ticks(morceau, secondes):
    """The tick of a time, on the tune's tempo map."""
    tempo, tick, temps = 500000, 0, 0.0
    changements = sorted(
        (t, m.tempo) for t, m in ticks_absolus(morceau) if m.type == "set_tempo")
    for t, nouveau in changements:
        durée = mido.tick2second(t - tick, morceau.ticks_per_beat, tempo)
        if temps + durée >= secondes:
            break
        temps += durée
        tick, tempo = t, nouveau
    return tick + round(mido.second2tick(secondes - temps, morceau.ticks_per_beat, tempo))


def ticks_absolus(morceau):
    for piste in morceau.tracks:
        t = 0
        for m in piste:
            t += m.time
            yield t, m


if __name__ == "__main__":
    main()
