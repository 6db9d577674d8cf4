/* Prints one line per top-level window that gets mapped: "<ms since epoch> <window id>".
   The capture benchmark reads it to learn when a panel became visible. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <sys/time.h>

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "map_watch: cannot open the display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  setvbuf(stdout, NULL, _IOLBF, 0);
  printf("ready\n");
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify) continue;
    struct timeval now;
    gettimeofday(&now, NULL);
    printf("%.3f %lu\n", now.tv_sec * 1000.0 + now.tv_usec / 1000.0, (unsigned long)event.xmap.window);
  }
}
