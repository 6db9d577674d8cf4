import { useEffect, useRef } from 'react';
import { apiClient, type ApiClient } from '@/api/core';
import {
  changeLanguage,
  isSupportedLanguage,
  resolveDeviceLocale,
  resolveSupportedInterfaceLocale,
  SUPPORTED_LANGUAGES,
  useLocaleStore,
  writePinnedLanguage,
  type PinnedLanguage,
  type SupportedLanguage,
} from '@/i18n';
import { useSignedInPreferences } from './useSignedInPreferences';

export interface LocaleChoice {
  pin: PinnedLanguage;
  resolved: SupportedLanguage;
}

/** The interface language the service's preferences ask for, and what to pin for it. */
export function chooseInterfaceLocale(preferences: {
  appLanguage?: string | null;
  deviceLocale?: string | null;
  nativeLanguage?: string | null;
  targetLanguage?: string | null;
}): LocaleChoice | null {
  const resolved = resolveSupportedInterfaceLocale(
    {
      appLanguage: preferences.appLanguage,
      deviceLocale: resolveDeviceLocale(),
      nativeLanguage: preferences.nativeLanguage,
      targetLanguage: preferences.targetLanguage,
    },
    SUPPORTED_LANGUAGES,
  );
  if (!isSupportedLanguage(resolved)) return null;
  return { pin: preferences.appLanguage === 'system' ? 'system' : resolved, resolved };
}

/** Pins and applies the interface language chosen in the learner's preferences. */
export function useLocaleSync(client: ApiClient = apiClient): void {
  const { signedIn, preferences } = useSignedInPreferences(client);
  const appLanguage = preferences?.appLanguage ?? '';
  const nativeLanguage = preferences?.nativeLanguage;
  const targetLanguage = preferences?.targetLanguage;
  // Runs are chained so that two quick changes never apply languages out of order.
  const running = useRef<Promise<void>>(Promise.resolve());

  useEffect(() => {
    if (!signedIn || appLanguage === '') return;
    const choice = chooseInterfaceLocale({ appLanguage, nativeLanguage, targetLanguage });
    if (!choice) return;
    running.current = running.current
      .then(async () => {
        const store = useLocaleStore.getState();
        if (store.pinned !== choice.pin) {
          writePinnedLanguage(choice.pin);
          store.setPinned(choice.pin);
        }
        if (useLocaleStore.getState().resolved !== choice.resolved) await changeLanguage(choice.resolved);
      })
      .catch(() => undefined);
  }, [signedIn, appLanguage, nativeLanguage, targetLanguage]);
}
