// The in-browser sign-in pop-up. The provider returns the pop-up to this client's "/callback"
// page, which hands the return URL to the page that opened it. Messages are posted to and
// accepted from this page's own origin only, so no other site can inject or read a return.

export const POPUP_RETURN_MESSAGE = 'quillo:auth-return';
const POPUP_FEATURES = 'popup=yes,width=520,height=720';
const CLOSED_POLL_MS = 1000;
const CLOSED_GRACE_MS = 1500;

interface PopupReturnMessage {
  type: typeof POPUP_RETURN_MESSAGE;
  url: string;
}

function isPopupReturn(data: unknown): data is PopupReturnMessage {
  return (
    typeof data === 'object' &&
    data !== null &&
    (data as { type?: unknown }).type === POPUP_RETURN_MESSAGE &&
    typeof (data as { url?: unknown }).url === 'string'
  );
}

export class PopupBlockedError extends Error {
  constructor() {
    super('The sign-in window could not be opened.');
    this.name = 'PopupBlockedError';
  }
}

/**
 * Opens the address in a pop-up and waits. Answers the return URL the pop-up reported, or
 * null when it was closed without one.
 */
export function runAuthPopup(address: string, name = 'quillo-sign-in'): Promise<string | null> {
  const popup = window.open(address, name, POPUP_FEATURES);
  if (!popup) return Promise.reject(new PopupBlockedError());
  return new Promise((resolve) => {
    const finish = (value: string | null) => {
      window.removeEventListener('message', onMessage);
      window.clearInterval(poll);
      resolve(value);
    };
    const onMessage = (event: MessageEvent) => {
      if (event.origin !== window.location.origin || event.source !== popup) return;
      if (!isPopupReturn(event.data)) return;
      finish(event.data.url);
      popup.close();
    };
    // The pop-up posts its return and closes at once; on a busy machine this page can see it
    // closed before the message arrives, so a close only counts after a short grace.
    const poll = window.setInterval(() => {
      if (!popup.closed) return;
      window.clearInterval(poll);
      window.setTimeout(() => finish(null), CLOSED_GRACE_MS);
    }, CLOSED_POLL_MS);
    window.addEventListener('message', onMessage);
  });
}

/**
 * For the "/callback" page: when it runs in a pop-up of this origin, hand the return URL to
 * the opener and close. Answers whether it did.
 */
export function relayPopupReturn(): boolean {
  const opener = window.opener as Window | null;
  if (!opener || opener === window) return false;
  const message: PopupReturnMessage = { type: POPUP_RETURN_MESSAGE, url: window.location.href };
  try {
    opener.postMessage(message, window.location.origin);
  } catch {
    return false;
  }
  window.close();
  return true;
}
