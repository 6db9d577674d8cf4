import { Icon, useTheme } from '@/design';

export interface RoundIconButtonProps {
  icon: string;
  label: string;
  onPress: () => void;
  size?: number;
  disabled?: boolean;
  raised?: boolean;
}

export function RoundIconButton({ icon, label, onPress, size = 46, disabled = false, raised = true }: RoundIconButtonProps) {
  const theme = useTheme();
  return (
    <button
      type="button"
      aria-label={label}
      disabled={disabled}
      onClick={onPress}
      style={{
        ...(raised ? theme.cardSurface(3) : {}),
        width: size,
        height: size,
        borderRadius: '50%',
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        background: raised ? theme.colors.background : 'transparent',
        border: raised ? `0.5px solid ${theme.colors.inkFaint}` : 'none',
        opacity: disabled ? 0.4 : 1,
        cursor: disabled ? 'default' : 'pointer',
        flexShrink: 0,
      }}
    >
      <Icon name={icon} size={18} color={theme.colors.ink} />
    </button>
  );
}
