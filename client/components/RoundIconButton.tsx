import { Icon, useTheme } from '@/design';

export interface RoundIconButtonProps {
  icon: string;
  label: string;
  onPress: () => void;
  size?: number;
  iconSize?: number;
  disabled?: boolean;
  /** "raised": a card with a shadow; "outlined": a thin ring; "plain": the icon alone. */
  look?: 'raised' | 'outlined' | 'plain';
}

/** A round button holding one icon, named for assistive technology by its label. */
export function RoundIconButton({
  icon,
  label,
  onPress,
  size = 46,
  iconSize = 18,
  disabled = false,
  look = 'raised',
}: RoundIconButtonProps) {
  const theme = useTheme();
  return (
    <button
      type="button"
      aria-label={label}
      // Not natively disabled: a button pressed from the keyboard keeps the focus while it is unavailable.
      aria-disabled={disabled || undefined}
      onClick={disabled ? undefined : onPress}
      style={{
        ...(look === 'raised' ? theme.cardSurface(3) : {}),
        width: size,
        height: size,
        borderRadius: '50%',
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        background: look === 'raised' ? theme.colors.background : 'transparent',
        border: look === 'plain' ? 'none' : `0.5px solid ${theme.colors.inkFaint}`,
        opacity: disabled ? 0.4 : 1,
        cursor: disabled ? 'default' : 'pointer',
        flexShrink: 0,
        padding: 0,
      }}
    >
      <Icon name={icon} size={iconSize} color={theme.colors.ink} />
    </button>
  );
}
