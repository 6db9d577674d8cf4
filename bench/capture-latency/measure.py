#!/usr/bin/python3
"""Capture latency: key press -> capture panel mapped, and for the real host also
key press -> capture text delivered to the panel's page, key press -> the animation frame in
which the panel first draws the capture's words and key press -> the panel showing its page on
the screen, next to a bare GTK window doing the same job (global Ctrl+Shift+V, read the
clipboard, place, show).

Runs inside an X session (run.sh starts one). Each subject gets the same number of
presses after its warm-up. The time of a press is taken just before xdotool is started
(wall clock), the time of the map from a watcher on the root window, the time of delivery
from Date.now() in the page's event listener and the time of drawing from Date.now() in the
first animation frame in which the panel holds the capture's last word (a hidden page gets no
frames: a window mapped before the page can draw into it does not count as drawn), so all
figures carry the same fixed overhead of starting xdotool. What the learner sees is read from
the screen too: shown_watch.c reads one pixel of the mapped panel (in its header) until the
page shows there, after the window was first drawn empty or with the host's waiting panel. A
panel shown again that first shows what its page drew last, the previous capture, which one
pixel cannot tell from the new one, gives no such figure. The host runs under WebKitWebDriver in its automation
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
    "window.__delivered = []; window.__drawn = [];"
    "const drawn = (text) => {"
    "  const word = text.split(' ').pop();"
    "  const check = () => {"
    "    const panel = document.querySelector('[data-testid=\"capture-panel\"]');"
    "    if (panel && panel.textContent.includes(word)) window.__drawn.push([Date.now(), text]);"
    "    else requestAnimationFrame(check);"
    "  };"
    "  requestAnimationFrame(check);"
    "};"
    "window.__DESKTOP_HOST__.event.listen('clipboard-capture', (e) => {"
    "  window.__delivered.push([Date.now(), e.payload.text]); drawn(e.payload.text); })"
    ".then(() => done(true), (error) => done(String(error)));"
)
# Where shown_watch reads the panel: in the middle of its header, away from the host's spinner.
PANEL_WIDTH, SHOWN_X, SHOWN_Y = 680, 340, 20


def build_tools(out):
    subprocess.run(["gcc", "-O2", "-o", str(out / "map_watch"), str(HERE / "map_watch.c"), "-lX11"], check=True)
    subprocess.run(["gcc", "-O2", "-o", str(out / "shown_watch"), str(HERE / "shown_watch.c"), "-lX11"], check=True)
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


class ShownWatch:
    """Reads "<map ms> <shown ms> <window>" lines of shown_watch on a thread."""

    def __init__(self, binary):
        self.proc = subprocess.Popen([str(binary), str(PANEL_WIDTH), str(SHOWN_X), str(SHOWN_Y)],
                                     stdout=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        assert self.proc.stdout.readline().strip() == "ready"
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(float(line.split()[1]))

    def next_shown(self, timeout=6.0):
        """When the next panel mapped showed its page; None when it was not seen to within 5 s."""
        try:
            shown = self.lines.get(timeout=timeout)
        except queue.Empty:
            return None
        return shown if shown >= 0 else None

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def set_clipboard(text):
    subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), check=True)


def percentile(values, fraction):
    ordered = sorted(values)
    index = min(len(ordered) - 1, max(0, round(fraction * (len(ordered) - 1))))
    return ordered[index]


def measure(watch, presses, label, hide, delivered=None, drawn=None, shown=None):
    """Answers (press -> map latencies, press -> delivery latencies, press -> drawn latencies,
    press -> shown latencies)."""
    mapped_latencies, delivered_latencies, drawn_latencies, shown_latencies = [], [], [], []
    for i in range(presses):
        text = f"{label} capture word{i}"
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
        if drawn:
            frame = drawn(text)
            if frame is not None:
                drawn_latencies.append(frame - start)
        if shown:
            seen = shown()
            if seen is not None:
                shown_latencies.append(seen - start)
        time.sleep(0.15)
        hide(window)
    return mapped_latencies, delivered_latencies, drawn_latencies, shown_latencies


def unmap(window):
    subprocess.run(["xdotool", "windowunmap", "--sync", str(window)], check=True)


def run_host(binary, watch, shown_watch, presses):
    home = UserHome(QUILLO_AUTOMATION_TEST_MODE="1")
    driver = WebDriver(home, binary=pathlib.Path(binary))
    try:
        open_capture_page(driver)  # waits for the prewarmed panel
        assert driver.run_async(LISTEN_TIMES) is True

        def arrival(store):
            def at(text):
                found = wait_until(lambda: [t for t, sent in driver.run(f"return window.{store}") if sent == text], 5, 0.01)
                return found[0] if found else None
            return at

        def hide(_window):
            driver.invoke("hide_capture_panel")

        return measure(watch, presses, "host", hide, arrival("__delivered"), arrival("__drawn"), shown_watch.next_shown)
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
        shown_watch = ShownWatch(tools / "shown_watch")
        host, host_delivered, host_drawn, host_shown = run_host(args.host, watch, shown_watch, args.presses)
        shown_watch.stop()
        bare = run_bare(tools / "bare_panel", watch, args.presses)
        watch.stop()
    finally:
        shutil.rmtree(tools, ignore_errors=True)

    print("| subject | presses | p50 ms | p95 ms |")
    print("|---|---|---|---|")
    print(summary("quillo host: key press -> capture panel mapped", host))
    print(summary("quillo host: key press -> text delivered to the panel's page", host_delivered))
    print(summary("quillo host: key press -> the capture's words drawn in the panel", host_drawn))
    print(summary("quillo host: key press -> the panel shows its page on the screen", host_shown))
    print(summary("bare GTK window: key press -> window mapped", bare))
    if host and bare:
        print(f"\nratio of p50 (host / bare): {statistics.median(host) / statistics.median(bare):.2f}")
    return 0 if host and bare else 1


if __name__ == "__main__":
    sys.exit(main())
