import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { apiClient, labelIn, requestData, useIntentKeys, type ApiClient } from '../core';
import { ONBOARDING_OPTIONS_QUERY_KEY, PREFERENCES_QUERY_KEY } from './keys';
import { ONBOARDING_OPTIONS, PREFERENCES } from './schemas';
import type { OnboardingOption, OnboardingOptions, OnboardingSubmission } from './types';

const ONBOARDING_OPTIONS_FRESH_MS = 3_600_000;

export async function fetchOnboardingOptions(client: ApiClient, signal?: AbortSignal): Promise<OnboardingOptions> {
  return requestData(client, { method: 'GET', path: '/v1/onboarding/options', signal }, ONBOARDING_OPTIONS);
}

export const onboardingOptionsQueryOptions = (client: ApiClient) =>
  queryOptions({
    queryKey: ONBOARDING_OPTIONS_QUERY_KEY,
    queryFn: ({ signal }) => fetchOnboardingOptions(client, signal),
    staleTime: ONBOARDING_OPTIONS_FRESH_MS,
  });

export function useOnboardingOptions(client: ApiClient = apiClient) {
  return useQuery(onboardingOptionsQueryOptions(client));
}

export function useCompleteOnboardingMutation(client: ApiClient = apiClient) {
  const queryClient = useQueryClient();
  const keys = useIntentKeys();
  return useMutation({
    mutationFn: (submission: OnboardingSubmission) =>
      keys.runOnce(JSON.stringify(submission), (idempotencyKey) =>
        requestData(client, { method: 'POST', path: '/v1/onboarding', body: submission, idempotencyKey }, PREFERENCES),
      ),
    onSuccess: async (preferences) => {
      // The onboarding gate must see `onboardingCompletedAt` before the refetch returns.
      queryClient.setQueryData(PREFERENCES_QUERY_KEY, preferences);
      await queryClient.invalidateQueries({ queryKey: PREFERENCES_QUERY_KEY });
    },
  });
}

export function useCompleteTourMutation(client: ApiClient = apiClient) {
  const queryClient = useQueryClient();
  const keys = useIntentKeys();
  return useMutation({
    mutationFn: (code: string) =>
      keys.runOnce(code, (idempotencyKey) =>
        requestData(client, { method: 'POST', path: '/v1/onboarding/tours/{code}', pathValues: { code }, idempotencyKey }, PREFERENCES),
      ),
    // A preferences read already under way predates the completion: its answer must not undo it.
    onMutate: () => queryClient.cancelQueries({ queryKey: PREFERENCES_QUERY_KEY }),
    onSuccess: (preferences) => {
      queryClient.setQueryData(PREFERENCES_QUERY_KEY, preferences);
    },
  });
}

export function resolveOnboardingOptionLabel(
  option: OnboardingOption,
  language: string,
  translate?: (code: string) => string | undefined | null,
): string {
  const translated = translate?.(option.code);
  if (typeof translated === 'string' && translated !== '') return translated;
  return labelIn(option.labels, language) ?? option.code;
}
