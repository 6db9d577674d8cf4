import { useTranslation } from 'react-i18next';
import { useFittedFontSize } from '@/components';
import { Icon, Spinner, typography, useTheme } from '@/design';

export interface PhoneIdentityHeaderProps {
  name: string;
  switchLabel: string;
  currentProfileCode?: string;
  onProfilesPress: () => void;
  onSignOutPress: () => void;
  /** How many items the sign-out is waiting to send; null (or absent) while it waits for none. */
  signOutSending?: number | null;
}

const NAME_TRACKING = 3;
const SIGN_OUT_HIT_SLOP = 12;

/** The phone header beside the avatar: the learner's name, the profile switch pill and the sign-out icon. */
export function PhoneIdentityHeader({ name, switchLabel, currentProfileCode, onProfilesPress, onSignOutPress, signOutSending = null }: PhoneIdentityHeaderProps) {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const fitted = useFittedFontSize(name, 33, 18, NAME_TRACKING);
  const code = currentProfileCode?.trim();
  const sending = signOutSending !== null;
  const signOutLabel = sending ? t('accountCard.actions.signOut.sending', { count: signOutSending }) : t('accountCard.actions.signOut.label');
  return (
    <div data-testid="phone-identity-header" style={{ flex: 1, minWidth: 0, display: 'flex', alignItems: 'center', gap: 8, fontFamily: theme.fonts.base, color: theme.colors.ink }}>
      <div style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column', alignItems: 'flex-start', gap: 8 }}>
        <div
          ref={fitted.onLayout}
          data-testid="phone-identity-name"
          title={name}
          style={{ width: '100%', fontSize: fitted.fontSize, fontWeight: typography.weight.black, letterSpacing: NAME_TRACKING, lineHeight: 1.15, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis', ...theme.emboss() }}
        >
          {name}
        </div>
        <button
          type="button"
          data-testid="phone-profile-switch"
          onClick={onProfilesPress}
          style={{
            display: 'flex',
            alignItems: 'center',
            gap: 8,
            maxWidth: '100%',
            padding: '6px 12px',
            borderRadius: 999,
            border: `1px solid ${theme.colors.inkFaint}`,
            backgroundColor: theme.colors.background,
            ...theme.cardShadow(theme.colors.shadow, 2, 0.6),
            cursor: 'pointer',
            fontFamily: theme.fonts.base,
            fontSize: 11,
            fontWeight: typography.weight.black,
            letterSpacing: 1.5,
            color: theme.colors.ink,
          }}
        >
          <Icon name="right-left" size={12} />
          <span style={{ whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>{switchLabel.toLocaleUpperCase(i18n.language)}</span>
          {code ? (
            <>
              <span aria-hidden style={{ alignSelf: 'stretch', width: 1, backgroundColor: theme.colors.inkFaint }} />
              <span data-testid="phone-profile-code">{code.toLocaleUpperCase(i18n.language)}</span>
            </>
          ) : null}
        </button>
      </div>
      <button
        type="button"
        data-testid="phone-sign-out"
        aria-label={signOutLabel}
        title={signOutLabel}
        aria-busy={sending || undefined}
        aria-disabled={sending || undefined}
        onClick={sending ? undefined : onSignOutPress}
        style={{
          flexShrink: 0,
          display: 'flex',
          alignItems: 'center',
          gap: 8,
          padding: SIGN_OUT_HIT_SLOP,
          margin: `-${SIGN_OUT_HIT_SLOP}px -${SIGN_OUT_HIT_SLOP}px -${SIGN_OUT_HIT_SLOP}px 0`,
          background: 'none',
          border: 'none',
          cursor: sending ? 'default' : 'pointer',
          color: theme.colors.ink,
          lineHeight: 0,
        }}
      >
        {sending ? (
          <>
            <span aria-hidden style={{ fontSize: 11, fontWeight: typography.weight.bold, lineHeight: 1.2, whiteSpace: 'nowrap' }}>
              {signOutLabel}
            </span>
            <Spinner size={20} />
          </>
        ) : (
          <Icon name="arrow-right-from-bracket" size={24} />
        )}
      </button>
    </div>
  );
}
