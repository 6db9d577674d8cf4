import { useMutation } from '@tanstack/react-query';
import { apiClient, requestData, useRefreshingMutation, type ApiClient } from '../core';
import { LEADERBOARD_QUERY_KEY } from './keys';
import type { ContentReport, Feedback } from './types';

export function useUpdateLeaderboardNameMutation(client: ApiClient = apiClient) {
  return useRefreshingMutation(LEADERBOARD_QUERY_KEY, async (displayName: string) => {
    const answer = await requestData<{ displayName?: string }>(client, {
      method: 'PATCH',
      path: '/v1/leaderboard/name',
      body: { displayName },
    });
    return answer?.displayName ?? displayName;
  });
}

export function useSubmitFeedbackMutation(client: ApiClient = apiClient) {
  return useMutation({
    mutationFn: (feedback: Feedback) => requestData<unknown>(client, { method: 'POST', path: '/v1/feedback', body: feedback }),
  });
}

/** A blank suggestion is left out of the report. */
export function useSubmitReportMutation(client: ApiClient = apiClient) {
  return useMutation({
    mutationFn: (report: ContentReport) => {
      const { suggestion, ...rest } = report;
      const body = suggestion && suggestion.trim() !== '' ? { ...rest, suggestion } : rest;
      return requestData<unknown>(client, { method: 'POST', path: '/v1/reports', body });
    },
  });
}

export function useDeleteAccountMutation(client: ApiClient = apiClient) {
  return useMutation({
    mutationFn: async () => {
      await requestData<unknown>(client, { method: 'DELETE', path: '/v1/account' });
    },
  });
}
