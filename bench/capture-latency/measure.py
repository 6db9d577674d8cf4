#!/usr/bin/python3
"""Capture latency: key press -> capture panel mapped, and for the real host also
key press -> capture text delivered to the panel's page, next to a bare GTK window doing
the same job (global Ctrl+Shift+V, read the clipboard, place, show).

Runs inside an X session (run.sh starts one). Each subject gets the same number of
presses after its warm-up. The time of a press is taken just before xdotool is started
(wall clock), the time of the map from a watcher on the root window, and the time of
delivery from Date.now() in the page's event listener, so all figures carry the same
fixed overhead of starting xdotool. The host runs under WebKitWebDriver in its automation
test mode; its page hides the panel between presses as the client does.
"""
import argparse
import pathlib
import queue
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(ROOT / "tests" / "host-e2e"))
from harness import UserHome, WebDriver, wait_until  # noqa: E402
from test_capture import open_capture_page  # noqa: E402

LISTEN_TIMES = (
    "window.__delivered = [];"
    "window.__DESKTOP_HOST__.event.listen('clipboard-capture', (e) => window.__delivered.push([Date.now(), e.payload.text]))"
    ".then(() => done(true), (error) => done(String(error)));"
)


def build_tools(out):
    subprocess.run(["gcc", "-O2", "-o", str(out / "map_watch"), str(HERE / "map_watch.c"), "-lX11"], check=True)
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "gtk+-3.0", "x11"], check=True,
                           capture_output=True, text=True).stdout.split()
    subprocess.run(["gcc", "-O2", "-o", str(out / "bare_panel"), str(HERE / "bare_panel.c"), *flags], check=True)


class MapWatch:
    """Reads "<ms> <window>" lines of map_watch on a thread."""

    def __init__(self, binary):
        self.proc = subprocess.Popen([str(binary)], stdout=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        assert self.proc.stdout.readline().strip() == "ready"
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            stamp, window = line.split()
            self.lines.put((float(stamp), int(window)))

    def drain(self):
        while not self.lines.empty():
            self.lines.get_nowait()

    def next_map(self, timeout=5.0):
        return self.lines.get(timeout=timeout)

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def set_clipboard(text):
    subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), check=True)


def percentile(values, fraction):
    ordered = sorted(values)
    index = min(len(ordered) - 1, max(0, round(fraction * (len(ordered) - 1))))
    return ordered[index]


def measure(watch, presses, label, hide, delivered=None):
    """Answers (press -> map latencies, press -> delivery latencies)."""
    mapped_latencies, delivered_latencies = [], []
    for i in range(presses):
        text = f"{label} capture {i}"
        set_clipboard(f"  {text}\n")
        time.sleep(0.15)
        watch.drain()
        start = time.time() * 1000
        subprocess.run(["xdotool", "key", "ctrl+shift+v"], check=True)
        try:
            mapped, window = watch.next_map()
        except queue.Empty:
            print(f"{label}: press {i} showed nothing within 5 s", file=sys.stderr)
            continue
        mapped_latencies.append(mapped - start)
        if delivered:
            arrival = delivered(text)
            if arrival is not None:
                delivered_latencies.append(arrival - start)
        time.sleep(0.15)
        hide(window)
    return mapped_latencies, delivered_latencies


def unmap(window):
    subprocess.run(["xdotool", "windowunmap", "--sync", str(window)], check=True)


def run_host(binary, watch, presses):
    home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1")
    driver = WebDriver(home, binary=pathlib.Path(binary))
    try:
        open_capture_page(driver)  # waits for the prewarmed panel
        assert driver.run_async(LISTEN_TIMES) is True

        def delivered(text):
            found = wait_until(lambda: [t for t, sent in driver.run("return window.__delivered") if sent == text], 5, 0.01)
            return found[0] if found else None

        def hide(_window):
            driver.invoke("hide_capture_panel")

        return measure(watch, presses, "host", hide, delivered)
    finally:
        driver.close()
        home.cleanup()


def run_bare(binary, watch, presses):
    proc = subprocess.Popen([str(binary)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)
        return measure(watch, presses, "bare", unmap)[0]
    finally:
        proc.terminate()
        proc.wait()


def summary(name, values):
    if not values:
        return f"| {name} | 0 | - | - |"
    return f"| {name} | {len(values)} | {statistics.median(values):.1f} | {percentile(values, 0.95):.1f} |"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default=str(ROOT / "build" / "quillo-desktop"))
    parser.add_argument("--presses", type=int, default=50)
    args = parser.parse_args()

    tools = pathlib.Path(tempfile.mkdtemp(prefix="capture-latency-"))
    try:
        build_tools(tools)
        watch = MapWatch(tools / "map_watch")
        host, host_delivered = run_host(args.host, watch, args.presses)
        bare = run_bare(tools / "bare_panel", watch, args.presses)
        watch.stop()
    finally:
        shutil.rmtree(tools, ignore_errors=True)

    print("| subject | presses | p50 ms | p95 ms |")
    print("|---|---|---|---|")
    print(summary("quillo host: key press -> capture panel mapped", host))
    print(summary("quillo host: key press -> text delivered to the panel's page", host_delivered))
    print(summary("bare GTK window: key press -> window mapped", bare))
    if host and bare:
        print(f"\nratio of p50 (host / bare): {statistics.median(host) / statistics.median(bare):.2f}")
    return 0 if host and bare else 1


if __name__ == "__main__":
    sys.exit(main())
