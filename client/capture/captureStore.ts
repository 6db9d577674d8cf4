import { create } from 'zustand';
import { toCaptureSerial } from '../desktop';
import { webAddressOrUndefined } from '../services/webAddress';

/** A captured text waiting in this page's memory for the capture screen. */
export interface CaptureEntry {
  id: string;
  text: string;
  sourceUrl: string | null;
  /** Only the beginning of a longer text reached this window. */
  shortened: boolean;
  /** The host could read no text from the clipboard: the panel says so instead of showing words. */
  unreadable: boolean;
  /** The host's number of the latest capture that brought this entry, reported once painted. */
  serial?: number;
}

interface CaptureStoreState {
  current: CaptureEntry | null;
}

const SESSION_KEY_PREFIX = 'quillo.capture.';

function sessionStore(): Storage | null {
  try {
    return typeof sessionStorage === 'undefined' ? null : sessionStorage;
  } catch {
    return null;
  }
}

/** An entry kept by this window; one kept before the flags existed reads them as false. */
function toCaptureEntry(value: unknown): CaptureEntry | null {
  if (!value || typeof value !== 'object') return null;
  const entry = value as Record<string, unknown>;
  const { id, text, sourceUrl } = entry;
  if (typeof id !== 'string' || typeof text !== 'string' || !(sourceUrl === null || typeof sourceUrl === 'string')) {
    return null;
  }
  return {
    id,
    text,
    sourceUrl,
    shortened: entry.shortened === true,
    unreadable: entry.unreadable === true,
    serial: toCaptureSerial(entry.serial),
  };
}

/** The entry this window kept before a reload: only one is kept, under its own id. */
function restoreFromSession(): CaptureEntry | null {
  const storage = sessionStore();
  if (!storage) return null;
  try {
    for (let index = 0; index < storage.length; index += 1) {
      const key = storage.key(index);
      if (!key?.startsWith(SESSION_KEY_PREFIX)) continue;
      const entry = toCaptureEntry(JSON.parse(storage.getItem(key) ?? 'null'));
      if (entry && key === SESSION_KEY_PREFIX + entry.id) return entry;
    }
  } catch {
    // An unreadable entry is as good as none: the window shows its empty state.
  }
  return null;
}

/** Mirrors the shown entry into this window's session storage, so a reload keeps the text. */
function keepInSession(entry: CaptureEntry | null): void {
  const storage = sessionStore();
  if (!storage) return;
  try {
    for (let index = storage.length - 1; index >= 0; index -= 1) {
      const key = storage.key(index);
      if (key?.startsWith(SESSION_KEY_PREFIX)) storage.removeItem(key);
    }
    if (entry) storage.setItem(SESSION_KEY_PREFIX + entry.id, JSON.stringify(entry));
  } catch {
    // Storage full or refused: the text still lives in memory for this page.
  }
}

/**
 * The capture screen's text travels through this store, not the URL: a clipboard text can be
 * long, and a huge route would be slow to parse and would linger in the history. The route
 * carries only the entry's id. The entry is mirrored into the window's session storage, so
 * reloading the window shows the same text again.
 */
export const useCaptureStore = create<CaptureStoreState>(() => ({ current: restoreFromSession() }));

let lastId = Number(useCaptureStore.getState().current?.id) || 0;

export interface CaptureToStash {
  text: string;
  sourceUrl?: string | null;
  shortened?: boolean;
  unreadable?: boolean;
  serial?: number;
}

/**
 * Keeps a capture and answers its entry; null for a blank text, unless the capture says the
 * clipboard was unreadable. The same capture keeps its id, so a repeated capture leaves the
 * shown panel (and its result) alone; only its host number moves on to the newer capture's. A
 * source that is not a web address is dropped.
 */
export function stashCapture(capture: CaptureToStash): CaptureEntry | null {
  const unreadable = capture.unreadable === true;
  const text = unreadable ? '' : capture.text.trim();
  if (!text && !unreadable) return null;
  const sourceUrl = unreadable ? null : (webAddressOrUndefined(capture.sourceUrl) ?? null);
  const shortened = !unreadable && capture.shortened === true;
  const current = useCaptureStore.getState().current;
  if (
    current &&
    current.text === text &&
    current.sourceUrl === sourceUrl &&
    current.shortened === shortened &&
    current.unreadable === unreadable
  ) {
    if (capture.serial === undefined || capture.serial === current.serial) return current;
    const renumbered: CaptureEntry = { ...current, serial: capture.serial };
    useCaptureStore.setState({ current: renumbered });
    keepInSession(renumbered);
    return renumbered;
  }
  lastId += 1;
  const entry: CaptureEntry = { id: String(lastId), text, sourceUrl, shortened, unreadable, serial: capture.serial };
  useCaptureStore.setState({ current: entry });
  keepInSession(entry);
  return entry;
}

export function readCapture(id: string | null | undefined): CaptureEntry | null {
  const current = useCaptureStore.getState().current;
  return id && current?.id === id ? current : null;
}

/** Forgets the shown capture, so that the same text captured again starts afresh. */
export function clearCapture(): void {
  useCaptureStore.setState({ current: null });
  keepInSession(null);
}

export const CAPTURE_ROUTE = '/capture';
export const CAPTURE_ID_PARAM = 'capture';

/** The capture route for a stored entry. */
export function captureRouteFor(entry: CaptureEntry): string {
  return `${CAPTURE_ROUTE}?${new URLSearchParams({ [CAPTURE_ID_PARAM]: entry.id }).toString()}`;
}

/** Stores a host capture and answers the route that shows it; null when there is nothing to show. */
export function routeForCapture(
  capture:
    | { text: unknown; sourceUrl?: unknown; shortened?: unknown; unreadable?: unknown; serial?: unknown }
    | null
    | undefined,
): string | null {
  if (!capture || typeof capture.text !== 'string') return null;
  const entry = stashCapture({
    text: capture.text,
    sourceUrl: typeof capture.sourceUrl === 'string' ? capture.sourceUrl : null,
    shortened: capture.shortened === true,
    unreadable: capture.unreadable === true,
    serial: toCaptureSerial(capture.serial),
  });
  return entry ? captureRouteFor(entry) : null;
}

export interface CaptureScreenInput {
  text: string;
  sourceUrl: string | null;
  shortened: boolean;
  unreadable: boolean;
}

function firstString(value: unknown): string | undefined {
  if (typeof value === 'string') return value;
  if (Array.isArray(value) && typeof value[0] === 'string') return value[0];
  return undefined;
}

/**
 * What the capture screen shows for its route parameters: the stored entry named by the id,
 * else the plain `text` and `sourceUrl` parameters (links from elsewhere). A source address
 * is kept only when it is an http(s) address.
 */
export function resolveCaptureScreenInput(params: Record<string, unknown>): CaptureScreenInput {
  const stored = readCapture(firstString(params[CAPTURE_ID_PARAM]));
  if (stored) return { text: stored.text, sourceUrl: stored.sourceUrl, shortened: stored.shortened, unreadable: stored.unreadable };
  return {
    text: firstString(params.text)?.trim() ?? '',
    sourceUrl: webAddressOrUndefined(firstString(params.sourceUrl)) ?? null,
    shortened: false,
    unreadable: false,
  };
}
