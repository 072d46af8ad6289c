#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora into tests/fuzz/corpus/: a few small inputs for each that reach the
screens, records and commands worth starting from. Run it again after changing an input format."""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
GAME = HERE.parent.parent / "game"
CORPUS = HERE / "corpus"

# The roster target's key table, in its order (roster_fuzz.cpp).
KEYS = ["n", "y", "1", "2", "3", "Enter", "Esc", "Space", "Up", "Down", "Left", "Right", "Del", "Backspace",
        "F10", "A", "B", "Z", "x", "0", "7", "Home", "End", "PgUp", "PgDn", "F1", "F3", "P", "S", "-", "+", "Kp5"]


def record(name, nation=0, kills=0, score=0, medals=0):
    return name.encode().ljust(24, b"\0")[:24] + struct.pack("<BBHB3x", nation, kills, score, medals)


def keys(*groups):
    out = []
    for g in groups:
        out += g.split() if isinstance(g, str) else g
    return bytes(KEYS.index(k) for k in out)


def roster_seed(roster, scores, key_bytes, roster_present=True, scores_present=True, hundredths=0):
    flags = (roster_present and 1) | (scores_present and 2) | (len(roster) >= 256 and 4) | (len(scores) >= 256 and 8)
    return (bytes([flags, len(roster) % 256]) + roster + bytes([len(scores) % 256]) + scores +
            bytes([hundredths]) + key_bytes)


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def roster_seeds():
    empty_scores = bytes(256)
    ranked = record("SMITH", 0, 3, 420) + record("MUELLER", 1, 2, 300) + bytes(256 - 64)
    three = record("SMITH", 0, 3, 420, 1) + record("MUELLER", 1, 2, 300, 2) + record("JONES", 0, 0, 0)
    start = "n 2"  # no joystick, EGA
    cga = "n 1"
    fly_first = "Down Down Enter Enter Enter"  # FLY MISSION, the options, the first mission
    after = ["Enter"] * 8 + "Down Down Down Down Enter Enter".split()  # the ending's screens, the high scores
    write("roster", "enlist_and_crash", roster_seed(b"", empty_scores, keys(
        cga, "Enter A B Enter", fly_first, ["Up"] * 580, after)))
    write("roster", "german_quits_a_mission", roster_seed(b"", ranked, keys(
        "n 1 Right Enter Z Enter Down Down Enter Enter Down Enter", ["Space"] * 30, "F10 x y", after), hundredths=37))
    write("roster", "select_and_delete", roster_seed(three, ranked, keys(
        start, "Down Enter Down Enter Down Enter Del Enter Down Down Down Enter Enter Esc y")))
    write("roster", "full_roster", roster_seed(b"".join(record(f"PILOT{i}", i % 2, i, 100 * i) for i in range(8)),
                                              ranked, keys(start, "Enter Enter Down Down Down Enter Enter Esc y")))
    write("roster", "damaged_lists", roster_seed(b"X" * 24 + b"\1\2\3\4\5\6\7\x08" + b"PARTIAL", b"Y" * 100,
                                                keys("y 3 Down Down Down Enter Enter Down Enter Enter")))
    write("roster", "oversized_roster", roster_seed(three * 3 + b"TAIL" * 4, ranked + b"EXTRA", keys(start, "Enter Esc y")))
    write("roster", "missing_lists", roster_seed(b"", b"", keys(start, "Enter Enter Enter Enter"),
                                                roster_present=False, scores_present=False))


def picture_seeds():
    names = ["TITLE", "SIDE", "GUNIF", "BUNIF", "CRASH"]
    for index, name in enumerate(names):
        data = (GAME / f"{name}.SCN").read_bytes()
        records = data[:60 * 5] + b"\xAA"  # the first 60 spans, then the end mark
        for adapter in (1, 2):
            write("picture", f"{name.lower()}_{'cga' if adapter == 1 else 'ega'}",
                  bytes([index + 5 * (adapter - 1), 64 + 8 * index]) + records)
    crash = (GAME / "CRASH.SCN").read_bytes()
    write("picture", "cut_inside_a_record", bytes([4 + 10, 64]) + crash[:5 * 20 + 3])
    write("picture", "no_end_mark", bytes([2, 64]) + crash[:5 * 20])
    write("picture", "past_the_edges", bytes([5, 250]) + b"".join(
        bytes([0x80 | c]) + struct.pack("<hh", x1, x2) for c, x1, x2 in
        [(0x71, -50, 400), (0x0F, 300, 10), (0x33, 319, 319), (0x7F, -32768, 32767)]) + b"\xAA")


def script_seeds():
    write("script", "readme_example", b"type n 2 Enter          # no joystick, EGA, the title\n"
          b"text \"JONES\"\ntype Enter Down Down Enter Enter Enter\nwait 50\ntype F10 z y\n")
    write("script", "every_command", b"type y Shift+a Ctrl+C Kp7 F10 Esc\ntext \"A \\\"q\\\" \\\\\"\n"
          b"shot a.png\ndump b.json\nstick -100 100\nstick off\nbutton 2 down\nwait 3\n"
          b"at 4 press Up Down\nhold 5 9 Left\nat 6 stick 10 -10\nat 6 stick off\nat 7 button 1 up\n"
          b"at 8 shot c.png\nat 8 dump d.json\nat 9 quit\nquit\n")
    write("script", "mistakes", b"\r\n\t# comment\nhold 9 3 Left\n")


def options_seeds():
    for name, words in {
        "headless_all": ["--headless", "--dir", "game", "--script", "s.txt", "--clock", "09:30:00.25",
                         "--max-frames", "100", "--wav", "w.wav", "--dump", "d.json", "--trace", "t.jsonl",
                         "--shot", "x.png"],
        "window": ["--fps", "0", "--integer-scale", "--fullscreen", "--windowed", "--volume", "40", "--dir", "/tmp",
                   "--present-log", "p.log", "--version"],
        "dump_art": ["--dump-art", "sheets"],
        "mistakes": ["--script", "x", "--fps", "1001", "--clock", "24:00:00.00"],
    }.items():
        write("options", name, "\n".join(words).encode())


if __name__ == "__main__":
    roster_seeds()
    picture_seeds()
    script_seeds()
    options_seeds()
