import { useEffect, useRef } from 'react';
import { useLocation } from 'react-router';
import { apiClient, requestDone, type ApiClient } from '@/api/core';
import { useSignedInPreferences } from './useSignedInPreferences';

export const PRACTICE_PATH_PREFIX = '/practice/';

export function requestLockScreenPractice(client: ApiClient): Promise<void> {
  return requestDone(client, { method: 'POST', path: '/v1/notifications/lock-screen-practice', body: {} });
}

/**
 * When the page is hidden (the window minimised) during a practice session, asks the
 * service for a practice question to show outside the app. A missing setting counts as on.
 */
export function useLockScreenPractice(client: ApiClient = apiClient): void {
  const { signedIn, preferences } = useSignedInPreferences(client);
  const { pathname } = useLocation();
  const current = useRef({ pathname, enabled: true });
  current.current = { pathname, enabled: preferences?.lockScreenPracticeEnabled !== false };

  useEffect(() => {
    if (!signedIn || typeof document === 'undefined') return undefined;
    const onVisibility = () => {
      if (document.visibilityState !== 'hidden') return;
      const { pathname: path, enabled } = current.current;
      if (!enabled || !path.startsWith(PRACTICE_PATH_PREFIX)) return;
      requestLockScreenPractice(client).catch((error: unknown) =>
        console.warn('[quillo] could not ask for a lock-screen question', error),
      );
    };
    document.addEventListener('visibilitychange', onVisibility);
    return () => document.removeEventListener('visibilitychange', onVisibility);
  }, [signedIn, client]);
}
