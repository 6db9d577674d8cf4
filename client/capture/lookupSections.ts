import { useMemo } from 'react';
import { apiClient, type ApiClient } from '../api/core';
import { LOOKUP_SECTIONS, usePreferences, type LookupSection } from '../api/account';

export const DEFAULT_LOOKUP_SECTIONS: readonly LookupSection[] = ['definition', 'translation', 'examples'];

/** The analysis sections to show, always in their fixed order whatever order the learner saved. */
export function resolveLookupSections(preference: readonly string[] | null | undefined): LookupSection[] {
  const chosen = LOOKUP_SECTIONS.filter((section) => preference?.includes(section));
  return chosen.length > 0 ? chosen : [...DEFAULT_LOOKUP_SECTIONS];
}

/** The section to keep active when the visible ones change. */
export function keepActiveSection(active: LookupSection | null, visible: readonly LookupSection[]): LookupSection | null {
  return active && visible.includes(active) ? active : (visible[0] ?? null);
}

export function useLookupSections(client: ApiClient = apiClient): LookupSection[] {
  const { data } = usePreferences(client);
  const preference = data?.lookupSections;
  return useMemo(() => resolveLookupSections(preference), [preference]);
}
