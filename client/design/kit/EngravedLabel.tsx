import { useCallback, useRef, useState, type CSSProperties } from 'react';
import { round3 } from '../svg/svgNode';
import { useTheme } from '../theme/ThemeProvider';
import { EngravedText, type EngravedInk, type TextAnchor } from './EngravedText';
import {
  fitEngravedText,
  isMonospaceFamily,
  measureEngravedBaselineY,
  measureEngravedBoxHeight,
  measureEngravedDropCapPull,
  measureEngravedMonospaceWidth,
  measureNaturalWidth,
  splitDropCapText,
  type FitResult,
} from './measure';
import { useBoxWidth } from './useBoxWidth';
import { useFontsVersion } from './useFontsVersion';

export interface DropCapStyle extends EngravedInk {
  fontSize?: number;
  gap?: number;
}

export interface EngravedLabelProps extends EngravedInk {
  text: string;
  variant?: 'title' | 'dropCap';
  fontSize: number;
  maxWidth?: number;
  minScale?: number;
  inkBleed?: number;
  textAnchor?: TextAnchor;
  highlightIndices?: readonly number[];
  highlightColor?: string;
  dropCapStyle?: DropCapStyle;
  locale?: string;
  accessible?: boolean;
  accessibilityLabel?: string;
  style?: CSSProperties;
}

const MONO_ADVANCE = 0.68;
const JUSTIFY: Record<TextAnchor, CSSProperties['justifyContent']> = {
  start: 'flex-start',
  middle: 'center',
  end: 'flex-end',
};

/**
 * The width the layout offers a label. A box that only wraps the picture says nothing
 * about the space around it, and a box narrower than one character is still settling.
 */
export function useAvailableWidth(fontSize: number, drawnWidth: number) {
  const [remembered, setRemembered] = useState<number | undefined>(undefined);
  const drawn = useRef(drawnWidth);
  drawn.current = drawnWidth;
  const onWidth = useCallback(
    (width: number) => {
      if (width < MONO_ADVANCE * fontSize) return;
      if (Math.abs(width - drawn.current) <= 2) setRemembered(undefined);
      else setRemembered(width);
    },
    [fontSize],
  );
  return { remembered, onWidth };
}

function anchorX(anchor: TextAnchor, width: number): number {
  if (anchor === 'middle') return width / 2;
  if (anchor === 'end') return width;
  return 0;
}

interface FittedPictureProps {
  fit: FitResult;
  fontSize: number;
  bleed: number;
  anchor: TextAnchor;
  family: string;
  color: string;
  fontWeight: string;
  letterSpacing: number;
  opacity?: number;
  filterIdRef?: string;
  highlightIndices?: readonly number[];
  highlightColor?: string;
  style?: CSSProperties;
}

function FittedPicture({ fit: rawFit, fontSize, bleed, anchor, ...text }: FittedPictureProps) {
  const boxHeight = measureEngravedBoxHeight(fontSize);
  // Sums of advances carry float noise; three decimals are far below a device pixel.
  const fit = { ...rawFit, svgWidth: round3(rawFit.svgWidth), viewBoxWidth: round3(rawFit.viewBoxWidth) };
  return (
    <EngravedText
      text={fit.displayText}
      width={fit.svgWidth + 2 * bleed}
      height={boxHeight + 2 * bleed}
      viewBox={{ x: -bleed, y: -bleed, width: fit.viewBoxWidth + 2 * bleed, height: boxHeight + 2 * bleed }}
      preserveAspectRatio="none"
      // The anchor is placed in drawing units, so a squeezed text stays where its anchor says.
      x={anchorX(anchor, fit.viewBoxWidth)}
      y={measureEngravedBaselineY(fontSize)}
      fontSize={fontSize}
      textAnchor={anchor}
      fontFamily={text.family}
      color={text.color}
      fontWeight={text.fontWeight}
      letterSpacing={text.letterSpacing}
      opacity={text.opacity}
      filterIdRef={text.filterIdRef}
      highlightIndices={text.highlightIndices}
      highlightColor={text.highlightColor}
      style={text.style}
    />
  );
}

export function EngravedLabel(props: EngravedLabelProps) {
  return props.variant === 'dropCap' ? <DropCapLabel {...props} /> : <TitleLabel {...props} />;
}

function useLabelBasics(props: EngravedLabelProps) {
  const theme = useTheme();
  // Re-render (and so re-measure) once web fonts have arrived.
  useFontsVersion();
  const fontSize = Math.max(props.fontSize, 1);
  const family = props.fontFamily ?? theme.fonts.base;
  const color = props.color ?? theme.colors.backgroundRaised;
  const fontWeight = props.fontWeight ?? '700';
  const letterSpacing = props.letterSpacing ?? 0.5;
  const bleed = props.inkBleed ?? 0;
  const anchor = props.textAnchor ?? 'start';
  return {
    fontSize,
    family,
    color,
    fontWeight,
    letterSpacing,
    minScale: props.minScale ?? 0.75,
    bleed,
    anchor,
    /** What the fitted text picture takes from the label, whatever the variant. */
    picture: {
      fontSize,
      bleed,
      anchor,
      family,
      color,
      fontWeight,
      letterSpacing,
      opacity: props.opacity,
      filterIdRef: props.filterIdRef,
      highlightIndices: props.highlightIndices,
      highlightColor: props.highlightColor,
    },
    a11y:
      props.accessible === false
        ? { 'aria-hidden': true as const }
        : { role: 'img' as const, 'aria-label': props.accessibilityLabel ?? props.text },
  };
}

function TitleLabel(props: EngravedLabelProps) {
  const { fontSize, family, fontWeight, letterSpacing, minScale, bleed, anchor, picture, a11y } = useLabelBasics(props);
  const natural = measureNaturalWidth(props.text, fontSize, family, letterSpacing, fontWeight);
  const lastDrawn = useRef(0);
  const { remembered, onWidth } = useAvailableWidth(fontSize, lastDrawn.current);
  const fit = fitEngravedText({
    text: props.text,
    fontSize,
    family,
    availableWidth: props.maxWidth ?? remembered,
    naturalWidth: natural,
    minScale,
    letterSpacing,
  });
  lastDrawn.current = fit.svgWidth + 2 * bleed;
  const { ref } = useBoxWidth<HTMLDivElement>(props.maxWidth === undefined ? onWidth : undefined);
  return (
    <div
      ref={ref}
      {...a11y}
      style={{ display: 'flex', justifyContent: JUSTIFY[anchor], minWidth: 0, maxWidth: '100%', ...props.style }}
    >
      <FittedPicture {...picture} fit={fit} style={{ flexShrink: 0 }} />
    </div>
  );
}

export interface DropCapLayout {
  capWidth: number;
  capBleed: number;
  pull: number;
  capShift: number;
  restShift: number;
  bottomMargin: number;
}

/** Places a drop capital beside the rest so that their baselines meet. */
export function layoutDropCap(
  cap: string,
  capSize: number,
  capFamily: string,
  restSize: number,
  gap?: number,
): DropCapLayout {
  const capWidth = isMonospaceFamily(capFamily) ? measureEngravedMonospaceWidth(cap, capSize) : 0.6 * capSize;
  const capBox = measureEngravedBoxHeight(capSize);
  const capBaseline = measureEngravedBaselineY(capSize);
  const restBox = measureEngravedBoxHeight(restSize);
  const restBaseline = measureEngravedBaselineY(restSize);
  const restShift = Math.max(capBaseline - restBaseline, 0);
  const capShift = Math.max(restBaseline - capBaseline, 0);
  const baseline = Math.max(capBaseline, restBaseline);
  return {
    capWidth,
    capBleed: 0.12 * capSize,
    pull: measureEngravedDropCapPull(cap, capSize, gap),
    capShift,
    restShift,
    bottomMargin: Math.max(capShift + capBox, restShift + restBox) - baseline - (restBox - restBaseline),
  };
}

function DropCapLabel(props: EngravedLabelProps) {
  const { fontSize, family, color, fontWeight, letterSpacing, minScale, picture, a11y } = useLabelBasics(props);
  const capStyle = props.dropCapStyle ?? {};
  const { cap, rest } = splitDropCapText(props.text, props.locale);
  const capSize = Math.max(capStyle.fontSize ?? fontSize, 1);
  const capFamily = capStyle.fontFamily ?? family;
  const layout = layoutDropCap(cap, capSize, capFamily, fontSize, capStyle.gap);
  const { ref, width: rowWidth } = useBoxWidth<HTMLDivElement>();
  const available =
    rowWidth !== undefined && rowWidth > 0 ? Math.max(rowWidth - (layout.capWidth - layout.pull), 1) : props.maxWidth;
  const fit = fitEngravedText({
    text: rest,
    fontSize,
    family,
    availableWidth: available,
    naturalWidth: measureNaturalWidth(rest, fontSize, family, letterSpacing, fontWeight),
    minScale,
    letterSpacing,
  });
  const capBox = measureEngravedBoxHeight(capSize);
  const b = layout.capBleed;
  return (
    <div
      ref={ref}
      {...a11y}
      style={{
        display: 'flex',
        alignItems: 'flex-start',
        minWidth: 0,
        maxWidth: '100%',
        marginBottom: -layout.bottomMargin,
        ...props.style,
      }}
    >
      <EngravedText
        text={cap}
        width={layout.capWidth + b}
        height={capBox}
        viewBox={{ x: -b, y: 0, width: layout.capWidth + b, height: capBox }}
        x={0}
        y={measureEngravedBaselineY(capSize)}
        fontSize={capSize}
        fontFamily={capFamily}
        fontWeight={capStyle.fontWeight ?? fontWeight}
        letterSpacing={capStyle.letterSpacing ?? letterSpacing}
        color={capStyle.color ?? color}
        opacity={capStyle.opacity ?? props.opacity}
        filterIdRef={capStyle.filterIdRef ?? props.filterIdRef}
        style={{ flexShrink: 0, marginLeft: -b, marginTop: layout.capShift }}
      />
      <FittedPicture
        {...picture}
        fit={fit}
        style={{ flexShrink: 0, marginLeft: -layout.pull, marginTop: layout.restShift }}
      />
    </div>
  );
}
