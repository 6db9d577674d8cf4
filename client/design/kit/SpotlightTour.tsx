import { useCallback, useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type RefObject } from 'react';
import { useTheme } from '../theme/ThemeProvider';
import { useDecorativeLoops } from '../../hooks/usePageActivity';
import { useReducedMotion } from '../theme/useReducedMotion';
import { useWindowSize } from '../theme/useWindowSize';
import { radii } from '../theme/tokens';
import { focusRingOn } from '../theme/useDocumentFocusRing';
import { DEFAULT_CARD_HEIGHT, placeSpotlight, type SpotlightRect } from './spotlightGeometry';
import { useEscapeKey } from './useEscapeKey';
import { useFocusTrap } from './useFocusTrap';
import { useInstanceKey } from './useInstanceKey';

export interface SpotlightStep {
  key: string;
  title: string;
  body: string;
  /** The target in window coordinates; a step without one is skipped. */
  rect?: SpotlightRect;
}

export interface SpotlightTourProps {
  visible: boolean;
  steps: readonly SpotlightStep[];
  onFinish: () => void;
  onSkipAll: () => void;
  onNeverShowAgain: () => void;
  onStepShown?: (key: string) => void;
  skipAllLabel: string;
  neverLabel: string;
  /** The names of the round buttons, which draw only a glyph: back, next, and next on the last step. */
  backLabel: string;
  nextLabel: string;
  doneLabel: string;
  bottomInset?: number;
}

const DIM_OPACITY = 0.82;
const PULSE_HALF_MS = 900;
const BUTTON_SIZE = 34;

/** Moves between the steps that have a rectangle; next on the last one finishes instead. */
export function useSpotlightIndex(count: number, onFinish: () => void) {
  const [index, setIndex] = useState(0);
  const current = Math.min(index, Math.max(count - 1, 0));
  const next = useCallback(() => {
    if (current >= count - 1) onFinish();
    else setIndex(current + 1);
  }, [current, count, onFinish]);
  const back = useCallback(() => setIndex(Math.max(current - 1, 0)), [current]);
  return { index: current, next, back, canGoBack: current > 0, isLast: current >= count - 1 };
}

function sameBox(a: SpotlightRect | null, b: SpotlightRect): boolean {
  return a !== null && a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;
}

function RoundButton({
  glyph,
  label,
  filled,
  disabled,
  ink,
  accent,
  onPress,
  buttonRef,
}: {
  buttonRef?: RefObject<HTMLButtonElement | null>;
  glyph: string;
  label: string;
  filled: boolean;
  disabled?: boolean;
  ink: string;
  accent: string;
  onPress: () => void;
}) {
  const theme = useTheme();
  return (
    <button
      ref={buttonRef}
      type="button"
      aria-label={label}
      disabled={disabled}
      onClick={onPress}
      // The padding widens the touch area beyond the drawn circle.
      style={{ background: 'none', border: 'none', padding: 10, margin: -10, flexShrink: 0, cursor: disabled ? 'default' : 'pointer' }}
    >
      {/* The glyph is a picture of the name, which the button carries. */}
      <span
        aria-hidden
        style={{
          width: BUTTON_SIZE,
          height: BUTTON_SIZE,
          boxSizing: 'border-box',
          borderRadius: BUTTON_SIZE / 2,
          border: `1px solid ${ink}`,
          background: filled ? ink : 'transparent',
          color: filled ? accent : ink,
          fontFamily: theme.fonts.base,
          fontSize: 18,
          fontWeight: 700,
          lineHeight: 1,
          display: 'flex',
          alignItems: 'center',
          justifyContent: 'center',
          opacity: disabled ? 0.25 : 1,
        }}
      >
        {glyph}
      </span>
    </button>
  );
}

/** Darkens the window around one target, pulses a ring on it and explains it in a card beside it. */
export function SpotlightTour({
  visible,
  steps,
  onFinish,
  onSkipAll,
  onNeverShowAgain,
  onStepShown,
  skipAllLabel,
  neverLabel,
  backLabel,
  nextLabel,
  doneLabel,
  bottomInset = 0,
}: SpotlightTourProps) {
  const theme = useTheme();
  const reduced = useReducedMotion();
  const loops = useDecorativeLoops();
  const still = reduced || !loops;
  const windowSize = useWindowSize();
  const maskId = `spotlight-mask-${useInstanceKey()}`;
  const shown = steps.filter((step) => step.rect !== undefined);
  const { index, next, back, canGoBack, isLast } = useSpotlightIndex(shown.length, onFinish);
  const step = shown[index];
  const overlayRef = useRef<HTMLDivElement>(null);
  const cardRef = useRef<HTMLDivElement>(null);
  const nextRef = useRef<HTMLButtonElement>(null);
  const [overlay, setOverlay] = useState<SpotlightRect | null>(null);
  const [cardHeight, setCardHeight] = useState(DEFAULT_CARD_HEIGHT);
  const active = visible && step !== undefined;
  // The overlay stops the pointer; the keyboard stays in the card too, and goes back after.
  useFocusTrap(active, cardRef, nextRef);
  // Escape is the keyboard's way out: it ends the tour as "skip all" does.
  useEscapeKey(active, onSkipAll);

  useLayoutEffect(() => {
    if (!active || !overlayRef.current) return;
    const box = overlayRef.current.getBoundingClientRect();
    const measured = { x: box.left, y: box.top, width: box.width, height: box.height };
    setOverlay((previous) => (sameBox(previous, measured) ? previous : measured));
  }, [active, windowSize.width, windowSize.height]);

  const stepKey = step?.key;
  useEffect(() => {
    if (active && stepKey !== undefined) onStepShown?.(stepKey);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only a change of step announces it, not a new callback identity
  }, [active, stepKey]);

  useLayoutEffect(() => {
    setCardHeight(DEFAULT_CARD_HEIGHT);
  }, [stepKey]);

  // Measured after every render: the card's text and size can change without a step change.
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the height check stops a second update once measured
  useLayoutEffect(() => {
    const card = cardRef.current;
    if (!active || !card) return;
    const height = card.getBoundingClientRect().height;
    if (height > 0 && height !== cardHeight) setCardHeight(height);
  });

  if (!active || !step?.rect) return null;

  const frame = overlay ?? { x: 0, y: 0, width: windowSize.width, height: windowSize.height };
  const { hole, card } = placeSpotlight({ target: step.rect, overlay: frame, bottomInset, cardHeight });
  const accent = theme.accentAt(0).fill;
  const ink = theme.inkOn(accent);
  const underlined: CSSProperties = {
    background: 'none',
    border: 'none',
    padding: 0,
    margin: -12,
    borderWidth: 12,
    borderStyle: 'solid',
    borderColor: 'transparent',
    color: ink,
    fontFamily: theme.fonts.base,
    fontSize: 13,
    textDecoration: 'underline',
    cursor: 'pointer',
  };

  return (
    <div
      ref={overlayRef}
      data-testid="spotlight-tour"
      data-step={step.key}
      role="dialog"
      aria-modal
      aria-label={step.title}
      onClick={(event) => event.stopPropagation()}
      style={{ position: 'fixed', inset: 0, zIndex: 1100, pointerEvents: 'auto' }}
    >
      <svg width="100%" height="100%" style={{ position: 'absolute', inset: 0, display: 'block' }} aria-hidden>
        <defs>
          <mask id={maskId}>
            <rect x={0} y={0} width="100%" height="100%" fill="white" />
            <rect x={hole.x} y={hole.y} width={hole.width} height={hole.height} rx={radii.chip} fill="black" />
          </mask>
        </defs>
        <rect
          x={0}
          y={0}
          width="100%"
          height="100%"
          fill={theme.colors.shadow}
          opacity={DIM_OPACITY}
          mask={`url(#${maskId})`}
        />
      </svg>
      <div
        key={`${step.key}-${index}`}
        data-testid="spotlight-ring"
        aria-hidden
        style={{
          opacity: 0.9,
          animation: still ? undefined : `quillo-spotlight-pulse ${2 * PULSE_HALF_MS}ms infinite`,
          position: 'absolute',
          left: hole.x,
          top: hole.y,
          width: hole.width,
          height: hole.height,
          boxSizing: 'border-box',
          borderRadius: radii.chip,
          border: `2px solid ${accent}`,
          pointerEvents: 'none',
        }}
      />
      <div
        ref={cardRef}
        data-testid="spotlight-card"
        style={{
          position: 'absolute',
          top: card.top,
          left: card.left,
          width: card.width,
          boxSizing: 'border-box',
          background: accent,
          color: ink,
          // The page's ring colour can be close to the accent (cream on grey-blue in the dark scheme).
          ...focusRingOn(ink),
          borderRadius: radii.card,
          padding: 14,
          display: 'flex',
          flexDirection: 'column',
          gap: 6,
        }}
      >
        <div style={{ display: 'flex', alignItems: 'center', gap: 12 }}>
          <RoundButton glyph="‹" label={backLabel} filled={false} disabled={!canGoBack} ink={ink} accent={accent} onPress={back} />
          <div style={{ flex: 1, minWidth: 0 }}>
            <div style={{ fontFamily: theme.fonts.base, fontSize: 15, fontWeight: 700, color: ink }}>{step.title}</div>
            <div style={{ fontFamily: theme.fonts.base, fontSize: 13, lineHeight: '18px', opacity: 0.85, color: ink }}>
              {step.body}
            </div>
          </div>
          <RoundButton
            buttonRef={nextRef}
            glyph={isLast ? '✓' : '›'}
            label={isLast ? doneLabel : nextLabel}
            filled
            ink={ink}
            accent={accent}
            onPress={next}
          />
        </div>
        <div
          style={{
            display: 'flex',
            justifyContent: 'space-between',
            alignItems: 'center',
            marginTop: 6,
            paddingTop: 8,
            borderTop: `0.5px solid ${ink}`,
          }}
        >
          <button type="button" onClick={onSkipAll} style={{ ...underlined, fontWeight: 700, opacity: 0.95 }}>
            {skipAllLabel}
          </button>
          <button type="button" onClick={onNeverShowAgain} style={{ ...underlined, opacity: 0.75 }}>
            {neverLabel}
          </button>
        </div>
        <div style={{ display: 'flex', justifyContent: 'center', gap: 4, marginTop: 2 }} aria-hidden>
          {shown.map((candidate, dot) => (
            <span
              key={candidate.key}
              data-current={dot === index}
              style={{ width: 5, height: 5, borderRadius: 999, background: ink, opacity: dot === index ? 1 : 0.3 }}
            />
          ))}
        </div>
      </div>
    </div>
  );
}
