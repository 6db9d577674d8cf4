/* Prints, for each top-level window WIDTH pixels wide that gets mapped, when it was mapped and
   when it first showed its page: "<map ms> <shown ms> <window id>" (ms since the epoch; shown is
   -1 when the page did not show within 5 s). The window is read one pixel at a time at (X, Y):
   it shows its page once that pixel, after having been drawn by the host (fully transparent or
   the host's waiting panel), is neither of those. Until the host's first draw the pixel holds
   whatever was on the screen beneath, which says nothing.

   usage: shown_watch WIDTH X Y */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timeval now;
  gettimeofday(&now, NULL);
  return now.tv_sec * 1000.0 + now.tv_usec / 1000.0;
}

static int x_error(Display* display, XErrorEvent* event) {
  (void)display;
  (void)event;
  return 0;  // a window unmapped while it is read: the read fails and is tried again
}

enum { UNREAD, EMPTY, HOST_PANEL, PAGE };

static int look(Display* display, Window window, int x, int y) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return UNREAD;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
  XDestroyImage(image);
  if (pixel == 0) return EMPTY;
  if (pixel == 0xf4f1ea) return HOST_PANEL;
  return PAGE;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: shown_watch WIDTH X Y\n");
    return 2;
  }
  const int width = atoi(argv[1]), x = atoi(argv[2]), y = atoi(argv[3]);
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "shown_watch: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(x_error);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  setvbuf(stdout, NULL, _IOLBF, 0);
  printf("ready\n");
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify) continue;
    const double mapped = now_ms();
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, event.xmap.window, &attributes) || attributes.width != width) continue;
    double shown = -1;
    int drawn = 0;
    while (now_ms() - mapped < 5000) {
      const int seen = look(display, event.xmap.window, x, y);
      if (seen == EMPTY || seen == HOST_PANEL) drawn = 1;
      if (drawn && seen == PAGE) {
        shown = now_ms();
        break;
      }
      usleep(500);
    }
    printf("%.3f %.3f %lu\n", mapped, shown, (unsigned long)event.xmap.window);
  }
}
