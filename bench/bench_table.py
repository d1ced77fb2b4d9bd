#!/usr/bin/env python3
"""Runs the benchmarks of ours and the peer's side by side, alternating them
round by round, and writes one table of medians and ratios into
docs/performance.md (between its bench-table marks), each row with the
commit it was measured on.

Ours: every Google Benchmark program in the build folder (CPU time, or a
counter a row names), whole-process runs of the game (drag scenarios,
start-up, peak memory) and the window under Xvfb (idle CPU share, and a
dragged level's frame figures from `--stats`). The peer: bench/peer on
godot3-server, headless; a per-frame figure is the CPU time of a run of F
frames less that of a run of one frame, over F - 1, so start-up and the
world's building drop out and a loaded machine's waits do not count.

  --only REGEX   measure only the rows whose name matches (the rest of the
                 table stays as the page has it)
  --guard        write nothing: compare each row measured with the page's
                 figure and exit 1 when one got more than 20 % worse
  --cpus LIST    run everything under `taskset -c LIST`
"""
import argparse
import glob
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PAGE = os.path.join(ROOT, "docs", "performance.md")
BEGIN = "<!-- bench-table:begin: scripts/bench.sh writes the rows below; rows it does not know are kept -->"
END = "<!-- bench-table:end -->"
HEADER = ["| what | ours | unit | peer | ratio | target | commit |", "|---|---:|---|---:|---:|---|---|"]
PEER_FRAMES = 20000
DRAG_FRAMES = 20000
GUARD_SLACK = 1.20  # a row more than 20 % worse than the page's figure is flagged

PREFIX = []  # taskset, when --cpus is given


class Row:
    """One row of the table: where its figure comes from and how it reads.

    `key` names the figure in the measurements: a Google Benchmark's run
    name (its CPU time in us), "run name:counter" for a counter, or a figure
    of the whole-process runs. `source` is what has to run for it: a
    benchmark program ("gbench:NAME") or one of the runs below.
    """

    def __init__(self, what, key, unit, source, peer=None, target=None, scale=1.0, higher_is_better=False):
        self.what, self.key, self.unit, self.source = what, key, unit, source
        self.peer, self.target, self.scale, self.higher_is_better = peer, target, scale, higher_is_better


def gb(program, what, key, unit="us", **kw):
    return Row(what, key, unit, "gbench:" + program, **kw)


# Rows of benchmark programs whose benchmarks change often: every benchmark
# of the program gets a row of its own by its name, "PREFIX: NAME".
BY_NAME = {
    "rope_winding_bench": "rope winding",
    "solver_bench": "solver",
}

ROWS = [
    gb("runtime_bench", "empty frame", "BM_EmptyFrame", peer="empty", target="<= 0.25x"),
    gb("runtime_bench", "frame, 1,000 hooked objects", "BM_FrameOfHookedObjects/1000", peer="hooked"),
    gb("runtime_bench", "frame, 10,000 hooked objects", "BM_FrameOfHookedObjects/10000"),
    gb("runtime_bench", "frame, 100,000 hooked objects", "BM_FrameOfHookedObjects/100000"),
    gb("physics_step_bench", "level physics step, kinematic hand", "BM_PhysicsWorldStep", peer="level",
       target="<= 1.0x"),
    gb("physics_system_bench", "level physics step, scene objects", "BM_PhysicsSystemFixedStep", peer="level"),
    gb("physics_step_bench", "  same world in plain Bullet", "BM_RawBulletStep", peer="level"),
    Row("dragged level frame, two wraps", "drag", "us", "drag", target="<= 5 us"),
] + [gb("rope_path_bench", "rope step, %d wraps" % n, "BM_RopeStep/%d" % n) for n in (10, 50, 200)] + [
    gb("rope_path_bench", "rope step anchored, %d wraps" % n, "BM_RopeStepAnchored/%d" % n) for n in (10, 50, 200)
] + [
    gb("solver_bench", "solver: candidates a second, one core", "BM_SolverCandidate:candidates_per_s", "1/s",
       target=">= 2000", higher_is_better=True),
] + [gb("runtime_bench", "scene load, %d objects" % n, "BM_LoadScene/%d" % n, "ms", scale=1e-3) for n in (200, 2000)] + [
    Row("process start to first frame, no JVM", "start_no_jvm", "ms", "start_no_jvm", peer="start"),
    gb("startup_bench", "process start to first frame, JVM beside it", "BM_StartUpHeadless:first_frame_ms", "ms",
       target="<= 30 ms"),
    gb("startup_bench", "process start to the configuration's answer (JVM)", "BM_StartUpHeadless:config_answer_ms",
       "ms", target="<= 100 ms"),
    gb("startup_bench", "  of which the JVM's start and the bridge's classes", "BM_StartUpHeadless:jvm_ms", "ms"),
    Row("process start to the configuration's answer and exit (JVM, whole process)", "start_answer_exit", "ms",
        "start_jvm", peer="start"),
    Row("peak memory, headless boot to menu (JVM, 8 s of virtual time)", "peak_kib", "MiB", "peak_jvm",
        peer="peak_kib", scale=1 / 1024),
    Row("peak memory, start menu, no JVM", "peak_no_jvm_kib", "MiB", "start_no_jvm", peer="peak_kib",
        scale=1 / 1024),
    gb("render_bench", "software-rendered frame, 720x1280", "BM_DrawRopeLevelFrame", "ms", scale=1e-3),
    Row("idle window, static level menu", "idle_level_menu", "% core", "idle_level_menu", target="<= 5 %"),
    Row("idle window, start menu's idle motion", "idle_start_menu", "% core", "idle_start_menu", target="<= 15 %"),
    Row("window frame, dragged level under Xvfb (GL, Mesa software): CPU, mean", "window_drag:cpu_mean", "ms",
        "window_drag"),
    Row("window frame, dragged level under Xvfb: CPU, p99 over 5 s", "window_drag:cpu_p99", "ms", "window_drag"),
    Row("window frame, dragged level under Xvfb: wall, p99 over 5 s", "window_drag:wall_p99", "ms", "window_drag"),
    Row("window frame, dragged level under Xvfb: draw calls", "window_drag:draw_calls", "calls", "window_drag"),
]

PEER_SOURCES = {"peer"}


def run(cmd, env=None, cwd=None, check=True):
    """Runs cmd; returns (wall seconds, CPU seconds, peak RSS KiB, stdout)."""
    started = time.monotonic()
    p = subprocess.Popen(PREFIX + cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, cwd=cwd)
    out = p.stdout.read().decode(errors="replace")
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    wall = time.monotonic() - started
    if check and p.returncode != 0:
        raise RuntimeError("%s failed (%d):\n%s" % (" ".join(cmd), p.returncode, out[-2000:]))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, out


def google_benchmark(program, out_dir, round_no, results, families=None):
    """One benchmark program: CPU time of each run name in us, and its counters as "name:counter"."""
    name = os.path.basename(program)
    path = os.path.join(out_dir, "%s-%d.json" % (name, round_no))
    cmd = [program, "--benchmark_format=console", "--benchmark_out_format=json", "--benchmark_out=" + path]
    if families:
        cmd.append("--benchmark_filter=^(%s)(/|$)" % "|".join(sorted(families)))
    run(cmd)
    with open(path) as f:
        data = json.load(f)
    names = []
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            continue
        # The run's own settings are not part of its name: BM_X/10/iterations:25/real_time is BM_X/10.
        key = re.sub(r"(/(repeats|iterations|threads|min_time):[\d.]+|/real_time|/manual_time)+$", "",
                     b.get("run_name", b["name"]))
        unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
        results.setdefault(key, []).append(b["cpu_time"] * unit)
        names.append((key, b.get("time_unit", "ns")))
        for counter, value in b.items():
            if counter in KNOWN_FIELDS or not isinstance(value, (int, float)):
                continue
            results.setdefault(key + ":" + counter, []).append(float(value))
    return names


KNOWN_FIELDS = {"family_index", "per_family_instance_index", "repetitions", "repetition_index", "threads",
                "iterations", "real_time", "cpu_time", "time_unit", "run_name", "name", "run_type",
                "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "big_o", "rms",
                "complexity_n", "label"}


def peer_cpu_per_frame(peer, mode, extra=()):
    env = dict(os.environ, LANG="C.UTF-8")
    base = [peer, "--path", os.path.join(HERE, "peer"), "--fixed-fps", "50", "--", mode]
    _, short, _, _ = run(base + ["1"] + list(extra), env=env)
    _, long_, _, out = run(base + [str(PEER_FRAMES)] + list(extra), env=env)
    if "us_per_frame" not in out:
        raise RuntimeError("the peer printed no figure:\n" + out[-2000:])
    return (long_ - short) * 1e6 / (PEER_FRAMES - 1)


class Xvfb:
    """A virtual X server for the window's runs; None when there is none."""

    def __init__(self):
        self.display = None
        xvfb = shutil.which("Xvfb")
        if not xvfb:
            return
        read, write = os.pipe()
        self.server = subprocess.Popen(PREFIX + [xvfb, "-displayfd", str(write), "-screen", "0", "1024x1024x24",
                                                 "-nolisten", "tcp"], pass_fds=(write,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if number:
            self.display = ":" + number
        else:
            print("Xvfb did not start: no window figures", file=sys.stderr)

    def env(self):
        # The window's GL renderer on Mesa's software rasteriser.
        return dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER="opengl",
                    LIBGL_ALWAYS_SOFTWARE="1")

    def close(self):
        if self.display:
            self.server.terminate()
            self.server.wait()


def process_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def idle_window_share(x, wrapline, data_dir, warm, seconds, extra=()):
    """CPU share of a core of the window, on the start menu (its swinging
    logo and drifting clouds) or, with `extra`, where those arguments open it."""
    if not x.display:
        return None
    game = subprocess.Popen(PREFIX + [wrapline, "--data-dir", data_dir] + list(extra), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, env=x.env())
    try:
        time.sleep(warm)
        t0 = process_ticks(game.pid)
        time.sleep(seconds)
        t1 = process_ticks(game.pid)
        return 100.0 * (t1 - t0) / os.sysconf("SC_CLK_TCK") / seconds
    finally:
        game.terminate()
        game.wait()


def xdotool(*args):
    return subprocess.run(["xdotool"] + [str(a) for a in args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True).stdout


def window_drag(x, wrapline, data_dir):
    """The window's frame figures (`--stats`) while the hand of the shelf
    level (build index 5, both wraps, as the drag scenarios) is dragged with
    xdotool, the rope wound twice and the hand wiggling, for about 8 s."""
    if not x.display or not shutil.which("xdotool"):
        return None
    os.makedirs(data_dir, exist_ok=True)
    log = os.path.join(data_dir, "window.log")
    env = x.env()
    with open(log, "w") as out:
        game = subprocess.Popen(PREFIX + [wrapline, "--data-dir", data_dir, "--scene", "5", "--stats"], stdout=out,
                                stderr=subprocess.STDOUT, env=env)
    os.environ["DISPLAY"] = x.display  # for xdotool
    try:
        window = ""
        for _ in range(200):
            window = xdotool("search", "--onlyvisible", "--name", "^Wrapline$").split("\n")[0].strip()
            if window:
                break
            time.sleep(0.1)
        if not window:
            raise RuntimeError("no window for the drag figures:\n" + open(log).read()[-2000:])
        xdotool("windowsize", window, 800, 800)
        time.sleep(2)

        # The 720 x 1280 screen at 0.625 in the 800 x 800 window, 175 pixels
        # of bar on each side; the level's camera: centre (0, -0.45), 5.8 up.
        def at(wx, wy):
            per_unit = 1280 / (2 * 5.8)
            sx, sy = 360 + wx * per_unit, 640 + (wy + 0.45) * per_unit
            return int(round(175 + sx * 0.625)), int(round((1280 - sy) * 0.625))

        def move(wx, wy):
            xdotool("mousemove", "--window", window, *at(wx, wy))

        def path(a, b, steps):
            for i in range(1, steps + 1):
                t = i / steps
                move(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
                time.sleep(1 / 60)

        move(0, -3.1)
        time.sleep(0.3)
        xdotool("mousedown", "--window", window, 1)
        path((0, -3.1), (-2, -2), 10)
        path((-2, -2), (-2, 1.2), 15)
        path((-2, 1.2), (-0.55, 3.1), 15)
        ended = time.monotonic() + 8
        while time.monotonic() < ended:
            move(-0.5, 3.1)
            time.sleep(1 / 60)
            move(-0.55, 3.1)
            time.sleep(1 / 60)
        xdotool("mouseup", "--window", window, 1)
        time.sleep(0.2)
    finally:
        game.terminate()
        game.wait()
    text = open(log).read()
    figures = {}
    m = re.search(r"stats: frame cpu ms: mean ([\d.]+), max [\d.]+, p99 ([\d.]+)", text)
    if m:
        figures["cpu_mean"], figures["cpu_p99"] = float(m.group(1)), float(m.group(2))
    m = re.search(r"stats: frame wall ms: mean ([\d.]+), max [\d.]+, p99 ([\d.]+)", text)
    if m:
        figures["wall_mean"], figures["wall_p99"] = float(m.group(1)), float(m.group(2))
    m = re.search(r"stats: draw calls: mean ([\d.]+)", text)
    if m:
        figures["draw_calls"] = float(m.group(1))
    if not figures:
        raise RuntimeError("the window printed no figures:\n" + text[-2000:])
    return figures


def startup_moments(wrapline, content, data_dir):
    """Whole-process wall time of a start to the configuration's answer and
    exit (WRAPLINE_STARTUP_TIMES ends play there), in ms."""
    env = dict(os.environ, WRAPLINE_STARTUP_TIMES="1")
    wall, _, _, out = run([wrapline, "--headless", "--content", content, "--data-dir", data_dir], env=env)
    if "startup config-answer" not in out:
        raise RuntimeError("the start reported no answer:\n" + out[-2000:])
    return wall * 1e3


def median(values):
    return statistics.median(values) if values else None


def fmt(v):
    if v is None:
        return "-"
    return "%.3g" % v if abs(v) < 100 else "%.0f" % v


def first_number(cell):
    m = re.search(r"-?\d[\d,]*\.?\d*(?:e[+-]?\d+)?", cell.replace(",", ""))
    return float(m.group(0)) if m else None


def commit_name():
    try:
        head = subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True, check=True).stdout.strip()
        # The docs (this table among them) change nothing that is measured.
        dirty = subprocess.run(["git", "-C", ROOT, "status", "--porcelain", "--untracked-files=no", "--", ".",
                                ":(exclude)docs"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "?"
    # "+": the tree had changes of its own over that commit.
    return head + ("+" if dirty else "")


def page_rows(text):
    """The table's rows on the page, as (what, cells) in order; None without the marks."""
    if BEGIN not in text or END not in text:
        return None
    block = text.split(BEGIN, 1)[1].split(END, 1)[0]
    rows = []
    for line in block.splitlines():
        line = line.strip()
        if not line.startswith("|") or line.startswith("|---") or line == HEADER[0]:
            continue
        cells = [c.strip() for c in line.strip("|").split("|")]
        # "  same world" keeps its indent, which says it belongs to the row above.
        what = line.strip("|").split("|")[0]
        what = what[1:] if what.startswith(" ") else what
        rows.append((what.rstrip(), cells))
    return rows


def row_line(what, cells):
    return "| " + " | ".join([what] + cells[1:]) + " |"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--peer", default=shutil.which("godot3-server"))
    ap.add_argument("--idle-warm", type=float, default=12)
    ap.add_argument("--only", help="measure only the rows whose name matches this regular expression")
    ap.add_argument("--guard", action="store_true", help="compare with the page instead of writing it")
    ap.add_argument("--cpus", help="a CPU list for taskset")
    ap.add_argument("--needs-peer", action="store_true", help="exit 0 when the selected rows need the peer")
    ap.add_argument("--page", default=PAGE)
    args = ap.parse_args()

    # Named now: bench.sh built this commit just before, and the tree may
    # move on while the rounds run.
    commit = commit_name()
    only = re.compile(args.only) if args.only else None
    wanted = lambda what: not only or only.search(what) is not None
    selected = [r for r in ROWS if wanted(r.what)]
    by_name = {p: prefix for p, prefix in BY_NAME.items() if wanted(prefix + ":")}
    needs_peer = any(r.peer for r in selected)
    if args.needs_peer:
        sys.exit(0 if needs_peer else 1)
    if args.cpus:
        PREFIX[:] = ["taskset", "-c", args.cpus]

    sources = {r.source for r in selected} | {"gbench:" + p for p in by_name}
    families = {}  # program -> benchmark families to run; None: all of them
    for r in selected:
        if r.source.startswith("gbench:"):
            families.setdefault(r.source[7:], set()).add(r.key.split(":")[0].split("/")[0])
    for p in by_name:
        families[p] = None

    wrapline = os.path.join(args.build, "wrapline")
    content = os.path.join(ROOT, "content")
    scenarios = os.path.join(HERE, "scenarios")
    work = tempfile.mkdtemp(prefix="wrapline-bench-")
    ours, peer = {}, {}
    named = {}  # program -> [(run name, unit)] of the programs whose every benchmark is a row

    def add(table, key, value):
        table.setdefault(key, []).append(value)

    programs = {os.path.basename(p): p for p in glob.glob(os.path.join(args.build, "*_bench")) if os.access(p, os.X_OK)}
    try:
        for r in range(args.rounds):
            print("round %d of %d: ours" % (r + 1, args.rounds), file=sys.stderr)
            for program, fams in sorted(families.items()):
                if program not in programs:
                    print("no %s in %s: its rows stay as they are" % (program, args.build), file=sys.stderr)
                    continue
                names = google_benchmark(programs[program], work, r, ours, fams)
                if program in by_name:
                    named[program] = names
            game = [wrapline, "run", "--content", content, "--data-dir", os.path.join(work, "data")]
            if "drag" in sources:
                _, held, _, _ = run(game[:2] + [os.path.join(scenarios, "drag_level_held.scn")] + game[2:])
                _, dragged, _, _ = run(game[:2] + [os.path.join(scenarios, "drag_level_dragged.scn")] + game[2:])
                add(ours, "drag", (dragged - held) * 1e6 / DRAG_FRAMES)
            if "start_no_jvm" in sources:
                wall, _, rss, _ = run(game[:2] + [os.path.join(scenarios, "first_frame.scn")] + game[2:])
                add(ours, "start_no_jvm", wall * 1e3)
                add(ours, "peak_no_jvm_kib", rss)
            headless = [wrapline, "--headless", "--content", content, "--data-dir", os.path.join(work, "play")]
            if "start_jvm" in sources:
                add(ours, "start_answer_exit", startup_moments(wrapline, content, os.path.join(work, "play")))
            if "peak_jvm" in sources:
                _, _, rss, _ = run(headless + ["--seconds", "8"])
                add(ours, "peak_kib", rss)
            if args.peer and needs_peer:
                print("round %d of %d: the peer" % (r + 1, args.rounds), file=sys.stderr)
                empty = peer_cpu_per_frame(args.peer, "empty")
                add(peer, "empty", empty)
                add(peer, "level", peer_cpu_per_frame(args.peer, "level") - empty)
                add(peer, "hooked", peer_cpu_per_frame(args.peer, "hooked", ["1000"]))
                env = dict(os.environ, LANG="C.UTF-8")
                wall, _, rss, _ = run([args.peer, "--path", os.path.join(HERE, "peer"), "-q"], env=env)
                add(peer, "start", wall * 1e3)
                add(peer, "peak_kib", rss)
        if sources & {"idle_level_menu", "idle_start_menu", "window_drag"}:
            x = Xvfb()
            try:
                if "idle_level_menu" in sources:
                    v = idle_window_share(x, wrapline, os.path.join(work, "window"), args.idle_warm, 10,
                                          ["--scene", "2"])
                    if v is not None:
                        add(ours, "idle_level_menu", v)
                if "idle_start_menu" in sources:
                    v = idle_window_share(x, wrapline, os.path.join(work, "window-menu"), args.idle_warm, 10)
                    if v is not None:
                        add(ours, "idle_start_menu", v)
                if "window_drag" in sources:
                    figures = window_drag(x, wrapline, os.path.join(work, "window-drag"))
                    for k, v in (figures or {}).items():
                        add(ours, "window_drag:" + k, v)
            finally:
                x.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)

    m = {k: median(v) for k, v in ours.items()}
    p = {k: median(v) for k, v in peer.items()}

    measured = []  # (what, value, cells, higher_is_better)

    def measure(what, value, unit, peer_value=None, target=None, higher_is_better=False):
        if value is None:
            return
        ratio = value / peer_value if peer_value else None
        cells = [what, fmt(value), unit, fmt(peer_value), ("%.2fx" % ratio) if ratio else "-", target or "", commit]
        measured.append((what, value, cells, higher_is_better))

    for r in selected:
        v = m.get(r.key)
        pv = p.get(r.peer) if r.peer else None
        if pv is not None and r.peer == "peak_kib":
            pv = pv / 1024
        measure(r.what, v * r.scale if v is not None else None, r.unit, pv, r.target, r.higher_is_better)
    claimed = {r.key for r in ROWS}
    for program, names in sorted(named.items()):
        for key, unit in names:
            if key in claimed:
                continue
            v = m.get(key)
            shown = {"ns": 1e3, "us": 1.0, "ms": 1e-3, "s": 1e-6}.get(unit, 1.0)
            measure("%s: %s" % (BY_NAME[program], key), v * shown if v is not None else None, unit)

    text = open(args.page).read() if os.path.exists(args.page) else ""
    rows = page_rows(text)
    # Without the peer in this run, a row keeps the peer's figure the page has
    # (it does not change with our commits) and its ratio is taken against it.
    on_page = {what: cells for what, cells in rows or []}
    for i, (what, value, cells, higher) in enumerate(measured):
        old = on_page.get(what)
        if cells[3] == "-" and old and len(old) > 3 and first_number(old[3]) and not peer:
            cells[3] = old[3]
            cells[4] = "%.2fx" % (value / first_number(old[3]))

    print(HEADER[0])
    print(HEADER[1])
    for what, _, cells, _ in measured:
        print(row_line(what, cells))
    print("\n%d rounds, medians; ours CPU time per iteration (Google Benchmark) or whole-process figures, "
          "the peer's CPU time per frame; measured on %s." % (args.rounds, commit))

    if args.guard:
        if rows is None:
            print("guard: %s has no bench table to compare with" % args.page, file=sys.stderr)
            sys.exit(2)
        on_page = {what: cells for what, cells in rows}
        worse = []
        for what, value, _, higher in measured:
            old = first_number(on_page[what][1]) if what in on_page else None
            if old is None or old == 0:
                print("guard: %s: %s (no figure on the page)" % (what, fmt(value)))
                continue
            change = old / value if higher else value / old
            flag = change > GUARD_SLACK
            print("guard: %s: %s, page %s (%+.0f %%)%s" % (what, fmt(value), fmt(old), (change - 1) * 100,
                                                           "  WORSE by more than 20 %" if flag else ""))
            if flag:
                worse.append(what)
        if worse:
            print("guard: %d row(s) more than 20 %% worse than the page: %s" % (len(worse), "; ".join(worse)))
            sys.exit(1)
        print("guard: no row more than 20 % worse than the page")
        return

    if rows is None:
        print("%s has no bench-table marks: the page is left as it is" % args.page, file=sys.stderr)
        return
    # The page's rows, each measured one replaced in place; a new one goes
    # after the row that comes before it in the script's order.
    order = [r.what for r in ROWS]
    lines = [(what, row_line(what, cells)) for what, cells in rows]
    for what, _, cells, _ in measured:
        new = (what, row_line(what, cells))
        at = next((i for i, (w, _) in enumerate(lines) if w == what), None)
        if at is not None:
            lines[at] = new
            continue
        before = order[:order.index(what)] if what in order else []
        positions = [i for i, (w, _) in enumerate(lines) if w in before or (what not in order and
                                                                             w.split(":")[0] == what.split(":")[0])]
        lines.insert(positions[-1] + 1 if positions else len(lines), new)
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    table = "\n".join(HEADER + [line for _, line in lines])
    with open(args.page, "w") as f:
        f.write(head + BEGIN + "\n" + table + "\n" + END + tail)
    print("wrote %d row(s) into %s" % (len(measured), args.page), file=sys.stderr)


if __name__ == "__main__":
    main()
