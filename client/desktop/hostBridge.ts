// The one module that touches the host's injected `__DESKTOP_HOST__` object.
// Everything else in the client reaches the desktop host through the helpers below,
// so a page without a host (a plain browser) needs no special cases elsewhere.

export interface HostEvent<T = unknown> {
  event: string;
  id: number;
  payload: T;
}

export type HostEventHandler<T = unknown> = (event: HostEvent<T>) => void;
export type Unlisten = () => void;

export interface HostWindow {
  startDragging?: () => Promise<unknown>;
  minimize?: () => Promise<unknown>;
  setFullscreen?: (on: boolean) => Promise<unknown>;
  close?: () => Promise<unknown>;
}

export interface HostWebviewWindow {
  label?: string;
  hide?: () => Promise<unknown>;
}

export interface DialogOptions {
  title?: string;
  kind?: 'info' | 'warning' | 'error';
  okLabel?: string;
  cancelLabel?: string;
}

export interface DesktopHost {
  core?: { invoke?: (command: string, args?: Record<string, unknown>) => Promise<unknown> };
  event?: { listen?: (name: string, handler: HostEventHandler) => Promise<Unlisten> };
  window?: { getCurrentWindow?: () => HostWindow };
  webviewWindow?: { getCurrentWebviewWindow?: () => HostWebviewWindow };
  dialog?: {
    ask?: (message: string, options?: DialogOptions) => Promise<unknown>;
    message?: (message: string, options?: DialogOptions) => Promise<unknown>;
  };
  shell?: { open?: (address: string) => Promise<unknown> };
}

declare global {
  interface Window {
    __DESKTOP_HOST__?: DesktopHost;
  }
}

/** The host's bridge object, or null in a plain browser (or outside any document). */
export function getDesktopHost(): DesktopHost | null {
  if (typeof window === 'undefined') return null;
  const host = window.__DESKTOP_HOST__;
  return host && typeof host === 'object' ? host : null;
}

export class NoHostError extends Error {
  constructor(what: string) {
    super(`desktop host unavailable: ${what}`);
    this.name = 'NoHostError';
  }
}

export function hasHostInvoke(): boolean {
  return typeof getDesktopHost()?.core?.invoke === 'function';
}

/**
 * Sends a host command. Rejects with `NoHostError` when there is no bridge, and with
 * the host's error text (as an Error) when the command fails.
 */
export async function invokeHost(command: string, args?: Record<string, unknown>): Promise<unknown> {
  const core = getDesktopHost()?.core;
  if (typeof core?.invoke !== 'function') throw new NoHostError(command);
  try {
    return await core.invoke(command, args ?? {});
  } catch (cause) {
    throw hostErrorOf(cause);
  }
}

function hostErrorOf(cause: unknown): Error {
  if (cause instanceof Error) return cause;
  return new Error(typeof cause === 'string' ? cause : JSON.stringify(cause) ?? String(cause));
}

/**
 * Subscribes to a host event. Answers the unsubscribe action, or a no-op when there is no
 * bridge or the host refuses the subscription.
 */
export async function listenHostEvent<T = unknown>(
  name: string,
  handler: HostEventHandler<T>,
): Promise<Unlisten> {
  const events = getDesktopHost()?.event;
  if (typeof events?.listen !== 'function') return () => undefined;
  try {
    const unlisten = await events.listen(name, handler as HostEventHandler);
    return typeof unlisten === 'function' ? unlisten : () => undefined;
  } catch {
    return () => undefined;
  }
}

/** Subscribes from an effect: the returned cleanup also works before the host confirmed. */
export function subscribeHostEvent<T = unknown>(name: string, handler: HostEventHandler<T>): Unlisten {
  let disposed = false;
  let unlisten: Unlisten | null = null;
  void listenHostEvent<T>(name, handler).then((stop) => {
    if (disposed) stop();
    else unlisten = stop;
  });
  return () => {
    disposed = true;
    unlisten?.();
  };
}

/** Reads through a bridge getter; a missing getter or one that throws counts as no window. */
function fromGetter<T>(read: () => T | undefined): T | null {
  try {
    return read() ?? null;
  } catch {
    return null;
  }
}

export function currentHostWindow(): HostWindow | null {
  return fromGetter(() => getDesktopHost()?.window?.getCurrentWindow?.());
}

export function currentHostWebviewWindow(): HostWebviewWindow | null {
  return fromGetter(() => getDesktopHost()?.webviewWindow?.getCurrentWebviewWindow?.());
}

/** Opens an address in the system browser. False when there is no host or it refused. */
export async function openInSystemBrowser(address: string): Promise<boolean> {
  const shell = getDesktopHost()?.shell;
  if (typeof shell?.open !== 'function') return false;
  try {
    await shell.open(address);
    return true;
  } catch {
    return false;
  }
}

/**
 * What the learner did with a native question: pressed its confirm button ("yes"), its cancel
 * button ("no"), or closed it without choosing (Escape, the window's close button): "closed".
 */
export type HostDialogAnswer = 'yes' | 'no' | 'closed';

/**
 * Native question dialog; null when there is no host dialog, so callers can fall back. The host
 * answers true, false, or null for a dialog closed without a choice; any other answer is no
 * choice either.
 */
export async function askHostDialog(message: string, options?: DialogOptions): Promise<HostDialogAnswer | null> {
  const dialog = getDesktopHost()?.dialog;
  if (typeof dialog?.ask !== 'function') return null;
  try {
    const answer = await dialog.ask(message, options);
    return answer === true ? 'yes' : answer === false ? 'no' : 'closed';
  } catch {
    return null;
  }
}

/** Native notice dialog; false when there is no host dialog, so callers can fall back. */
export async function showHostMessage(message: string, options?: DialogOptions): Promise<boolean> {
  const dialog = getDesktopHost()?.dialog;
  if (typeof dialog?.message !== 'function') return false;
  try {
    await dialog.message(message, options);
    return true;
  } catch {
    return false;
  }
}
