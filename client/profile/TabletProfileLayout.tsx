// The profile page from the tablet width up: the identity panel beside the grid of cards.
import { useTranslation } from 'react-i18next';
import { PuzzlePiece, type LoadState } from '@/components';
import { AvatarBadge, Icon, measureEngravedMaxFontSize, Spinner, typography, useTheme, visuallyHidden } from '@/design';
import { HelpGuideToggle } from './account/HelpGuideToggle';
import type { IdentityValue, SheetKey } from './identity';
import { GRID_MIN_ROW_HEIGHT, gridCardLook, gridCards, SettingsCard, type CardSpec } from './SettingsCard';
import type { CopiedRow } from './useCopiedRow';

/** The identity panel's width (300) less its insets. */
const IDENTITY_TEXT_WIDTH = 260;

/** The text of a row read from the service: a failed load says so, and only a value known to be missing is "—". */
function useIdentityText() {
  const { t } = useTranslation('profile');
  return (value: IdentityValue): string => {
    if (value.kind === 'value') return value.text;
    if (value.kind === 'failed') return t('identity.loadFailed');
    return value.kind === 'loading' ? '\u2026' : '\u2014';
  };
}

function IdentityRow({ label, value, onPress, testId, failed = false }: { label: string; value: string; onPress?: () => void; testId: string; failed?: boolean }) {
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
      <span style={{ flexShrink: 0, fontSize: 9, letterSpacing: 1.6, opacity: 0.6 }}>{label.toLocaleUpperCase(i18n.language)}</span>
      <span style={{ flex: 1, minWidth: 0, textAlign: 'right', whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis', fontSize: typography.size.caption, ...(failed ? { color: theme.colors.danger } : {}) }}>{value}</span>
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

export interface TabletProfileLayoutProps {
  initial: string;
  name: string;
  unread: number;
  multipleProfiles: boolean;
  email: string | null;
  /** This device's address and name, read from its sessions and sign-ins. */
  address: IdentityValue;
  device: IdentityValue;
  /** Reads the sessions and sign-ins again, after they failed to load. */
  onRetryIdentity: () => void;
  targetLanguage?: string;
  nativeLanguage?: string;
  /** Where the learner's languages come from: until they load, no row claims them. */
  languagesLoad: LoadState<unknown>['kind'];
  onRetryLanguages: () => void;
  copied: CopiedRow | null;
  desktopShell: boolean;
  register: (key: string) => (element: HTMLElement | null) => void;
  onCopy: (row: CopiedRow, text: string) => void;
  onOpen: (key: SheetKey) => void;
  onOpenDrawer: () => void;
  onSignOut: () => void;
  /** How many items the sign-out is waiting to send, or null. */
  signOutSending: number | null;
}

export function TabletProfileLayout(props: TabletProfileLayoutProps) {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const { email, address, device, targetLanguage: target, nativeLanguage: native, copied, name } = props;
  const identityText = useIdentityText();
  const addressText = address.kind === 'value' ? address.text : null;
  const cards = gridCards(props.desktopShell);
  const sending = props.signOutSending !== null;
  const rows: CardSpec[][] = [];
  for (let index = 0; index < cards.length; index += 2) rows.push(cards.slice(index, index + 2));

  return (
    <div style={{ flex: 1, display: 'flex', flexDirection: 'row', gap: 24 }}>
      {/* Held at its width: a long name or address is fitted or cut inside it, never widens it. */}
      <PuzzlePiece index={0} style={{ width: 300, minWidth: 0, flexShrink: 0, display: 'flex' }}>
        <section
          data-testid="identity-panel"
          style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column', alignItems: 'center', padding: 20, borderRadius: 24, backgroundColor: theme.colors.background, border: `0.5px solid ${theme.colors.inkFaint}`, ...theme.cardShadow(theme.colors.shadow, 4, 0.5), boxSizing: 'border-box' }}
        >
          <AvatarBadge letter={props.initial} badgeSize={96} fontSize={68} relief="cut" notificationCount={props.unread} onNotificationPress={props.onOpenDrawer} accessibilityLabel={t('identity.avatarButton')} />
          <div data-testid="identity-name" style={{ marginTop: 12, fontSize: Math.max(14, Math.min(24, measureEngravedMaxFontSize(name, IDENTITY_TEXT_WIDTH, theme.fonts.base))), fontWeight: typography.weight.black, maxWidth: '100%', overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>
            {name}
          </div>
          <ProfileSwitchButton hasMultipleProfiles={props.multipleProfiles} onPress={() => props.onOpen('profiles')} />
          <div style={{ width: '100%' }}>
            <IdentityRow testId="identity-email" label={t('info.email')} value={copied === 'email' ? t('identity.copied') : (email ?? '—')} onPress={email ? () => props.onCopy('email', email) : undefined} />
            <IdentityRow
              testId="identity-ip"
              label="IP"
              value={copied === 'ip' ? t('identity.copied') : identityText(address)}
              failed={address.kind === 'failed'}
              onPress={addressText ? () => props.onCopy('ip', addressText) : address.kind === 'failed' ? props.onRetryIdentity : undefined}
            />
            <IdentityRow testId="identity-device" label={t('card.devices')} value={identityText(device)} failed={device.kind === 'failed'} onPress={() => props.onOpen('devices')} />
            {props.languagesLoad === 'data' ? (
              <>
                <IdentityRow testId="identity-target" label={t('info.targetLanguage')} value={target ? t(`language.${target}`) : '—'} onPress={() => props.onOpen('profiles')} />
                <IdentityRow testId="identity-native" label={t('info.nativeLanguage')} value={native ? t(`language.${native}`) : '—'} />
              </>
            ) : props.languagesLoad === 'loading' ? (
              <div data-testid="identity-languages-loading" style={{ padding: '12px 0', opacity: 0.6, fontSize: typography.size.caption }}>
                {t('info.loading')}
              </div>
            ) : (
              <button
                type="button"
                data-testid="load-failed"
                onClick={props.onRetryLanguages}
                style={{ padding: '12px 0', background: 'none', border: 'none', cursor: 'pointer', fontFamily: theme.fonts.base, fontSize: typography.size.caption, color: theme.colors.danger, textAlign: 'left' }}
              >
                {t('info.loadError')}
              </button>
            )}
            <HelpGuideToggle compact />
          </div>
          <div style={{ flex: 1 }} />
          <button
            type="button"
            data-testid="tablet-sign-out"
            aria-busy={sending || undefined}
            aria-disabled={sending || undefined}
            onClick={sending ? undefined : props.onSignOut}
            style={{ display: 'flex', alignItems: 'center', gap: 8, marginTop: 16, background: 'none', border: 'none', cursor: sending ? 'default' : 'pointer', fontFamily: theme.fonts.base, fontWeight: typography.weight.bold, letterSpacing: 1.5, color: theme.colors.ink }}
          >
            {sending ? <Spinner size={14} /> : <Icon name="arrow-right-from-bracket" size={14} />}
            {(sending ? t('accountCard.actions.signOut.sending', { count: props.signOutSending }) : t('accountCard.actions.signOut.label')).toLocaleUpperCase(i18n.language)}
          </button>
        </section>
      </PuzzlePiece>
      <PuzzlePiece index={1} style={{ flex: 1, minWidth: 0, display: 'flex' }}>
        <section data-testid="settings-grid" style={{ flex: 1, display: 'flex', flexDirection: 'column', gap: 16 }}>
          {rows.map((row) => (
            <div key={row[0]?.key} style={{ flex: 1, display: 'flex', gap: 16, minHeight: GRID_MIN_ROW_HEIGHT }}>
              {row.map((card) => (
                <div key={card.key} ref={props.register(card.key)} style={{ flex: 1, minWidth: 0 }}>
                  <SettingsCard spec={card} look={gridCardLook(card)} onOpen={props.onOpen} />
                </div>
              ))}
              {row.length === 1 && <div style={{ flex: 1 }} />}
            </div>
          ))}
        </section>
      </PuzzlePiece>
    </div>
  );
}
