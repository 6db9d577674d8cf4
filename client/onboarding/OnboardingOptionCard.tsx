import { useCardPress } from '@/components';
import { Icon, useTheme } from '@/design';

export interface OnboardingOptionCardProps {
  label: string;
  meta?: string;
  leading?: string;
  selected: boolean;
  disabled: boolean;
  onPress: () => void;
}

export const OPTION_CARD_RADIUS = 12;

/** One choice of a step: a raised card with an optional emoji, a label, a meta line and a check mark. */
export function OnboardingOptionCard({ label, meta, leading, selected, disabled, onPress }: OnboardingOptionCardProps) {
  const theme = useTheme();
  const press = useCardPress();
  const { colors } = theme;
  const surface = theme.cardSurface(3);
  return (
    <button
      type="button"
      role="checkbox"
      aria-checked={selected}
      aria-disabled={disabled}
      aria-label={meta ? `${label}, ${meta}` : label}
      onClick={disabled ? undefined : onPress}
      onPointerDown={disabled ? undefined : press.onPressIn}
      onPointerUp={press.onPressOut}
      onPointerLeave={press.onPressOut}
      style={{
        ...press.liftStyle(surface),
        ...(selected ? { borderWidth: 1.5, borderStyle: 'solid', borderColor: colors.ink } : {}),
        minHeight: 54,
        width: '100%',
        boxSizing: 'border-box',
        borderRadius: OPTION_CARD_RADIUS,
        padding: '8px 14px',
        display: 'flex',
        alignItems: 'center',
        gap: 12,
        textAlign: 'left',
        cursor: disabled ? 'default' : 'pointer',
        opacity: disabled && !selected ? 0.4 : 1,
        color: colors.ink,
        fontFamily: theme.fonts.base,
      }}
    >
      {leading ? (
        <span aria-hidden style={{ fontSize: 20, lineHeight: 1 }}>
          {leading}
        </span>
      ) : null}
      <span style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column', gap: 2 }}>
        <span
          style={{
            fontSize: 16,
            fontWeight: selected ? 700 : 400,
            display: '-webkit-box',
            WebkitLineClamp: 2,
            WebkitBoxOrient: 'vertical',
            overflow: 'hidden',
          }}
        >
          {label}
        </span>
        {/* Keeps the label and the meta line apart as words wherever the card's text is read whole. */}
        {meta ? ' ' : null}
        {meta ? (
          <span style={{ fontSize: 12, color: colors.inkMuted, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>
            {meta}
          </span>
        ) : null}
      </span>
      {/* A drawn mark, not a character: the card's text stays its label. */}
      {selected ? <Icon name="check" size={16} solid color={colors.ink} /> : null}
    </button>
  );
}
