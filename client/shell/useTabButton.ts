import type { CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { preloadOnIntent } from './routePreload';
import type { TabEntry } from './tabs';

export const BARE_BUTTON: CSSProperties = {
  border: 'none',
  padding: 0,
  background: 'transparent',
  cursor: 'pointer',
  display: 'flex',
  alignItems: 'center',
  justifyContent: 'center',
};

/** The accessible tab semantics and navigation shared by the phone bar and the side rail. */
export function useTabButton() {
  const { t } = useTranslation('common');
  const navigate = useNavigate();
  return (tab: TabEntry, selected: boolean) => ({
    type: 'button' as const,
    role: 'tab',
    'aria-selected': selected,
    'aria-label': t(tab.titleKey),
    ...preloadOnIntent(tab.path),
    onClick: () => void navigate(tab.path),
  });
}
