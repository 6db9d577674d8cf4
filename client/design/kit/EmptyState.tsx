import { useTheme } from '../theme/ThemeProvider';
import { StateIcon, StateMessage, stateActionStyle } from './CenteredState';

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
  const actions = [
    { label: actionLabel, onPress: onPressAction },
    { label: secondaryActionLabel, onPress: onPressSecondaryAction },
  ].filter((action): action is { label: string; onPress: () => void } => Boolean(action.label && action.onPress));
  return (
    <div
      role={tone === 'error' ? 'alert' : undefined}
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
      {icon && <StateIcon name={icon} style={{ marginBottom: 18 }} />}
      <StateMessage tone={tone}>{message}</StateMessage>
      {actions.length > 0 && (
        <div style={{ marginTop: 20, display: 'flex', flexWrap: 'wrap', justifyContent: 'center', columnGap: 28, rowGap: 8 }}>
          {actions.map(({ label, onPress }, index) => (
            <button key={index} type="button" onClick={onPress} style={stateActionStyle(theme)}>
              {label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
