"""Times the web edition against the native core (a measurement, not a test).

1. Recomputes: the same seeded page-1 inputs (digits, output, C1, separator)
   go to the WebAssembly core in headless Chromium, through the call the page
   makes after each change (the result texts, as script strings), and to the
   native core's same calculation; each reports nanoseconds per recompute.
   The native core's three calculations together (result texts, periods,
   suggestions: what the page computed at every change before it asked for
   periods and standard parts only when they are shown) are given beside.
2. Page loads: from navigation start to the first paint of results, for the
   page opened with a link (results computed before the first paint) and
   without (the start texts), from file:// and over http, median of loads.
"""

import argparse
import json
import os
import pathlib
import random
import shutil
import statistics
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests"))
import cdp  # noqa: E402


def inputs(count, seed):
    """Wanted frequencies spread evenly on a log scale from 1 Hz to 1 MHz, at
    random outputs with random capacitors: some too high at their output, most
    with results and suggestions, as a user's entries are."""
    rng = random.Random(seed)
    outputs = [0, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14]
    capacitors = [" 10pF", " 22pF", " 47pF", " 100pF", " 220pF", " 470pF", " 1nF", " 2,2nF",
                  " 4,7nF", " 10nF", " 22nF", " 47nF", " 100nF", " 220nF", " 470nF", " 1µF",
                  " 2,2µF", " 4,7µF", " 10µF"]
    out = []
    for _ in range(count):
        hundredths = round(100 * 10 ** rng.uniform(0, 6))
        digits = [int(ch) for ch in "%09d" % hundredths]
        out.append({"digits": digits, "output": rng.choice(outputs),
                    "c1": rng.choice(capacitors), "sep": ","})
    return out


def native(tool, batch, rounds):
    lines = "".join("1\t%s\t%d\t%s\t%s\n" % ("".join(map(str, i["digits"])), i["output"],
                                              i["c1"], i["sep"]) for i in batch)
    result = subprocess.run([tool, "--time", str(rounds)], input=lines, text=True,
                            capture_output=True, check=True, encoding="utf-8")
    return json.loads(result.stdout)


def browser_recompute(browser, work, batch, rounds, trial):
    (work / "inputs.js").write_text(
        "const VENTOREL_BENCH = %s;\n" % json.dumps({"inputs": batch, "rounds": rounds},
                                                   ensure_ascii=False), encoding="utf-8")
    for name in ("bench.html", "bench.js"):
        shutil.copyfile(HERE / name, work / name)
    browser.navigate((work / "bench.html").as_uri() + "?trial=%d" % trial)
    text = browser.wait_for("document.getElementById('out').textContent !== 'running' && "
                            "document.getElementById('out').textContent", timeout=600)
    return json.loads(text)


def page_loads(site, loads):
    import harness  # the static server of the tests

    server = harness.Server()
    fragment = "#page=1&freq=1234,56&sortie=Q7&c1=4,7nF"
    results = {}
    # The designed window (a desktop browser), and the narrow layout on a
    # phone (390 x 844, scale 3, touch). Over http every load after the first
    # comes from the service worker's cache.
    layouts = (("wide", None), ("narrow", (390, 844, 3)))
    try:
        for layout, phone in layouts:
            with cdp.Browser() as b:
                if phone:
                    b.call("Emulation.setDeviceMetricsOverride", {
                        "width": phone[0], "height": phone[1], "deviceScaleFactor": phone[2],
                        "mobile": True})
                    b.call("Emulation.setTouchEmulationEnabled", {"enabled": True})
                for base_name, base in (("file", site.as_uri() + "/"), ("http", server.base)):
                    for kind, frag in (("with a link", fragment), ("start texts", "")):
                        paints = []
                        for n in range(loads):
                            b.navigate("%sindex.html?load=%d%s" % (base, n, frag))
                            paint = b.wait_for(
                                "(performance.getEntriesByName('first-contentful-paint')[0] || {})"
                                ".startTime")
                            paints.append(paint)
                        results["%s, %s, %s" % (layout, base_name, kind)] = \
                            statistics.median(paints)
    finally:
        server.close()
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True, type=pathlib.Path)
    parser.add_argument("--native", required=True)
    parser.add_argument("--work", required=True, type=pathlib.Path)
    parser.add_argument("--inputs", type=int, default=1000)
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--loads", type=int, default=20)
    parser.add_argument("--trials", type=int, default=5)
    parser.add_argument("--cpu", type=int, help="the processor both sides run on "
                        "(default: the last one this process may use)")
    args = parser.parse_args()
    # Both sides on one processor: the processors of a machine need not run
    # alike (shared cores, different clocks), and the ratio is what counts.
    allowed = os.sched_getaffinity(0) if hasattr(os, "sched_getaffinity") else None
    if allowed:
        cpu = args.cpu if args.cpu is not None else max(allowed)
        os.sched_setaffinity(0, {cpu})
        print("Recomputes: both sides on processor %d." % cpu)
    args.site = args.site.resolve()
    args.work = args.work.resolve()
    args.work.mkdir(parents=True, exist_ok=True)
    os.environ.setdefault("VENTOREL_SITE", str(args.site))

    batch = inputs(args.inputs, "bench")
    # Trials take turns, native then browser, and each side keeps its best:
    # a slow spell of the machine then hits both alike.
    here = {}
    web = {}
    with cdp.Browser(timeout=600) as browser:
        for trial in range(args.trials):
            for side, result in ((here, native(args.native, batch, args.rounds)),
                                 (web, browser_recompute(browser, args.work, batch, args.rounds,
                                                         trial))):
                for key, value in result.items():
                    if key.endswith("_ns"):
                        side[key] = min(side.get(key, float("inf")), value)
    print("Page-1 recompute (result texts), %d seeded inputs x %d rounds," % (args.inputs, args.rounds))
    print("best of %d trials of 5 runs each:" % args.trials)
    print("  native core, result texts          %8.0f ns" % here["texts_ns"])
    print("  WebAssembly core, the page's call  %8.0f ns   ratio %.2f (texts as script strings)"
          % (web["recompute_ns"], web["recompute_ns"] / here["texts_ns"]))
    print("  native core, texts, periods and suggestions %6.0f ns" % here["recompute_ns"])
    # Page loads with every processor, as a browser has them.
    if allowed:
        os.sched_setaffinity(0, allowed)
    print("Navigation start to first paint of results (median of %d loads):" % args.loads)
    for name, ms in page_loads(args.site, args.loads).items():
        print("  %-32s %6.1f ms" % (name, ms))


if __name__ == "__main__":
    main()
