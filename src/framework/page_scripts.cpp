/*
 * Supplies the JavaScript through which a page calls the host. bridge_script defines
 * window.__DESKTOP_HOST__, and the other two send their requests through it. dialog_script looks
 * for the bridge once, as it runs, and does nothing without it, so it must be injected after
 * bridge_script; shell_link_script looks it up on each click and can come in either order.
 */
#include "framework/page_scripts.hpp"

#include <nlohmann/json.hpp>

namespace quillo::fw {
namespace {

// The body of the function bridge_script wraps around it, which declares LABEL and KEY. It returns
// early if the bridge exists or the message handler is missing. invoke sends JSON text, with
// binary arguments as base64, and expects a pair back: [true, 5] resolves to 5, [false, "no"]
// rejects with "no". toBase64 works in chunks of 0x8000 bytes because engines limit the number of
// arguments apply can pass. listen stores its callback before asking the host, so an event that
// arrives ahead of the reply is still delivered, and removes it if the request fails.
constexpr std::string_view kBridgeBody = R"JS(
  if (window.__DESKTOP_HOST__ || !window.webkit || !window.webkit.messageHandlers) return;
  const handler = window.webkit.messageHandlers.quillo;
  if (!handler) return;
  const post = handler.postMessage.bind(handler);

  function toBase64(view) {
    const bytes = new Uint8Array(view.buffer || view, view.byteOffset || 0, view.byteLength);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  function invoke(cmd, args) {
    const message = { cmd: String(cmd), key: KEY };
    if (args instanceof ArrayBuffer || ArrayBuffer.isView(args)) {
      message.bytes = toBase64(args);
    } else {
      message.args = args === undefined ? {} : args;
    }
    let text;
    try {
      text = JSON.stringify(message);
    } catch (error) {
      return Promise.reject(String(error));
    }
    return post(text).then((reply) => {
      const [ok, value] = JSON.parse(reply);
      if (ok) return value;
      throw value;
    });
  }

  const callbacks = new Map();
  let nextId = 1;
  const ipc = Object.freeze({
    dispatch(message) {
      for (const id of message.ids) {
        const callback = callbacks.get(id);
        if (!callback) continue;
        try {
          callback({ event: message.event, id, payload: message.payload });
        } catch (error) {
          console.error(error);
        }
      }
    },
  });
  Object.defineProperty(window, '__DESKTOP_HOST_IPC__', { value: ipc });

  async function listen(event, callback) {
    const id = nextId++;
    callbacks.set(id, callback);
    try {
      await invoke('plugin:event|listen', { event, target: { kind: 'Any' }, handler: id });
    } catch (error) {
      callbacks.delete(id);
      throw error;
    }
    return () => {
      if (!callbacks.delete(id)) return;
      invoke('plugin:event|unlisten', { event, eventId: id }).catch(() => {});
    };
  }

  function windowObject(label) {
    const request = (cmd, extra) => invoke('plugin:window|' + cmd, Object.assign({ label }, extra));
    return Object.freeze({
      label,
      startDragging: () => request('start_dragging'),
      minimize: () => request('minimize'),
      close: () => request('close'),
      hide: () => request('hide'),
      toggleMaximize: () => request('toggle_maximize'),
      setFullscreen: (value) => request('set_fullscreen', { value: Boolean(value) }),
      isVisible: () => request('is_visible'),
      listen: (event, callback) => listen(event, callback),
    });
  }
  const current = windowObject(LABEL);

  function dialogOptions(message, options, buttons) {
    const opts = typeof options === 'string' ? { title: options } : (options || {});
    const args = { message: String(message), title: opts.title, kind: opts.kind, buttons };
    if (typeof opts.okLabel === 'string') args.okLabel = opts.okLabel;
    if (typeof opts.cancelLabel === 'string') args.cancelLabel = opts.cancelLabel;
    return invoke('plugin:dialog|message', args);
  }

  const bridge = Object.freeze({
    core: Object.freeze({ invoke }),
    event: Object.freeze({ listen }),
    window: Object.freeze({ getCurrentWindow: () => current }),
    webviewWindow: Object.freeze({ getCurrentWebviewWindow: () => current }),
    dialog: Object.freeze({
      message: (message, options) => dialogOptions(message, options, 'Ok'),
      ask: (message, options) => dialogOptions(message, options, 'YesNo'),
      confirm: (message, options) => dialogOptions(message, options, 'OkCancel'),
    }),
    shell: Object.freeze({ open: (path) => invoke('plugin:shell|open', { path: String(path) }) }),
  });
  Object.defineProperty(window, '__DESKTOP_HOST__', { value: bridge, enumerable: true });
)JS";

}  // namespace

std::string bridge_script(std::string_view label, std::string_view session_key) {
  // dump() yields a quoted, escaped literal, so a quote or backslash in the text cannot end the
  // JavaScript string early: a"b becomes "a\"b". It throws on text that is not valid UTF-8.
  const nlohmann::json label_json = std::string(label);
  const nlohmann::json key_json = std::string(session_key);
  // KEY is a constant inside the wrapping function, not a property of window; invoke adds it to
  // each message.
  return "(function () {\n  const LABEL = " + label_json.dump() + ";\n  const KEY = " + key_json.dump() + ";" +
         std::string(kBridgeBody) + "})();\n";
}

// One listener on the body also covers links added later; it climbs from the clicked element to
// the nearest A. At document start the body may not exist yet, hence the wait for
// DOMContentLoaded. The pattern tests the href as written, so a relative link is left to the page.
// The click is cancelled only once the bridge is found.
std::string_view shell_link_script() {
  return R"JS((function () {
  function install() {
    document.body.addEventListener('click', (event) => {
      let element = event.target;
      while (element && element.tagName !== 'A') element = element.parentElement;
      if (!element) return;
      const href = element.getAttribute('href') || '';
      if (href === '' || element.target !== '_blank') return;
      if (!/^(https?:\/\/|mailto:|tel:)/.test(href)) return;
      const host = window.__DESKTOP_HOST__;
      if (!host) return;
      event.preventDefault();
      host.core.invoke('plugin:shell|open', { path: element.href || href }).catch(() => {});
    });
  }
  if (document.readyState === 'interactive' || document.readyState === 'complete') {
    install();
  } else {
    window.addEventListener('DOMContentLoaded', install);
  }
})();
)JS";
}

// The replaced alert returns at once, without waiting for the dialog, and ignores a failed
// request.
std::string_view dialog_script() {
  return R"JS((function () {
  const host = window.__DESKTOP_HOST__;
  if (!host) return;
  window.alert = function (message) {
    host.core.invoke('plugin:dialog|message', { message: String(message) }).catch(() => {});
  };
  // A synchronous question cannot wait for the host's dialog, and a pending answer must never
  // read as yes: the page asks through the bridge's dialog, and a bare confirm() is "no".
  window.confirm = function () {
    return false;
  };
})();
)JS";
}

}  // namespace quillo::fw
