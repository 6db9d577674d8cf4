import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { LearningProfile } from '../api/account';
import { fakeApiClient } from '../api/vocabulary/fakeApiClient';
import { useCaptureDestination } from './useCaptureDestination';

const GERMAN = 'Ich habe heute leider keine Zeit für dich, mein Freund.';
const en: LearningProfile = { id: 'p-en', targetLanguage: 'en', isDefault: true, archivedAt: null };
const fr: LearningProfile = { id: 'p-fr', targetLanguage: 'fr', isDefault: false, archivedAt: null };
const de: LearningProfile = { id: 'p-de', targetLanguage: 'de', isDefault: true, archivedAt: null };

/** A stand-in service: profiles change once the target language is patched. */
function fakeService(patch: () => Promise<void> = async () => undefined) {
  let profiles = [en, fr];
  const ok = (data: unknown) => ({ data: { data } });
  return fakeApiClient(async (request) => {
    if (request.path === '/v1/preferences/profiles') return ok(profiles);
    if (request.path === '/v1/onboarding/options') {
      return ok({ targetLanguages: [{ code: 'en' }, { code: 'fr' }, { code: 'de' }] });
    }
    if (request.method === 'PATCH') {
      await patch();
      profiles = [{ ...en, isDefault: false }, fr, de];
      return ok({ onboardingCompletedAt: '2026-01-05T09:00:00.000Z', targetLanguage: 'de' });
    }
    return ok({});
  });
}

function wrapperFor() {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
  );
}

describe('useCaptureDestination', () => {
  it('adds the text language and looks up with the new profile', async () => {
    const { client, requests } = fakeService();
    const { result } = renderHook(() => useCaptureDestination(GERMAN, client), { wrapper: wrapperFor() });
    // The language identifier is not loaded yet: the hook fetches it once there is text.
    await waitFor(() => expect(result.current.captureState).toBe('addable'));
    expect(result.current.profile?.id).toBe('p-en');
    expect(result.current.stateLanguage).toBe('de');

    const followUp = vi.fn();
    await act(() => result.current.resolveState(followUp));
    expect(requests.find((r) => r.method === 'PATCH')).toMatchObject({
      path: '/v1/preferences',
      body: { targetLanguage: 'de' },
    });
    expect(followUp).toHaveBeenCalledWith(expect.objectContaining({ id: 'p-de' }));
    await waitFor(() => expect(result.current.captureState).toBe('ready'));
    expect(result.current.profile?.id).toBe('p-de');
    expect(result.current.isResolvingState).toBe(false);
  });

  it('stays addable and runs no follow-up when the switch fails', async () => {
    const { client } = fakeService(() => Promise.reject(new Error('refused')));
    const { result } = renderHook(() => useCaptureDestination(GERMAN, client), { wrapper: wrapperFor() });
    await waitFor(() => expect(result.current.captureState).toBe('addable'));
    const followUp = vi.fn();
    await act(() => result.current.resolveState(followUp));
    expect(followUp).not.toHaveBeenCalled();
    expect(result.current.captureState).toBe('addable');
    expect(result.current.isResolvingState).toBe(false);
  });

  it('does nothing for a ready text', async () => {
    const { client, requests } = fakeService();
    const { result } = renderHook(() => useCaptureDestination('Hello world', client), { wrapper: wrapperFor() });
    await waitFor(() => expect(result.current.profile?.id).toBe('p-en'));
    const followUp = vi.fn();
    await act(() => result.current.resolveState(followUp));
    expect(followUp).not.toHaveBeenCalled();
    expect(requests.some((r) => r.method === 'PATCH')).toBe(false);
  });
});
