import { failureKindOf, isPassingStatus, type ApiClient, type ApiResult, type LearnerSession, type RequestDescription } from '@/api/core';

/**
 * What a replayed request tells the drain: `sent` (remove the entry), `refused` (the service
 * will never take it: drop it) or `retryLater` (stop the drain and keep this entry and the
 * ones after it). Only a definite refusal of the service may drop what the learner did
 * offline: a 401 is a session problem, 408, 425 and 429 are timing, 5xx is the service's own
 * failure, and an answer of the network in between (a bare 404, a sign-in page, a redirect)
 * says nothing of the service at all.
 */
export type ReplayOutcome = 'sent' | 'refused' | 'retryLater';

export function isRetryableStatus(status: number): boolean {
  return status === 401 || isPassingStatus(status);
}

export function outcomeOfStatus(status: number): ReplayOutcome {
  if (status >= 200 && status < 300) return 'sent';
  if (status >= 400 && status < 500 && !isRetryableStatus(status)) return 'refused';
  return 'retryLater';
}

/** What an answer to a replayed request tells the drain. */
export function outcomeOfAnswer(result: ApiResult<unknown>): ReplayOutcome {
  if (result.error !== undefined && failureKindOf(result.error) === 'foreign') return 'retryLater';
  return outcomeOfStatus(result.response.status);
}

/**
 * Sends a queued request under the session of the learner it belongs to: with their token
 * only, and cancelled the moment they sign out or another learner signs in.
 */
export async function replay(client: ApiClient, session: LearnerSession, request: RequestDescription): Promise<ReplayOutcome> {
  try {
    const result = await client.request({ ...request, asLearner: session.learner, signal: session.signal });
    return outcomeOfAnswer(result);
  } catch {
    // A network failure keeps the entry; so does any other throw (the session ended among
    // them), since nothing proves the service refused it.
    return 'retryLater';
  }
}
