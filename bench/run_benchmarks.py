#!/usr/bin/env python3
"""Runs every benchmark of the editor beside its floor and prints the table.

Each row measures the editor's figure and its floor's figure in the same run:
instruction counts under callgrind (which the machine's load does not
disturb), and wall-clock times of runs that take turns, A B, B A, A B, ...,
whose ratio is taken pair by pair, so a machine that speeds up or slows down
during the run treats both sides alike. Quoted: the minimum and the median.

Usage: run_benchmarks.py BUILD_DIR [--rounds N] [--quick] [--only earlier|menus|render|live]
(bench/run-benchmarks.sh builds everything first and provides a display).
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

MB = 1 << 20


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--rounds", type=int, default=9, help="wall-clock pairs per row")
    parser.add_argument("--quick", action="store_true", help="3 pairs, for trying the command")
    parser.add_argument("--only", choices=["earlier", "menus", "render", "live"],
                        help="only these rows: the start-up, readers and dialog; the menu editor, saving and "
                             "printing menus; the menu program's picture; the live preview")
    return parser.parse_args()


class Setup:
    """The programs and a private work folder with the measured files."""

    def __init__(self, build):
        self.build = os.path.abspath(build)
        self.zlmcfg = os.path.join(self.build, "zlmcfg")
        self.core = os.path.join(self.build, "bench", "probe_core")
        self.ui = os.path.join(self.build, "bench", "probe_ui")
        image = os.path.join(self.build, "data", "device")
        self.work = tempfile.mkdtemp(prefix="zl-bench-")
        self.device = os.path.join(self.work, "device")
        shutil.copytree(image, self.device)
        self.runtime = os.path.join(self.work, "runtime")
        os.mkdir(self.runtime, 0o700)
        folder = os.path.join(image, "Program Files", "Zelmor")
        self.defs = os.path.join(folder, "zelmor.0000.def")
        config = read(os.path.join(folder, "zelmor.zcf"))
        menu = read(os.path.join(folder, "main.zmm")) + read(os.path.join(folder, "tools.zmm"))
        self.config10 = self.repeat("config10.zcf", config, 10 * MB)
        self.config1 = self.repeat("config1.zcf", config, 1 * MB)
        self.menu10 = self.repeat("menu10.zmm", menu, 10 * MB)
        self.menu1 = self.repeat("menu1.zmm", menu, 1 * MB)
        # Menus of the menu editor: the sample menus' items repeated to 20
        # and to 20,000 items, in the program folder of the device.
        items = [line + b"\r\n" for line in menu.splitlines() if line.startswith(b"#")]
        self.program_folder = os.path.join(self.device, "Program Files", "Zelmor")
        for count in (20, 20000):
            with open(os.path.join(self.program_folder, f"items{count}.zmm"), "wb") as out:
                out.write(b"".join(items[i % len(items)] for i in range(count)))
        self.items20000 = os.path.join(self.program_folder, "items20000.zmm")
        self.ctl = os.path.join(self.build, "zelmorctl")
        self.zelmor = os.path.join(self.build, "zelmor")
        self.listing_root = os.path.join(self.work, "listing")
        self.listing = os.path.join(self.listing_root, "Many50000")
        os.makedirs(self.listing)
        for i in range(50000):
            # Mostly matching files, some others, a few folders.
            if i % 50 == 0:
                os.mkdir(os.path.join(self.listing, f"folder{i}"))
            else:
                name = f"note{i}.txt" if i % 5 == 0 else f"Program {i}.lnk"
                open(os.path.join(self.listing, name), "wb").close()
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)

    def repeat(self, name, text, size):
        path = os.path.join(self.work, name)
        with open(path, "wb") as out:
            out.write(text * (size // len(text) + 1))
        return path

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def figures(output):
    return {k: int(v) for k, v in re.findall(r"^(\w+) (-?\d+)$", output, re.M)}


# --- what one run measures -------------------------------------------------

def startup_command(setup, which):
    if which == "editor":
        return [setup.zlmcfg, "--root", setup.device]
    return [setup.ui, which]


def time_to_shown(setup, which, linger_ms=0):
    """Seconds from spawn to the first expose; with linger, also the RSS 2 s after."""
    env = dict(setup.env, ZLMCFG_QUIT_AFTER_SHOW=str(linger_ms))
    start = time.monotonic_ns()
    proc = subprocess.Popen(startup_command(setup, which), env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    line = proc.stdout.readline()
    rss = None
    if linger_ms:
        time.sleep(2.0)
        with open(f"/proc/{proc.pid}/status") as status:
            rss = int(re.search(r"VmRSS:\s+(\d+)", status.read()).group(1))
    proc.stdout.read()
    proc.wait()
    match = re.match(r"shown (\d+)", line)
    if not match:
        sys.exit(f"{which}: the window was never reported as shown")
    return (int(match.group(1)) - start) / 1e9, rss


def probe(command):
    result = subprocess.run(command, capture_output=True, text=True, check=True)
    return figures(result.stdout)


def run_process(command, env=None):
    """Wall-clock seconds and peak resident memory (bytes) of a whole process."""
    start = time.monotonic_ns()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    seconds = (time.monotonic_ns() - start) / 1e9
    if status != 0:
        sys.exit(f"{' '.join(command)} failed")
    return seconds, usage.ru_maxrss * 1024


def callgrind(command, env=None, whole_process=False):
    """Instructions executed: from the start (whole_process) until the program
    turns collection off (the start-up ends at the first shown window), or
    the probe's measured part."""
    args = ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
            f"--collect-atstart={'yes' if whole_process else 'no'}"] + command
    result = subprocess.run(args, capture_output=True, text=True, env=env)
    # The count of the process started, not of a child it forked.
    pid = re.search(r"^==(\d+)== Command:", result.stderr, re.M)
    match = pid and re.search(rf"^=={pid.group(1)}== Collected\s*:\s*(\d+)", result.stderr, re.M)
    if not match:
        sys.exit(f"callgrind gave no count for {' '.join(command)}:\n{result.stderr[-2000:]}")
    return int(match.group(1))


def interleave(rounds, run_a, run_b, settle=True):
    """Runs A and B in turn; returns the lists of A's and B's figures.

    When the pairwise ratios scatter (a quarter of the median or more
    between the first and third quartile: the machine was busy), further
    rounds are run, up to three times as many, so that one busy spell
    weighs less in the median."""
    a, b = [], []
    run_a(), run_b()  # warm-up, not counted

    def more(count):
        for i in range(count):
            if (len(a) + i) % 2 == 0:
                a.append(run_a()), b.append(run_b())
            else:
                b.append(run_b()), a.append(run_a())

    more(rounds)
    while settle and len(a) < 3 * rounds and rounds >= 4:
        ratios = sorted(x / y for x, y in zip(a, b))
        q1, q3 = statistics.quantiles(ratios, n=4)[0], statistics.quantiles(ratios, n=4)[2]
        if q3 - q1 < 0.25 * statistics.median(ratios):
            break
        more(rounds)
    return a, b


# --- the table -------------------------------------------------------------

class Table:
    def __init__(self):
        self.rows = []

    def add(self, what, project, floor, ratio, goal):
        ok = "" if goal is None else ("yes" if ratio <= goal else "NO")
        self.rows.append((what, project, floor, f"{ratio:.2f}x", "" if goal is None else f"<= {goal}x", ok))
        print(f"  {what}: {project} / {floor} = {ratio:.2f}x", file=sys.stderr, flush=True)

    def wall(self, what, a, b, goal, unit=1e3, suffix="ms"):
        ratios = [x / y for x, y in zip(a, b)]
        fmt = lambda v: f"{min(v) * unit:.1f} / {statistics.median(v) * unit:.1f} {suffix}"
        self.add(what + f", wall clock (min / median, {len(a)} pairs)", fmt(a), fmt(b), statistics.median(ratios), goal)

    def per_byte(self, what, a, b, size, goal):
        """Instructions a byte against an absolute goal, the floor beside it."""
        fmt = lambda v: f"{v / 1e6:.1f} M ({v / size:.1f}/byte)"
        ok = "yes" if a / size <= goal else "NO"
        self.rows.append((what + ", instructions", fmt(a), fmt(b), f"{a / size:.1f}/byte", f"<= {goal}/byte", ok))
        print(f"  {what}: {a / size:.1f} instructions a byte", file=sys.stderr, flush=True)

    def instructions(self, what, a, b, goal, per=None):
        fmt = lambda v: f"{v / 1e6:.1f} M" + (f" ({v / per:.1f}/byte)" if per else "")
        self.add(what + ", instructions", fmt(a), fmt(b), a / b, goal)

    def print(self):
        head = ("what", "zlmcfg", "floor", "ratio", "goal", "within")
        widths = [max(len(str(r[i])) for r in self.rows + [head]) for i in range(len(head))]
        line = lambda r: "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
        print(line(head))
        print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
        for r in self.rows:
            print(line(r))
        missed = [r[0] for r in self.rows if r[5] == "NO"]
        print(f"\n{sum(1 for r in self.rows if r[5] == 'yes')} of {sum(1 for r in self.rows if r[5])} goals held"
              + (": missed " + "; ".join(missed) if missed else ""))


def menu_editor_rows(setup, table, rounds):
    """The menu editor, saving and printing menus at scale."""
    env = dict(setup.env, QT_QPA_PLATFORM="offscreen")
    ui = setup.ui

    def ui_ns(*args):
        result = subprocess.run([ui, *args], env=env, capture_output=True, text=True, check=True)
        return figures(result.stdout)["ns"] / 1e9

    # Moves: ten of them (Down, Up, drags by three rows), each with its repaint.
    move = lambda name: [ui, "move", setup.device, name]
    table.instructions("menu editor: 10 moves on 20,000 items (floor: on 20 items)",
                       callgrind(move("items20000"), env), callgrind(move("items20"), env), 1.5)
    a, b = interleave(rounds, lambda: ui_ns("move", setup.device, "items20000"),
                      lambda: ui_ns("move", setup.device, "items20"))
    table.wall("menu editor: 10 moves on 20,000 items (floor: on 20 items)", a, b, 1.5)

    # Undo memory: 200 moves against the menu's own memory.
    f = probe([setup.core, "undo", setup.items20000, setup.defs])
    table.add(f"menu editor: undo memory of {f['steps']} moves on 20,000 items (floor: the menu's own memory)",
              f"{f['undo_bytes'] / 1024:.1f} KiB", f"{f['menu_kb'] / 1024:.1f} MiB",
              f["undo_bytes"] / (f["menu_kb"] * 1024), 0.1)

    # Choosing a menu until its rows show, against reading the file alone.
    table.instructions("menu editor: choosing a 20,000-item menu until its rows show (floor: reading it)",
                       callgrind([ui, "choose", setup.device, "items20000"], env),
                       callgrind([setup.core, "menu", setup.items20000, setup.defs]), 3)
    a, b = interleave(rounds, lambda: ui_ns("choose", setup.device, "items20000"),
                      lambda: probe([setup.core, "menu", setup.items20000, setup.defs])["ns"] / 1e9)
    table.wall("menu editor: choosing a 20,000-item menu until its rows show (floor: reading it)", a, b, 3)

    # zelmorctl menu save of 10 MB: peak memory against the file's size.
    out = os.path.join(setup.work, "saved.zmm")
    save = [setup.ctl, "--host", "menu", "save", setup.menu10, "--defs", setup.defs, "-o", out]
    peak = statistics.median(run_process(save)[1] for _ in range(3))
    size = os.path.getsize(setup.menu10)
    table.add("zelmorctl menu save of a 10 MB menu, peak memory (floor: the file)", f"{peak / MB:.1f} MiB",
              f"{size / MB:.1f} MiB", peak / size, 3)

    # zelmorctl menu dump: the whole process, a byte of the menu.
    dump = lambda path: [setup.ctl, "--host", "menu", "dump", path, "--defs", setup.defs]
    size = os.path.getsize(setup.menu1)
    table.per_byte("zelmorctl menu dump of 1 MB, whole process (floor: finding its lines)",
                   callgrind(dump(setup.menu1), whole_process=True), callgrind([setup.core, "lines", setup.menu1]),
                   size, 40)
    a, b = interleave(rounds, lambda: run_process(dump(setup.menu10))[0],
                      lambda: run_process([setup.core, "lines", setup.menu10])[0])
    table.wall("zelmorctl menu dump of 10 MB, whole process (floor: finding its lines, whole process)", a, b, 40)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def render_rows(setup, table, rounds):
    """zelmor --render of the sample device with its sub-menu "Tools" open,
    against a Qt program that draws the same text lines into a picture of
    the same size and saves it as PNG, both whole processes, offscreen."""
    env = dict(setup.env, QT_QPA_PLATFORM="offscreen")
    shot = os.path.join(setup.work, "render.png")
    # At a fixed moment, so that the picture, and the cost of its PNG, is the
    # same in every run.
    render = [setup.zelmor, "--root", setup.device, "--render", shot, "#DISPLAY", "--select", "9",
              "--clock", "12:00", "--date", "2026-01-01"]
    run_process(render, env)
    width, height = png_size(shot)
    lines = []
    for menu in ("main.zmm", "tools.zmm"):
        out = subprocess.run([setup.ctl, "--host", "menu", "dump", os.path.join(setup.program_folder, menu),
                              "--defs", setup.defs], capture_output=True, text=True, check=True).stdout
        lines += [row.split("\t")[0] for row in out.splitlines()]
    floor = [setup.ui, "textpng", str(width), str(height), os.path.join(setup.work, "floor.png")] + lines
    what = f"zelmor --render, sample device with a sub-menu open ({width} x {height}; floor: its {len(lines)} text lines drawn and saved as PNG)"
    table.instructions(what, callgrind(render, env, True), callgrind(floor, env, True), 1.3)
    a, b = interleave(rounds, lambda: run_process(render, env)[0], lambda: run_process(floor, env)[0])
    table.wall(what, a, b, 1.3)


def live_preview_rows(setup, table, rounds):
    """A committed change in the settings editor until the live preview has
    repainted, 20 changes: the editor writing the configuration, the preview
    reading it again and repainting; floor: the same 20 repaints without the
    editor."""
    env = dict(setup.env, QT_QPA_PLATFORM="offscreen")
    live = [setup.ui, "live", setup.device]
    repaint = [setup.ui, "repaint", setup.device]
    what = "committed change to repainted live preview, 20 changes (floor: the same repaints)"
    table.instructions(what, callgrind(live, env), callgrind(repaint, env), 1.5)

    def ns(command):
        result = subprocess.run(command, env=env, capture_output=True, text=True, check=True)
        return figures(result.stdout)["ns"] / 1e9

    a, b = interleave(rounds, lambda: ns(live), lambda: ns(repaint))
    table.wall(what, a, b, 1.5)


def main():
    args = parse_args()
    rounds = 3 if args.quick else args.rounds
    setup = Setup(args.build)
    table = Table()
    try:
        if args.only in (None, "earlier"):
            earlier_rows(setup, table, rounds)
        if args.only in (None, "menus"):
            menu_editor_rows(setup, table, rounds)
        if args.only in (None, "render"):
            render_rows(setup, table, rounds)
        if args.only in (None, "live"):
            live_preview_rows(setup, table, rounds)
    finally:
        setup.close()
    print()
    table.print()


def earlier_rows(setup, table, rounds):
    """The start-up, the readers and the file dialog."""
    print("start-up floor: a QMainWindow with a menu bar and one text label, shown", file=sys.stderr)
    table.instructions("start-up to first shown window",
                       callgrind(startup_command(setup, "editor"), dict(setup.env, ZLMCFG_QUIT_AFTER_SHOW="0"), True),
                       callgrind(startup_command(setup, "window"), dict(setup.env, ZLMCFG_QUIT_AFTER_SHOW="0"), True),
                       1.15)
    a, b = interleave(rounds, lambda: time_to_shown(setup, "editor")[0],
                      lambda: time_to_shown(setup, "window")[0])
    table.wall("start-up to first shown window", a, b, 1.2)
    a, b = interleave(max(3, rounds // 3), lambda: time_to_shown(setup, "editor", 2500)[1],
                      lambda: time_to_shown(setup, "window", 2500)[1], settle=False)
    bare = time_to_shown(setup, "bare", 2500)[1]
    table.add(f"idle memory, RSS 2 s after shown (bare window {bare / 1024:.1f} MB)",
              f"{statistics.median(a) / 1024:.1f} MB", f"{statistics.median(b) / 1024:.1f} MB",
              statistics.median(a) / statistics.median(b), 1.2)

    core = setup.core
    size = os.path.getsize(setup.config1)
    table.instructions("reading a configuration file (1 MB)", callgrind([core, "config", setup.config1]),
                       callgrind([core, "lines", setup.config1]), 20, per=size)
    ns = lambda cmd: probe(cmd)["ns"] / 1e9
    a, b = interleave(rounds, lambda: ns([core, "config", setup.config10]),
                      lambda: ns([core, "bytes", setup.config10]))
    table.wall("reading a 10 MB configuration file", a, b, 20)

    size = os.path.getsize(setup.menu1)
    table.instructions("reading a menu file (1 MB)", callgrind([core, "menu", setup.menu1, setup.defs]),
                       callgrind([core, "lines", setup.menu1]), 20, per=size)
    peaks = []

    def menu():
        f = probe([core, "menu", setup.menu10, setup.defs])
        peaks.append(f["peak_kb"])
        return f["ns"] / 1e9

    a, b = interleave(rounds, menu, lambda: ns([core, "bytes", setup.menu10]))
    table.wall("reading a 10 MB menu file", a, b, 20)
    size = os.path.getsize(setup.menu10)
    peak = statistics.median(peaks) * 1024
    table.add("reading a 10 MB menu file, peak memory of the process", f"{peak / MB:.1f} MiB",
              f"{size / MB:.1f} MiB (the file)", peak / size, 4)

    devpath = "\\Many50000"
    table.instructions("file dialog listing, 50,000 files",
                       callgrind([core, "listing", setup.listing_root, devpath]),
                       callgrind([core, "readdir", setup.listing]), None)
    a, b = interleave(rounds, lambda: ns([core, "listing", setup.listing_root, devpath]),
                      lambda: ns([core, "readdir", setup.listing]))
    table.wall("file dialog listing, 50,000 files", a, b, 1.8)
    env = dict(setup.env, QT_QPA_PLATFORM="offscreen")
    dialog = [setup.ui, "dialog", setup.listing_root, devpath]
    table.instructions("file dialog opened and painted, 50,000 files", callgrind(dialog, env),
                       callgrind([core, "readdir", setup.listing]), None)

    def opened():
        return figures(subprocess.run(dialog, env=env, capture_output=True, text=True, check=True).stdout)["ns"] / 1e9

    a, b = interleave(rounds, opened, lambda: ns([core, "readdir", setup.listing]))
    table.wall("file dialog opened and painted, 50,000 files", a, b, 2.5)


if __name__ == "__main__":
    main()
