/* A bare WebKitGTK window that shows the client's build folder through a custom scheme, for
 * comparison with the host. Prints the page's load-event time (ms since the epoch) on stdout.
 * usage: bare_page <client-dist-dir> */
#include <gtk/gtk.h>
#include <string.h>
#include <webkit2/webkit2.h>

/* Points into argv. main sets it before the load starts, because serve reads it on each request. */
static const char *dist_dir;

/* Compares only the text from the last dot on, so "app.min.js" is matched as ".js". The match is
   case-sensitive, and a path with no dot or an unlisted ending gets the generic binary type. */
static const char *mime_for(const char *path) {
  const char *dot = strrchr(path, '.');
  if (dot == NULL) return "application/octet-stream";
  if (strcmp(dot, ".html") == 0) return "text/html";
  if (strcmp(dot, ".js") == 0) return "text/javascript";
  if (strcmp(dot, ".css") == 0) return "text/css";
  if (strcmp(dot, ".png") == 0) return "image/png";
  if (strcmp(dot, ".svg") == 0) return "image/svg+xml";
  if (strcmp(dot, ".json") == 0) return "application/json";
  if (strcmp(dot, ".ttf") == 0) return "font/ttf";
  if (strcmp(dot, ".woff2") == 0) return "font/woff2";
  return "application/octet-stream";
}

static void serve(WebKitURISchemeRequest *request, gpointer data) {
  (void)data;
  const char *path = webkit_uri_scheme_request_get_path(request);
  char *file = g_build_filename(dist_dir, (path == NULL || strcmp(path, "/") == 0) ? "index.html" : path, NULL);
  gchar *contents = NULL;
  gsize length = 0;
  /* An unreadable path falls back to index.html. file is rebuilt along with the contents because
     the type is taken from it below: if "/words" does not exist, the answer goes out as text/html,
     not as octet-stream. */
  if (!g_file_get_contents(file, &contents, &length, NULL)) {
    g_free(file);
    file = g_build_filename(dist_dir, "index.html", NULL);
    g_file_get_contents(file, &contents, &length, NULL);
  }
  /* The stream takes over contents and releases it with g_free, so it must not be freed here. The
     explicit length lets images and fonts contain zero bytes. */
  GInputStream *stream = g_memory_input_stream_new_from_data(contents, (gssize)length, g_free);
  WebKitURISchemeResponse *response = webkit_uri_scheme_response_new(stream, (gint64)length);
  webkit_uri_scheme_response_set_content_type(response, mime_for(file));
  webkit_uri_scheme_request_finish_with_response(request, response);
  /* These drop only the local references; the request and the response hold their own for as long
     as they need them. */
  g_object_unref(response);
  g_object_unref(stream);
  g_free(file);
}

static void on_load_time(GObject *view, GAsyncResult *result, gpointer data) {
  (void)data;
  JSCValue *value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, NULL);
  if (value != NULL) {
    printf("%.0f\n", jsc_value_to_double(value));
    /* Piped stdout is fully buffered and gtk_main keeps running, so without the flush a reader
       would wait for the number. */
    fflush(stdout);
    g_object_unref(value);
  }
}

static void on_load_changed(WebKitWebView *view, WebKitLoadEvent event, gpointer data) {
  (void)data;
  if (event != WEBKIT_LOAD_FINISHED) return;
  /* timeOrigin is in ms since the epoch and loadEventStart counts from it: 1700000000000 + 250
     gives 1700000000250. loadEventStart is 0 until the load event begins, hence the wait for the
     finished state. */
  const char *script = "performance.timeOrigin + performance.getEntriesByType('navigation')[0].loadEventStart";
  webkit_web_view_evaluate_javascript(view, script, -1, NULL, NULL, NULL, on_load_time, NULL);
}

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  dist_dir = argv[1];
  gtk_init(&argc, &argv);
  WebKitWebContext *context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, "bare", serve, NULL, NULL);
  WebKitSecurityManager *security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "bare");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "bare");
  WebKitSettings *settings = webkit_settings_new();
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 832);
  GtkWidget *view = webkit_web_view_new_with_settings(settings);
  /* Connected before the load starts, so that no state change is missed. */
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "bare://localhost/index.html");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
