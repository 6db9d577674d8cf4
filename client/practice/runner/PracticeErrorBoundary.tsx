import { Component, type ErrorInfo, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Screen, useTheme } from '@/design';
import { bareButton } from '../kit';
import { PRACTICES_ROUTE } from './usePracticeRunner';

export function PracticeErrorFallback({ error, retry }: { error: Error; retry: () => void }) {
  const theme = useTheme();
  const { t } = useTranslation('practices');
  const navigate = useNavigate();
  const button = { ...bareButton, fontFamily: theme.fonts.base, fontWeight: 800, letterSpacing: 1.5, color: theme.colors.ink };
  return (
    <Screen data-testid="practice-error-boundary" style={{ alignItems: 'center', justifyContent: 'center', gap: 12, padding: 24 }}>
      <p style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: 16, color: theme.colors.ink }}>{t('detail.errorBoundary.message')}</p>
      <p style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: 10, opacity: 0.4, color: theme.colors.ink }}>{error.message}</p>
      <button type="button" onClick={retry} style={button}>
        {t('detail.errorBoundary.retry')}
      </button>
      <button type="button" onClick={() => void navigate(PRACTICES_ROUTE, { replace: true })} style={button}>
        {t('detail.backToPractices')}
      </button>
    </Screen>
  );
}

interface BoundaryState {
  error: Error | null;
}

/** Catches a render error of the practice route and offers to draw it again. */
export class PracticeErrorBoundary extends Component<{ children: ReactNode }, BoundaryState> {
  override state: BoundaryState = { error: null };

  static getDerivedStateFromError(error: Error): BoundaryState {
    return { error };
  }

  override componentDidCatch(error: Error, info: ErrorInfo): void {
    console.error('[practice] render failed', error, info.componentStack);
  }

  override render() {
    if (this.state.error) return <PracticeErrorFallback error={this.state.error} retry={() => this.setState({ error: null })} />;
    return this.props.children;
  }
}
