// Statuses that say "not now" rather than "no": the service timed the request out (408), would
// not take it this early (425), is limiting this client (429) or failed on its side (5xx).
// The same request may well pass later without the learner changing anything.

const LATER_STATUSES = new Set([408, 425, 429]);

/** Whether the service asked for the request again later (408, 425, 429). */
export function asksForLater(status: number): boolean {
  return LATER_STATUSES.has(status);
}

/** Whether an answer with this status may pass later, the same request unchanged. */
export function isPassingStatus(status: number): boolean {
  return asksForLater(status) || (status >= 500 && status < 600);
}
