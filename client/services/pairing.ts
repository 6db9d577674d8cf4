/** A pairing code kept across a sign-in. */
export interface PendingPairing {
  code: string;
  /** When it was remembered, in milliseconds since the epoch. */
  at: number;
}

export const PENDING_PAIRING_KEY = 'quillo.pendingPairing';
/** A pairing code expires on the service after two minutes; leave margin for the claim. */
export const PENDING_PAIRING_TTL_MS = 110_000;

function storage(): Storage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

export function rememberPendingPairing(code: string, now: number = Date.now()): void {
  try {
    storage()?.setItem(PENDING_PAIRING_KEY, JSON.stringify({ code, at: now } satisfies PendingPairing));
  } catch {
    // Without storage the learner types the code again after signing in.
  }
}

export function forgetPendingPairing(): void {
  try {
    storage()?.removeItem(PENDING_PAIRING_KEY);
  } catch {
    // Nothing stored that could be read back.
  }
}

/** The remembered code when it is still fresh; the record is removed in every case. */
export function takePendingPairing(now: number = Date.now()): string | null {
  let raw: string | null;
  try {
    raw = storage()?.getItem(PENDING_PAIRING_KEY) ?? null;
  } catch {
    return null;
  }
  if (raw === null) return null;
  forgetPendingPairing();
  try {
    const record = JSON.parse(raw) as Partial<PendingPairing> | null;
    if (!record || typeof record.code !== 'string' || !record.code) return null;
    if (typeof record.at !== 'number' || now - record.at >= PENDING_PAIRING_TTL_MS) return null;
    return record.code;
  } catch {
    return null;
  }
}

/**
 * The pairing route for a code. The code comes from a link the learner opened, so it is
 * percent-encoded: a "/", "?" or "#" in it must not change which route is opened.
 */
export function pairingRouteFor(code: string): string {
  return `/pair/${encodeURIComponent(code)}`;
}

/** Where the public layout sends a learner who just signed in. */
export function routeAfterSignIn(now: number = Date.now()): string {
  const code = takePendingPairing(now);
  return code ? pairingRouteFor(code) : '/';
}
