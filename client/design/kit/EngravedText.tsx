import { memo, type CSSProperties } from 'react';
import { useTheme } from '../theme/ThemeProvider';
import { IS_WINDOWS_DESKTOP } from '../theme/platform';
import { ENGRAVING_PRESETS, PresetFilter, usePresetFilterRef } from './engravingFilters';
import { codePoints, DEFAULT_PROPORTIONAL_FAMILY } from './measure';

export interface ViewBox {
  x: number;
  y: number;
  width: number;
  height: number;
}

export type TextAnchor = 'start' | 'middle' | 'end';

/** How an engraved text is inked: its letters, their colour and the engraving filter it uses. */
export interface EngravedInk {
  color?: string;
  fontFamily?: string;
  fontWeight?: string;
  letterSpacing?: number;
  opacity?: number;
  filterIdRef?: string;
}

export interface EngravedTextProps extends EngravedInk {
  text: string;
  width?: number;
  height?: number;
  viewBox?: ViewBox;
  x?: number;
  y?: number;
  fontSize?: number;
  textAnchor?: TextAnchor;
  highlightIndices?: readonly number[];
  highlightColor?: string;
  transform?: string;
  /** "none" lets a picture squeeze its text horizontally into a narrower width. */
  preserveAspectRatio?: string;
  style?: CSSProperties;
}

const DEFAULT_VIEWBOX: ViewBox = { x: 0, y: 0, width: 160, height: 35 };

function numericWeight(weight: string): number {
  if (weight === 'bold') return 700;
  const parsed = Number(weight);
  return Number.isFinite(parsed) && weight.trim() !== '' ? parsed : 400;
}

function round2(value: number): number {
  return Math.round(value * 100) / 100;
}

/** Courier's hairlines vanish under the engraving; a same-colour stroke under the fill thickens them. */
export function strokeFor(family: string, weight: string, fontSize: number): number | undefined {
  const lower = family.toLowerCase();
  const isCourier = lower.includes('courier') || lower.includes('monospace');
  return isCourier && numericWeight(weight) >= 700 ? round2(0.022 * fontSize) : undefined;
}

export function filterScale(kind: 'engraving' | 'deboss', fontSize: number, windowsDesktop = IS_WINDOWS_DESKTOP): number {
  if (kind === 'deboss' || !windowsDesktop) return 1;
  return Math.min(Math.max(fontSize / 32, 0.5), 1);
}

function HighlightedText({ text, indices, color }: { text: string; indices: readonly number[]; color: string }) {
  const marked = new Set(indices.filter((i) => i >= 0));
  return (
    <>
      {codePoints(text).map((char, i) => (
        <tspan key={i} fill={marked.has(i) ? color : undefined}>
          {char}
        </tspan>
      ))}
    </>
  );
}

export const EngravedText = memo(function EngravedText({
  text,
  width = 160,
  height = 35,
  viewBox = DEFAULT_VIEWBOX,
  x = 0,
  y = 25,
  fontSize = 32,
  fontWeight = '700',
  fontFamily,
  letterSpacing = 0.5,
  color,
  opacity,
  textAnchor = 'start',
  filterIdRef,
  highlightIndices,
  highlightColor,
  transform = 'rotate(0)',
  preserveAspectRatio,
  style,
}: EngravedTextProps) {
  const theme = useTheme();
  const { key, preset, url } = usePresetFilterRef(filterIdRef);
  const family = fontFamily ?? theme.fonts.base ?? DEFAULT_PROPORTIONAL_FAMILY;
  const fill = color ?? theme.colors.backgroundRaised;
  const { blur, offset, kind } = ENGRAVING_PRESETS[preset];
  const scale = filterScale(kind, fontSize);
  const strokeWidth = strokeFor(family, fontWeight, fontSize);
  return (
    <svg
      width={width}
      height={height}
      viewBox={`${viewBox.x} ${viewBox.y} ${viewBox.width} ${viewBox.height}`}
      preserveAspectRatio={preserveAspectRatio}
      style={{ display: 'block', overflow: 'visible', ...style }}
      aria-hidden
    >
      <defs>
        <PresetFilter preset={preset} idSuffix={key} blur={blur * scale} offset={round2(offset * scale)} />
      </defs>
      <text
        x={x}
        y={y}
        fontSize={fontSize}
        fontWeight={fontWeight}
        transform={transform}
        fill={fill}
        opacity={opacity}
        textAnchor={textAnchor}
        fontFamily={family}
        letterSpacing={`${letterSpacing}px`}
        stroke={strokeWidth === undefined ? undefined : fill}
        strokeWidth={strokeWidth}
        paintOrder={strokeWidth === undefined ? undefined : 'stroke'}
        filter={url}
        style={{ whiteSpace: 'pre' }}
      >
        {highlightIndices && highlightColor ? (
          <HighlightedText text={text} indices={highlightIndices} color={highlightColor} />
        ) : (
          text
        )}
      </text>
    </svg>
  );
});
