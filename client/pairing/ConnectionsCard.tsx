import { useState } from 'react';
import { useNavigate } from 'react-router';
import { useTranslation } from 'react-i18next';
import { useCaptureKeys, useClaimPairingMutation, useRevokeCaptureKeyMutation, type CaptureKey } from '@/api/account';
import { isPassingFailure } from '@/api/core';
import { anyLoadFailed, CHROME_EXTENSION_URL, LoadFailedState, RefreshFailedNotice, SAFARI_EXTENSION_URL, useErrorText } from '@/components';
import { isDesktopShell } from '@/desktop';
import { Icon, SectionTitle, typography, useTheme } from '@/design';
import { confirmAction, formatRelativeTime, openExternalUrl } from '@/services';
import { captureKeyIcon, isPairingCodeComplete } from './pairingCode';

export function ConnectionsCard() {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const errorText = useErrorText();
  const navigate = useNavigate();
  const desktop = isDesktopShell();
  const keys = useCaptureKeys();
  const claim = useClaimPairingMutation();
  const revoke = useRevokeCaptureKeyMutation();
  const [code, setCode] = useState('');
  // A claim that got no answer says why; only the service's refusal says the code did not work.
  const [failure, setFailure] = useState<{ error: unknown } | null>(null);
  const complete = isPairingCodeComplete(code);
  const shown = (keys.data ?? []).filter((key) => key.revokedAt === null);
  const stores = [
    { key: 'chrome', url: CHROME_EXTENSION_URL },
    { key: 'safari', url: SAFARI_EXTENSION_URL },
  ].filter((store): store is { key: string; url: string } => typeof store.url === 'string' && store.url !== '');

  const submit = () => {
    const trimmed = code.trim();
    if (trimmed === '' || claim.isPending) return;
    setFailure(null);
    claim.mutateAsync(trimmed).then(
      () => setCode(''),
      (error: unknown) => setFailure({ error }),
    );
  };

  const askRevoke = (key: CaptureKey) =>
    confirmAction({
      title: t('captureCard.revokeAlert.title'),
      message: t('captureCard.revokeAlert.message', { label: key.label }),
      confirmLabel: t('captureCard.revokeAlert.confirm'),
      cancelLabel: t('captureCard.revokeAlert.cancel'),
      onConfirm: () => revoke.mutate(key.id),
    });

  const card = { ...theme.cardSurface(3), borderRadius: 16, padding: 14, marginBottom: 14 };

  return (
    <div data-testid="connections-card" style={{ padding: '8px 16px 40px', fontFamily: theme.fonts.base, color: theme.colors.ink }}>
      <SectionTitle sheetTitle title={t('captureCard.title')} locale={i18n.language} />
      <div style={card}>
        <div style={{ fontWeight: typography.weight.medium }}>{desktop ? t('captureCard.howToDesktop') : t('captureCard.howTo')}</div>
        <div style={{ fontSize: typography.size.caption, opacity: 0.5, marginTop: 6 }}>
          {desktop ? t('captureCard.howToHintDesktop') : t('captureCard.howToHint')}
        </div>
        {!desktop && (
          <button type="button" onClick={() => void navigate('/pair/scan')} style={{ marginTop: 12, display: 'flex', gap: 8, alignItems: 'center', padding: '8px 14px', borderRadius: 12, cursor: 'pointer', fontFamily: theme.fonts.base, color: theme.colors.ink, ...theme.cardSurface(2) }}>
            <Icon name="qrcode" size={14} />
            {t('captureCard.scanCta')}
          </button>
        )}
      </div>
      {stores.length > 0 && (
        <div style={card}>
          <div style={{ fontWeight: typography.weight.medium, marginBottom: 8 }}>{t('captureCard.getExtension')}</div>
          {stores.map((store) => (
            <button key={store.key} type="button" onClick={() => void openExternalUrl(store.url)} style={{ display: 'block', textAlign: 'left', background: 'none', border: 'none', padding: '6px 0', cursor: 'pointer', fontFamily: theme.fonts.base, color: theme.colors.ink }}>
              <div>{t(`captureCard.getExtensionRow.${store.key}`)}</div>
              <div style={{ fontSize: typography.size.caption, opacity: 0.5 }}>{t(`captureCard.getExtensionHint.${store.key}`)}</div>
            </button>
          ))}
        </div>
      )}
      <div style={card}>
        <label htmlFor="pairing-code" style={{ display: 'block', fontSize: typography.size.caption, opacity: 0.7, marginBottom: 8 }}>
          {desktop ? t('captureCard.typeIt') : t('captureCard.orTypeIt')}
        </label>
        <form
          onSubmit={(event) => {
            event.preventDefault();
            submit();
          }}
          style={{ display: 'flex', gap: 10 }}
        >
          <input
            id="pairing-code"
            value={code}
            onChange={(event) => setCode(event.target.value)}
            // The form does not submit on Enter while Connect is disabled; a typed code that is
            // not complete is still sent, so the learner hears that it did not work.
            onKeyDown={(event) => {
              if (event.key !== 'Enter' || event.nativeEvent.isComposing) return;
              event.preventDefault();
              submit();
            }}
            placeholder={t('captureCard.codePlaceholder')}
            autoCapitalize="characters"
            autoCorrect="off"
            autoComplete="off"
            spellCheck={false}
            style={{ flex: 1, minWidth: 0, padding: '10px 12px', borderRadius: 12, border: `1px solid ${theme.colors.inkFaint}`, backgroundColor: theme.colors.backgroundSunken, fontFamily: theme.fonts.base, fontSize: typography.size.body, letterSpacing: 3, textTransform: 'uppercase', color: theme.colors.ink }}
          />
          <button
            type="submit"
            disabled={!complete || claim.isPending}
            style={{
              padding: '10px 16px',
              borderRadius: 12,
              cursor: complete ? 'pointer' : 'default',
              fontFamily: theme.fonts.base,
              fontWeight: typography.weight.bold,
              color: theme.colors.ink,
              backgroundColor: theme.colors.background,
              border: `1.5px solid ${complete && !claim.isPending ? theme.accentAt(4).fill : theme.colors.inkFaint}`,
              opacity: complete ? 1 : 0.5,
              display: 'flex',
              alignItems: 'center',
              gap: 8,
            }}
          >
            {claim.isPending && <span aria-hidden style={{ width: 12, height: 12, borderRadius: 6, border: `2px solid ${theme.colors.inkFaint}`, borderTopColor: theme.colors.ink, animation: 'quillo-spin 0.8s linear infinite' }} />}
            {t('captureCard.connect')}
          </button>
        </form>
        {failure && (
          <div role="alert" style={{ color: theme.colors.danger, fontSize: typography.size.caption, marginTop: 8 }}>
            {isPassingFailure(failure.error) ? errorText(failure.error) : t('captureCard.codeFailed')}
          </div>
        )}
      </div>
      <RefreshFailedNotice loads={[keys]} style={{ marginBottom: 8 }} />
      {/* A failed load is no list at all: never "no browser is connected". */}
      {anyLoadFailed([keys]) ? (
        <LoadFailedState loads={[keys]} />
      ) : keys.isPending ? (
        <div role="progressbar" style={{ display: 'flex', justifyContent: 'center', padding: 20 }}>
          <span style={{ width: 20, height: 20, borderRadius: 10, border: `3px solid ${theme.colors.inkFaint}`, borderTopColor: theme.colors.ink, animation: 'quillo-spin 0.8s linear infinite' }} />
        </div>
      ) : shown.length === 0 ? (
        <div data-testid="connections-empty" style={{ textAlign: 'center', padding: 20, opacity: 0.6 }}>
          <Icon name="window-maximize" size={22} />
          <div style={{ marginTop: 8 }}>{t('captureCard.empty')}</div>
        </div>
      ) : (
        <>
          <div style={{ fontSize: typography.size.caption, fontWeight: typography.weight.bold, margin: '8px 0' }}>{t('captureCard.connectedHeading')}</div>
          {shown.map((key) => (
            <div key={key.id} data-testid="capture-key-row" style={{ display: 'flex', alignItems: 'center', gap: 12, padding: '10px 0', borderBottom: `0.5px solid ${theme.colors.inkFaint}` }}>
              <Icon name={captureKeyIcon(key.label)} size={18} />
              <div style={{ flex: 1, minWidth: 0 }}>
                <div style={{ whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis', fontWeight: typography.weight.medium }}>{key.label}</div>
                <div style={{ fontSize: typography.size.caption, opacity: 0.5 }}>
                  {key.lastUsedAt ? t('captureCard.lastUsed', { when: formatRelativeTime(key.lastUsedAt, t) }) : t('captureCard.neverUsed')}
                </div>
              </div>
              <button
                type="button"
                aria-label={t('captureCard.revokeAlert.confirm')}
                disabled={revoke.isPending}
                onClick={() => askRevoke(key)}
                style={{ width: 32, height: 32, borderRadius: 10, background: 'none', border: `1px solid ${theme.colors.inkFaint}`, cursor: 'pointer', display: 'flex', alignItems: 'center', justifyContent: 'center' }}
              >
                <Icon name="xmark" size={14} color={theme.colors.danger} />
              </button>
            </div>
          ))}
        </>
      )}
    </div>
  );
}
