/* Reads every frame of a window from the moment it is mapped: a test's way to see whether the
 * screen ever shows that window undrawn (whatever lay beneath) or black.
 *
 * usage: panel_frames WIDTH HOST_PID
 * Covers the screen with a backdrop of its own colour (an override-redirect window, so that what
 * lies beneath the window is known), prints "ready", and at the first top-level window WIDTH
 * pixels wide that is mapped reads that window's own pixels over and over (where the X server
 * keeps a window's pixels apart, a transparent one's, they start as a copy of what lay beneath,
 * and what is drawn transparent reads black). The first read is made
 * with HOST_PID stopped from the MapNotify on (continued right after), so a window the host maps
 * before it has drawn is caught so however fast the host draws next. The reads end once the
 * window has shown its page for a while, is unmapped, or after a guard of 20 s.
 * Each read is one of: "backdrop" (mostly the backdrop: the window shows what lies beneath it),
 * "black" (nearly all black), "panel" (mostly the host's waiting panel), "page" (anything else).
 * Prints one line per run of equal reads, "<kind> <reads> <ms after the map>", then "end" and why:
 * "page", "gone" (unmapped) or "guard". */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <sys/types.h>

#define BACKDROP 0xff00ffUL
#define HOST_PANEL 0xf4f1eaUL
#define PAGE_READS_TO_END 30

static double now_ms(void) {
  struct timeval now;
  gettimeofday(&now, NULL);
  return now.tv_sec * 1000.0 + now.tv_usec / 1000.0;
}

static int gone = 0;

static int x_error(Display* display, XErrorEvent* event) {
  (void)display;
  (void)event;
  return 0;  // the window was unmapped or resized while it was read: the read is made again
}

static const char* classify(XImage* image) {
  long total = 0, backdrop = 0, black = 0, panel = 0;
  for (int y = 0; y < image->height; y += 3) {
    for (int x = 0; x < image->width; x += 3) {
      const unsigned long pixel = XGetPixel(image, x, y) & 0xffffff;
      ++total;
      backdrop += pixel == BACKDROP;
      black += pixel == 0;
      panel += pixel == HOST_PANEL;
    }
  }
  if (backdrop * 10 > total * 3) return "backdrop";
  if (black * 10 > total * 9) return "black";
  if (panel * 2 > total) return "panel";
  return "page";
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: panel_frames WIDTH HOST_PID\n");
    return 2;
  }
  const int width = atoi(argv[1]);
  const pid_t host = (pid_t)atoi(argv[2]);
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "panel_frames: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(x_error);
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  XSetWindowAttributes backdrop_attributes;
  backdrop_attributes.override_redirect = True;
  backdrop_attributes.background_pixel = BACKDROP;
  const Window backdrop = XCreateWindow(display, root, 0, 0, DisplayWidth(display, screen),
                                        DisplayHeight(display, screen), 0, CopyFromParent, InputOutput,
                                        CopyFromParent, CWOverrideRedirect | CWBackPixel, &backdrop_attributes);
  XSelectInput(display, root, SubstructureNotifyMask);
  XMapWindow(display, backdrop);
  XSync(display, False);
  setvbuf(stdout, NULL, _IOLBF, 0);
  printf("ready\n");

  Window window = 0;
  int height = 0;
  double mapped = 0;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify || event.xmap.window == backdrop) continue;
    kill(host, SIGSTOP);
    mapped = now_ms();
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width == width) {
      window = event.xmap.window;
      height = attributes.height;
      XSelectInput(display, window, StructureNotifyMask);
      break;
    }
    kill(host, SIGCONT);
  }

  const char* run_kind = NULL;
  long run_reads = 0;
  double run_start = 0;
  long page_reads = 0;
  for (int first = 1; !gone && page_reads < PAGE_READS_TO_END && now_ms() - mapped < 20000; first = 0) {
    // The page may resize its window.
    XWindowAttributes now;
    if (XGetWindowAttributes(display, window, &now)) height = now.height;
    XImage* image = XGetImage(display, window, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (first) kill(host, SIGCONT);
    // An unmap told before the read's answer came: the read shows what was beneath.
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == UnmapNotify && event.xunmap.window == window) gone = 1;
    }
    if (!image || gone) {
      if (image) XDestroyImage(image);
      continue;
    }
    const char* kind = classify(image);
    XDestroyImage(image);
    page_reads = strcmp(kind, "page") == 0 ? page_reads + 1 : 0;
    if (run_kind != kind) {
      if (run_kind) printf("%s %ld %.1f\n", run_kind, run_reads, run_start - mapped);
      run_kind = kind;
      run_reads = 0;
      run_start = now_ms();
    }
    ++run_reads;
  }
  if (run_kind) printf("%s %ld %.1f\n", run_kind, run_reads, run_start - mapped);
  printf("end %s\n", page_reads >= PAGE_READS_TO_END ? "page" : gone ? "gone" : "guard");
  return 0;
}
