import { useEffect, useRef } from 'react';
import { apiClient, type ApiClient } from '@/api/core';
import { useUpdatePreferenceMutation, type Preferences } from '@/api/account';
import { resolveDeviceLocale } from '@/i18n';
import { useSignedInPreferences } from './useSignedInPreferences';

type ReportedField = 'deviceLocale' | 'timezone';

/**
 * Tells the service this device's value of a preference when it differs from the stored
 * one. One update at a time; a failure is dropped and the next change tries again.
 */
export function usePreferenceReport(field: ReportedField, deviceValue: () => string | undefined, client: ApiClient): void {
  const { signedIn, preferences } = useSignedInPreferences(client);
  const { mutateAsync } = useUpdatePreferenceMutation(client);
  const send = useRef(mutateAsync);
  send.current = mutateAsync;
  const inFlight = useRef(false);
  const stored = preferences?.[field];
  const loaded = preferences !== undefined;

  useEffect(() => {
    if (!signedIn || !loaded || inFlight.current) return;
    const value = deviceValue();
    if (!value || value === stored) return;
    inFlight.current = true;
    const fields: Partial<Preferences> = { [field]: value };
    send
      .current(fields)
      .catch(() => undefined)
      .finally(() => {
        inFlight.current = false;
      });
  }, [signedIn, loaded, stored, field, deviceValue]);
}

export function useDeviceLocaleSync(client: ApiClient = apiClient): void {
  usePreferenceReport('deviceLocale', deviceLocale, client);
}

export function useTimezoneSync(client: ApiClient = apiClient): void {
  usePreferenceReport('timezone', deviceTimeZone, client);
}

const deviceLocale = (): string => resolveDeviceLocale();

/** The web view's time zone (that of the device's first calendar). */
export function deviceTimeZone(): string | undefined {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone || undefined;
  } catch {
    return undefined;
  }
}
