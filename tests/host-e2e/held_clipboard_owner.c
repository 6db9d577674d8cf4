/* An X client that owns CLIPBOARD with a large text and hands it over in pieces (INCR), as
 * programs do with large texts, holding each transfer after its first bytes until it reads a line
 * on its standard input.
 *
 * usage: held_clipboard_owner BYTES HOLD_AFTER
 * The text is "first " followed by "word " up to BYTES bytes. Prints "owning" once it holds the
 * clipboard, "asked" for every request for its text, "held" when a transfer reaches HOLD_AFTER
 * bytes and "finished" when a requestor took a transfer's last (empty) piece; runs until it is
 * killed. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { PIECE = 64 * 1024, TRANSFERS = 16 };

struct transfer {
  Window requestor;
  Atom property;
  size_t offset;
  int waiting; /* for the go-ahead before its next piece */
  int active;
};

static char *text;
static size_t size;
static size_t hold_after;
static int held = 1;
static struct transfer transfers[TRANSFERS];

static int ignore_error(Display *display, XErrorEvent *error) {
  (void)display;
  (void)error; /* a requestor whose window went away */
  return 0;
}

static void say(const char *what) {
  printf("%s\n", what);
  fflush(stdout);
}

static void send_piece(Display *display, struct transfer *t, Atom utf8) {
  size_t length = size - t->offset < PIECE ? size - t->offset : PIECE;
  XChangeProperty(display, t->requestor, t->property, utf8, 8, PropModeReplace, (unsigned char *)text + t->offset,
                  (int)length);
  if (length == 0) {
    t->active = 0;
    say("finished");
  }
  t->offset += length;
  XFlush(display);
}

static void next_piece(Display *display, struct transfer *t, Atom utf8) {
  if (held && t->offset >= hold_after && t->offset < size) {
    if (!t->waiting) say("held");
    t->waiting = 1;
    return;
  }
  t->waiting = 0;
  send_piece(display, t, utf8);
}

static void answer(Display *display, XSelectionRequestEvent *request, Atom targets, Atom utf8, Atom incr) {
  XSelectionEvent reply = {.type = SelectionNotify, .display = request->display, .requestor = request->requestor,
                           .selection = request->selection, .target = request->target, .property = None,
                           .time = request->time};
  Atom property = request->property != None ? request->property : request->target;
  if (request->target == targets) {
    Atom offered[] = {targets, utf8};
    XChangeProperty(display, request->requestor, property, XA_ATOM, 32, PropModeReplace, (unsigned char *)offered, 2);
    reply.property = property;
  } else if (request->target == utf8) {
    for (int i = 0; i < TRANSFERS; ++i) {
      if (transfers[i].active) continue;
      transfers[i] = (struct transfer){request->requestor, property, 0, 0, 1};
      long announced = (long)size;
      XSelectInput(display, request->requestor, PropertyChangeMask);
      XChangeProperty(display, request->requestor, property, incr, 32, PropModeReplace, (unsigned char *)&announced, 1);
      reply.property = property;
      say("asked");
      break;
    }
  }
  XSendEvent(display, request->requestor, False, NoEventMask, (XEvent *)&reply);
  XFlush(display);
}

int main(int argc, char **argv) {
  if (argc != 3) return 2;
  size = strtoul(argv[1], NULL, 10);
  hold_after = strtoul(argv[2], NULL, 10);
  text = malloc(size + 5);
  memcpy(text, "first ", 6);
  for (size_t at = 6; at < size; at += 5) memcpy(text + at, "word ", 5);
  Display *display = XOpenDisplay(NULL);
  if (!display) return 1;
  XSetErrorHandler(ignore_error);
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  Atom targets = XInternAtom(display, "TARGETS", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom incr = XInternAtom(display, "INCR", False);
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  if (XGetSelectionOwner(display, clipboard) != window) return 1;
  say("owning");
  for (;;) {
    struct pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (!XPending(display)) poll(watched, held ? 2 : 1, -1);
    if (held && (watched[1].revents & (POLLIN | POLLHUP))) {
      char line[64];
      if (!fgets(line, sizeof line, stdin)) watched[1].fd = -1;
      held = 0;
      for (int i = 0; i < TRANSFERS; ++i) {
        if (transfers[i].active && transfers[i].waiting) next_piece(display, &transfers[i], utf8);
      }
    }
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == SelectionRequest) {
        answer(display, &event.xselectionrequest, targets, utf8, incr);
      } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
        for (int i = 0; i < TRANSFERS; ++i) {
          struct transfer *t = &transfers[i];
          if (t->active && t->requestor == event.xproperty.window && t->property == event.xproperty.atom) {
            next_piece(display, t, utf8);
          }
        }
      }
    }
  }
}
