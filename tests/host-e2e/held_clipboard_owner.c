/* An X client that owns CLIPBOARD with a large text and hands it over in pieces (INCR), as
 * programs do with large texts, holding each transfer after its first bytes until it is told to
 * go on. In the mode "one-at-a-time" it serves one requestor at a time, as xclip does: a request
 * that comes during a transfer waits until that transfer has ended (xclip even drops it).
 *
 * In the mode "told" it answers no request for its text until told to: a request waits in turn.
 *
 * In the mode "wide" it hands the pieces over as 32-bit items (four bytes of the text each), which
 * no reader of text takes, as a faulty or hostile owner may.
 *
 * usage: held_clipboard_owner BYTES HOLD_AFTER [one-at-a-time] [told] [wide] [first=WORD] [piece=BYTES]
 * The text is WORD ("first" by default) and a space followed by "word " up to BYTES bytes, handed
 * over in pieces of 64 KiB or the given size (a multiple of four in the mode "wide"). Lines on its
 * standard input:
 *   go           hands over the rest of every transfer, and holds none from then on (in the mode
 *                "told": answers every waiting request and those to come);
 *   answer       (mode "told") answers the first waiting request, even if its requestor is gone;
 *   take TEXT    takes the clipboard again (with the same window) for TEXT, a short text handed
 *                over at once, and drops its transfers of the old text unfinished.
 * Prints "owning" each time it holds the clipboard, "asked" for every request for its text that
 * it starts to serve, "waiting" for one that must wait its turn, "held" when a transfer reaches
 * HOLD_AFTER bytes, "finished" when a requestor took a transfer's last (empty) piece, "gone"
 * when the window of a requestor that it began a transfer for is destroyed (its reader gave up
 * or ended) and "abandoned" when that happens before the transfer's end (the transfer then stays
 * unfinished, and in the mode "one-at-a-time" every later request waits for good: xclip, left
 * so, answers nobody again); runs until it is killed. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { TRANSFERS = 16 };

struct transfer {
  Window requestor;
  Atom property;
  size_t offset;
  int waiting; /* for the go-ahead before its next piece */
  int active;
};

static char *text;
static size_t size;
static size_t piece = 64 * 1024;
static size_t hold_after;
static int held = 1;
static int one_at_a_time;
static int told;      /* requests wait until told to answer */
static int answering; /* a request told to be answered is being answered */
static int wide;      /* pieces in 32-bit items */
static struct transfer transfers[TRANSFERS];
static XSelectionRequestEvent queued[TRANSFERS];
static int queued_count;
static Atom clipboard, targets, utf8, incr;
static Window window;

static int ignore_error(Display *display, XErrorEvent *error) {
  (void)display;
  (void)error; /* a requestor whose window went away */
  return 0;
}

static void say(const char *what) {
  printf("%s\n", what);
  fflush(stdout);
}

static int transferring(void) {
  for (int i = 0; i < TRANSFERS; ++i) {
    if (transfers[i].active) return 1;
  }
  return 0;
}

static void answer(Display *display, XSelectionRequestEvent *request);

static int told_to_wait(void) { return told && held && !answering; }

static void serve_queued(Display *display) {
  while (queued_count > 0 && !transferring() && !told_to_wait()) {
    XSelectionRequestEvent request = queued[0];
    memmove(queued, queued + 1, (size_t)--queued_count * sizeof queued[0]);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, request.requestor, &attributes)) answer(display, &request);
  }
}

static void send_piece(Display *display, struct transfer *t) {
  size_t length = size - t->offset < piece ? size - t->offset : piece;
  if (wide) {
    /* Xlib takes 32-bit items as longs. */
    long *items = calloc(length / 4 + 1, sizeof *items);
    for (size_t i = 0; i < length / 4; ++i) memcpy(&items[i], text + t->offset + 4 * i, 4);
    XChangeProperty(display, t->requestor, t->property, utf8, 32, PropModeReplace, (unsigned char *)items,
                    (int)(length / 4));
    free(items);
  } else {
    XChangeProperty(display, t->requestor, t->property, utf8, 8, PropModeReplace, (unsigned char *)text + t->offset,
                    (int)length);
  }
  t->offset += length;
  XFlush(display);
  if (length == 0) {
    t->active = 0;
    say("finished");
    serve_queued(display);
  }
}

static void next_piece(Display *display, struct transfer *t) {
  if (held && t->offset >= hold_after && t->offset < size) {
    if (!t->waiting) say("held");
    t->waiting = 1;
    return;
  }
  t->waiting = 0;
  send_piece(display, t);
}

static void start_transfer(Display *display, XSelectionRequestEvent *request, Atom property) {
  for (int i = 0; i < TRANSFERS; ++i) {
    if (transfers[i].active) continue;
    transfers[i] = (struct transfer){request->requestor, property, 0, 0, 1};
    long announced = (long)size;
    XSelectInput(display, request->requestor, PropertyChangeMask | StructureNotifyMask);
    XChangeProperty(display, request->requestor, property, incr, 32, PropModeReplace, (unsigned char *)&announced, 1);
    return;
  }
}

static void answer(Display *display, XSelectionRequestEvent *request) {
  XSelectionEvent reply = {.type = SelectionNotify, .display = request->display, .requestor = request->requestor,
                           .selection = request->selection, .target = request->target, .property = None,
                           .time = request->time};
  Atom property = request->property != None ? request->property : request->target;
  if (request->target == targets) {
    Atom offered[] = {targets, utf8};
    XChangeProperty(display, request->requestor, property, XA_ATOM, 32, PropModeReplace, (unsigned char *)offered, 2);
    reply.property = property;
  } else if (request->target == utf8) {
    if ((one_at_a_time && transferring()) || told_to_wait()) {
      if (queued_count < TRANSFERS) {
        queued[queued_count++] = *request;
        say("waiting");
        return;
      }
    } else {
      say("asked");
      if (size <= piece) {
        XChangeProperty(display, request->requestor, property, utf8, 8, PropModeReplace, (unsigned char *)text,
                        (int)size);
      } else {
        start_transfer(display, request, property);
      }
      reply.property = property;
    }
  }
  XSendEvent(display, request->requestor, False, NoEventMask, (XEvent *)&reply);
  XFlush(display);
}

/* In turn, as a busy owner does, even to a requestor that is gone by now. */
static void answer_first(Display *display) {
  if (queued_count == 0) return;
  XSelectionRequestEvent request = queued[0];
  memmove(queued, queued + 1, (size_t)--queued_count * sizeof queued[0]);
  answering = 1;
  answer(display, &request);
  answering = 0;
}

static int take(Display *display, const char *new_text) {
  for (int i = 0; i < TRANSFERS; ++i) transfers[i].active = 0;
  free(text);
  size = strlen(new_text);
  text = malloc(size + 1);
  memcpy(text, new_text, size + 1);
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  if (XGetSelectionOwner(display, clipboard) != window) return 0;
  say("owning");
  serve_queued(display);
  return 1;
}

static void read_command(Display *display, struct pollfd *input) {
  char line[256];
  if (!fgets(line, sizeof line, stdin)) {
    input->fd = -1;
    return;
  }
  line[strcspn(line, "\n")] = '\0';
  if (strncmp(line, "take ", 5) == 0) {
    if (!take(display, line + 5)) exit(1);
    return;
  }
  if (strcmp(line, "answer") == 0) {
    answer_first(display);
    return;
  }
  held = 0;
  serve_queued(display);
  for (int i = 0; i < TRANSFERS; ++i) {
    if (transfers[i].active && transfers[i].waiting) next_piece(display, &transfers[i]);
  }
}

int main(int argc, char **argv) {
  if (argc < 3) return 2;
  size = strtoul(argv[1], NULL, 10);
  hold_after = strtoul(argv[2], NULL, 10);
  const char *first = "first";
  for (int i = 3; i < argc; ++i) {
    if (strcmp(argv[i], "one-at-a-time") == 0) {
      one_at_a_time = 1;
    } else if (strcmp(argv[i], "told") == 0) {
      told = 1;
    } else if (strcmp(argv[i], "wide") == 0) {
      wide = 1;
    } else if (strncmp(argv[i], "first=", 6) == 0) {
      first = argv[i] + 6;
    } else if (strncmp(argv[i], "piece=", 6) == 0) {
      piece = strtoul(argv[i] + 6, NULL, 10);
    } else {
      return 2;
    }
  }
  size_t first_length = strlen(first) + 1;
  if (size < first_length) return 2;
  text = malloc(size + 5);
  memcpy(text, first, first_length - 1);
  text[first_length - 1] = ' ';
  for (size_t at = first_length; at < size; at += 5) memcpy(text + at, "word ", 5);
  Display *display = XOpenDisplay(NULL);
  if (!display) return 1;
  XSetErrorHandler(ignore_error);
  window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  clipboard = XInternAtom(display, "CLIPBOARD", False);
  targets = XInternAtom(display, "TARGETS", False);
  utf8 = XInternAtom(display, "UTF8_STRING", False);
  incr = XInternAtom(display, "INCR", False);
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  if (XGetSelectionOwner(display, clipboard) != window) return 1;
  say("owning");
  /* Unbuffered, so a second line waits in the pipe, where poll sees it. */
  setvbuf(stdin, NULL, _IONBF, 0);
  struct pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  for (;;) {
    watched[0].revents = watched[1].revents = 0;
    if (!XPending(display)) poll(watched, 2, -1);
    if (watched[1].fd >= 0 && (watched[1].revents & (POLLIN | POLLHUP))) read_command(display, &watched[1]);
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == SelectionRequest) {
        answer(display, &event.xselectionrequest);
      } else if (event.type == DestroyNotify) {
        say("gone");
        for (int i = 0; i < TRANSFERS; ++i) {
          if (transfers[i].active && transfers[i].requestor == event.xdestroywindow.window) say("abandoned");
        }
      } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
        for (int i = 0; i < TRANSFERS; ++i) {
          struct transfer *t = &transfers[i];
          if (t->active && t->requestor == event.xproperty.window && t->property == event.xproperty.atom) {
            next_piece(display, t);
          }
        }
      }
    }
  }
}
