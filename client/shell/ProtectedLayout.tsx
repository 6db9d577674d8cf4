import { Activity, useRef, type ReactNode } from 'react';
import { Navigate, useLocation, useOutlet } from 'react-router';
import { apiClient } from '@/api/core';
import { useAuth } from '@/api/auth';
import { usePreferences } from '@/api/account';
import { useTheme, useThemeLayout } from '@/design';
import { isDesktopShell, useDesktopChromeStore } from '@/desktop';
import { useLocaleStore } from '@/i18n';
import { resolveInitial } from './naming';
import { decideProtectedGate } from './protectedGate';
import { SideRail } from './SideRail';
import { TabBar } from './TabBar';

/** Keeps each visited tab mounted but hidden, so it keeps its state without re-rendering. */
function TabScenes() {
  const theme = useTheme();
  const outlet = useOutlet();
  const { pathname } = useLocation();
  const scenes = useRef(new Map<string, ReactNode>());
  scenes.current.set(pathname, outlet);
  return (
    <div style={{ flex: 1, minWidth: 0, display: 'flex', position: 'relative' }}>
      {[...scenes.current].map(([path, scene]) => (
        <Activity key={path} mode={path === pathname ? 'visible' : 'hidden'}>
          <div style={{ flex: 1, minWidth: 0, display: 'flex', background: theme.colors.background }}>{scene}</div>
        </Activity>
      ))}
    </div>
  );
}

function ProtectedShell() {
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const { user } = useAuth();
  const language = useLocaleStore((state) => state.resolved);
  const railAutoHide = useDesktopChromeStore((state) => state.railAutoHide);
  const autoHide = railAutoHide && isDesktopShell();
  return (
    <div data-testid="protected-shell" style={{ flex: 1, display: 'flex', flexDirection: 'row', background: theme.colors.background }}>
      {isTablet && !autoHide ? <SideRail userInitial={resolveInitial(user, language)} /> : null}
      <TabScenes />
      {isTablet ? null : <TabBar />}
    </div>
  );
}

/** The gate in front of the five tabs: sign-in first, then the onboarding, then the shell. */
export function ProtectedLayout() {
  const { user, isLoading } = useAuth();
  const preferences = usePreferences(apiClient, { enabled: user !== null });
  const seenPreferences = useRef(false);
  if (preferences.status !== 'pending') seenPreferences.current = true;

  const gate = decideProtectedGate({
    sessionLoading: isLoading,
    signedIn: user !== null,
    preferencesPending: preferences.status === 'pending',
    preferencesSeen: seenPreferences.current,
    preferencesLoaded: preferences.data !== undefined,
    onboardingCompletedAt: preferences.data?.onboardingCompletedAt,
  });

  if (gate === 'wait') return null;
  if (gate === 'login') return <Navigate to="/login" replace />;
  if (gate === 'onboarding') return <Navigate to="/onboarding" replace />;
  return <ProtectedShell />;
}
