// Why a read of the service failed, as far as the learner and the retry rules care. Each kind
// has its own text: a device that is offline, a service that cannot be reached or never
// answers, a service that failed, and an answer this client cannot read are different
// troubles with different remedies, and none of them means "there is nothing".
import { UNREADABLE_ANSWER_CODE } from './answer';
import { isCutOffFailure, isNetworkError, NetworkError } from './networkError';
import { TimeLimitError } from './timeLimits';
import { isOutcomeUnknown, UnconfirmedWriteError } from './writeOutcome';

export type FailureKind =
  /** The device reports no network. */
  | 'offline'
  /** The device is online but the service refused the connection or it dropped before an answer began. */
  | 'unreachable'
  /** The service took the request and did not answer within the deadline. */
  | 'timedOut'
  /** The answer began (its status came) and the connection dropped before its end. */
  | 'cutOff'
  /** The service answered with a failure of its own (5xx, a page that is not its envelope). */
  | 'serviceFailed'
  /** The answer arrived but this client cannot read it. */
  | 'unreadable'
  /** The service answered that the item does not exist. */
  | 'notFound'
  /** The service answered no to this request (any other 4xx, or an error code of its own). */
  | 'refused';

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** Whether the device says it is offline; an environment without the flag counts as online. */
export function deviceOffline(): boolean {
  return globalThis.navigator?.onLine === false;
}

/** Whether a transport failure was the request deadline running out. */
export function isTimeLimitFailure(value: unknown): boolean {
  return value instanceof NetworkError && value.reason instanceof TimeLimitError;
}

function statusOf(value: Record<string, unknown>): number | undefined {
  const inner = isRecord(value.error) ? value.error : value;
  return typeof inner.code === 'number' ? inner.code : undefined;
}

function codeOf(value: Record<string, unknown>): string | undefined {
  const inner = isRecord(value.error) ? value.error : value;
  return typeof inner.errorCode === 'string' ? inner.errorCode : undefined;
}

export function failureKindOf(error: unknown): FailureKind {
  // Not the service's "no": what kept the outcome open is why the finding out failed.
  if (error instanceof UnconfirmedWriteError) return failureKindOf(error.cause);
  if (isNetworkError(error)) {
    if (deviceOffline()) return 'offline';
    if (isTimeLimitFailure(error)) return 'timedOut';
    return isCutOffFailure(error) ? 'cutOff' : 'unreachable';
  }
  // A failed answer whose body is not the service's envelope (a proxy's HTML page, a cut-off text).
  if (typeof error === 'string') return 'serviceFailed';
  if (!isRecord(error) && !(error instanceof Error)) return 'serviceFailed';
  const record = error as Record<string, unknown>;
  if (codeOf(record) === UNREADABLE_ANSWER_CODE) return 'unreadable';
  const status = statusOf(record);
  if (status === 404) return 'notFound';
  // A refused session signs every window out; a 401 that reaches a screen is one that the
  // session's refresh did not cure while the device stays signed in: this request's own failure.
  if (status === 401) return 'serviceFailed';
  if (status !== undefined && status >= 400 && status < 500) return 'refused';
  if (status === undefined && codeOf(record) !== undefined) return 'refused';
  return 'serviceFailed';
}

/** Whether the same read may well succeed later without the learner changing anything. */
export function isPassingFailure(error: unknown): boolean {
  const kind = failureKindOf(error);
  return kind !== 'notFound' && kind !== 'refused';
}

/**
 * Whether a failed write is told as one that may have been carried out ("We couldn't confirm…"):
 * its outcome is open and the device did not say it was offline. From a device that is offline
 * the write is told as not done, for that cause.
 */
export function isUnconfirmedWrite(error: unknown): boolean {
  return isOutcomeUnknown(error) && failureKindOf(error) !== 'offline';
}
