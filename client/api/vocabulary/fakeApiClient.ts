// Test support: a service client whose answers a test scripts per request.
import type { ApiClient, ApiResult, RequestDescription } from '../core';

/** What the service answers: the decoded body of a success (`data`) or of a failure (`error`), and its status (200 unless given). */
export type FakeAnswer = { data?: unknown; error?: unknown; status?: number };

export function fakeApiClient(answer: (request: RequestDescription) => FakeAnswer | Promise<FakeAnswer>) {
  const requests: RequestDescription[] = [];
  const client: ApiClient = {
    baseUrl: 'http://service.test',
    use: () => undefined,
    async request<T>(request: RequestDescription): Promise<ApiResult<T>> {
      requests.push(request);
      const { status, ...outcome } = await answer(request);
      return { ...outcome, data: outcome.data as T | undefined, response: new Response(null, { status: status ?? 200 }) };
    },
  };
  return { client, requests };
}
