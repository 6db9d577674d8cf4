"""Reads the runners' JSON lines ({"subject", "runs"}) and prints the look-up figures as a table."""
import json
import statistics
import sys

PHASES = [
    ("press → first partial frame read", "partialArrived"),
    ("press → first partial rendered", "partialRendered"),
    ("press → final frame read", "finalArrived"),
    ("press → final rendered", "finalRendered"),
]


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(share * (len(ordered) - 1))))]


def main() -> int:
    print("| subject | figure | runs | p50 ms | p95 ms |")
    print("|---|---|---|---|---|")
    for line in sys.stdin:
        line = line.strip()
        if not line.startswith("{"):
            continue
        report = json.loads(line)
        runs = report["runs"]
        for label, key in PHASES:
            values = [run[key] - run["press"] for run in runs if key in run]
            if not values:
                continue
            print(
                f"| {report['subject']} | {label} | {len(values)} "
                f"| {statistics.median(values):.1f} | {percentile(values, 0.95):.1f} |"
            )
    return 0


if __name__ == "__main__":
    sys.exit(main())
