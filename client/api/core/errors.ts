// The service's error envelope, its mapped form and the text a screen shows for it.
import { deviceOffline, isTimeLimitFailure } from './failureKind';
import { isCutOffFailure, isNetworkError } from './networkError';

export interface ApiErrorEnvelope {
  error?: {
    errorCode?: string;
    params?: Record<string, unknown>;
    message?: string;
    code?: number;
  };
}

export interface ApiError {
  errorCode?: string;
  params?: Record<string, unknown>;
  message?: string;
  httpStatus?: number;
  isNetworkError: boolean;
  /** A transport failure that was the request deadline running out, not a refused connection. */
  timedOut?: boolean;
  /** A transport failure after the answer began: the service was reached, its answer broke off. */
  cutOff?: boolean;
}

/** Looks a key up in the "errors" message table; may answer anything (missing keys, subtrees). */
export type ErrorTranslate = (key: string, options?: Record<string, unknown>) => unknown;

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function toApiError(value: unknown): ApiError {
  if (isNetworkError(value)) {
    if (isTimeLimitFailure(value)) return { isNetworkError: true, timedOut: true };
    return isCutOffFailure(value) ? { isNetworkError: true, cutOff: true } : { isNetworkError: true };
  }
  if (!isRecord(value) && !(value instanceof Error)) return { isNetworkError: false };
  const outer = value as Record<string, unknown>;
  const inner = isRecord(outer.error) ? outer.error : outer;
  const mapped: ApiError = { isNetworkError: false };
  if (typeof inner.errorCode === 'string') mapped.errorCode = inner.errorCode;
  if (isRecord(inner.params)) mapped.params = inner.params;
  if (typeof inner.message === 'string') mapped.message = inner.message;
  if (typeof inner.code === 'number') mapped.httpStatus = inner.code;
  return mapped;
}

// A sentinel default lets a missing key be told apart from a text that happens to equal it.
const MISSING = '\u0000missing-error-text';

function lookupText(t: ErrorTranslate, key: string, params?: Record<string, unknown>): string | null {
  const text = t(key, { ...params, defaultValue: MISSING, returnObjects: true });
  // A code that names a subtree of the table answers an object: never show that.
  if (typeof text !== 'string' || text === MISSING || text === key || text === '') return null;
  return text;
}

export function resolveErrorMessage(error: ApiError, t: ErrorTranslate): string {
  const unexpected = () => lookupText(t, 'unexpected') ?? 'Something went wrong. Please try again.';
  if (error.isNetworkError) {
    // "Offline" only when the device says so: a service that refuses or never answers is a
    // different trouble, and the learner's own connection is fine.
    if (deviceOffline()) return lookupText(t, 'network') ?? "You're offline. Check your connection and try again.";
    if (error.timedOut) return lookupText(t, 'timed_out') ?? 'Quillo is taking too long to answer. Please try again.';
    if (error.cutOff) return lookupText(t, 'answer_cut_off') ?? "Quillo's answer was cut off on the way. Please try again.";
    return lookupText(t, 'unreachable') ?? "Can't reach Quillo right now. Please try again.";
  }
  // A screen shows while the device's session holds (an ended one takes every window to the
  // sign-in): a 401 it meets is its request's failure, never "your session has ended".
  if (error.httpStatus === 401) return unexpected();
  if (error.errorCode) {
    const text = lookupText(t, error.errorCode, error.params);
    if (text !== null) return text;
    if (error.message) return error.message;
  }
  return unexpected();
}
