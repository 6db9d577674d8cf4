import { useEffect } from 'react';
import { apiClient, type ApiClient } from '@/api/core';
import { setDesktopAppIcon } from '@/desktop';
import { useThemeStore } from '@/stores';
import { useSignedInPreferences } from './useSignedInPreferences';

/** Adopts the theme chosen on the service into this page's theme store. */
export function useThemeSync(client: ApiClient = apiClient): void {
  const { signedIn, preferences } = useSignedInPreferences(client);
  useEffect(() => {
    if (!signedIn || !preferences) return;
    const { themeMode, colorPalette, fontSize, brandMark } = preferences;
    useThemeStore.getState().adoptServerPreference({ themeMode, colorPalette, fontSize, brandMark });
  }, [signedIn, preferences]);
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
