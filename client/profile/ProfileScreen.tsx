import { Fragment, useCallback, useEffect, useState, type ReactNode } from 'react';
import { useNavigate, useSearchParams } from 'react-router';
import { useTranslation } from 'react-i18next';
import { useLearningProfiles, useLoginHistory, useNotifications, usePreferences, useSessions } from '@/api/account';
import { useAuth } from '@/api/auth';
import { isDesktopShell } from '@/desktop';
import { APP_VERSION } from '@/hooks';
import {
  AppBottomSheet,
  AvatarBadge,
  Icon,
  InfoRow,
  measureEngravedMaxFontSize,
  NotificationDrawer,
  SectionTitle,
  splitDropCapText,
  TABLET_PAGE_TOP_PADDING,
  typography,
  useTheme,
  useThemeLayout,
  useWindowSize,
  visuallyHidden,
} from '@/design';
import { HelpGuideTour, PROFILE_TOUR_CODE, PROFILE_TOUR_STEPS, PullToRefresh, useHelpGuide, usePullToRefresh } from '@/components';
import { DESKTOP_CHROME_CLEARANCE } from '@/desktop-window';
import { ConnectionsCard } from '@/pairing';
import { resolveDisplayName, resolveInitial } from '@/shell';
import { AccountSheet, askSignOut } from './account/AccountSheet';
import { DevicesSheet } from './account/DevicesSheet';
import { HelpGuideToggle } from './account/HelpGuideToggle';
import { LoginHistorySheet } from './account/LoginHistorySheet';
import { LookupSheet } from './appearance/LookupSheet';
import { ThemeSheet } from './appearance/ThemeSheet';
import { DesktopSheet } from './desktop/DesktopSheet';
import { FeedbackSheet } from './feedback/FeedbackSheet';
import { currentSession, mixTowardWhite, openableSheet, resolveIdentityAddress, type SheetKey } from './identity';
import { AppLanguageSheet } from './languages/AppLanguageSheet';
import { LearningProfileGrid, LearningProfilesSheet } from './languages/LearningProfileGrid';
import { LearningSheet } from './learning/LearningSheet';
import { NotificationInbox } from './notifications/NotificationInbox';
import { NotificationSettingsSheet } from './notifications/NotificationSettingsSheet';
import { PressableCard } from './PressableCard';
import { useCopiedRow } from './useCopiedRow';


interface CardSpec {
  key: SheetKey;
  icon: string;
  title: string;
  captions: string[];
}

const CARDS: readonly CardSpec[] = [
  { key: 'profile', icon: 'id-badge', title: 'card.profile', captions: [] },
  { key: 'account', icon: 'user-shield', title: 'card.account', captions: [] },
  { key: 'learning', icon: 'graduation-cap', title: 'card.learning', captions: ['card.practices', 'card.targetLang'] },
  { key: 'lookup', icon: 'magnifying-glass', title: 'card.lookup', captions: ['card.lookupSections'] },
  { key: 'notification', icon: 'bell', title: 'card.notifications', captions: ['card.pushNotify'] },
  { key: 'theme', icon: 'grip', title: 'card.theme', captions: ['card.darkMode'] },
  { key: 'devices', icon: 'mobile-screen', title: 'card.devices', captions: ['card.activeSessions'] },
  { key: 'history', icon: 'clock-rotate-left', title: 'card.history', captions: ['card.loginLog'] },
  { key: 'capture', icon: 'window-maximize', title: 'card.capture', captions: ['card.captureCaption'] },
  { key: 'feedback', icon: 'comment-dots', title: 'card.feedback', captions: ['card.shareThoughts'] },
  { key: 'appLanguage', icon: 'language', title: 'card.appLanguage', captions: ['card.appLanguageCaption'] },
  { key: 'desktop', icon: 'display', title: 'card.desktop', captions: ['card.startupShortcut'] },
];

interface IconMark {
  size: number;
  right: number;
  top: number;
  opacity: number;
}

const CARD_TEXT_WIDTH = 130;
/** The identity panel's width (300) less its insets. */
const IDENTITY_TEXT_WIDTH = 260;

/** A card's title rest and captions shrink to their width, down to a floor, before anything is cut. */
export function shrunkToFit(text: string, size: number, floor: number, family: string): number {
  return Math.max(size * floor, Math.min(size, measureEngravedMaxFontSize(text, CARD_TEXT_WIDTH, family)));
}

const FALLBACK_ICON_MARK: IconMark = { size: 92, right: -8, top: 22, opacity: 0.22 };

/** Each grid card's background icon: its own size and place, clipped by the card's rounded edge. */
const GRID_ICON_MARKS: Partial<Record<SheetKey, IconMark>> = {
  profile: { size: 92, right: 14, top: 26, opacity: 0.24 },
  account: { size: 92, right: -10, top: 30, opacity: 0.22 },
  learning: { size: 126, right: -12, top: 14, opacity: 0.24 },
  lookup: { size: 96, right: -8, top: 22, opacity: 0.24 },
  notification: { size: 112, right: -34, top: -4, opacity: 0.34 },
  theme: { size: 88, right: -6, top: 32, opacity: 0.22 },
  devices: { size: 92, right: -4, top: 26, opacity: 0.22 },
  history: { size: 94, right: -12, top: 26, opacity: 0.22 },
  capture: { size: 92, right: -10, top: 28, opacity: 0.22 },
  feedback: { size: 134, right: -6, top: 10, opacity: 0.24 },
  appLanguage: { size: 100, right: -10, top: 20, opacity: 0.24 },
  desktop: { size: 96, right: -8, top: 22, opacity: 0.24 },
};

function useCardFill() {
  const theme = useTheme();
  return (key: SheetKey): string => {
    switch (key) {
      case 'profile':
        return theme.plate.fill;
      case 'account':
        return theme.accentAt(2).fill;
      case 'learning':
        return theme.accentAt(3).fill;
      case 'lookup':
        return mixTowardWhite(theme.accentAt(4).fill, 0.3);
      case 'notification':
      case 'capture':
        return theme.accentAt(4).fill;
      case 'theme':
        return theme.accentAt(5).fill;
      case 'devices':
        return theme.shade(theme.accentAt(4).fill, 0.72);
      case 'history':
        return theme.accentAt(7).fill;
      case 'feedback':
        return theme.accentAt(0).fill;
      case 'appLanguage':
        return theme.accentAt(8).fill;
      default:
        return theme.accentAt(9).fill;
    }
  };
}

function SettingsCard({ spec, onOpen, minHeight }: { spec: CardSpec; onOpen: (key: SheetKey) => void; minHeight: number }) {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const fill = useCardFill()(spec.key);
  const tone = spec.key === 'profile' ? { surface: { backgroundColor: theme.plate.fill }, ink: theme.plate.ink } : theme.cardTone(fill);
  const { cap, rest } = splitDropCapText(t(spec.title), i18n.language);
  const mark = GRID_ICON_MARKS[spec.key] ?? FALLBACK_ICON_MARK;
  const restColor = theme.scheme === 'light' ? tone.ink : spec.key === 'profile' ? tone.ink : theme.inkOn(fill);
  // The profile card stands on the plate in both schemes: its cap takes the plate's ink, never the page's.
  const capColor = theme.scheme === 'light' || spec.key === 'profile' ? tone.ink : theme.colors.ink;
  return (
    <PressableCard
      onPress={() => onOpen(spec.key)}
      // The drop cap is drawn apart from the rest of the title: the name gives the title whole.
      accessibilityLabel={[t(spec.title), ...spec.captions.map((caption) => t(caption))].join(', ')}
      testId={`card-${spec.key}`}
      style={{ ...tone.surface, ...theme.cardShadow(theme.colors.shadow, 5, 0.9), borderRadius: 20, position: 'relative', overflow: 'hidden', minHeight, height: '100%', boxSizing: 'border-box', padding: 16 }}
    >
      <span style={{ position: 'absolute', top: mark.top, right: mark.right, opacity: mark.opacity }}>
        <Icon name={spec.icon} size={mark.size} color={tone.ink} />
      </span>
      <span style={{ position: 'absolute', left: 16, bottom: 12, right: 16, display: 'flex', alignItems: 'flex-end', gap: 2, fontFamily: theme.fonts.base, color: restColor }}>
        <span aria-hidden data-testid="card-cap" style={{ fontSize: 64, lineHeight: 0.8, fontWeight: typography.weight.black, opacity: spec.key === 'profile' ? 0.5 : 0.85, color: capColor }}>
          {cap}
        </span>
        <span style={{ display: 'flex', flexDirection: 'column', minWidth: 0, maxWidth: CARD_TEXT_WIDTH }}>
          <span data-testid="card-rest" style={{ fontSize: shrunkToFit(rest, 17, 0.55, theme.fonts.base), fontWeight: typography.weight.black, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>{rest}</span>
          {/* The spaces keep the title and each caption apart as words where the card's text is read whole. */}
          {spec.captions.map((caption) => (
            <Fragment key={caption}>
              {' '}
              <span data-testid="card-caption" style={{ fontSize: shrunkToFit(t(caption), 12, 0.6, theme.fonts.base), fontWeight: 600, opacity: theme.scheme === 'light' ? 1 : 0.72, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>
              {t(caption)}
              </span>
            </Fragment>
          ))}
        </span>
      </span>
    </PressableCard>
  );
}

function IdentityRow({ label, value, onPress, testId }: { label: string; value: string; onPress?: () => void; testId: string }) {
  const { i18n } = useTranslation('profile');
  const theme = useTheme();
  return (
    <button
      type="button"
      data-testid={testId}
      disabled={!onPress}
      onClick={onPress}
      style={{ display: 'flex', alignItems: 'center', gap: 10, width: '100%', padding: '10px 0', background: 'none', border: 'none', borderBottom: `0.5px solid ${theme.colors.inkFaint}`, cursor: onPress ? 'pointer' : 'default', fontFamily: theme.fonts.base, color: theme.colors.ink }}
    >
      <span style={{ fontSize: 9, letterSpacing: 1.6, opacity: 0.6 }}>{label.toLocaleUpperCase(i18n.language)}</span>
      <span style={{ flex: 1, textAlign: 'right', whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis', fontSize: typography.size.caption }}>{value}</span>
    </button>
  );
}

export function ProfileSwitchButton({ onPress, hasMultipleProfiles, raised = false }: { onPress: () => void; hasMultipleProfiles: boolean; raised?: boolean }) {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const label = (hasMultipleProfiles ? t('profiles.switchButton') : t('profiles.addButton')).toLocaleUpperCase(i18n.language);
  const letters = Array.from(label);
  const span = Math.min(170, 10 * letters.length);
  return (
    <button type="button" data-testid="profile-switch" onClick={onPress} style={{ position: 'relative', width: 78, height: 78, background: 'none', border: 'none', cursor: 'pointer', padding: 0 }}>
      {/* The name is read from here; the letters around the ring are only drawn. */}
      <span style={visuallyHidden}>{label}</span>
      {letters.map((letter, index) => {
        const angle = -span / 2 + (letters.length > 1 ? (span * index) / (letters.length - 1) : 0);
        return (
          <span key={index} aria-hidden style={{ position: 'absolute', left: 32.5, top: 32.5, width: 13, height: 13, fontSize: 8, fontWeight: typography.weight.black, fontFamily: theme.fonts.base, color: theme.colors.ink, textAlign: 'center', transform: `rotate(${angle}deg) translateY(-33px)`, ...(raised ? theme.emboss() : theme.engrave()) }}>
            {letter}
          </span>
        );
      })}
      <span style={{ position: 'absolute', left: 17, top: 17, width: 44, height: 44, borderRadius: 22, backgroundColor: theme.colors.background, border: `0.5px solid ${theme.colors.inkFaint}`, display: 'flex', alignItems: 'center', justifyContent: 'center', ...(raised ? theme.cardShadow(theme.colors.shadow, 2, 0.4) : {}) }}>
        <Icon name={hasMultipleProfiles ? 'right-left' : 'plus'} size={15} />
      </span>
    </button>
  );
}

export function ProfileInfoSheet({ onSwitched }: { onSwitched: () => void }) {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const { user } = useAuth();
  const preferences = usePreferences();
  return (
    <div data-testid="profile-info-sheet" style={{ padding: '8px 16px 40px', fontFamily: theme.fonts.base, color: theme.colors.ink }}>
      <SectionTitle title={t('info.sectionTitle')} locale={i18n.language} />
      <div style={{ ...theme.cardSurface(3), borderRadius: 16, padding: '4px 16px', marginBottom: 24 }}>
        <InfoRow label={t('info.email')} value={user?.email ?? ''} />
        {preferences.isPending && <div style={{ padding: '12px 0', opacity: 0.6 }}>{t('info.loading')}</div>}
        {preferences.isError && (
          <button type="button" onClick={() => void preferences.refetch()} style={{ padding: '12px 0', background: 'none', border: 'none', cursor: 'pointer', fontFamily: theme.fonts.base, color: theme.colors.danger }}>
            {t('info.loadError')}
          </button>
        )}
        {preferences.data && (
          <>
            <InfoRow label={t('info.nativeLanguage')} value={preferences.data.nativeLanguage ? t(`language.${preferences.data.nativeLanguage}`) : ''} />
            <InfoRow label={t('info.targetLanguage')} value={preferences.data.targetLanguage ? t(`language.${preferences.data.targetLanguage}`) : ''} />
          </>
        )}
      </div>
      <SectionTitle title={t('profiles.sectionTitle')} locale={i18n.language} gapBelow={6} />
      <div style={{ fontSize: typography.size.caption, opacity: 0.55, marginBottom: 14 }}>{t('profiles.sectionCaption')}</div>
      <LearningProfileGrid onSwitched={onSwitched} />
    </div>
  );
}

/** The two sheets that open part-way up; the others take the sheet's own height. */
export function sheetSnapPoints(sheet: SheetKey | null, windowHeight: number): number[] | undefined {
  if (sheet === 'profiles') return [0.7 * windowHeight, 0.88 * windowHeight];
  if (sheet === 'account') return [0.42 * windowHeight, 0.68 * windowHeight];
  return undefined;
}

function SheetContent({ sheet, onSwitched, onClose }: { sheet: SheetKey; onSwitched: () => void; onClose: () => void }): ReactNode {
  switch (sheet) {
    case 'profile':
      return <ProfileInfoSheet onSwitched={onSwitched} />;
    case 'profiles':
      return <LearningProfilesSheet onSwitched={onSwitched} />;
    case 'account':
      return <AccountSheet />;
    case 'learning':
      return <LearningSheet />;
    case 'lookup':
      return <LookupSheet />;
    case 'theme':
      return <ThemeSheet />;
    case 'appLanguage':
      return <AppLanguageSheet />;
    case 'notification':
      return <NotificationSettingsSheet />;
    case 'desktop':
      return <DesktopSheet />;
    case 'devices':
      return <DevicesSheet />;
    case 'capture':
      return <ConnectionsCard />;
    case 'history':
      return <LoginHistorySheet />;
    case 'feedback':
      return <FeedbackSheet onDismiss={onClose} />;
  }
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
  const profiles = useLearningProfiles();
  const sessions = useSessions();
  const history = useLoginHistory();
  const notifications = useNotifications();
  const guide = useHelpGuide(PROFILE_TOUR_CODE);
  const refresh = usePullToRefresh();
  const { height: windowHeight } = useWindowSize();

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

  const cards = CARDS.filter((card) => card.key !== 'desktop' || desktop);
  const rows: CardSpec[][] = [];
  for (let index = 0; index < cards.length; index += 2) rows.push(cards.slice(index, index + 2));
  const session = currentSession(sessions.data);
  const address = resolveIdentityAddress(sessions.data, history.data);
  const email = user?.email ?? null;
  const target = preferences.data?.targetLanguage;
  const native = preferences.data?.nativeLanguage;
  const multiple = (profiles.data?.length ?? 0) > 1;
  const unread = notifications.data?.unreadCount ?? 0;
  const name = user?.fullName || resolveDisplayName(user);
  // In the desktop main window the window buttons sit over the page's top right corner.
  const topPadding = desktop ? Math.max(TABLET_PAGE_TOP_PADDING - 20, DESKTOP_CHROME_CLEARANCE) : TABLET_PAGE_TOP_PADDING - 20;

  return (
    <div data-testid="profile-screen" style={{ flex: 1, minWidth: 0, position: 'relative', fontFamily: theme.fonts.base, color: theme.colors.ink }}>
      {/*
        The page scrolls in here rather than the window, so the tour can bring a card below the fold into view.
        Filled absolutely, so a long page never makes the window's frame taller than the window.
      */}
      <PullToRefresh control={refresh} style={{ position: 'absolute', inset: 0 }}>
      <div
        ref={guide.scrollProps.ref}
        onScroll={guide.scrollProps.onScroll}
        data-testid="profile-scroll"
        style={{ position: 'absolute', inset: 0, display: 'flex', flexDirection: 'column', padding: isTablet ? `${topPadding}px 24px 12px` : 16, boxSizing: 'border-box', overflowY: drawerOpen ? 'hidden' : 'auto', scrollbarWidth: 'none' }}
      >
        <div style={{ flex: 1, display: 'flex', flexDirection: isTablet ? 'row' : 'column', gap: 24 }}>
          <section
            data-testid="identity-panel"
            style={{ width: isTablet ? 300 : undefined, flexShrink: 0, display: 'flex', flexDirection: 'column', alignItems: 'center', padding: 20, borderRadius: 24, backgroundColor: theme.colors.background, border: `0.5px solid ${theme.colors.inkFaint}`, ...theme.cardShadow(theme.colors.shadow, 4, 0.5), boxSizing: 'border-box' }}
          >
            <AvatarBadge letter={resolveInitial(user, i18n.language)} badgeSize={96} fontSize={68} relief="cut" notificationCount={unread} onNotificationPress={() => setDrawerOpen(true)} accessibilityLabel={t('identity.avatarButton')} />
            <div data-testid="identity-name" style={{ marginTop: 12, fontSize: Math.max(14, Math.min(24, measureEngravedMaxFontSize(name, IDENTITY_TEXT_WIDTH, theme.fonts.base))), fontWeight: typography.weight.black, maxWidth: '100%', overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>
              {name}
            </div>
            <ProfileSwitchButton hasMultipleProfiles={multiple} onPress={() => setSheet('profiles')} />
            <div style={{ width: '100%' }}>
              <IdentityRow testId="identity-email" label={t('info.email')} value={copied === 'email' ? t('identity.copied') : (email ?? '—')} onPress={email ? () => void copy('email', email) : undefined} />
              <IdentityRow testId="identity-ip" label="IP" value={copied === 'ip' ? t('identity.copied') : (address ?? '—')} onPress={address ? () => void copy('ip', address) : undefined} />
              <IdentityRow testId="identity-device" label={t('card.devices')} value={session?.deviceName || session?.deviceType || '—'} onPress={() => setSheet('devices')} />
              <IdentityRow testId="identity-target" label={t('info.targetLanguage')} value={target ? t(`language.${target}`) : '—'} onPress={() => setSheet('profiles')} />
              <IdentityRow testId="identity-native" label={t('info.nativeLanguage')} value={native ? t(`language.${native}`) : '—'} />
              <HelpGuideToggle compact />
            </div>
            <div style={{ flex: 1 }} />
            <button
              type="button"
              onClick={() => askSignOut(t)}
              style={{ display: 'flex', alignItems: 'center', gap: 8, marginTop: 16, background: 'none', border: 'none', cursor: 'pointer', fontFamily: theme.fonts.base, fontWeight: typography.weight.bold, letterSpacing: 1.5, color: theme.colors.ink }}
            >
              <Icon name="arrow-right-from-bracket" size={14} />
              {t('accountCard.actions.signOut.label').toLocaleUpperCase(i18n.language)}
            </button>
          </section>
          <section data-testid="settings-grid" style={{ flex: 1, display: 'flex', flexDirection: 'column', gap: 16 }}>
            {rows.map((row) => (
              <div key={row[0]?.key} style={{ flex: 1, display: 'flex', gap: 16, minHeight: 92 }}>
                {row.map((card) => (
                  <div key={card.key} ref={guide.register(card.key)} style={{ flex: 1, minWidth: 0 }}>
                    <SettingsCard spec={card} onOpen={setSheet} minHeight={92} />
                  </div>
                ))}
                {row.length === 1 && <div style={{ flex: 1 }} />}
              </div>
            ))}
          </section>
        </div>
        <div data-testid="app-version" style={{ textAlign: 'center', fontSize: 10, color: theme.colors.inkMuted, opacity: 0.6, marginTop: 16 }}>
          V{APP_VERSION || '?'}
        </div>
      </div>
      </PullToRefresh>
      <AppBottomSheet visible={sheet !== null} onClose={close} topOffset={isTablet ? TABLET_PAGE_TOP_PADDING + 16 : 120} snapPoints={sheetSnapPoints(sheet, windowHeight)}>
        {sheet && <SheetContent sheet={sheet} onSwitched={onSwitched} onClose={close} />}
      </AppBottomSheet>
      <NotificationDrawer visible={drawerOpen} onClose={() => setDrawerOpen(false)} panelWidth={isTablet ? 500 : undefined}>
        <NotificationInbox onNavigate={close} />
      </NotificationDrawer>
      <HelpGuideTour guide={guide} tour="profile" steps={PROFILE_TOUR_STEPS} />
    </div>
  );
}
