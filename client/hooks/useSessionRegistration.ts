import { useEffect, useRef } from 'react';
import { useAuth } from '@/api/auth';
import { apiClient, type ApiClient } from '@/api/core';
import { useRegisterSessionDeviceMutation } from '@/api/account';
import { deviceRegistrationFromUserAgent } from './deviceInfo';

/** Registers this device for the current sign-in session, once per page once it succeeded. */
export function useSessionRegistration(client: ApiClient = apiClient): void {
  const { user } = useAuth();
  const signedIn = user !== null;
  const { mutateAsync } = useRegisterSessionDeviceMutation(client);
  const send = useRef(mutateAsync);
  send.current = mutateAsync;
  const state = useRef<'idle' | 'sending' | 'done'>('idle');

  useEffect(() => {
    if (!signedIn || state.current !== 'idle') return;
    state.current = 'sending';
    const agent = typeof navigator === 'undefined' ? '' : navigator.userAgent;
    send
      .current(deviceRegistrationFromUserAgent(agent))
      .then(
        () => {
          state.current = 'done';
        },
        () => {
          state.current = 'idle';
        },
      );
  }, [signedIn]);
}
