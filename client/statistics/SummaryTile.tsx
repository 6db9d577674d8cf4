import { useHover } from '@/components';
import { useTheme } from '@/design';

export interface SummaryTileProps {
  value: string;
  label: string;
  accent?: boolean;
  wide: boolean;
}

/** One of the four summary figures; it grows a little under the pointer. */
export function SummaryTile({ value, label, accent = false, wide }: SummaryTileProps) {
  const theme = useTheme();
  const { isHovered, onHoverIn, onHoverOut } = useHover();
  const size = (wide ? 27 : 22) + (isHovered ? 3 : 0);
  return (
    <div
      data-testid="summary-tile"
      onPointerEnter={onHoverIn}
      onPointerLeave={onHoverOut}
      style={{
        ...theme.cardSurface(5),
        flex: 1,
        minWidth: 0,
        borderRadius: 16,
        padding: '16px 8px 13px',
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        boxSizing: 'border-box',
      }}
    >
      <span
        style={{
          fontFamily: theme.fonts.base,
          fontWeight: 900,
          fontSize: size,
          lineHeight: `${3 + (wide ? 30 : 25)}px`,
          color: accent ? theme.accentAt(0).fill : theme.colors.ink,
          whiteSpace: 'nowrap',
          ...theme.engrave(),
        }}
      >
        {value}
      </span>
      <span
        style={{
          fontFamily: theme.fonts.base,
          fontSize: 8.5,
          fontWeight: 700,
          letterSpacing: 2,
          color: theme.colors.inkMuted,
          whiteSpace: 'nowrap',
          overflow: 'hidden',
          textOverflow: 'ellipsis',
          maxWidth: '100%',
        }}
      >
        {label}
      </span>
    </div>
  );
}
