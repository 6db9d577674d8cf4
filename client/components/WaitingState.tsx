// What a screen shows while its first answer is on the way: a visible wait from the first frame,
// so that neither an empty window nor the zeros of an empty account stand in for data not there yet.
import { useTranslation } from 'react-i18next';
import { CenteredState, Spinner, useTheme } from '@/design';

export function WaitingState({ testId = 'waiting' }: { testId?: string }) {
  const theme = useTheme();
  const { t } = useTranslation('common');
  return (
    <CenteredState testId={testId} role="status" minHeight={200} gap={12}>
      <Spinner size={28} />
      <span style={{ fontFamily: theme.fonts.base, fontSize: 13, letterSpacing: 1, opacity: 0.6 }}>{t('loadingState.label')}</span>
    </CenteredState>
  );
}
