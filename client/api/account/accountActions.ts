import { useMutation } from '@tanstack/react-query';
import { apiClient, confirmKeyedWrite, requestData, requestDone, useRefreshingMutation, type ApiClient } from '../core';
import { LEADERBOARD_QUERY_KEY } from './keys';
import { DISPLAY_NAME } from './schemas';
import type { ContentReport, Feedback } from './types';

export function useUpdateLeaderboardNameMutation(client: ApiClient = apiClient) {
  return useRefreshingMutation(LEADERBOARD_QUERY_KEY, async (displayName: string) => {
    const stored = await requestData(client, { method: 'PATCH', path: '/v1/leaderboard/name', body: { displayName } }, DISPLAY_NAME);
    return stored ?? displayName;
  });
}

export function useSubmitFeedbackMutation(client: ApiClient = apiClient) {
  return useMutation({
    mutationFn: (feedback: Feedback) => requestDone(client, { method: 'POST', path: '/v1/feedback', body: feedback }),
  });
}

/** A blank suggestion is left out of the report. */
export function useSubmitReportMutation(client: ApiClient = apiClient) {
  return useMutation({
    mutationFn: (report: ContentReport) => {
      const { suggestion, ...rest } = report;
      const body = suggestion && suggestion.trim() !== '' ? { ...rest, suggestion } : rest;
      return requestDone(client, { method: 'POST', path: '/v1/reports', body });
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
