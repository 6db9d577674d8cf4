// The sign-in entry points for the sign-in screens: prepare a request, start it in the
// system browser (desktop) or a pop-up (browser), receive the return, exchange the code.
import { useCallback, useEffect, useRef, useState } from 'react';
import { getAcceptLanguage } from '../core/providers';
import { invokeHost, subscribeHostEvent } from '../../desktop/hostBridge';
import { afterNextPaint } from '../../hooks/afterNextPaint';
import {
  exchangeCode,
  parseAuthReturn,
  prepareAuthorizationRequest,
  registrationUrlOf,
  withProviderHint,
  type AuthReturn,
  type PreparedAuthRequest,
} from './authorization';
import { authConfig, isHostShell } from './config';
import { useDiscovery } from './discoveryQuery';
import type { AuthorizationServer } from './oidc';
import { runAuthPopup } from './popup';
import { forgetSignOut, signInAddress } from './signOutMark';
import { useAuthStore } from './store';
import { clearPendingAuth, getPendingAuth, setPendingAuth } from './tokenStorage';

export const DEEP_LINK_EVENT = 'deep-link://new-url';
export const MISSING_VERIFIER_MESSAGE = 'Sign-in could not be completed. Please try again.';

/** A failed return: `code` is the provider's error (or "state_mismatch"). */
export class SignInError extends Error {
  readonly code: string;
  readonly params: Record<string, string>;

  constructor(code: string, params: Record<string, string> = {}) {
    super(code);
    this.name = 'SignInError';
    this.code = code;
    this.params = params;
  }
}

/**
 * The desktop could not open the sign-in page in any web browser: `address` is the page, for
 * the learner to open by hand.
 */
export class BrowserOpenError extends Error {
  readonly address: string;

  constructor(address: string, reason: unknown) {
    super(typeof reason === 'string' ? reason : 'no web browser could be opened');
    this.name = 'BrowserOpenError';
    this.address = address;
  }
}

export interface AuthSessionApi {
  isReady: boolean;
  /**
   * On the desktop, the address last handed to the system browser, from the press until the
   * sign-in returns or the browser could not be opened: a browser may still be opening it, and
   * the learner may need to open it by hand.
   */
  launched: string | null;
  login: () => Promise<void>;
  loginWithProvider: (provider: string) => Promise<void>;
  register: () => Promise<void>;
  error: unknown;
}

/** The first URL of a deep-link payload: a list of URLs, or one URL. */
export function firstDeepLinkUrl(payload: unknown): string | null {
  const first: unknown = Array.isArray(payload) ? payload[0] : payload;
  return typeof first === 'string' ? first : null;
}

/** Completes a parsed return; answers the failure to show, or null. */
export async function completeSignIn(
  as: AuthorizationServer,
  result: AuthReturn,
  prepared: PreparedAuthRequest,
): Promise<unknown> {
  if (result.type === 'error') return new SignInError(result.error, result.params);
  try {
    const codeVerifier = getPendingAuth()?.codeVerifier ?? prepared.codeVerifier;
    if (!codeVerifier) return new Error(MISSING_VERIFIER_MESSAGE);
    const session = await exchangeCode(as, result.params, prepared.redirectUri, codeVerifier);
    useAuthStore.getState().setSession(session);
    forgetSignOut();
    return null;
  } catch (failure) {
    return failure;
  } finally {
    clearPendingAuth();
  }
}

export function useAuthSession(language: string = getAcceptLanguage()): AuthSessionApi {
  const [painted, setPainted] = useState(false);
  const [prepared, setPrepared] = useState<PreparedAuthRequest | null>(null);
  const [error, setError] = useState<unknown>(null);
  const [launched, setLaunched] = useState<string | null>(null);
  // The address whose launch the host has not answered yet: a launcher still runs for it.
  const pendingLaunch = useRef<string | null>(null);
  const redirectUri = authConfig.redirectUri;
  const initialUrlRead = useRef(false);

  // The protocol library comes with the discovery, once the screen is drawn: its first frame
  // never waits for it. A library that could not be fetched fails the discovery, told as any,
  // and both are fetched again by the query cache's retries until they arrive.
  useEffect(() => afterNextPaint(() => setPainted(true)), []);
  const discovery = useDiscovery(painted);
  const as = discovery.document;

  useEffect(() => {
    if (!as) return undefined;
    let live = true;
    setPrepared(null);
    prepareAuthorizationRequest(as, redirectUri, language).then(
      (request) => live && setPrepared(request),
      (failure: unknown) => live && setError(failure),
    );
    return () => {
      live = false;
    };
  }, [as, redirectUri, language]);

  const receive = useCallback(
    async (returnUrl: string) => {
      if (!as || !prepared) return;
      const result = await parseAuthReturn(as, returnUrl, prepared);
      if (!result) return;
      setLaunched(null);
      if (result.type === 'success') setError(null);
      const failure = await completeSignIn(as, result, prepared);
      if (failure !== null) setError(failure);
    },
    [as, prepared],
  );

  useEffect(() => {
    if (!prepared || !isHostShell()) return undefined;
    return subscribeHostEvent(DEEP_LINK_EVENT, (event) => {
      const url = firstDeepLinkUrl(event.payload);
      if (url) void receive(url);
    });
  }, [prepared, receive]);

  useEffect(() => {
    if (!prepared || isHostShell() || initialUrlRead.current) return;
    initialUrlRead.current = true;
    if (window.location.href.startsWith(prepared.redirectUri)) void receive(window.location.href);
  }, [prepared, receive]);

  // The host answers once the launcher ends, which may be never (a browser it started stays):
  // the press settles at once, and a later failure comes as the session's error.
  const launch = useCallback(
    (address: string) => {
      if (!prepared) return;
      if (pendingLaunch.current !== null) {
        // A browser may still be opening the earlier press's page: that one is shown again.
        setLaunched(pendingLaunch.current);
        return;
      }
      setPendingAuth(prepared.codeVerifier);
      setError(null);
      pendingLaunch.current = address;
      setLaunched(address);
      invokeHost('plugin:shell|open', { path: address }).then(
        () => {
          pendingLaunch.current = null;
        },
        (failure: unknown) => {
          pendingLaunch.current = null;
          setLaunched(null);
          setError(new BrowserOpenError(address, failure));
        },
      );
    },
    [prepared],
  );

  const start = useCallback(
    async (pressed: string) => {
      if (!prepared) return;
      const address = signInAddress(pressed);
      if (isHostShell()) {
        launch(address);
        return;
      }
      setPendingAuth(prepared.codeVerifier);
      try {
        const returnUrl = await runAuthPopup(address);
        if (returnUrl) await receive(returnUrl);
      } catch (failure) {
        setError(failure);
      }
    },
    [prepared, receive, launch],
  );

  const isReady = as !== null && prepared !== null;
  const url = prepared?.authorizationUrl ?? '';
  return {
    isReady,
    launched,
    error: error ?? discovery.failure,
    login: useCallback(async () => (isReady ? start(url) : undefined), [isReady, start, url]),
    loginWithProvider: useCallback(
      async (provider: string) => (isReady ? start(withProviderHint(url, provider)) : undefined),
      [isReady, start, url],
    ),
    register: useCallback(async () => (isReady ? start(registrationUrlOf(url)) : undefined), [isReady, start, url]),
  };
}
