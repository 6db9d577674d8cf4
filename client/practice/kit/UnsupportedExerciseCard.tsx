import { useTranslation } from 'react-i18next';
import { Icon, spacing, useTheme } from '@/design';
import { bareButton, cardBorderStyle, cardShadowStyle } from './styles';

export interface UnsupportedExerciseCardProps {
  itemType: string;
  onSkip: () => void;
}

export function UnsupportedExerciseCard({ itemType, onSkip }: UnsupportedExerciseCardProps) {
  const theme = useTheme();
  const { t } = useTranslation('practices');
  return (
    <div
      data-testid="unsupported-card"
      style={{
        backgroundColor: theme.colors.background,
        borderRadius: 24,
        padding: spacing.xxl,
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        gap: spacing.lg,
        ...cardBorderStyle(theme),
        ...cardShadowStyle(theme),
      }}
    >
      <Icon name="question-circle" size={32} color={theme.colors.inkMuted} />
      <p style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: 16, color: theme.colors.ink, textAlign: 'center' }}>
        {t('exercise.unsupported.message', { itemType })}
      </p>
      <button
        type="button"
        onClick={onSkip}
        style={{
          ...bareButton,
          padding: '10px 22px',
          borderRadius: 12,
          fontWeight: 800,
          letterSpacing: 1.5,
          fontFamily: theme.fonts.base,
          ...cardBorderStyle(theme),
          ...cardShadowStyle(theme),
        }}
      >
        {t('exercise.unsupported.skip')}
      </button>
    </div>
  );
}
