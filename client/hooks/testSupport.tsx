// Test support for the app-wide hooks: a signed-in learner, a scripted service and a router.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router';
import { useAuthStore } from '@/api/auth';
import type { RequestDescription } from '@/api/core';
import { fakeApiClient } from '@/api/vocabulary/fakeApiClient';

export function setLearner(id: string | null): void {
  useAuthStore.setState(
    id === null
      ? { isLoading: false, isAuthenticated: false, user: null, accessToken: null }
      : { isLoading: false, isAuthenticated: true, user: { id, roles: [] }, accessToken: 'token' },
  );
}

/** A service that answers the preferences it is given and records every request. */
/** When the fake learner finished the onboarding. */
export const ONBOARDED_AT = '2026-01-05T09:00:00.000Z';

export function preferencesService(preferences: Record<string, unknown>, fail: (request: RequestDescription) => boolean = () => false) {
  return fakeApiClient((request) => {
    if (fail(request)) return { error: { error: { errorCode: 'server.error', code: 500 } } };
    if (request.method === 'GET' && request.path === '/v1/preferences') return { data: { data: { onboardingCompletedAt: ONBOARDED_AT, ...preferences } } };
    // A write to the preferences answers the whole record, as the service does.
    if (request.path === '/v1/preferences') return { data: { data: { onboardingCompletedAt: ONBOARDED_AT, ...preferences } } };
    return { data: { data: {} } };
  });
}

export function wrapperWith(queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } }), path = '/') {
  return ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={[path]}>{children}</MemoryRouter>
    </QueryClientProvider>
  );
}
