/* Preloaded into the program: the tray library's first request for the session bus is
 * answered 1.5 s late, as on a busy machine, so that the tray host's name reaches the library
 * before its bus does. Built by test_tray.py. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <gio/gio.h>
#include <string.h>

typedef void (*BusGet)(GBusType, GCancellable*, GAsyncReadyCallback, gpointer);

typedef struct {
  GAsyncReadyCallback callback;
  gpointer data;
  GObject* source;
  GAsyncResult* result;
} Late;

static gboolean answer(gpointer pointer) {
  Late* late = pointer;
  late->callback(late->source, late->result, late->data);
  g_object_unref(late->result);
  g_free(late);
  return G_SOURCE_REMOVE;
}

static void hold_back(GObject* source, GAsyncResult* result, gpointer pointer) {
  Late* late = pointer;
  late->source = source;
  late->result = g_object_ref(result);
  g_timeout_add(1500, answer, late);
}

void g_bus_get(GBusType type, GCancellable* cancellable, GAsyncReadyCallback callback, gpointer data) {
  static BusGet real;
  static gboolean held_back;
  if (real == NULL) real = (BusGet)dlsym(RTLD_NEXT, "g_bus_get");
  Dl_info caller;
  if (held_back || !dladdr(__builtin_return_address(0), &caller) || caller.dli_fname == NULL ||
      strstr(caller.dli_fname, "appindicator") == NULL) {
    real(type, cancellable, callback, data);
    return;
  }
  held_back = TRUE;
  Late* late = g_new0(Late, 1);
  late->callback = callback;
  late->data = data;
  real(type, cancellable, hold_back, late);
}
