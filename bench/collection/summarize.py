"""Reads the JSON lines of chromium.mts and host.py and prints the collection figures: ours and
the reference page's side by side, per engine. A frame counts as missed when its interval is
longer than 1.5 × the display's frame interval (measured at rest), so vsync rounding (16.8 ms
at 60 Hz) is not a miss."""
import json
import statistics
import sys

MISSED = 1.5


def percentile(values, share):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    return ordered[min(len(ordered) - 1, round(share * (len(ordered) - 1)))]


def figures(run):
    searches = [entry["ms"] for entry in run["searches"]]
    frames = run["frames"]
    limit = MISSED * run["frameInterval"]
    return {
        "search50": statistics.median(searches),
        "search95": percentile(searches, 0.95),
        "frame50": statistics.median(frames),
        "frame95": percentile(frames, 0.95),
        "frames": len(frames),
        "missed": sum(1 for interval in frames if interval > limit),
        "interval": run["frameInterval"],
    }


def main() -> int:
    runs = [json.loads(line) for line in sys.stdin if line.startswith("{")]
    print("| subject | first list request / first rows (ms, median of runs) | whole list loaded (ms, pages) |")
    print("|---|---|---|")
    for run in runs:
        requests = [entry["requestMs"] for entry in run["firstRows"] if entry["requestMs"] is not None]
        rows = [entry["rowsMs"] for entry in run["firstRows"]]
        request = f"{statistics.median(requests):.0f}" if requests else "?"
        print(f"| {run['subject']} | {request} / {statistics.median(rows):.0f} ({', '.join(f'{ms:.0f}' for ms in rows)}) "
              f"| {run['load']['ms']:.0f} ({run['load']['pages']} pages, {run['load']['rows']} rows) |")
    print()
    print("| subject | page | search → painted p50 / p95 (ms) | frame p50 / p95 (ms) | frames missed (> 1.5 × interval) |")
    print("|---|---|---|---|---|")
    for run in runs:
        ours, reference = figures(run), figures(run["reference"])
        for name, shown in (("ours", ours), ("reference", reference)):
            print(f"| {run['subject']} | {name} | {shown['search50']:.1f} / {shown['search95']:.1f} "
                  f"| {shown['frame50']:.1f} / {shown['frame95']:.1f} "
                  f"| {shown['missed']} of {shown['frames']} (interval {shown['interval']:.1f}) |")
        print(f"| {run['subject']} | ours / reference | {ours['search50'] / reference['search50']:.2f} × / "
              f"{ours['search95'] / reference['search95']:.2f} × "
              f"| {ours['frame50'] / reference['frame50']:.2f} × / {ours['frame95'] / reference['frame95']:.2f} × | |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
