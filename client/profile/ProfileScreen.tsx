import { useCallback, useEffect, useRef, useState } from 'react';
import { useNavigate, useSearchParams } from 'react-router';
import { useTranslation } from 'react-i18next';
import { useLearningProfiles, useLoginHistory, useNotifications, usePreferences, useSessions } from '@/api/account';
import { useAuth } from '@/api/auth';
import { isDesktopShell } from '@/desktop';
import { APP_VERSION } from '@/hooks';
import {
  AppBottomSheet,
  NotificationDrawer,
  PHONE_PAGE_TOP_TRIM,
  ScreenScrollView,
  TABLET_PAGE_TOP_PADDING,
  useTheme,
  useThemeLayout,
  useWindowSize,
} from '@/design';
import {
  HelpGuideTour,
  PROFILE_TOUR_CODE,
  PROFILE_TOUR_STEPS,
  PullToRefresh,
  PuzzleStage,
  RefreshFailedNotice,
  useHelpGuide,
  useLoadState,
  usePullToRefresh,
} from '@/components';
import { DESKTOP_CHROME_CLEARANCE } from '@/desktop-window';
import { resolveDisplayName, resolveInitial, TAB_BAR_HEIGHT } from '@/shell';
import { askSignOut } from './account/signOutQuestion';
import { useSignOutWait } from './account/signOutWait';
import { SignOutWaitStatus } from './account/SignOutWaitStatus';
import { currentSession, identityValue, openableSheet, resolveIdentityAddress, type SheetKey } from './identity';
import { NotificationInbox } from './notifications/NotificationInbox';
import { PhoneProfileLayout } from './PhoneProfileLayout';
import { SheetContent } from './ProfileSheets';
import { TabletProfileLayout } from './TabletProfileLayout';
import { useCopiedRow } from './useCopiedRow';

/** Where the sheet starts on phones before the header has been measured. */
const DEFAULT_HEADER_BOTTOM = 120;
/** The phone page keeps this much room below its last card, so the floating tab bar never covers it. */
const PHONE_BOTTOM_ROOM = 92;
/** Room below a sheet's content: the tab bar's height and the bottom safe area. */
const SHEET_BOTTOM_INSET = `calc(${TAB_BAR_HEIGHT}px + env(safe-area-inset-bottom, 0px))`;

/** The two sheets that open part-way up; the others take the sheet's own height. */
export function sheetSnapPoints(sheet: SheetKey | null, windowHeight: number): number[] | undefined {
  if (sheet === 'profiles') return [0.7 * windowHeight, 0.88 * windowHeight];
  if (sheet === 'account') return [0.42 * windowHeight, 0.68 * windowHeight];
  return undefined;
}

/**
 * The bottom edge of the phone header in the window, as laid out at the top of the page (the
 * sheet opens below it, so the header and its sign-out stay in reach).
 */
function useHeaderBottom() {
  const [bottom, setBottom] = useState(DEFAULT_HEADER_BOTTOM);
  const observer = useRef<ResizeObserver | null>(null);
  const ref = useCallback((element: HTMLDivElement | null) => {
    observer.current?.disconnect();
    observer.current = null;
    if (!element) return;
    const measure = () => {
      const scroller = element.closest('[data-testid="profile-scroll"]');
      setBottom(Math.round(element.getBoundingClientRect().bottom + (scroller?.scrollTop ?? 0)));
    };
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    observer.current = new ResizeObserver(measure);
    observer.current.observe(element);
  }, []);
  return { ref, bottom };
}

export function ProfileScreen() {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const navigate = useNavigate();
  const [searchParams, setSearchParams] = useSearchParams();
  const { isTablet } = useThemeLayout();
  const { user } = useAuth();
  const desktop = isDesktopShell();
  const [sheet, setSheet] = useState<SheetKey | null>(null);
  const [drawerOpen, setDrawerOpen] = useState(false);
  const { copied, copy } = useCopiedRow();
  const preferences = usePreferences();
  const preferencesState = useLoadState(preferences);
  const profiles = useLearningProfiles();
  const sessions = useSessions();
  const history = useLoginHistory();
  const notifications = useNotifications();
  const guide = useHelpGuide(PROFILE_TOUR_CODE);
  const refresh = usePullToRefresh();
  const { height: windowHeight } = useWindowSize();
  const header = useHeaderBottom();

  const requested = searchParams.get('sheet');
  useEffect(() => {
    if (!requested) return;
    const key = openableSheet(requested, desktop);
    if (key) setSheet(key);
    setSearchParams({}, { replace: true });
  }, [requested, desktop, setSearchParams]);

  const close = useCallback(() => setSheet(null), []);
  const onSwitched = useCallback(() => {
    setSheet(null);
    void navigate('/');
  }, [navigate]);
  const signOut = () => void askSignOut();
  const signOutSending = useSignOutWait();
  const openDrawer = () => setDrawerOpen(true);

  const session = currentSession(sessions.data);
  // Profiles not known (still loading or failed) may be many: the button offers the switch, never an addition.
  const multiple = profiles.data === undefined || profiles.data.length > 1;
  const unread = notifications.data?.unreadCount ?? 0;
  const initial = resolveInitial(user, i18n.language);
  // In the desktop main window the window buttons sit over the page's top right corner.
  const tabletTop = desktop ? Math.max(TABLET_PAGE_TOP_PADDING - 20, DESKTOP_CHROME_CLEARANCE) : TABLET_PAGE_TOP_PADDING - 20;
  const content = isTablet
    ? { minHeight: '100%', display: 'flex', flexDirection: 'column' as const, paddingTop: tabletTop, paddingLeft: 24, paddingRight: 24 }
    : {
        paddingTop: `calc(max(calc(env(safe-area-inset-top, 0px) - ${PHONE_PAGE_TOP_TRIM}px), 0px) + 16px)`,
        paddingLeft: 'calc(env(safe-area-inset-left, 0px) + 16px)',
        paddingRight: 'calc(env(safe-area-inset-right, 0px) + 16px)',
      };

  return (
    <div data-testid="profile-screen" style={{ flex: 1, minWidth: 0, position: 'relative', fontFamily: theme.fonts.base, color: theme.colors.ink }}>
      {/*
        The page scrolls in here rather than the window, so the tour can bring a card below the fold into view.
        Filled absolutely, so a long page never makes the window's frame taller than the window.
      */}
      <PullToRefresh control={refresh} style={{ position: 'absolute', inset: 0 }}>
        <ScreenScrollView
          ref={guide.scrollProps.ref}
          onScroll={guide.scrollProps.onScroll}
          data-testid="profile-scroll"
          extraBottomPadding={isTablet ? 12 : PHONE_BOTTOM_ROOM}
          contentContainerStyle={{ boxSizing: 'border-box', ...content }}
          style={{ position: 'absolute', inset: 0, ...(drawerOpen ? { overflowY: 'hidden' } : {}) }}
        >
          {/* An open sheet tells its own refresh. */}
          {sheet === null && <RefreshFailedNotice loads={[preferences]} style={{ marginBottom: 16 }} />}
          <PuzzleStage>
            {isTablet ? (
              <TabletProfileLayout
                initial={initial}
                name={user?.fullName || resolveDisplayName(user)}
                unread={unread}
                multipleProfiles={multiple}
                email={user?.email ?? null}
                address={identityValue(resolveIdentityAddress(sessions.data, history.data), [sessions, history])}
                device={identityValue(session?.deviceName || session?.deviceType, [sessions])}
                onRetryIdentity={() => {
                  void sessions.refetch();
                  void history.refetch();
                }}
                targetLanguage={preferences.data?.targetLanguage}
                nativeLanguage={preferences.data?.nativeLanguage}
                languagesLoad={preferencesState.kind}
                onRetryLanguages={() => void preferences.refetch()}
                copied={copied}
                desktopShell={desktop}
                register={guide.register}
                onCopy={(row, text) => void copy(row, text)}
                onOpen={setSheet}
                onOpenDrawer={openDrawer}
                onSignOut={signOut}
                signOutSending={signOutSending}
              />
            ) : (
              <PhoneProfileLayout
                initial={initial}
                name={resolveDisplayName(user)}
                switchLabel={multiple ? t('profiles.switchButton') : t('profiles.addButton')}
                currentProfileCode={preferences.data?.targetLanguage}
                unread={unread}
                desktopShell={desktop}
                headerRef={header.ref}
                register={guide.register}
                onOpen={setSheet}
                onOpenDrawer={openDrawer}
                onSignOut={signOut}
                signOutSending={signOutSending}
              />
            )}
          </PuzzleStage>
          <div data-testid="app-version" style={{ textAlign: 'center', fontSize: 10, color: theme.colors.inkMuted, opacity: 0.6, marginTop: 16 }}>
            V{APP_VERSION || '?'}
          </div>
        </ScreenScrollView>
      </PullToRefresh>
      <AppBottomSheet
        visible={sheet !== null}
        onClose={close}
        topOffset={isTablet ? TABLET_PAGE_TOP_PADDING + 16 : header.bottom}
        snapPoints={sheetSnapPoints(sheet, windowHeight)}
        bottomInset={SHEET_BOTTOM_INSET}
      >
        {sheet && <SheetContent sheet={sheet} onSwitched={onSwitched} onClose={close} />}
      </AppBottomSheet>
      <NotificationDrawer
        visible={drawerOpen}
        onClose={() => setDrawerOpen(false)}
        backLabel={t('back', { ns: 'common' })}
        label={t('card.notifications')}
        panelWidth={isTablet ? 500 : undefined}
      >
        <NotificationInbox onNavigate={close} />
      </NotificationDrawer>
      <HelpGuideTour guide={guide} tour="profile" steps={PROFILE_TOUR_STEPS} />
      <SignOutWaitStatus sending={signOutSending} />
    </div>
  );
}
