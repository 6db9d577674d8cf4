import { currentHostWebviewWindow, currentHostWindow } from './hostBridge';
import { isCapturePanelWindow } from './detection';

function ignoreFailure(request: (() => Promise<unknown>) | undefined): void {
  if (typeof request !== 'function') return;
  try {
    request().catch(() => undefined);
  } catch {
    // A host that throws synchronously is treated like one that refused.
  }
}

export function startWindowDrag(): void {
  const win = currentHostWindow();
  ignoreFailure(win?.startDragging?.bind(win));
}

export function minimizeWindow(): void {
  const win = currentHostWindow();
  ignoreFailure(win?.minimize?.bind(win));
}

export function closeWindow(): void {
  const win = currentHostWindow();
  ignoreFailure(win?.close?.bind(win));
}

export function setWindowFullscreen(on: boolean): void {
  const win = currentHostWindow();
  const setFullscreen = win?.setFullscreen;
  if (typeof setFullscreen !== 'function') return;
  ignoreFailure(() => setFullscreen.call(win, on));
}

/** Hides the capture panel; false (and nothing done) in any other window. */
export function dismissCapturePanel(afterHidden?: () => void): boolean {
  if (!isCapturePanelWindow()) return false;
  const webview = currentHostWebviewWindow();
  if (typeof webview?.hide !== 'function') return false;
  let hiding: Promise<unknown>;
  try {
    hiding = webview.hide();
  } catch {
    return true;
  }
  Promise.resolve(hiding).then(
    () => afterHidden?.(),
    () => undefined,
  );
  return true;
}

/** The host windows are transparent: the page must not paint an opaque background under the frame. */
export function applyCapturePanelPageChrome(): void {
  if (typeof document === 'undefined') return;
  const targets = [document.documentElement, document.body, document.getElementById('root')];
  for (const element of targets) {
    if (element) element.style.background = 'transparent';
  }
}
