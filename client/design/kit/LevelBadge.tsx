import { useTheme } from '../theme/ThemeProvider';
import { EngravingFilter, TEXT_FILTER } from './engravingFilters';
import type { ViewBox } from './EngravedText';
import { useInstanceKey } from './useInstanceKey';

export interface LevelBadgeProps {
  level: string;
  color?: string;
  size?: number;
  fontSize?: number;
  textX?: number;
  textY?: number;
  viewBox?: ViewBox;
  fontWeight?: string;
}

export function LevelBadge({
  level,
  color,
  size = 76,
  fontSize = 60,
  textX = 38,
  textY = 50,
  viewBox = { x: 0, y: 0, width: 90, height: 90 },
  fontWeight = '700',
}: LevelBadgeProps) {
  const theme = useTheme();
  const id = `level-badge-${useInstanceKey()}`;
  return (
    <svg
      width={size}
      height={size}
      viewBox={`${viewBox.x} ${viewBox.y} ${viewBox.width} ${viewBox.height}`}
      role="img"
      aria-label={level}
      style={{ display: 'block', overflow: 'visible' }}
    >
      <defs>
        {/* 0.65, not 1: at full strength a badge matching its card shows a hard black edge down the letter. */}
        <EngravingFilter id={id} alpha={0.65} {...TEXT_FILTER} />
      </defs>
      <text
        x={textX}
        y={textY}
        fontFamily="Inter, sans-serif"
        fontWeight={fontWeight}
        fontSize={fontSize}
        letterSpacing="2px"
        fill={color ?? theme.colors.ink}
        textAnchor="middle"
        filter={`url(#${id})`}
      >
        {level}
      </text>
    </svg>
  );
}
