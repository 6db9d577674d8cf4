import { useEffect, type CSSProperties } from 'react';
import { Outlet, useLocation } from 'react-router';
import { useAuth } from '@/api/auth';
import { radii, useTheme, useThemeLayout } from '@/design';
import { applyCapturePanelPageChrome, useDesktopChromeStore, type WindowKind } from '@/desktop';
import { CAPTURE_ROUTE, ShareIntentGate } from '@/capture';
import { DesktopContextMenu, DesktopWindowChrome } from '@/desktop-window';
import { useLocaleStore } from '@/i18n';
import { AppWideHooks } from './AppWideHooks';
import { IdleCapturePanel } from './IdleCapturePanel';
import { DeviceStorageNotices } from './DeviceStorageNotices';
import { QuietBoundary } from './QuietBoundary';
import { resolveInitial } from './naming';
import { ScreenArea } from './ScreenArea';
import { SideRail } from './SideRail';
import { tabIndexOfPath } from './tabs';

const CAPTURE_PANEL_RADIUS = 15;

/** The window-shaped frame around the routes, shaped for the window kind. */
export function AppFrame({ kind }: { kind: WindowKind }) {
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const { user } = useAuth();
  const language = useLocaleStore((state) => state.resolved);
  const railAutoHide = useDesktopChromeStore((state) => state.railAutoHide);
  const { pathname } = useLocation();

  useEffect(() => {
    if (kind !== 'browser') applyCapturePanelPageChrome();
  }, [kind]);

  // The capture window shows nothing but the capture route: any other route it starts on waits idle.
  const idleCapturePanel = kind === 'capture-panel' && pathname.replace(/\/+$/, '') !== CAPTURE_ROUTE;
  // A tab's screen gets its landmark from the tab shell, which keeps the side rail outside it.
  const tabScreen = tabIndexOfPath(pathname) >= 0;
  const showAutoHideRail =
    kind === 'desktop-main' && isTablet && railAutoHide && tabIndexOfPath(pathname) >= 0 && user !== null;

  const frame: CSSProperties = {
    flex: 1,
    minWidth: 0,
    display: 'flex',
    flexDirection: 'column',
    position: 'relative',
    zIndex: 1,
    background: kind === 'capture-panel' ? 'transparent' : theme.colors.background,
  };
  if (kind === 'capture-panel') Object.assign(frame, { borderRadius: CAPTURE_PANEL_RADIUS, overflow: 'hidden' });
  if (kind === 'desktop-main') Object.assign(frame, { borderRadius: radii.chip, overflow: 'hidden' });
  if (showAutoHideRail) Object.assign(frame, { borderTopLeftRadius: 0, borderBottomLeftRadius: 0 });

  return (
    // No wider than the window: a screen whose content will not shrink (a line that does not wrap)
    // would otherwise push its right-hand controls out of sight on a narrow window.
    <div style={{ flex: 1, display: 'flex', flexDirection: 'row', minWidth: 0, minHeight: 0, height: '100%' }}>
      {showAutoHideRail ? <SideRail userInitial={resolveInitial(user, language)} autoHide /> : null}
      <div data-testid="app-frame" data-window-kind={kind} style={frame}>
        {/* A fault in one of the background tasks stops them until the next route, never the frame. */}
        <QuietBoundary name="app-wide hooks" resetKey={pathname}>
          <AppWideHooks />
        </QuietBoundary>
        <ShareIntentGate />
        <ScreenArea
          landmark={!tabScreen && !idleCapturePanel}
          style={{
            flex: 1,
            minHeight: 0,
            display: 'flex',
            flexDirection: 'column',
            background: kind === 'capture-panel' ? 'transparent' : theme.colors.background,
          }}
        >
          {idleCapturePanel ? <IdleCapturePanel /> : <Outlet />}
        </ScreenArea>
        {/* The capture panel tells a save it could not keep on its own. */}
        {kind === 'capture-panel' ? null : <DeviceStorageNotices />}
        <DesktopWindowChrome />
        <DesktopContextMenu />
      </div>
    </div>
  );
}
