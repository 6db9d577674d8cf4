"""Reads the JSON lines of chromium.mts and host.py and prints the collection figures."""
import json
import statistics
import sys


def percentile(values, share):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    return ordered[min(len(ordered) - 1, round(share * (len(ordered) - 1)))]


def main() -> int:
    print("| subject | whole list loaded (ms, pages) | search → painted p50 / p95 / max (ms) | scroll frames | frames > 16.7 ms | frame p50 / p95 / max (ms) |")
    print("|---|---|---|---|---|---|")
    for line in sys.stdin:
        if not line.startswith("{"):
            continue
        run = json.loads(line)
        searches = [entry["ms"] for entry in run["searches"]]
        frames = run["frames"]
        slow = sum(1 for interval in frames if interval > 16.7)
        print(
            f"| {run['subject']} | {run['load']['ms']:.0f} ({run['load']['pages']} pages, {run['load']['rows']} rows) "
            f"| {statistics.median(searches):.1f} / {percentile(searches, 0.95):.1f} / {max(searches):.1f} "
            f"| {len(frames)} | {slow} "
            f"| {statistics.median(frames):.1f} / {percentile(frames, 0.95):.1f} / {max(frames):.1f} |"
        )
    return 0


if __name__ == "__main__":
    sys.exit(main())
