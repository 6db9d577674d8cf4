import { useQueryClient } from '@tanstack/react-query';
import { useEffect } from 'react';
import { patchPreferences, PREFERENCES_QUERY_KEY } from '@/api/account';
import { useAuth } from '@/api/auth';
import { apiClient, type ApiClient } from '@/api/core';
import { setDesktopAppIcon } from '@/desktop';
import { usePendingThemeSave, useThemeStore, type ThemePreferencePatch } from '@/stores';
import { useSignedInPreferences } from './useSignedInPreferences';

const RECONNECT_ATTEMPTS = 5;
const RECONNECT_RETRY_MS = 1_000;

/** Sends the pending theme fields once more; a failure keeps them pending for the next chance. */
export async function resendPendingTheme(client: ApiClient): Promise<boolean> {
  const pending = usePendingThemeSave.getState();
  if (pending.inFlight || Object.keys(pending.fields).length === 0) return false;
  const fields = { ...pending.fields };
  // Already kept on the device (or known not to be): the outcome of this write changes nothing.
  void pending.begin(fields);
  try {
    await patchPreferences(client, fields);
    usePendingThemeSave.getState().settle(fields);
    return true;
  } catch {
    usePendingThemeSave.getState().fail();
    return false;
  }
}

/** Shows the choices a restart found pending, whatever this page's local storage kept. */
function applyPendingChoices(fields: ThemePreferencePatch): void {
  const { themeMode, colorPalette, brandMark } = fields;
  useThemeStore.getState().setTheme({
    ...(themeMode ? { mode: themeMode } : {}),
    ...(colorPalette ? { palette: colorPalette } : {}),
    ...(brandMark ? { brandMark } : {}),
  });
}

/**
 * Adopts the theme chosen on the service into this page's theme store. A choice made here
 * that the service has not stored yet (in this run or before a restart) wins over the
 * service's value and is sent again.
 */
export function useThemeSync(client: ApiClient = apiClient): void {
  const { signedIn, preferences } = useSignedInPreferences(client);
  const { user } = useAuth();
  const userId = user?.id ?? null;
  const hydratedFor = usePendingThemeSave((state) => state.hydratedFor);
  const queryClient = useQueryClient();

  useEffect(() => {
    void usePendingThemeSave
      .getState()
      .hydrate(userId)
      .then(() => {
        const pending = usePendingThemeSave.getState();
        if (pending.hydratedFor === userId) applyPendingChoices(pending.fields);
      });
  }, [userId]);

  useEffect(() => {
    // The service's older value must not replace a choice still waiting on this device.
    if (!signedIn || !preferences || hydratedFor === null || hydratedFor !== userId) return;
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
  }, [signedIn, preferences, hydratedFor, userId, client, queryClient]);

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
