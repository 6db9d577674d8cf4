import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useFigures } from '@/i18n';
import { useRevokeOtherSessionsMutation, useRevokeSessionMutation, useSessions, type DeviceSession, type DeviceType } from '@/api/account';
import { isOutcomeUnknown } from '@/api/core';
import { Icon, SectionTitle, typography, useTheme, withAlpha } from '@/design';
import { confirmAction, formatOsLabel, formatRelativeTime, notifyAction } from '@/services';
import { CenteredSpinner } from '../parts';
import { countActiveNow } from './activeNow';

export const DEVICE_LOOK: Record<DeviceType, { icon: string; accent: number }> = {
  mobile: { icon: 'mobile-screen', accent: 0 },
  tablet: { icon: 'tablet-screen-button', accent: 2 },
  desktop: { icon: 'laptop', accent: 4 },
  unknown: { icon: 'circle-question', accent: 6 },
};

export function deviceLook(type: string) {
  return DEVICE_LOOK[type as DeviceType] ?? DEVICE_LOOK.unknown;
}

function Pill({ text, color }: { text: string; color: string }) {
  return (
    <span style={{ fontSize: 9, fontWeight: typography.weight.bold, letterSpacing: 1, color, border: `1px solid ${withAlpha(color, 0.5)}`, borderRadius: 999, padding: '1px 6px', whiteSpace: 'nowrap' }}>
      {text}
    </span>
  );
}
export { Pill };

export function LoadState({ title, loading, failed, onRetry }: { title: string; loading: string; failed: string | null; onRetry: () => void }) {
  const theme = useTheme();
  return (
    <div style={{ padding: '8px 16px 40px' }}>
      <SectionTitle title={title} />
      {failed === null ? (
        <>
          <CenteredSpinner label={loading} />
          <div style={{ textAlign: 'center', fontFamily: theme.fonts.base, color: theme.colors.ink, opacity: 0.6 }}>{loading}</div>
        </>
      ) : (
        <button type="button" onClick={onRetry} style={{ display: 'flex', gap: 8, alignItems: 'center', background: 'none', border: 'none', cursor: 'pointer', fontFamily: theme.fonts.base, color: theme.colors.ink }}>
          <Icon name="triangle-exclamation" color={theme.colors.danger} />
          {failed}
        </button>
      )}
    </div>
  );
}

export function SummaryTile({ value, label, color, bordered, selected, onPress }: { value: number; label: string; color: string; bordered?: boolean; selected?: boolean; onPress?: () => void }) {
  const theme = useTheme();
  const figures = useFigures();
  const Tag = onPress ? 'button' : 'div';
  return (
    <Tag
      type={onPress ? 'button' : undefined}
      onClick={onPress}
      aria-pressed={onPress ? selected : undefined}
      style={{
        flex: 1,
        padding: 10,
        borderRadius: 14,
        textAlign: 'center',
        fontFamily: theme.fonts.base,
        cursor: onPress ? 'pointer' : 'default',
        ...(selected ? theme.cardSurface(3) : { backgroundColor: theme.colors.backgroundSunken, border: 'none' }),
        ...(bordered || selected ? { border: `1px solid ${withAlpha(color, selected ? 0x60 / 255 : 0x40 / 255)}` } : {}),
      }}
    >
      <div style={{ fontSize: typography.size.title, fontWeight: typography.weight.bold, color }}>{figures.number(value)}</div>
      <div style={{ fontSize: 9, letterSpacing: 1, color: theme.colors.ink, opacity: 0.6 }}>{label}</div>
    </Tag>
  );
}

export function DevicesSheet() {
  const { t, i18n } = useTranslation('profile');
  // "Couldn't be ended" only when the service said so; an answer that never came may hide an ended session.
  const endFailedText = (error: unknown) => (isOutcomeUnknown(error) ? t('unconfirmed', { ns: 'errors' }) : t('devicesCard.endFailed'));
  const theme = useTheme();
  const sessions = useSessions();
  const revoke = useRevokeSessionMutation();
  const revokeOthers = useRevokeOtherSessionsMutation();
  const [ending, setEnding] = useState<ReadonlySet<string>>(new Set());
  const upper = (text: string) => text.toLocaleUpperCase(i18n.language);

  if (!sessions.data)
    return (
      <div data-testid="devices-sheet">
        <LoadState
          title={t('devicesCard.sectionTitle')}
          loading={t('devicesCard.loading')}
          failed={sessions.isError ? t('devicesCard.loadFailed') : null}
          onRetry={() => void sessions.refetch()}
        />
      </div>
    );

  const list = sessions.data;
  const current = list.find((session) => session.isCurrent);
  const others = list.filter((session) => !session.isCurrent);
  const activeNow = countActiveNow(list);
  const nameOf = (session: DeviceSession) => session.deviceName || t('devicesCard.unknownDevice');

  const endOne = (session: DeviceSession) =>
    confirmAction({
      title: t('devicesCard.endSessionAlert.title'),
      message: t('devicesCard.endSessionAlert.message', { deviceName: nameOf(session) }),
      confirmLabel: t('devicesCard.endSessionAlert.confirm'),
      cancelLabel: t('devicesCard.endSessionAlert.cancel'),
      onConfirm: () => {
        setEnding((set) => new Set(set).add(session.sessionId));
        revoke
          .mutateAsync(session.sessionId)
          .catch((error: unknown) => notifyAction({ title: t('devicesCard.endSessionAlert.title'), message: endFailedText(error) }))
          .finally(() =>
            setEnding((set) => {
              const next = new Set(set);
              next.delete(session.sessionId);
              return next;
            }),
          );
      },
    });

  const endAll = () =>
    confirmAction({
      title: t('devicesCard.endAllAlert.title'),
      message: t('devicesCard.endAllAlert.message'),
      confirmLabel: t('devicesCard.endAllAlert.confirm'),
      cancelLabel: t('devicesCard.endAllAlert.cancel'),
      onConfirm: () => {
        revokeOthers.mutateAsync().catch((error: unknown) => notifyAction({ title: t('devicesCard.endAllAlert.title'), message: endFailedText(error) }));
      },
    });

  const row = (session: DeviceSession) => {
    const look = deviceLook(session.deviceType);
    const accent = theme.accentAt(look.accent).fill;
    const busy = revokeOthers.isPending || ending.has(session.sessionId);
    const os = formatOsLabel(session.osName, session.osVersion);
    return (
      <div key={session.sessionId} data-testid="session-row" style={{ ...theme.cardSurface(3), borderRadius: 16, padding: 12, opacity: busy ? 0.5 : 1, fontFamily: theme.fonts.base, color: theme.colors.ink }}>
        <div style={{ display: 'flex', alignItems: 'center', gap: 12 }}>
          <div style={{ width: 44, height: 44, borderRadius: 12, backgroundColor: withAlpha(accent, 0x22 / 255), border: `1px solid ${withAlpha(accent, 0x55 / 255)}`, display: 'flex', alignItems: 'center', justifyContent: 'center' }}>
            <Icon name={look.icon} size={20} color={accent} />
          </div>
          <div style={{ flex: 1, minWidth: 0 }}>
            <div style={{ display: 'flex', gap: 6, alignItems: 'center', flexWrap: 'wrap' }}>
              <span style={{ fontWeight: typography.weight.bold, opacity: session.isCurrent ? 1 : 0.7 }}>{nameOf(session)}</span>
              {session.isCurrent && <Pill text={upper(t('devicesCard.thisDevice'))} color={theme.colors.positive} />}
              {!session.isCurrent && session.deviceType === 'unknown' && <Pill text={upper(t('devicesCard.suspicious'))} color={theme.colors.danger} />}
            </div>
            {os && <div style={{ fontSize: typography.size.caption, opacity: 0.5 }}>{os}</div>}
          </div>
          {session.isCurrent ? (
            <span aria-hidden style={{ width: 8, height: 8, borderRadius: 4, backgroundColor: theme.colors.positive, boxShadow: `0 0 6px ${theme.colors.positive}` }} />
          ) : (
            <button
              type="button"
              aria-label={t('devicesCard.endSessionAlert.confirm')}
              disabled={busy}
              onClick={() => endOne(session)}
              style={{ width: 32, height: 32, borderRadius: 10, border: `1px solid ${withAlpha(theme.colors.danger, 0.3)}`, background: 'none', cursor: 'pointer', display: 'flex', alignItems: 'center', justifyContent: 'center' }}
            >
              <Icon name="xmark" size={14} color={theme.colors.danger} />
            </button>
          )}
        </div>
        <div style={{ display: 'flex', gap: 16, marginTop: 10, paddingTop: 8, borderTop: `0.5px solid ${theme.colors.inkFaint}`, fontSize: typography.size.caption }}>
          <span style={{ display: 'flex', gap: 6, alignItems: 'center' }}>
            <Icon name="wifi" size={12} /> {session.ipAddress || '—'}
          </span>
          <span style={{ display: 'flex', gap: 6, alignItems: 'center', ...(session.isCurrent ? { color: theme.colors.positive, fontWeight: typography.weight.medium } : {}) }}>
            <Icon name="clock" size={12} color={session.isCurrent ? theme.colors.positive : undefined} />
            {session.isCurrent ? t('relativeTime.activeNow') : formatRelativeTime(session.lastActiveAt, t)}
          </span>
        </div>
      </div>
    );
  };

  return (
    <div data-testid="devices-sheet" style={{ padding: '20px 16px 40px' }}>
      <SectionTitle sheetTitle title={t('devicesCard.sectionTitle')} locale={i18n.language} />
      <div style={{ display: 'flex', gap: 10, marginBottom: 20 }}>
        <SummaryTile value={list.length} label={upper(t('devicesCard.summary.totalDevices'))} color={theme.colors.ink} />
        <SummaryTile value={activeNow} label={upper(t('devicesCard.summary.activeNow'))} color={theme.colors.positive} />
        <SummaryTile value={others.length} label={upper(t('devicesCard.summary.other'))} color={others.length > 0 ? theme.colors.danger : theme.colors.ink} bordered={others.length > 0} />
      </div>
      {current && (
        <>
          <div style={{ fontSize: typography.size.micro, letterSpacing: 1.5, fontWeight: typography.weight.bold, color: theme.colors.ink, opacity: 0.6, marginBottom: 8 }}>
            {upper(t('devicesCard.currentDevice'))}
          </div>
          {row(current)}
        </>
      )}
      {others.length > 0 ? (
        <>
          <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', margin: '20px 0 8px' }}>
            <span style={{ fontSize: typography.size.micro, letterSpacing: 1.5, fontWeight: typography.weight.bold, color: theme.colors.ink, opacity: 0.6 }}>
              {upper(t('devicesCard.otherSessions'))}
            </span>
            <button
              type="button"
              disabled={revokeOthers.isPending}
              onClick={endAll}
              style={{ display: 'flex', gap: 6, alignItems: 'center', padding: '4px 10px', borderRadius: 999, background: 'none', cursor: 'pointer', color: theme.colors.danger, border: `1px solid ${withAlpha(theme.colors.danger, 0x4d / 255)}`, opacity: revokeOthers.isPending ? 0.5 : 1, fontFamily: theme.fonts.base }}
            >
              <Icon name="arrow-right-from-bracket" size={12} color={theme.colors.danger} />
              {t('devicesCard.endAll')}
            </button>
          </div>
          <div style={{ display: 'flex', flexDirection: 'column', gap: 12 }}>{others.map(row)}</div>
        </>
      ) : (
        <div style={{ display: 'flex', gap: 8, alignItems: 'center', justifyContent: 'center', marginTop: 24, fontFamily: theme.fonts.base, color: theme.colors.ink }}>
          <Icon name="shield-check" color={theme.colors.positive} />
          {t('devicesCard.noOtherSessions')}
        </div>
      )}
    </div>
  );
}
