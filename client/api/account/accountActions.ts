import { useMutation } from '@tanstack/react-query';
import { apiClient, confirmKeyedWrite, requestData, requestDone, useIntentKeys, useRefreshingMutation, type ApiClient, type IntentKeys } from '../core';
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

/**
 * Deletes the account. `idempotencyKey` names the learner's one confirmed deletion: when its
 * answer is lost, the deletion is sent again with it, and the service answers what it did.
 */
export function deleteAccount(client: ApiClient, idempotencyKey: string): Promise<void> {
  return confirmKeyedWrite(() => requestDone(client, { method: 'DELETE', path: '/v1/account', idempotencyKey }));
}

export function useDeleteAccountMutation(client: ApiClient = apiClient) {
  return useMutation({ mutationFn: (idempotencyKey: string) => deleteAccount(client, idempotencyKey) });
}
