import { apiClient, type ApiClient } from '../api/core';
import { LOOKUP_GLASS_LEVELS, usePreferences, type LookupGlassLevel } from '../api/account';
import { PANEL_GLASS, SHEET_GLASS, type GlassLevelRecord } from '../components/glass';
import { useTheme, type ColorScheme } from '../design';

/** The glass level of a lookup surface: always solid in the light scheme, else the learner's choice. */
export function resolveLookupGlassLevel(scheme: ColorScheme, preference: string | null | undefined): LookupGlassLevel {
  if (scheme === 'light') return 'solid';
  return LOOKUP_GLASS_LEVELS.find((level) => level === preference) ?? 'solid';
}

export function useLookupGlass(surface: 'panel' | 'sheet', client: ApiClient = apiClient): GlassLevelRecord {
  const { scheme } = useTheme();
  const { data } = usePreferences(client);
  const level = resolveLookupGlassLevel(scheme, data?.lookupGlass);
  return (surface === 'panel' ? PANEL_GLASS : SHEET_GLASS)[level];
}
