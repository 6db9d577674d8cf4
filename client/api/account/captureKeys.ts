import { queryOptions, useQuery } from '@tanstack/react-query';
import { apiClient, confirmKeyedWrite, confirmWrite, requestData, requestDone, useIntentKeys, useRefreshingMutation, type ApiClient } from '../core';
import { CAPTURE_KEYS_QUERY_KEY } from './keys';
import { CAPTURE_KEYS, CLAIMED_KEY } from './schemas';
import type { CaptureKey } from './types';

export async function fetchCaptureKeys(client: ApiClient, signal?: AbortSignal): Promise<CaptureKey[]> {
  return requestData(client, { method: 'GET', path: '/v1/capture-keys', signal }, CAPTURE_KEYS);
}

export const captureKeysQueryOptions = (client: ApiClient) =>
  queryOptions({ queryKey: CAPTURE_KEYS_QUERY_KEY, queryFn: ({ signal }) => fetchCaptureKeys(client, signal) });

export function useCaptureKeys(client: ApiClient = apiClient) {
  return useQuery(captureKeysQueryOptions(client));
}

export function useRevokeCaptureKeyMutation(client: ApiClient = apiClient) {
  return useRefreshingMutation(CAPTURE_KEYS_QUERY_KEY, (id: string) =>
    confirmWrite(
      () => requestDone(client, { method: 'DELETE', path: '/v1/capture-keys/{id}', pathValues: { id } }),
      // A lost answer: the key is revoked when the list says so or no longer holds it.
      async (signal) => {
        const key = (await fetchCaptureKeys(client, signal)).find((candidate) => candidate.id === id);
        return key && !key.revokedAt ? { done: false } : { done: true, value: undefined };
      },
    ),
  );
}

/**
 * Claims a pairing code; answers the new key's label. A code
 * is taken once: a claim whose answer is lost is sent again with its `idempotencyKey`, which the
 * service answers as it did the first time, instead of refusing the code it has just used.
 */
export async function claimPairing(client: ApiClient, code: string, idempotencyKey: string): Promise<string> {
  return confirmKeyedWrite((signal) =>
    requestData(
      client,
      { method: 'POST', path: '/v1/capture-keys/pairings/{code}/claim', pathValues: { code }, idempotencyKey, signal },
      CLAIMED_KEY,
    ),
  );
}

/** One key per code claimed: the learner's Retry after a lost answer is the same claim. */
export function useClaimPairingMutation(client: ApiClient = apiClient) {
  const keys = useIntentKeys();
  return useRefreshingMutation(CAPTURE_KEYS_QUERY_KEY, (code: string) => keys.run(code, (key) => claimPairing(client, code, key)));
}
