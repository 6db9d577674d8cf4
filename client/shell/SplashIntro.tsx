import { useEffect, useRef } from 'react';
import { BrandMark, BrandWordmark, resolveBrandMark, useReducedMotion, useTheme, useWebAnimation, type WebAnimation } from '@/design';
import { useThemeStore } from '@/stores';
import {
  SPLASH_BACKDROP_FADE_MS,
  SPLASH_DONE_MS,
  SPLASH_FADE_OUT_MS,
  SPLASH_MARK_DELAY_MS,
  SPLASH_MARK_SETTLE_MS,
  SPLASH_REDUCED_MOTION_DONE_MS,
  SPLASH_TOTAL_MS,
  SPLASH_WORDMARK_DELAY_MS,
  SPLASH_WORDMARK_MS,
  splashWordmarkColor,
  EASE_IN_QUAD,
  EASE_OUT_QUAD,
  MARK_SETTLE_EASE,
} from './splashTiming';

const MARK_SIZE = 132;
const MARK_RADIUS = 29.568;

export function SplashIntro({ onDone }: { onDone: () => void }) {
  const theme = useTheme();
  const reduced = useReducedMotion();
  const brandMark = useThemeStore((state) => state.brandMark);
  const variant = resolveBrandMark(brandMark);
  const doneRef = useRef(false);
  const onDoneRef = useRef(onDone);
  onDoneRef.current = onDone;

  const finish = () => {
    if (doneRef.current) return;
    doneRef.current = true;
    onDoneRef.current();
  };

  useEffect(() => {
    const timer = window.setTimeout(finish, reduced ? SPLASH_REDUCED_MOTION_DONE_MS : SPLASH_DONE_MS);
    return () => window.clearTimeout(timer);
    // `finish` only reads refs; the timer restarts only if the motion preference changes.
  }, [reduced]);

  const wordmarkColor = splashWordmarkColor(variant, theme.colors.background, theme.scheme);
  const fadeOut = useRef<HTMLDivElement>(null);
  const backdrop = useRef<HTMLDivElement>(null);
  const markShadow = useRef<HTMLDivElement>(null);
  const mark = useRef<HTMLDivElement>(null);
  const wordmark = useRef<HTMLDivElement>(null);
  // With reduced motion everything stands still at rest: the elements' own styles below.
  const play = (animation: WebAnimation) => (reduced ? null : animation);
  const markSettle = { delay: SPLASH_MARK_DELAY_MS, duration: SPLASH_MARK_SETTLE_MS, easing: MARK_SETTLE_EASE };
  useWebAnimation(
    fadeOut,
    play({
      keyframes: [{ opacity: 1 }, { opacity: 0 }],
      timing: { delay: SPLASH_TOTAL_MS - SPLASH_FADE_OUT_MS, duration: SPLASH_FADE_OUT_MS, easing: EASE_IN_QUAD },
    }),
    reduced,
  );
  useWebAnimation(
    backdrop,
    play({ keyframes: [{ opacity: 0 }, { opacity: 1 }], timing: { duration: SPLASH_BACKDROP_FADE_MS, easing: EASE_OUT_QUAD } }),
    reduced,
  );
  useWebAnimation(
    markShadow,
    play({ keyframes: [{ transform: 'translateY(12px)', opacity: 1 }, { transform: 'none', opacity: 0 }], timing: markSettle }),
    reduced,
  );
  useWebAnimation(mark, play({ keyframes: [{ transform: 'translateY(-6px)' }, { transform: 'none' }], timing: markSettle }), reduced);
  useWebAnimation(
    wordmark,
    play({
      keyframes: [{ transform: 'translateY(6px)', opacity: 0 }, { transform: 'none', opacity: 1 }],
      timing: { delay: SPLASH_WORDMARK_DELAY_MS, duration: SPLASH_WORDMARK_MS, easing: EASE_OUT_QUAD },
    }),
    reduced,
  );

  return (
    // Named by what it shows, the wordmark: a name of its own would have to hold the mark's letter
    // and the wordmark's stamped copies, which the page draws as text too.
    <div
      role="button"
      data-testid="splash"
      onPointerDown={finish}
      style={{ position: 'fixed', inset: 0, zIndex: 1000, cursor: 'default' }}
    >
      <div ref={fadeOut} style={{ position: 'absolute', inset: 0, background: '#1A1A1A' }}>
        <div ref={backdrop} style={{ position: 'absolute', inset: 0, background: theme.colors.background }} />
        <div
          style={{
            position: 'absolute',
            inset: 0,
            display: 'flex',
            flexDirection: 'column',
            alignItems: 'center',
            justifyContent: 'center',
          }}
        >
          <div style={{ position: 'relative', width: MARK_SIZE, height: MARK_SIZE }}>
            <div
              ref={markShadow}
              style={{ position: 'absolute', inset: 0, borderRadius: MARK_RADIUS, background: 'rgba(0,0,0,0.55)', opacity: 0 }}
            />
            <div ref={mark} style={{ position: 'absolute', inset: 0 }}>
              <BrandMark size={MARK_SIZE} variant={variant} cornerRadius={MARK_RADIUS} />
            </div>
          </div>
          <div ref={wordmark} style={{ marginTop: 26 }}>
            <BrandWordmark fontSize={34} color={wordmarkColor} />
          </div>
        </div>
      </div>
    </div>
  );
}
