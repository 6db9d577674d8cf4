import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useLoginHistory, type LoginHistoryEntry } from '@/api/account';
import { Icon, SectionTitle, typography, useTheme, withAlpha } from '@/design';
import { formatDateGroupLabel, formatOsLabel, formatTimeOfDay } from '@/services';
import { deviceLook, LoadState, Pill, SummaryTile } from './DevicesSheet';
import { groupLoginHistory, nextHistoryFilter, type HistoryFilter } from './loginHistory';

const STATUS_ICONS: Record<LoginHistoryEntry['status'], string> = {
  success: 'circle-check',
  failed: 'circle-xmark',
  suspicious: 'triangle-exclamation',
};

export function LoginHistorySheet() {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const history = useLoginHistory();
  const [filter, setFilter] = useState<HistoryFilter>('all');
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(new Set());
  const upper = (text: string) => text.toLocaleUpperCase(i18n.language);
  const statusColor = { success: theme.colors.positive, failed: theme.colors.danger, suspicious: theme.colors.warning } as const;

  if (!history.data)
    return (
      <div data-testid="history-sheet">
        <LoadState
          title={t('historyCard.sectionTitle')}
          loading={t('historyCard.loading')}
          failed={history.isError ? t('historyCard.loadFailed') : null}
          onRetry={() => void history.refetch()}
        />
      </div>
    );

  const entries = history.data;
  const count = (status: LoginHistoryEntry['status']) => entries.filter((entry) => entry.status === status).length;
  const groups = groupLoginHistory(entries, filter);
  const toggleRow = (id: string) =>
    setExpanded((set) => {
      const next = new Set(set);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });

  return (
    <div data-testid="history-sheet" style={{ padding: '20px 16px 40px' }}>
      <SectionTitle sheetTitle title={t('historyCard.sectionTitle')} locale={i18n.language} />
      <div style={{ display: 'flex', gap: 8, marginBottom: 20 }}>
        <SummaryTile value={entries.length} label={upper(t('historyCard.filters.all'))} color={entries.length > 0 ? theme.colors.ink : withAlpha(theme.colors.ink, 0.3)} selected={filter === 'all'} onPress={() => setFilter('all')} />
        {(['success', 'failed', 'suspicious'] as const).map((status) => {
          const n = count(status);
          return (
            <SummaryTile
              key={status}
              value={n}
              label={upper(t(`historyCard.filters.${status}`))}
              color={n > 0 ? statusColor[status] : withAlpha(theme.colors.ink, 0.3)}
              bordered={n > 0 && status !== 'success'}
              selected={filter === status}
              onPress={() => setFilter(nextHistoryFilter(filter, status))}
            />
          );
        })}
      </div>
      {groups.length === 0 && (
        <div style={{ textAlign: 'center', padding: 24, fontFamily: theme.fonts.base, color: theme.colors.ink, opacity: 0.6 }}>
          <Icon name="clock-rotate-left" size={22} />
          <div style={{ marginTop: 8 }}>{t('historyCard.noLogs')}</div>
        </div>
      )}
      {groups.map((group) => {
        const groupLabel = formatDateGroupLabel(group.key, t, i18n.language);
        return (
          <div key={group.key} data-testid="history-group" style={{ marginBottom: 16 }}>
            <div style={{ display: 'flex', alignItems: 'center', gap: 10, marginBottom: 8, fontSize: typography.size.micro, letterSpacing: 1.5, fontWeight: typography.weight.bold, color: theme.colors.ink, opacity: 0.6 }}>
              {upper(groupLabel)}
              <span style={{ flex: 1, height: 0.5, backgroundColor: theme.colors.inkFaint }} />
            </div>
            <div style={{ display: 'flex', flexDirection: 'column', gap: 10 }}>
              {group.entries.map((entry) => {
                const color = statusColor[entry.status];
                const open = expanded.has(entry.id);
                const os = formatOsLabel(entry.osName, entry.osVersion);
                return (
                  <button
                    type="button"
                    key={entry.id}
                    data-testid="history-row"
                    aria-expanded={open}
                    onClick={() => toggleRow(entry.id)}
                    style={{
                      ...theme.cardSurface(3),
                      borderRadius: 14,
                      padding: 10,
                      textAlign: 'left',
                      cursor: 'pointer',
                      fontFamily: theme.fonts.base,
                      color: theme.colors.ink,
                      borderLeft: entry.status === 'success' ? undefined : `2px solid ${withAlpha(color, 0.6)}`,
                    }}
                  >
                    <div style={{ display: 'flex', alignItems: 'center', gap: 10 }}>
                      <span style={{ width: 36, height: 36, borderRadius: 10, backgroundColor: withAlpha(color, 0x22 / 255), display: 'flex', alignItems: 'center', justifyContent: 'center' }}>
                        <Icon name={STATUS_ICONS[entry.status]} size={16} color={color} />
                      </span>
                      <span style={{ flex: 1, minWidth: 0 }}>
                        <span style={{ display: 'flex', alignItems: 'center', gap: 6, flexWrap: 'wrap' }}>
                          <Icon name={deviceLook(entry.deviceType).icon} size={12} />
                          <span style={{ fontWeight: typography.weight.bold }}>{entry.deviceName || t('devicesCard.unknownDevice')}</span>
                          {entry.isCurrentSession && <Pill text={upper(t('devicesCard.thisDevice'))} color={theme.colors.positive} />}
                        </span>
                        {os && <span style={{ display: 'block', fontSize: typography.size.caption, opacity: 0.5 }}>{os}</span>}
                      </span>
                      <span style={{ textAlign: 'right', fontSize: typography.size.micro, color }}>
                        <span style={{ display: 'block' }}>{groupLabel}</span>
                        <span style={{ display: 'block' }}>{formatTimeOfDay(entry.occurredAt, i18n.language)}</span>
                      </span>
                      <Icon name={open ? 'chevron-up' : 'chevron-down'} size={14} />
                    </div>
                    {open && (
                      <div style={{ marginTop: 10, paddingTop: 8, borderTop: `0.5px solid ${theme.colors.inkFaint}`, display: 'flex', flexDirection: 'column', gap: 6, fontSize: typography.size.caption }}>
                        <span style={{ display: 'flex', gap: 6, alignItems: 'center' }}>
                          <Icon name="wifi" size={12} /> {t('historyCard.ipAddress')}: {entry.ipAddress || '—'}
                        </span>
                        <span style={{ display: 'flex', gap: 6, alignItems: 'center' }}>
                          <Icon name="circle-info" size={12} /> {t('historyCard.status')}: <Pill text={upper(t(`historyCard.filters.${entry.status}`))} color={color} />
                        </span>
                        {entry.status !== 'success' && (
                          <span style={{ padding: 8, borderRadius: 8, backgroundColor: withAlpha(color, 0x22 / 255), color }}>
                            {entry.status === 'suspicious' ? t('historyCard.suspiciousWarning') : t('historyCard.failedWarning')}
                          </span>
                        )}
                      </div>
                    )}
                  </button>
                );
              })}
            </div>
          </div>
        );
      })}
    </div>
  );
}
