import { useMutation } from '@tanstack/react-query';
import {
  apiClient,
  confirmKeyedWrite,
  confirmWrite,
  isOutcomeUnknown,
  requestData,
  requestDone,
  toApiError,
  useIntentKeys,
  useRefreshingMutation,
  type ApiClient,
  type IntentKeys,
} from '../core';
import { LEADERBOARD_QUERY_KEY } from './keys';
import { DISPLAY_NAME } from './schemas';
import type { ContentReport, Feedback } from './types';

/** Answers the name the service stored. */
export async function updateLeaderboardName(client: ApiClient, displayName: string): Promise<string> {
  const stored = await requestData(client, { method: 'PATCH', path: '/v1/leaderboard/name', body: { displayName } }, DISPLAY_NAME);
  return stored ?? displayName;
}

export function useUpdateLeaderboardNameMutation(client: ApiClient = apiClient) {
  return useRefreshingMutation(LEADERBOARD_QUERY_KEY, (displayName: string) => updateLeaderboardName(client, displayName));
}

/**
 * A message to the service is stored once however often it is sent: every send of one message,
 * the learner's Send again after a lost answer included, carries the same key.
 */
function sendMessage(client: ApiClient, keys: IntentKeys, path: string, body: object): Promise<void> {
  return keys.run(JSON.stringify(body), (idempotencyKey) =>
    confirmKeyedWrite(() => requestDone(client, { method: 'POST', path, body, idempotencyKey })),
  );
}

export function useSubmitFeedbackMutation(client: ApiClient = apiClient) {
  const keys = useIntentKeys();
  return useMutation({
    mutationFn: (feedback: Feedback) => sendMessage(client, keys, '/v1/feedback', feedback),
  });
}

/** A blank suggestion is left out of the report. */
export function useSubmitReportMutation(client: ApiClient = apiClient) {
  const keys = useIntentKeys();
  return useMutation({
    mutationFn: (report: ContentReport) => {
      const { suggestion, ...rest } = report;
      const body = suggestion && suggestion.trim() !== '' ? { ...rest, suggestion } : rest;
      return sendMessage(client, keys, '/v1/reports', body);
    },
  });
}

export interface AccountDeletion {
  /** Names the learner's one confirmed deletion. */
  idempotencyKey: string;
  /** An earlier send of this deletion lost its answer: the account may already be gone. */
  sentBefore: boolean;
}

/**
 * Deletes the account. `idempotencyKey` names the learner's one confirmed deletion: when its
 * answer is lost, the deletion is sent again with it, and the service answers what it did. A
 * deleted account's token is refused, so a send again that is answered 401 (the refresh could
 * not cure it) finds the account gone.
 */
export function deleteAccount(client: ApiClient, { idempotencyKey, sentBefore }: AccountDeletion): Promise<void> {
  const send = () => requestDone(client, { method: 'DELETE', path: '/v1/account', idempotencyKey });
  const sendAgain = () =>
    send().catch((error: unknown) => {
      if (toApiError(error).httpStatus !== 401) throw error;
    });
  return confirmWrite(sentBefore ? sendAgain : send, async () => {
    try {
      return { done: true, value: await sendAgain() };
    } catch (error) {
      if (isOutcomeUnknown(error)) throw error;
      return { done: false, error };
    }
  });
}

export function useDeleteAccountMutation(client: ApiClient = apiClient) {
  return useMutation({ mutationFn: (deletion: AccountDeletion) => deleteAccount(client, deletion) });
}
