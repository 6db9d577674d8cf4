import { useEffect, useRef } from 'react';
import { useAuth } from '@/api/auth';
import { apiClient, isPassingFailure, startReconnectBackoff, type ApiClient } from '@/api/core';
import { useRegisterSessionDeviceMutation } from '@/api/account';
import { deviceRegistrationFromUserAgent } from './deviceInfo';

/**
 * Registers this device for the current sign-in session, once per page once it succeeded. A
 * registration the service could not take (unreachable, failing, stalled) is tried again with the
 * reads' backoff until it goes through; one it refused waits for the next sign-in.
 */
export function useSessionRegistration(client: ApiClient = apiClient): void {
  const { user } = useAuth();
  const signedIn = user !== null;
  const { mutateAsync } = useRegisterSessionDeviceMutation(client);
  const send = useRef(mutateAsync);
  send.current = mutateAsync;
  // 'failed': the service could not take it, and it is tried again; 'idle' after a refusal too.
  const state = useRef<'idle' | 'sending' | 'failed' | 'done'>('idle');

  useEffect(() => {
    if (!signedIn) return undefined;
    const register = async () => {
      if (state.current === 'sending' || state.current === 'done') return;
      state.current = 'sending';
      const agent = typeof navigator === 'undefined' ? '' : navigator.userAgent;
      try {
        await send.current(deviceRegistrationFromUserAgent(agent));
        state.current = 'done';
      } catch (error) {
        state.current = isPassingFailure(error) ? 'failed' : 'idle';
      }
    };
    const backoff = startReconnectBackoff(() => state.current === 'failed', register);
    void register().finally(backoff.schedule);
    return backoff.stop;
  }, [signedIn]);
}
