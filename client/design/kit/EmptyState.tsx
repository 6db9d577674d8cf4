import { useTheme } from '../theme/ThemeProvider';
import { StateIcon, StateMessage, stateActionStyle } from './CenteredState';

export interface EmptyStateProps {
  message: string;
  icon?: string;
  actionLabel?: string;
  onPressAction?: () => void;
  tone?: 'empty' | 'error';
}

export function EmptyState({ message, icon, actionLabel, onPressAction, tone = 'empty' }: EmptyStateProps) {
  const theme = useTheme();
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
      {actionLabel && onPressAction && (
        <button type="button" onClick={onPressAction} style={{ marginTop: 20, ...stateActionStyle(theme) }}>
          {actionLabel}
        </button>
      )}
    </div>
  );
}
