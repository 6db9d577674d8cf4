import type { CSSProperties } from 'react';
import { roundHalfUp } from '@/design/theme/color';

export interface RuledBar {
  width: number;
  height: number;
}

/** One placeholder bar per word: the shape of a hidden text without its letters. */
export function ruledBars(text: string, size: number): RuledBar[] {
  return text
    .split(/\s+/)
    .filter((word) => word !== '')
    .map((word) => ({ width: Math.max(word.length * size * 0.6, 10), height: roundHalfUp(0.62 * size) }));
}

export interface RuledTextProps {
  text: string;
  style?: { fontSize?: number; lineHeight?: number } & CSSProperties;
  color: string;
}

export function RuledText({ text, style, color }: RuledTextProps) {
  const size = typeof style?.fontSize === 'number' ? style.fontSize : 15;
  const lineHeight = typeof style?.lineHeight === 'number' ? style.lineHeight : 1.5 * size;
  return (
    <div
      aria-hidden
      style={{
        display: 'flex',
        flexWrap: 'wrap',
        alignItems: 'center',
        columnGap: 0.6 * size,
        rowGap: lineHeight - size,
        minHeight: lineHeight,
      }}
    >
      {ruledBars(text, size).map((bar, i) => (
        <span
          key={i}
          data-testid="ruled-bar"
          style={{ width: bar.width, height: bar.height, borderRadius: 3, backgroundColor: color, opacity: 0.28 }}
        />
      ))}
    </div>
  );
}
