import { animate, motion, useMotionValue } from 'motion/react';
import { useEffect, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation } from 'react-router';
import { useReducedMotion, useRovingFocus, useTheme, useWindowSize } from '@/design';
import {
  TAB_BAR_BOTTOM,
  TAB_BAR_FADE_ROOM,
  TAB_BAR_HEIGHT,
  TAB_INDICATOR_SIZE,
  TAB_INDICATOR_SPRING,
  resolveTabBarMargin,
  resolveTabIndicatorX,
} from './tabGeometry';
import { TabIcon } from './TabIcon';
import { TABS, tabIndexOfPath } from './tabs';
import { useFocusOverFade } from './useFocusOverFade';
import { BARE_BUTTON, useTabButton } from './useTabButton';

const SCRIM_ID = 'tab-bar-scrim';
// The scrim's fade: clear at its top, nearly opaque where the bar starts, opaque below (offset, opacity).
const FADE_STOPS = [
  [0, 0],
  [0.45, 0.75],
  [0.75, 1],
  [1, 1],
] as const;
// While a control the keyboard is on lies in the fade, the fade above the bar steps aside, so that
// control and its ring show undimmed; the bar keeps its opaque ground.
const FADE_SHARE = TAB_BAR_HEIGHT / TAB_BAR_FADE_ROOM;
const ASIDE_STOPS = [
  [0, 0],
  [FADE_SHARE, 0],
  [FADE_SHARE, 1],
  [1, 1],
] as const;

/** The phone layout's floating tab bar, with a scrim that fades content into the background. */
export function TabBar() {
  const theme = useTheme();
  const { t } = useTranslation('common');
  const reduced = useReducedMotion();
  const { width } = useWindowSize();
  const { pathname } = useLocation();
  const tabButton = useTabButton();
  const margin = resolveTabBarMargin(width);
  const barWidth = width - 2 * margin;
  const focused = Math.max(0, tabIndexOfPath(pathname));
  const indicatorX = useMotionValue(resolveTabIndicatorX(barWidth, focused));
  const placed = useRef(false);
  // One Tab stop, the arrow keys, Home and End move between the tabs.
  const list = useRef<HTMLDivElement>(null);
  useRovingFocus(list, 'tab');
  const stops = useFocusOverFade(list, TAB_BAR_HEIGHT) ? ASIDE_STOPS : FADE_STOPS;

  useEffect(() => {
    const target = resolveTabIndicatorX(barWidth, focused);
    if (!placed.current || reduced) {
      placed.current = true;
      indicatorX.jump(target);
      return undefined;
    }
    const spring = animate(indicatorX, target, { type: 'spring', ...TAB_INDICATOR_SPRING });
    return () => spring.stop();
  }, [barWidth, focused, reduced, indicatorX]);

  const scrimHeight = TAB_BAR_FADE_ROOM;
  const danger = theme.colors.danger;

  return (
    <div
      ref={list}
      role="tablist"
      aria-label={t('tabs.label')}
      data-testid="tab-bar"
      style={{
        position: 'fixed',
        left: margin,
        right: margin,
        bottom: TAB_BAR_BOTTOM,
        height: TAB_BAR_HEIGHT,
        borderRadius: 20,
        display: 'flex',
      }}
    >
      {barWidth > 0 ? (
        <>
          <svg
            aria-hidden
            width={width}
            height={scrimHeight}
            style={{ position: 'absolute', left: -margin, top: -TAB_BAR_HEIGHT, pointerEvents: 'none' }}
          >
            <defs>
              <linearGradient id={SCRIM_ID} x1="0" y1="0" x2="0" y2="1">
                {stops.map(([offset, opacity], at) => (
                  <stop key={at} offset={offset} stopColor={theme.colors.background} stopOpacity={opacity} />
                ))}
              </linearGradient>
            </defs>
            <rect width={width} height={scrimHeight} fill={`url(#${SCRIM_ID})`} />
          </svg>
          <motion.div
            aria-hidden
            style={{
              position: 'absolute',
              top: (TAB_BAR_HEIGHT - TAB_INDICATOR_SIZE) / 2,
              left: 0,
              x: indicatorX,
              width: TAB_INDICATOR_SIZE,
              height: TAB_INDICATOR_SIZE,
              borderRadius: TAB_INDICATOR_SIZE / 2,
              background: danger,
              ...theme.cardShadow(danger, 4),
            }}
          />
        </>
      ) : null}
      {TABS.map((tab, index) => {
        const selected = index === focused;
        return (
          <motion.button
            key={tab.path}
            {...tabButton(tab, selected)}
            whileTap={reduced ? undefined : { y: 2, transition: { duration: 0.07, ease: 'linear' } }}
            transition={{ duration: 0.11, ease: 'easeOut' }}
            style={{ ...BARE_BUTTON, flex: 1, position: 'relative' }}
          >
            <TabIcon name={tab.icon} size={selected ? 30 : 25} color={selected ? theme.inkOn(danger) : theme.colors.inkMuted} />
          </motion.button>
        );
      })}
    </div>
  );
}
