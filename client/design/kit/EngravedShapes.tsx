import type { CSSProperties, ReactNode } from 'react';
import { useTheme } from '../theme/ThemeProvider';
import { EngravingFilter, ENGRAVING_PRESETS, PresetFilter, SHAPE_FILTER, TEXT_FILTER, usePresetFilterRef } from './engravingFilters';
import type { EngravedInk } from './EngravedText';
import { codePoints, isMonospaceFamily, measureEngravedMonospaceWidth } from './measure';

function useShapeFilter(filterIdRef: string | undefined, params: { blur: number; offset: number }) {
  const { key, preset, url } = usePresetFilterRef(filterIdRef);
  return {
    definition: <PresetFilter preset={preset} idSuffix={key} blur={params.blur} offset={params.offset} />,
    url,
  };
}

export interface EngravedBarProps {
  ratio: number;
  width: number;
  height?: number;
  color: string;
  trackColor?: string;
  filterIdRef?: string;
}

/** The fill width of a bar: a non-zero ratio always shows at least one full rounded cap. */
export function engravedBarFillWidth(ratio: number, width: number, height: number): number {
  const clamped = Math.min(Math.max(Number.isFinite(ratio) ? ratio : 0, 0), 1);
  return Math.max(clamped * width, clamped > 0 ? height : 0);
}

export function EngravedBar({
  ratio,
  width,
  height = 6,
  color,
  trackColor = 'rgba(0, 0, 0, 0.35)',
  filterIdRef = 'engraved-text-65',
}: EngravedBarProps) {
  const filter = useShapeFilter(filterIdRef, SHAPE_FILTER);
  const fill = engravedBarFillWidth(ratio, width, height);
  return (
    <svg width={width} height={height} style={{ display: 'block', overflow: 'visible' }} aria-hidden>
      <defs>{filter.definition}</defs>
      <rect x={0} y={0} width={width} height={height} rx={height / 2} fill={trackColor} filter={filter.url} />
      {fill > 0 && (
        <rect data-role="fill" x={0} y={0} width={fill} height={height} rx={height / 2} fill={color} filter={filter.url} />
      )}
    </svg>
  );
}

export interface EngravedLineProps {
  width?: number;
  height?: number;
  y?: number;
  x1?: number;
  x2?: number;
  renderWidth?: number;
  renderHeight?: number;
  strokeColor?: string;
  strokeWidth?: number;
  dashArray?: string;
  opacity?: number;
  style?: CSSProperties;
}

export function EngravedLine({
  width = 293,
  height = 10,
  y = height / 2,
  x1 = 0,
  x2 = width,
  renderWidth = width,
  renderHeight = height,
  strokeColor,
  strokeWidth = 2,
  dashArray = '4 3',
  opacity = 1,
  style,
}: EngravedLineProps) {
  const theme = useTheme();
  const filter = useShapeFilter('engraved-text-100', TEXT_FILTER);
  return (
    <svg
      width={renderWidth}
      height={renderHeight}
      viewBox={`0 0 ${width} ${height}`}
      style={{ display: 'block', overflow: 'visible', ...style }}
      aria-hidden
    >
      <defs>{filter.definition}</defs>
      <line
        x1={x1}
        y1={y}
        x2={x2}
        y2={y}
        stroke={strokeColor ?? theme.colors.background}
        strokeWidth={strokeWidth}
        strokeDasharray={dashArray}
        opacity={opacity}
        filter={filter.url}
      />
    </svg>
  );
}

export interface EngravedProgressRingProps {
  progress: number;
  size?: number;
  radius?: number;
  strokeWidth?: number;
  trackColor?: string;
  progressColor?: string;
  filterIdRef?: string;
  startAngle?: number;
}

export function EngravedProgressRing({
  progress,
  size = 96,
  radius = 35,
  strokeWidth = 5,
  trackColor = 'rgba(0,0,0,0.2)',
  progressColor,
  filterIdRef = 'engraved-text-65',
  startAngle = -90,
}: EngravedProgressRingProps) {
  const theme = useTheme();
  const { key, preset, url } = usePresetFilterRef(filterIdRef);
  const deboss = ENGRAVING_PRESETS['inner-light-engraved'];
  const clamped = Math.min(Math.max(Number.isFinite(progress) ? progress : 0, 0), 100);
  const circumference = 2 * Math.PI * radius;
  return (
    <svg width={size} height={size} viewBox="0 0 100 100" style={{ display: 'block', overflow: 'visible' }} aria-hidden>
      <defs>
        {preset !== 'inner-light-engraved' && <PresetFilter preset={preset} idSuffix={key} {...TEXT_FILTER} />}
        <EngravingFilter id={`inner-light-engraved-${key}`} alpha={deboss.alpha} blur={deboss.blur} offset={deboss.offset} />
      </defs>
      <circle cx={50} cy={50} r={radius} fill="none" stroke={trackColor} strokeWidth={strokeWidth} filter={url} />
      <circle
        data-role="progress"
        cx={50}
        cy={50}
        r={radius}
        fill="none"
        stroke={progressColor ?? theme.colors.ink}
        strokeWidth={strokeWidth}
        strokeLinecap="round"
        strokeDasharray={circumference}
        strokeDashoffset={circumference * (1 - clamped / 100)}
        transform={`rotate(${startAngle} 50 50)`}
        filter={url}
      />
    </svg>
  );
}

export interface EngravedSwitchProps {
  on: boolean;
  width?: number;
  height?: number;
  knobSize?: number;
  knobColor?: string;
  knobColorOff?: string;
  trackColor?: string;
  trackColorOff?: string;
  filterIdRef?: string;
}

const SWITCH_SHADOW_ROOM = 3;

export function EngravedSwitch({
  on,
  width = 44,
  height = 24,
  knobSize = 18,
  knobColor,
  knobColorOff,
  trackColor,
  trackColorOff,
  filterIdRef = 'engraved-text-65',
}: EngravedSwitchProps) {
  const theme = useTheme();
  const filter = useShapeFilter(filterIdRef, SHAPE_FILTER);
  const r = knobSize / 2;
  const inset = (height - knobSize) / 2;
  const cx = on ? width - inset - r : inset + r;
  const cy = height / 2;
  return (
    <svg
      width={width}
      height={height + SWITCH_SHADOW_ROOM}
      style={{ display: 'block', overflow: 'visible', marginBottom: -SWITCH_SHADOW_ROOM }}
      aria-hidden
    >
      <defs>{filter.definition}</defs>
      <rect
        width={width}
        height={height}
        rx={height / 2}
        fill={on ? (trackColor ?? theme.colors.ink) : (trackColorOff ?? theme.colors.backgroundSunken)}
        filter={filter.url}
      />
      {/* Cast shading, not a palette colour: the same in every theme. */}
      <circle cx={cx} cy={cy + 1.2} r={r} fill="#000000" opacity={0.45} />
      <circle
        data-role="knob"
        cx={cx}
        cy={cy}
        r={r}
        fill={on ? (knobColor ?? theme.colors.background) : (knobColorOff ?? theme.colors.backgroundRaised)}
      />
    </svg>
  );
}

export interface EngravedWellProps {
  size?: number;
  width?: number;
  height?: number;
  radius?: number;
  fill?: string;
  strokeColor?: string;
  strokeWidth?: number;
  filterIdRef?: string;
  children?: ReactNode;
  style?: CSSProperties;
}

export function EngravedWell({
  size = 40,
  width = size,
  height = size,
  radius = 12,
  fill = 'rgba(0, 0, 0, 0.35)',
  strokeColor,
  strokeWidth = 0.5,
  filterIdRef = 'engraved-text-65',
  children,
  style,
}: EngravedWellProps) {
  const filter = useShapeFilter(filterIdRef, SHAPE_FILTER);
  return (
    <div
      style={{
        position: 'relative',
        width,
        height,
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        flexShrink: 0,
        ...style,
      }}
    >
      <svg width={width} height={height} style={{ position: 'absolute', inset: 0, overflow: 'visible' }} aria-hidden>
        <defs>{filter.definition}</defs>
        <rect
          width={width}
          height={height}
          rx={radius}
          fill={fill}
          stroke={strokeColor}
          strokeWidth={strokeColor ? strokeWidth : undefined}
          filter={filter.url}
        />
      </svg>
      <div style={{ position: 'relative' }}>{children}</div>
    </div>
  );
}

export interface EngravedArcLabelProps extends EngravedInk {
  text: string;
  size: number;
  radius: number;
  fontSize: number;
  rotationDeg?: number;
  /** Read out as its text (or `accessibilityLabel`), as an engraved label is; false leaves it out. */
  accessible?: boolean;
  accessibilityLabel?: string;
}

/** Where along the circle's path an upright text centred on the bottom point starts. */
export function arcTextStart(text: string, radius: number, fontSize: number, family: string, letterSpacing: number) {
  if (!isMonospaceFamily(family)) return { startOffset: '25%', anchor: 'middle' as const };
  const width = measureEngravedMonospaceWidth(text, fontSize) + letterSpacing * codePoints(text).length;
  return { startOffset: Math.max((Math.PI * radius) / 2 - width / 2, 0), anchor: 'start' as const };
}

export function EngravedArcLabel({
  text,
  size,
  radius,
  fontSize,
  color,
  fontFamily = 'Inter, sans-serif',
  fontWeight = '700',
  letterSpacing = 0.5,
  opacity = 1,
  filterIdRef = 'engraved-text-65',
  rotationDeg = 0,
  accessible = true,
  accessibilityLabel,
}: EngravedArcLabelProps) {
  const theme = useTheme();
  const { key, preset, url } = usePresetFilterRef(filterIdRef);
  const c = size / 2;
  const pathId = `arc-${key}`;
  // Two half arcs from the left point through the bottom and back over the top: text stands upright along the bottom.
  const path = `M ${c - radius} ${c} A ${radius} ${radius} 0 0 0 ${c + radius} ${c} A ${radius} ${radius} 0 0 0 ${c - radius} ${c}`;
  const { startOffset, anchor } = arcTextStart(text, radius, fontSize, fontFamily, letterSpacing);
  // A caption drawn round a ring is part of what its card says (a card's name is read from it).
  const a11y = accessible ? { role: 'img' as const, 'aria-label': accessibilityLabel ?? text } : { 'aria-hidden': true };
  return (
    <svg width={size} height={size} viewBox={`0 0 ${size} ${size}`} style={{ display: 'block', overflow: 'visible' }} {...a11y}>
      <defs>
        {(['engraved-text', 'engraved-text-65', 'engraved-text-100'] as const).map((id) => (
          <PresetFilter key={id} preset={id} idSuffix={key} {...TEXT_FILTER} />
        ))}
        {preset === 'engraved-text-18' || preset === 'inner-light-engraved' ? (
          <PresetFilter preset={preset} idSuffix={key} {...TEXT_FILTER} />
        ) : null}
        <path id={pathId} d={path} fill="none" />
      </defs>
      <g transform={`rotate(${rotationDeg} ${c} ${c})`}>
        <text
          fontSize={fontSize}
          fontFamily={fontFamily}
          fontWeight={fontWeight}
          letterSpacing={`${letterSpacing}px`}
          fill={color ?? theme.colors.ink}
          opacity={opacity}
          textAnchor={anchor}
          filter={url}
        >
          <textPath href={`#${pathId}`} startOffset={startOffset}>
            {text}
          </textPath>
        </text>
      </g>
    </svg>
  );
}
