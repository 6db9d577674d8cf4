import { useQueryClient } from '@tanstack/react-query';
import { useEffect } from 'react';
import { patchPreferences, PREFERENCES_QUERY_KEY } from '@/api/account';
import { apiClient, type ApiClient } from '@/api/core';
import { setDesktopAppIcon } from '@/desktop';
import { usePendingThemeSave, useThemeStore } from '@/stores';
import { useSignedInPreferences } from './useSignedInPreferences';

const RECONNECT_ATTEMPTS = 5;
const RECONNECT_RETRY_MS = 1_000;

/** Sends the pending theme fields once more; a failure keeps them pending for the next chance. */
export async function resendPendingTheme(client: ApiClient): Promise<boolean> {
  const pending = usePendingThemeSave.getState();
  if (pending.inFlight || Object.keys(pending.fields).length === 0) return false;
  const fields = { ...pending.fields };
  pending.begin(fields);
  try {
    await patchPreferences(client, fields);
    usePendingThemeSave.getState().settle(fields);
    return true;
  } catch {
    usePendingThemeSave.getState().fail();
    return false;
  }
}

/**
 * Adopts the theme chosen on the service into this page's theme store. A choice made here
 * that the service has not stored yet wins over the service's value and is sent again.
 */
export function useThemeSync(client: ApiClient = apiClient): void {
  const { signedIn, preferences } = useSignedInPreferences(client);
  const queryClient = useQueryClient();

  useEffect(() => {
    if (!signedIn || !preferences) return;
    const { themeMode, colorPalette, fontSize, brandMark } = preferences;
    const pending = usePendingThemeSave.getState();
    pending.dropStored({ themeMode, colorPalette, brandMark });
    const unsaved = usePendingThemeSave.getState().fields;
    useThemeStore.getState().adoptServerPreference({
      themeMode: 'themeMode' in unsaved ? undefined : themeMode,
      colorPalette: 'colorPalette' in unsaved ? undefined : colorPalette,
      fontSize,
      brandMark: 'brandMark' in unsaved ? undefined : brandMark,
    });
    void resendPendingTheme(client).then((sent) => {
      if (sent) void queryClient.invalidateQueries({ queryKey: PREFERENCES_QUERY_KEY });
    });
  }, [signedIn, preferences, client, queryClient]);

  useEffect(() => {
    if (!signedIn) return undefined;
    let timer: ReturnType<typeof setTimeout> | undefined;
    // The network may answer a moment after the browser reports it back: try a few times.
    const attempt = (left: number) => {
      void resendPendingTheme(client).then((sent) => {
        if (sent) void queryClient.invalidateQueries({ queryKey: PREFERENCES_QUERY_KEY });
        else if (left > 0 && Object.keys(usePendingThemeSave.getState().fields).length > 0) {
          timer = setTimeout(() => attempt(left - 1), RECONNECT_RETRY_MS);
        }
      });
    };
    const onOnline = () => {
      clearTimeout(timer);
      attempt(RECONNECT_ATTEMPTS);
    };
    window.addEventListener('online', onOnline);
    return () => {
      clearTimeout(timer);
      window.removeEventListener('online', onOnline);
    };
  }, [signedIn, client, queryClient]);
}

/**
 * Switches the application icon to a brand mark. Only the desktop host can: a page without
 * it (or a host that refuses) has no other icon facility, so nothing more happens.
 */
export async function setAlternateAppIcon(mark: string): Promise<void> {
  await setDesktopAppIcon(mark);
}

/** Keeps the application icon on the stored brand mark. */
export function useAppIconSync(): void {
  const isHydrated = useThemeStore((state) => state.isHydrated);
  const brandMark = useThemeStore((state) => state.brandMark);
  useEffect(() => {
    if (isHydrated) void setAlternateAppIcon(brandMark);
  }, [isHydrated, brandMark]);
}
