import { Icon } from '../icons/Icon';
import { useTheme } from '../theme/ThemeProvider';
import { typography } from '../theme/tokens';

export interface EmptyStateProps {
  message: string;
  icon?: string;
  actionLabel?: string;
  onPressAction?: () => void;
  /** A second action beside the first, drawn alike (a way back beside Retry). */
  secondaryActionLabel?: string;
  onPressSecondaryAction?: () => void;
  tone?: 'empty' | 'error';
}

export function EmptyState({ message, icon, actionLabel, onPressAction, secondaryActionLabel, onPressSecondaryAction, tone = 'empty' }: EmptyStateProps) {
  const theme = useTheme();
  const isError = tone === 'error';
  const actions = [
    { label: actionLabel, onPress: onPressAction },
    { label: secondaryActionLabel, onPress: onPressSecondaryAction },
  ].filter((action): action is { label: string; onPress: () => void } => Boolean(action.label && action.onPress));
  return (
    <div
      role={isError ? 'alert' : undefined}
      style={{
        flex: 1,
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        justifyContent: 'center',
        paddingLeft: 40,
        paddingRight: 40,
      }}
    >
      {icon && (
        <div style={{ marginBottom: 18, filter: `drop-shadow(${theme.emboss().textShadow ?? ''})` }}>
          <Icon name={icon} size={40} solid opacity={0.12} />
        </div>
      )}
      <p
        style={{
          margin: 0,
          textAlign: 'center',
          fontSize: typography.size.label,
          fontWeight: typography.weight.medium,
          letterSpacing: typography.tracking.normal,
          lineHeight: '22px',
          fontFamily: theme.fonts.base,
          color: isError ? theme.colors.danger : theme.colors.ink,
          opacity: isError ? 0.85 : 0.4,
          ...theme.emboss(),
        }}
      >
        {message}
      </p>
      {actions.length > 0 && (
        <div style={{ marginTop: 20, display: 'flex', flexWrap: 'wrap', justifyContent: 'center', columnGap: 28, rowGap: 8 }}>
          {actions.map(({ label, onPress }, index) => (
            <button
              key={index}
              type="button"
              onClick={onPress}
              style={{
                background: 'none',
                border: 'none',
                cursor: 'pointer',
                color: theme.colors.ink,
                fontSize: typography.size.caption,
                fontWeight: typography.weight.black,
                letterSpacing: typography.tracking.wide,
                fontFamily: theme.fonts.base,
                opacity: 0.7,
                ...theme.emboss(),
              }}
            >
              {label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
