// Answers that did not come from the service: a Wi-Fi sign-in page, a proxy's or gateway's own
// page, a redirect to another site. They say nothing about the learner's data ("not found" or
// "gone" come only from the service's own envelope), and the same read may well pass once the
// network in between lets it through.

/** The errors-table key of the failure; `toApiError` picks it up like a service code. */
export const FOREIGN_ANSWER_CODE = 'not_from_quillo';

export class ForeignAnswerError extends Error {
  readonly errorCode = FOREIGN_ANSWER_CODE;
  /** The answer's status; 0 for a redirect, which the client does not follow. */
  readonly status: number;

  constructor(status: number) {
    super(`An answer that did not come from the service (HTTP ${status}).`);
    this.name = 'ForeignAnswerError';
    this.status = status;
  }
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * Whether a failed answer's body is the service's error envelope (its code, nested or not). A
 * failure this client made of an answer (an `Error`, which may carry a code of its own) is not.
 */
export function isServiceEnvelope(body: unknown): boolean {
  if (!isRecord(body) || body instanceof Error) return false;
  const inner = isRecord(body.error) ? body.error : body;
  return typeof inner.errorCode === 'string' || (isRecord(body.error) && typeof inner.code === 'number');
}

/** Whether an answer's type says JSON; one without a type is taken at its word. */
export function saysJson(response: Response): boolean {
  const type = response.headers.get('Content-Type');
  return type === null || /[/+]json\b/i.test(type);
}
