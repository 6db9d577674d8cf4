import { Icon } from '../icons/Icon';
import { useTheme } from '../theme/ThemeProvider';
import { typography } from '../theme/tokens';

export interface EmptyStateProps {
  message: string;
  icon?: string;
  actionLabel?: string;
  onPressAction?: () => void;
  tone?: 'empty' | 'error';
}

export function EmptyState({ message, icon, actionLabel, onPressAction, tone = 'empty' }: EmptyStateProps) {
  const theme = useTheme();
  const isError = tone === 'error';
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
      {actionLabel && onPressAction && (
        <button
          type="button"
          onClick={onPressAction}
          style={{
            marginTop: 20,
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
          {actionLabel}
        </button>
      )}
    </div>
  );
}
