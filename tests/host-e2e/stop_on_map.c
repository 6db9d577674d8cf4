/* Stops processes the moment a window of a given width is mapped: a test's way to freeze a web
 * process after the host has shown a window and before that process could draw into it.
 *
 * usage: stop_on_map WIDTH PID...
 * Prints "ready" once it watches the screen; at the first top-level window WIDTH pixels wide that
 * is mapped it sends SIGSTOP to every PID, prints "stopped <window id>" and ends. */
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: stop_on_map WIDTH PID...\n");
    return 2;
  }
  const int width = atoi(argv[1]);
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "stop_on_map: cannot open the display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  setvbuf(stdout, NULL, _IOLBF, 0);
  printf("ready\n");
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify) continue;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, event.xmap.window, &attributes) || attributes.width != width) continue;
    for (int i = 2; i < argc; ++i) kill((pid_t)atoi(argv[i]), SIGSTOP);
    printf("stopped %lu\n", (unsigned long)event.xmap.window);
    return 0;
  }
}
