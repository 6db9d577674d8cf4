import { useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from 'react-i18next';
import { useClaimPairingMutation } from '@/api/account';
import { useAuthStore } from '@/api/auth';
import { isPassingFailure } from '@/api/core';
import { Icon, typography, useTheme } from '@/design';
import { useErrorText } from '@/components';
import { forgetPendingPairing, rememberPendingPairing } from '@/services';

export type ClaimState =
  | { kind: 'waiting' }
  | { kind: 'signedOut' }
  | { kind: 'confirm' }
  | { kind: 'claiming' }
  | { kind: 'done'; label: string }
  | { kind: 'refused'; reason: 'gone' | 'unknown' }
  /** The claim did not get a readable answer: nothing is known about the code, so it may be tried again. */
  | { kind: 'interrupted'; error: unknown };

const NOT_ACCEPTED = 'vocabulary.capture_key.not_accepted';

/** "gone" for a code that is expired, used or unknown; "unknown" for any other refusal of the service. */
export function refusalReason(error: unknown): 'gone' | 'unknown' {
  if (error && typeof error === 'object') {
    const record = error as { errorCode?: unknown; error?: { errorCode?: unknown } };
    if (record.errorCode === NOT_ACCEPTED || record.error?.errorCode === NOT_ACCEPTED) return 'gone';
  }
  return 'unknown';
}

/**
 * Claims a pairing code given in the address. The code comes from a link, which anyone can
 * send: it is shown and claimed only when the learner presses Connect, and at most once.
 */
export function PairClaimScreen({ code }: { code: string | undefined }) {
  const { t } = useTranslation('profile');
  const errorText = useErrorText();
  const theme = useTheme();
  const navigate = useNavigate();
  const isAuthenticated = useAuthStore((state) => state.isAuthenticated);
  const isLoading = useAuthStore((state) => state.isLoading);
  const [state, setState] = useState<ClaimState>({ kind: 'waiting' });
  const claimed = useRef(false);
  const claim = useClaimPairingMutation();

  useEffect(() => {
    if (!code || isLoading || claimed.current) return;
    if (!isAuthenticated) {
      rememberPendingPairing(code);
      setState({ kind: 'signedOut' });
      return;
    }
    forgetPendingPairing();
    setState({ kind: 'confirm' });
  }, [code, isAuthenticated, isLoading]);

  const connect = () => {
    if (!code || claimed.current) return;
    claimed.current = true;
    setState({ kind: 'claiming' });
    claim.mutateAsync(code).then(
      (label) => setState({ kind: 'done', label }),
      (error: unknown) =>
        setState(isPassingFailure(error) ? { kind: 'interrupted', error } : { kind: 'refused', reason: refusalReason(error) }),
    );
  };

  // Only on the learner's press, as the first claim.
  const claimAgain = () => {
    claimed.current = false;
    connect();
  };

  const button = (label: string, icon: string, onPress: () => void, testId?: string) => (
    <button
      type="button"
      data-testid={testId}
      onClick={onPress}
      style={{
        marginTop: 24,
        display: 'flex',
        alignItems: 'center',
        gap: 8,
        padding: '12px 22px',
        borderRadius: 16,
        cursor: 'pointer',
        fontFamily: theme.fonts.base,
        fontWeight: typography.weight.bold,
        color: theme.colors.ink,
        backgroundColor: theme.colors.background,
        border: `1.5px solid ${theme.accentAt(4).fill}`,
        ...theme.plateShadow(theme.plate.shadow),
      }}
    >
      <Icon name={icon} size={16} />
      {label}
    </button>
  );

  let body;
  if (state.kind === 'waiting' || state.kind === 'claiming') {
    body = (
      <>
        <span role="progressbar" style={{ width: 24, height: 24, borderRadius: 12, border: `3px solid ${theme.colors.inkFaint}`, borderTopColor: theme.colors.ink, animation: 'quillo-spin 0.8s linear infinite' }} />
        <div style={{ marginTop: 16 }}>{t('browserPairing.connecting')}</div>
      </>
    );
  } else if (state.kind === 'confirm') {
    body = (
      <>
        <div style={{ opacity: 0.6 }}>{t('captureCard.typeIt')}</div>
        <div data-testid="pairing-code" style={{ fontSize: typography.size.heading, fontWeight: typography.weight.black, letterSpacing: 4, marginTop: 12, wordBreak: 'break-all' }}>
          {code}
        </div>
        {button(t('captureCard.connect'), 'link', connect, 'pairing-connect')}
      </>
    );
  } else if (state.kind === 'interrupted') {
    body = (
      <>
        <div role="heading" aria-level={1} style={{ fontSize: typography.size.title, fontWeight: typography.weight.black }}>
          {t('browserPairing.interrupted')}
        </div>
        <div role="alert" style={{ maxWidth: 320, marginTop: 10, opacity: 0.65 }}>
          {errorText(state.error)}
        </div>
        <div style={{ display: 'flex', gap: 12, flexWrap: 'wrap', justifyContent: 'center' }}>
          {button(t('routeError.retry', { ns: 'common' }), 'arrows-rotate', claimAgain, 'pairing-retry')}
          {button(t('browserPairing.done'), 'check', () => void navigate('/(protected)', { replace: true }))}
        </div>
      </>
    );
  } else {
    const view =
      state.kind === 'done'
        ? { title: t('browserPairing.connected'), text: t('browserPairing.connectedBody', { label: state.label }), cta: t('browserPairing.done'), icon: 'check', to: '/(protected)' }
        : state.kind === 'signedOut'
          ? { title: t('browserPairing.signIn'), text: t('browserPairing.signInBody'), cta: t('browserPairing.signInCta'), icon: 'arrow-right-to-bracket', to: '/login' }
          : state.reason === 'gone'
            ? { title: t('browserPairing.failed'), text: t('browserPairing.expiredBody'), cta: t('browserPairing.scanAgain'), icon: 'qrcode', to: '/pair/scan' }
            : { title: t('browserPairing.failed'), text: t('browserPairing.failedBody'), cta: t('browserPairing.done'), icon: 'check', to: '/(protected)' };
    body = (
      <>
        <div role="heading" aria-level={1} style={{ fontSize: typography.size.title, fontWeight: typography.weight.black }}>
          {view.title}
        </div>
        <div style={{ maxWidth: 320, marginTop: 10, opacity: 0.65 }}>{view.text}</div>
        {button(view.cta, view.icon, () => void navigate(view.to, { replace: true }))}
      </>
    );
  }

  return (
    <div data-testid="pair-claim" data-state={state.kind} style={{ flex: 1, minHeight: '100%', display: 'flex', flexDirection: 'column', alignItems: 'center', justifyContent: 'center', textAlign: 'center', padding: 24, fontFamily: theme.fonts.base, color: theme.colors.ink }}>
      {body}
    </div>
  );
}

export function PairScanScreen() {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const navigate = useNavigate();
  return (
    <div data-testid="pair-scan" style={{ flex: 1, minHeight: '100%', display: 'flex', flexDirection: 'column', alignItems: 'center', justifyContent: 'center', textAlign: 'center', padding: 24, fontFamily: theme.fonts.base, color: theme.colors.ink }}>
      <div style={{ maxWidth: 360 }}>{t('captureCard.scan.unavailable')}</div>
      <button
        type="button"
        onClick={() => void navigate(-1)}
        style={{ marginTop: 20, padding: '10px 20px', borderRadius: 12, cursor: 'pointer', fontFamily: theme.fonts.base, fontWeight: typography.weight.bold, letterSpacing: 2, color: theme.colors.ink, ...theme.cardSurface(3) }}
      >
        {t('captureCard.scan.back').toLocaleUpperCase(i18n.language)}
      </button>
    </div>
  );
}
