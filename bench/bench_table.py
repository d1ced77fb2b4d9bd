#!/usr/bin/env python3
"""Runs every benchmark of ours and the peer's side by side, alternating them
round by round, and prints one table of medians and ratios.

Ours: every Google Benchmark program in the build folder (CPU time), whole
process runs of the game (drag scenarios, start-up, peak memory) and the
window's idle CPU share under Xvfb. The peer: bench/peer on godot3-server,
headless; a per-frame figure is the CPU time of a run of F frames less that
of a run of one frame, over F - 1, so start-up and the world's building drop
out and a loaded machine's waits do not count.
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
PEER_FRAMES = 20000
DRAG_FRAMES = 20000


def run(cmd, env=None, cwd=None):
    """Runs cmd; returns (wall seconds, CPU seconds, peak RSS KiB, stdout)."""
    started = time.monotonic()
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, cwd=cwd)
    out = p.stdout.read().decode(errors="replace")
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    wall = time.monotonic() - started
    if p.returncode != 0:
        raise RuntimeError("%s failed (%d):\n%s" % (" ".join(cmd), p.returncode, out[-2000:]))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, out


def google_benchmarks(build, out_dir, round_no, results):
    for program in sorted(glob.glob(os.path.join(build, "*_bench"))):
        if not os.access(program, os.X_OK):
            continue
        name = os.path.basename(program)
        path = os.path.join(out_dir, "%s-%d.json" % (name, round_no))
        run([program, "--benchmark_format=console", "--benchmark_out_format=json", "--benchmark_out=" + path])
        with open(path) as f:
            data = json.load(f)
        for b in data["benchmarks"]:
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            if b.get("error_occurred"):
                continue
            key = re.sub(r"/repeats:\d+$", "", b.get("run_name", b["name"]))
            unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
            results.setdefault(key, []).append(b["cpu_time"] * unit)


def peer_cpu_per_frame(peer, mode, extra=()):
    env = dict(os.environ, LANG="C.UTF-8")
    base = [peer, "--path", os.path.join(HERE, "peer"), "--fixed-fps", "50", "--", mode]
    _, short, _, _ = run(base + ["1"] + list(extra), env=env)
    _, long_, _, out = run(base + [str(PEER_FRAMES)] + list(extra), env=env)
    if "us_per_frame" not in out:
        raise RuntimeError("the peer printed no figure:\n" + out[-2000:])
    return (long_ - short) * 1e6 / (PEER_FRAMES - 1)


def idle_window_share(wrapline, data_dir, warm, seconds, extra=()):
    """CPU share of a core of the window under Xvfb, on the start menu (its
    swinging logo and drifting clouds) or, with `extra`, where those arguments open it."""
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        return None
    display = ":%d" % (90 + os.getpid() % 9)
    server = subprocess.Popen([xvfb, display, "-screen", "0", "1280x1024x24"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        if server.poll() is not None:
            print("Xvfb could not start on %s: no idle window figure" % display, file=sys.stderr)
            return None
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        game = subprocess.Popen([wrapline, "--data-dir", data_dir] + list(extra), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, env=env)
        try:
            time.sleep(warm)

            def ticks():
                with open("/proc/%d/stat" % game.pid) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                return int(fields[11]) + int(fields[12])

            t0 = ticks()
            time.sleep(seconds)
            t1 = ticks()
            return 100.0 * (t1 - t0) / os.sysconf("SC_CLK_TCK") / seconds
        finally:
            game.terminate()
            game.wait()
    finally:
        server.terminate()
        server.wait()


def median(values):
    return statistics.median(values) if values else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--peer", default=shutil.which("godot3-server"))
    ap.add_argument("--idle-warm", type=float, default=12)
    args = ap.parse_args()

    wrapline = os.path.join(args.build, "wrapline")
    content = os.path.join(ROOT, "content")
    scenarios = os.path.join(HERE, "scenarios")
    work = tempfile.mkdtemp(prefix="wrapline-bench-")
    ours, peer = {}, {}

    def add(table, key, value):
        table.setdefault(key, []).append(value)

    for r in range(args.rounds):
        print("round %d of %d: ours" % (r + 1, args.rounds), file=sys.stderr)
        google_benchmarks(args.build, work, r, ours)
        game = [wrapline, "run", "--content", content, "--data-dir", os.path.join(work, "data")]
        _, held, _, _ = run(game[:2] + [os.path.join(scenarios, "drag_level_held.scn")] + game[2:])
        _, dragged, _, _ = run(game[:2] + [os.path.join(scenarios, "drag_level_dragged.scn")] + game[2:])
        add(ours, "drag", (dragged - held) * 1e6 / DRAG_FRAMES)
        wall, _, rss, _ = run(game[:2] + [os.path.join(scenarios, "first_frame.scn")] + game[2:])
        add(ours, "start_no_jvm", wall * 1e3)
        add(ours, "peak_no_jvm_kib", rss)
        headless = [wrapline, "--headless", "--content", content, "--data-dir", os.path.join(work, "play")]
        wall, _, _, _ = run(headless + ["--seconds", "0.02"])
        add(ours, "start_jvm", wall * 1e3)
        _, _, rss, _ = run(headless + ["--seconds", "8"])
        add(ours, "peak_kib", rss)
        if args.peer:
            print("round %d of %d: the peer" % (r + 1, args.rounds), file=sys.stderr)
            empty = peer_cpu_per_frame(args.peer, "empty")
            add(peer, "empty", empty)
            add(peer, "level", peer_cpu_per_frame(args.peer, "level") - empty)
            add(peer, "hooked", peer_cpu_per_frame(args.peer, "hooked", ["1000"]))
            env = dict(os.environ, LANG="C.UTF-8")
            wall, _, rss, _ = run([args.peer, "--path", os.path.join(HERE, "peer"), "-q"], env=env)
            add(peer, "start", wall * 1e3)
            add(peer, "peak_kib", rss)
    idle = idle_window_share(wrapline, os.path.join(work, "window"), args.idle_warm, 10, ["--scene", "2"])
    idle_motion = idle_window_share(wrapline, os.path.join(work, "window-menu"), args.idle_warm, 10)
    shutil.rmtree(work, ignore_errors=True)

    m = {k: median(v) for k, v in ours.items()}
    p = {k: median(v) for k, v in peer.items()}

    rows = []

    def row(what, value, unit, peer_value=None, target=None):
        ratio = value / peer_value if value is not None and peer_value else None
        rows.append((what, value, unit, peer_value, ratio, target))

    row("empty frame", m.get("BM_EmptyFrame"), "us", p.get("empty"), "<= 0.25x")
    row("frame, 1,000 hooked objects", m.get("BM_FrameOfHookedObjects/1000"), "us", p.get("hooked"))
    row("frame, 10,000 hooked objects", m.get("BM_FrameOfHookedObjects/10000"), "us")
    row("frame, 100,000 hooked objects", m.get("BM_FrameOfHookedObjects/100000"), "us")
    row("level physics step, kinematic hand", m.get("BM_PhysicsWorldStep"), "us", p.get("level"), "<= 1.0x")
    row("level physics step, scene objects", m.get("BM_PhysicsSystemFixedStep"), "us", p.get("level"))
    row("  same world in plain Bullet", m.get("BM_RawBulletStep"), "us", p.get("level"))
    row("dragged level frame, two wraps", m.get("drag"), "us", None, "<= 5 us")
    for n in (10, 50, 200):
        row("rope step, %d wraps" % n, m.get("BM_RopeStep/%d" % n), "us")
    for n in (10, 50, 200):
        row("rope step anchored, %d wraps" % n, m.get("BM_RopeStepAnchored/%d" % n), "us")
    for n in (200, 2000):
        v = m.get("BM_LoadScene/%d" % n)
        row("scene load, %d objects" % n, v / 1e3 if v else None, "ms")
    row("process start to first frame, no JVM", m.get("start_no_jvm"), "ms", p.get("start"))
    row("process start to first frame, JVM", m.get("start_jvm"), "ms", p.get("start"))
    pk = m.get("peak_kib")
    peer_peak = p["peak_kib"] / 1024 if p.get("peak_kib") else None
    row("peak memory, headless boot to menu (JVM)", pk / 1024 if pk else None, "MiB", peer_peak)
    pk = m.get("peak_no_jvm_kib")
    row("peak memory, start menu, no JVM", pk / 1024 if pk else None, "MiB", peer_peak)
    v = m.get("BM_DrawRopeLevelFrame")
    row("software-rendered frame, 720x1280", v / 1e3 if v else None, "ms")
    row("idle window, static level menu", idle, "% core", None, "<= 5 %")
    row("idle window, start menu's idle motion", idle_motion, "% core", None, "<= 15 %")

    def fmt(v):
        if v is None:
            return "-"
        return "%.3g" % v if abs(v) < 100 else "%.0f" % v

    print("| what | ours | unit | peer | ratio | target |")
    print("|---|---:|---|---:|---:|---|")
    for what, value, unit, peer_value, ratio, target in rows:
        print("| %s | %s | %s | %s | %s | %s |" % (what, fmt(value), unit, fmt(peer_value),
                                                   ("%.2fx" % ratio) if ratio else "-", target or ""))
    print("\n%d rounds, medians; ours CPU time per iteration (Google Benchmark) or whole-process "
          "figures, the peer's CPU time per frame." % args.rounds)
    per = [(n, m.get("BM_FrameOfHookedObjects/%d" % n)) for n in (1000, 10000, 100000)]
    if all(v for _, v in per):
        print("hooked objects, ns per object: " + ", ".join("%d: %.1f" % (n, v * 1e3 / n) for n, v in per))
    per = [(n, m.get("BM_LoadScene/%d" % n)) for n in (200, 2000)]
    if all(v for _, v in per):
        print("scene loads, us per object: " + ", ".join("%d: %.1f" % (n, v / n) for n, v in per))


if __name__ == "__main__":
    main()
