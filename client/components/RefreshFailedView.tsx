// The notice itself, drawn only when a refresh failed: its own chunk, so that no first screen
// carries it.
import { useTranslation } from 'react-i18next';
import { Icon, typography, useTheme } from '@/design';
import type { RefreshResult } from './loadResult';

export default function RefreshFailedView({ failed }: { failed: readonly RefreshResult[] }) {
  const { t } = useTranslation('common');
  const theme = useTheme();
  return (
    <div
      data-testid="refresh-failed"
      style={{
        display: 'flex',
        flexWrap: 'wrap',
        alignItems: 'center',
        columnGap: 12,
        rowGap: 4,
        padding: '8px 12px',
        borderRadius: 12,
        boxSizing: 'border-box',
        fontFamily: theme.fonts.base,
        fontSize: typography.size.caption,
        lineHeight: 1.4,
        color: theme.colors.ink,
        border: `1px solid ${theme.colors.warning}`,
        backgroundColor: theme.colors.backgroundRaised,
      }}
    >
      <span style={{ display: 'flex', alignItems: 'center', gap: 8, flex: '1 1 180px', minWidth: 0 }}>
        <Icon name="triangle-exclamation" size={14} color={theme.colors.warning} solid />
        <span style={{ minWidth: 0, overflowWrap: 'anywhere' }}>{t('refreshFailed.message')}</span>
      </span>
      <button
        type="button"
        onClick={() => failed.forEach((load) => void load.refetch())}
        style={{
          marginLeft: 'auto',
          padding: '4px 8px',
          borderRadius: 8,
          border: 'none',
          background: 'none',
          cursor: 'pointer',
          color: theme.colors.ink,
          fontFamily: theme.fonts.base,
          fontSize: typography.size.caption,
          fontWeight: typography.weight.black,
          letterSpacing: typography.tracking.wide,
        }}
      >
        {t('routeError.retry')}
      </button>
    </div>
  );
}
