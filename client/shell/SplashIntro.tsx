import * as m from 'motion/react-m';
import { useEffect, useRef } from 'react';
import { BrandMark, BrandWordmark, resolveBrandMark, useReducedMotion, useTheme } from '@/design';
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
  easeInQuad,
  easeOutQuad,
} from './splashTiming';

const MARK_SIZE = 132;
const MARK_RADIUS = 29.568;
const seconds = (ms: number) => ms / 1000;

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

  const markEase = [0.2, 0, 0, 1] as const;
  const still = { duration: 0 };
  const wordmarkColor = splashWordmarkColor(variant, theme.colors.background, theme.scheme);

  return (
    <div
      role="button"
      aria-label="Quillo"
      data-testid="splash"
      onPointerDown={finish}
      style={{ position: 'fixed', inset: 0, zIndex: 1000, cursor: 'default' }}
    >
      <m.div
        style={{ position: 'absolute', inset: 0, background: '#1A1A1A' }}
        initial={{ opacity: 1 }}
        animate={reduced ? { opacity: 1 } : { opacity: 0 }}
        transition={
          reduced
            ? still
            : { delay: seconds(SPLASH_TOTAL_MS - SPLASH_FADE_OUT_MS), duration: seconds(SPLASH_FADE_OUT_MS), ease: easeInQuad }
        }
      >
        <m.div
          style={{ position: 'absolute', inset: 0, background: theme.colors.background }}
          initial={{ opacity: reduced ? 1 : 0 }}
          animate={{ opacity: 1 }}
          transition={reduced ? still : { duration: seconds(SPLASH_BACKDROP_FADE_MS), ease: easeOutQuad }}
        />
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
            <m.div
              style={{ position: 'absolute', inset: 0, borderRadius: MARK_RADIUS, background: 'rgba(0,0,0,0.55)' }}
              initial={reduced ? { y: 0, opacity: 0 } : { y: 12, opacity: 1 }}
              animate={{ y: 0, opacity: 0 }}
              transition={
                reduced ? still : { delay: seconds(SPLASH_MARK_DELAY_MS), duration: seconds(SPLASH_MARK_SETTLE_MS), ease: markEase }
              }
            />
            <m.div
              style={{ position: 'absolute', inset: 0 }}
              initial={{ y: reduced ? 0 : -6 }}
              animate={{ y: 0 }}
              transition={
                reduced ? still : { delay: seconds(SPLASH_MARK_DELAY_MS), duration: seconds(SPLASH_MARK_SETTLE_MS), ease: markEase }
              }
            >
              <BrandMark size={MARK_SIZE} variant={variant} cornerRadius={MARK_RADIUS} />
            </m.div>
          </div>
          <m.div
            style={{ marginTop: 26 }}
            initial={reduced ? { opacity: 1, y: 0 } : { opacity: 0, y: 6 }}
            animate={{ opacity: 1, y: 0 }}
            transition={
              reduced ? still : { delay: seconds(SPLASH_WORDMARK_DELAY_MS), duration: seconds(SPLASH_WORDMARK_MS), ease: easeOutQuad }
            }
          >
            <BrandWordmark fontSize={34} color={wordmarkColor} />
          </m.div>
        </div>
      </m.div>
    </div>
  );
}
