"""The web process's memory while a learner visits every screen again and again, in the real host.

Signs in as rich@quillo.test (every overview section filled), then visits each screen of
SCREENS in turn, ROUNDS times, moving inside the app as its own links do (a history entry
and a popstate event, no page load). After each round it prints the resident size (RSS) and
the proportional size (PSS) of the host's web processes and their footprint as WebKit counts it, then the same again after REST seconds
with nothing happening, and last the CPU the program uses closed to the tray at that size.
Runs inside tests/host-e2e/run-isolated.sh; see run.sh.
"""
import os
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "host-e2e"))
from harness import WebDriver, process_tree, wait_until  # noqa: E402
from signed_in import PASSWORD, signed_in_program  # noqa: E402
from stand_in import StandIn, access_token, service_request  # noqa: E402

EMAIL = "rich@quillo.test"
ROUNDS = int(os.environ.get("MEMORY_ROUNDS", "20"))
REST = float(os.environ.get("MEMORY_REST", "60"))
TRAY_SECONDS = float(os.environ.get("MEMORY_TRAY_SECONDS", "180"))
TICKS = os.sysconf("SC_CLK_TCK")
# What each screen shows once it is there.
TAB_SCREENS = [
    ("/", '[data-testid="dashboard-screen"]'),
    ("/vocabularys", '[data-testid="vocabulary-tab"]'),
    ("/practices", '[data-testid="practices-screen"]'),
    ("/statistics", '[data-testid="statistics-screen"]'),
    ("/profile", '[data-testid="profile-screen"]'),
]
PROFILE_SHEETS = ["account", "learning", "lookup", "theme", "appLanguage", "notification", "desktop", "devices",
                  "capture", "history"]
GO = (
    "window.history.pushState(null, '', arguments[0]);"
    "window.dispatchEvent(new PopStateEvent('popstate', { state: null })); return true;"
)
SHOWN = "return location.pathname + location.search === arguments[0] && !!document.querySelector(arguments[1]);"
# The profile takes a sheet's name off the address as it opens that sheet.
SHEET_OPEN = "return !location.search && !!document.querySelector('[role=\"dialog\"]');"


def screens(token: str) -> list[tuple[str, str]]:
    """Every screen a learner reaches from the tabs: the tabs, the profile's sheets and one of
    each detail screen (a word, a phrase, a dialogue), the mistakes practice."""
    word = service_request("GET", "/v1/user-vocabularies?limit=1", token)["data"][0]["id"]
    phrase = service_request("GET", "/v1/user-phrases?limit=1", token)["data"][0]["id"]
    dialogue = service_request("GET", "/v1/dialogues", token)["data"][0]["id"]
    found = list(TAB_SCREENS)
    found += [(f"/profile?sheet={sheet}", "sheet") for sheet in PROFILE_SHEETS]
    found += [
        (f"/vocabulary/{word}", '[data-testid="word-detail-screen"]'),
        (f"/phrase/{phrase}", '[data-testid="phrase-screen"]'),
        (f"/dialogue/{dialogue}", '[data-testid="dialogue-screen"]'),
        ("/practice/mistakes", '[data-testid="mistakes-screen"]'),
    ]
    return found


def web_processes(host: list[int]) -> list[int]:
    found = []
    for pid in process_tree(*host):
        try:
            if Path(f"/proc/{pid}/comm").read_text().strip().startswith("WebKitWebProces"):
                found.append(pid)
        except OSError:
            continue
    return found


def sizes_mib(pids: list[int]) -> tuple[float, float, float]:
    """Summed RSS, PSS and footprint of the processes, in MiB. The footprint is what WebKit
    weighs against its memory limit on Linux: the private dirty pages of anonymous mappings."""
    rss = pss = footprint = 0
    for pid in pids:
        try:
            text = Path(f"/proc/{pid}/smaps").read_text()
        except OSError:
            continue
        anonymous = False
        for line in text.splitlines():
            head = line.split()
            if head and "-" in head[0] and len(head) >= 5 and ":" not in head[0]:
                anonymous = len(head) == 5 or head[5] == "[heap]" or head[5].startswith("[stack")
                continue
            name, _, value = line.partition(":")
            if name == "Rss":
                rss += int(value.split()[0])
            elif name == "Pss":
                pss += int(value.split()[0])
            elif name == "Private_Dirty" and anonymous:
                footprint += int(value.split()[0])
    return rss / 1024, pss / 1024, footprint / 1024


def cpu_ticks(pids: list[int]) -> int:
    total = 0
    for pid in pids:
        try:
            fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += int(fields[11]) + int(fields[12])  # utime + stime
    return total


def tray_cpu_percent(driver: WebDriver, host: list[int]) -> float:
    """Share of one core the host and its children use closed to the tray, over TRAY_SECONDS:
    with the web process as big as the rounds left it, its memory checks find it over the
    threshold and release memory each time."""
    driver.run("window.__DESKTOP_HOST__.window.getCurrentWindow().hide(); return true;")
    wait_until(lambda: driver.run("return document.visibilityState;") == "hidden", 30)
    time.sleep(5)
    pids = process_tree(*host)
    before = cpu_ticks(pids)
    started = time.monotonic()
    time.sleep(TRAY_SECONDS)
    return 100.0 * (cpu_ticks(pids) - before) / TICKS / (time.monotonic() - started)


def visit(driver: WebDriver, path: str, shown: str) -> None:
    driver.run(GO, path)
    if shown == "sheet":
        ok = wait_until(lambda: driver.run(SHEET_OPEN), 60, 0.1)
    else:
        ok = wait_until(lambda: driver.run(SHOWN, path, shown), 60, 0.1)
    if not ok:
        raise RuntimeError(f"{path} did not show {shown}: {driver.run('return location.href;')}")


def main() -> int:
    service = StandIn()
    try:
        token = access_token(EMAIL, PASSWORD)
        with signed_in_program(EMAIL) as (driver, home):
            plan = screens(token)
            host = home.processes()
            print(f"{len(plan)} screens a round, {ROUNDS} rounds; web process size after each round (MiB)", flush=True)
            print("| round | RSS | PSS | footprint | seconds |")
            print("|---|---|---|---|---|", flush=True)
            rss_by_round = []
            for round_number in range(1, ROUNDS + 1):
                started = time.monotonic()
                for path, shown in plan:
                    visit(driver, path, shown)
                visit(driver, "/", TAB_SCREENS[0][1])
                rss, pss, footprint = sizes_mib(web_processes(host))
                rss_by_round.append(rss)
                print(f"| {round_number} | {rss:.1f} | {pss:.1f} | {footprint:.1f} | {time.monotonic() - started:.1f} |",
                      flush=True)
            time.sleep(REST)
            rss, pss, footprint = sizes_mib(web_processes(host))
            print(f"| {REST:.0f} s at rest | {rss:.1f} | {pss:.1f} | {footprint:.1f} | |")
            if len(rss_by_round) > 10:
                base = rss_by_round[-11]
                growth = 100.0 * (rss_by_round[-1] - base) / base
                print(f"\nRSS growth over the last 10 rounds: {growth:+.1f} % ({base:.1f} -> {rss_by_round[-1]:.1f} MiB)")
                # A single round moves by a few percent either way; the fitted line over the last
                # eleven figures says more.
                last = rss_by_round[-11:]
                mean_x, mean_y = (len(last) - 1) / 2, sum(last) / len(last)
                slope = sum((x - mean_x) * (y - mean_y) for x, y in enumerate(last)) / sum(
                    (x - mean_x) ** 2 for x in range(len(last)))
                print(f"Fitted trend over the last 10 rounds: {slope:+.2f} MiB a round, {100.0 * slope * 10 / mean_y:+.1f} % "
                      "over 10 rounds")
            if TRAY_SECONDS > 0:
                print(f"Then closed to the tray, over {TRAY_SECONDS:.0f} s: {tray_cpu_percent(driver, host):.2f} % of one core "
                      f"(host and its processes); the web process then: {sizes_mib(web_processes(host))[0]:.1f} MiB RSS")
            return 0
    finally:
        service.stop()


if __name__ == "__main__":
    sys.exit(main())
