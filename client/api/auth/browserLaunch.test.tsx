import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { ApiQueryProvider } from '../core/queryClient';
import { authConfig } from './config';
import { resetDiscovery, type AuthorizationServer } from './oidc';
import { BrowserOpenError, useAuthSession } from './useAuthSession';

// The request itself is built and checked elsewhere (jsdom has no digest for its PKCE challenge).
vi.mock('./authorization', async (importOriginal) => ({
  ...(await importOriginal<typeof import('./authorization')>()),
  prepareAuthorizationRequest: (as: AuthorizationServer, redirectUri: string) =>
    Promise.resolve({ state: 's', codeVerifier: 'v', redirectUri, authorizationUrl: `${as.authorization_endpoint}?state=s` }),
}));

const issuer = authConfig.issuer;
const AUTHORIZATION = `${issuer}/protocol/openid-connect/auth?state=s`;

// The host's shell-open: each call waits until the test answers it, as a launcher that runs on.
const launches: Array<{ path: unknown; answer: (failure?: string) => void }> = [];

beforeEach(() => {
  localStorage.clear();
  resetDiscovery();
  launches.length = 0;
  vi.stubGlobal('fetch', async () =>
    Response.json({
      issuer,
      authorization_endpoint: `${issuer}/protocol/openid-connect/auth`,
      token_endpoint: `${issuer}/protocol/openid-connect/token`,
    }),
  );
  window.__DESKTOP_HOST__ = {
    core: {
      invoke: (command: string, args: Record<string, unknown>) =>
        command === 'plugin:shell|open'
          ? new Promise((resolve, reject) =>
              launches.push({ path: args.path, answer: (failure) => (failure ? reject(new Error(failure)) : resolve(null)) }),
            )
          : Promise.resolve(null),
    },
  } as unknown as typeof window.__DESKTOP_HOST__;
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  Reflect.deleteProperty(window, '__DESKTOP_HOST__');
});

const wrapper = ({ children }: { children: ReactNode }) => <ApiQueryProvider>{children}</ApiQueryProvider>;

async function readySession() {
  const hook = renderHook(() => useAuthSession('en'), { wrapper });
  await waitFor(() => expect(hook.result.current.isReady).toBe(true));
  return hook;
}

it('a press settles at once, keeps the address at hand and starts no second launch while one is pending', async () => {
  const { result } = await readySession();
  await act(() => result.current.login());
  expect(result.current.launched).toBe(AUTHORIZATION);
  await act(() => result.current.register());
  // The pending press's address again, and no second launch.
  expect(launches.map((launch) => launch.path)).toEqual([AUTHORIZATION]);
  expect(result.current.launched).toBe(AUTHORIZATION);

  // The launcher handed it on: the address stays at hand, and the next press launches again.
  await act(async () => launches[0]?.answer());
  expect(result.current.launched).toBe(AUTHORIZATION);
  expect(result.current.error).toBeNull();
  await act(() => result.current.login());
  expect(launches).toHaveLength(2);
});

it('a launch that fails, however late, tells that no browser opened and offers the address', async () => {
  const { result } = await readySession();
  await act(() => result.current.login());
  await act(async () => launches[0]?.answer('no web browser could be opened (xdg-open ended with exit status 4)'));
  expect(result.current.launched).toBeNull();
  expect(result.current.error).toBeInstanceOf(BrowserOpenError);
  expect((result.current.error as BrowserOpenError).address).toBe(AUTHORIZATION);

  // The next press is a new launch, and the failure gives way to it.
  await act(() => result.current.login());
  expect(launches).toHaveLength(2);
  expect(result.current.error).toBeNull();
  expect(result.current.launched).toBe(AUTHORIZATION);
});
