import { useTranslation } from 'react-i18next';
import { useTheme } from '../design';

/**
 * Under an analysis that stopped before it was complete: why the lookup failed, and a retry
 * where the view has no look-up button of its own in sight. The part that arrived stays in
 * view; only a complete analysis can be saved.
 */
export function FailedLookupLine({ text, onRetry }: { text: string; onRetry?: () => void }) {
  const theme = useTheme();
  const { t } = useTranslation('share');
  return (
    <div role="alert" data-testid="lookup-failed" style={{ display: 'flex', alignItems: 'center', gap: 10, margin: '10px 0 0' }}>
      <p style={{ margin: 0, flex: 1, color: theme.colors.danger }}>{text}</p>
      {onRetry ? (
        <button
          type="button"
          onClick={onRetry}
          style={{
            padding: '6px 12px',
            borderRadius: 10,
            border: `1px solid ${theme.colors.danger}`,
            background: 'transparent',
            color: theme.colors.danger,
            fontFamily: 'inherit',
            fontWeight: 800,
            cursor: 'pointer',
          }}
        >
          {t('analyzer.retryAnalyze')}
        </button>
      ) : null}
    </div>
  );
}
