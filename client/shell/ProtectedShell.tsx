import { Activity, lazy, Suspense, useContext, useEffect, useRef, type CSSProperties, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useOutlet } from 'react-router';
import { useAuth } from '@/api/auth';
import { ScreenHeading, useTheme, useThemeLayout } from '@/design';
import { isDesktopShell, useDesktopChromeStore } from '@/desktop';
import { useLocaleStore } from '@/i18n';
import { resolveInitial } from './naming';
import { ScreenArea } from './ScreenArea';
import { ShellBehindWait } from './shellWait';
import { preloadRoutesWhenIdle } from './routePreload';
import { SideRail } from './SideRail';
import { TAB_BAR_CLEARANCE } from './tabGeometry';
import { TABS, tabOfPath } from './tabs';

// Only the phone layout shows the tab bar, and its indicator springs with the animation library:
// the desktop layouts never fetch either.
const TabBar = lazy(() => import('./TabBar').then((module) => ({ default: module.TabBar })));
// What the floating tab bar and its fade cover at the window's foot, with a little air: a control
// the keyboard reaches is scrolled clear of it (kit.css), its ring undimmed.
const BOTTOM_BAR_ROOM = { '--quillo-bottom-bar-room': `${TAB_BAR_CLEARANCE}px` } as CSSProperties;

/** Keeps each visited tab mounted but hidden, so it keeps its state without re-rendering. */
function TabScenes() {
  const theme = useTheme();
  const { t } = useTranslation('common');
  const outlet = useOutlet();
  const { pathname } = useLocation();
  const scenes = useRef(new Map<string, ReactNode>());
  scenes.current.set(pathname, outlet);
  return (
    <ScreenArea landmark style={{ flex: 1, minWidth: 0, display: 'flex', position: 'relative' }}>
      {[...scenes.current].map(([path, scene]) => (
        <Activity key={path} mode={path === pathname ? 'visible' : 'hidden'}>
          <div style={{ flex: 1, minWidth: 0, display: 'flex', background: theme.colors.background }}>
            <ScreenHeading>{t(tabOfPath(path)?.titleKey ?? 'tabs.home')}</ScreenHeading>
            {scene}
          </div>
        </Activity>
      ))}
    </ScreenArea>
  );
}

/** The five tabs with the rail or the phone tab bar. */
export function ProtectedShell() {
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const { user } = useAuth();
  const language = useLocaleStore((state) => state.resolved);
  const railAutoHide = useDesktopChromeStore((state) => state.railAutoHide);
  const autoHide = railAutoHide && isDesktopShell();
  const behindWait = useContext(ShellBehindWait);
  // The other tabs' code arrives while the learner looks at the first one, so switching never waits.
  useEffect(() => preloadRoutesWhenIdle(TABS.map((tab) => tab.path)), []);
  return (
    <div
      data-testid={behindWait ? undefined : 'protected-shell'}
      style={{ flex: 1, minHeight: 0, display: 'flex', flexDirection: 'row', background: theme.colors.background, ...(isTablet ? {} : BOTTOM_BAR_ROOM) }}
    >
      {isTablet && !autoHide ? <SideRail userInitial={resolveInitial(user, language)} /> : null}
      <TabScenes />
      {isTablet ? null : (
        <Suspense fallback={null}>
          <TabBar />
        </Suspense>
      )}
    </div>
  );
}
