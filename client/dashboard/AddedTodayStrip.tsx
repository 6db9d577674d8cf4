import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatNumber } from '@/i18n';
import type { TodayVocabulary } from '@/api/vocabulary';
import { AvatarBadge, cancelAnimations, cubicBezier, measureEngravedMaxFontSize, playKeyframes, ringRoom, useBoxSize, useReducedMotion, useTheme } from '@/design';
import { useDecorativeLoops } from '@/hooks/usePageActivity';
import { EMPTY_TODAY_KEYS, lemmaShown, ROTATION_PERIOD_MS } from './dashboardModel';
import { QuickPracticeRing } from './QuickPracticeRing';

const EASE = cubicBezier([0.22, 1, 0.36, 1]);
const OUT_MS = 550;
const IN_MS = 650;
const SHIFT_PX = 8;
const EMPTY_TEXT_SIZE = 13;
const EMPTY_TEXT_MIN_SCALE = 0.8;

/** An empty-day text shrinks, down to 80 %, to stay on one line in the width it has. */
export function emptyTextSize(text: string, width: number | undefined, family: string): number {
  if (width === undefined || width <= 0) return EMPTY_TEXT_SIZE;
  const fits = measureEngravedMaxFontSize(text, width, family);
  return Math.max(EMPTY_TEXT_SIZE * EMPTY_TEXT_MIN_SCALE, Math.min(EMPTY_TEXT_SIZE, fits));
}

export interface AddedTodayStripProps {
  words: readonly TodayVocabulary[];
  onWordPress: (id: string) => void;
  onQuickStartPress: () => void;
  quickStartLabel?: string;
  quickPracticeRemaining: number;
}

/**
 * Advances through the entries every period while there are two or more; a new count starts over.
 * The rotation rests, on the word it shows, while the page is hidden or long unfocused.
 */
function useRotation(count: number) {
  const reduced = useReducedMotion();
  const loops = useDecorativeLoops();
  const line = useRef<HTMLSpanElement | null>(null);
  const [state, setState] = useState({ count, index: 0 });
  const index = state.count === count ? state.index : 0;

  useEffect(() => {
    setState({ count, index: 0 });
  }, [count]);

  useEffect(() => {
    const node = line.current;
    cancelAnimations(node);
    if (count < 2 || !loops || !node) return undefined;
    let live = true;
    const advance = () => setState((previous) => ({ count, index: ((previous.count === count ? previous.index : 0) + 1) % count }));
    const timer = setInterval(() => {
      if (reduced) {
        advance();
        return;
      }
      cancelAnimations(node);
      void playKeyframes(
        node,
        [
          { opacity: 1, transform: 'translateY(0px)' },
          { opacity: 0, transform: `translateY(${-SHIFT_PX}px)` },
        ],
        { duration: OUT_MS, easing: EASE, fill: 'forwards' },
      ).then((finished) => {
        if (!live || !finished) return;
        advance();
        cancelAnimations(node);
        void playKeyframes(
          node,
          [
            { opacity: 0, transform: `translateY(${SHIFT_PX}px)` },
            { opacity: 1, transform: 'translateY(0px)' },
          ],
          { duration: IN_MS, easing: EASE },
        );
      });
    }, ROTATION_PERIOD_MS);
    return () => {
      live = false;
      clearInterval(timer);
      cancelAnimations(node);
    };
  }, [count, reduced, loops]);

  return { index, line };
}

/** Narrow: how many words today, one of them at a time, and the quick-practice ring. */
export function AddedTodayStrip({ words, onWordPress, onQuickStartPress, quickStartLabel, quickPracticeRemaining }: AddedTodayStripProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('dashboard');
  const hasWords = words.length > 0;
  const entries = hasWords ? words.map((word) => lemmaShown(word.lemma)) : EMPTY_TODAY_KEYS.map((key) => t(key));
  const { index, line } = useRotation(entries.length);
  const shownWord = hasWords ? words[index] : undefined;
  const { ref: lineBox, size: lineSize } = useBoxSize<HTMLButtonElement>();
  return (
    <div data-testid="added-today" style={{ display: 'flex', alignItems: 'center', gap: 14 }}>
      <div aria-hidden style={{ flexShrink: 0 }}>
        <AvatarBadge letter={formatNumber(words.length, i18n.language)} badgeSize={60} fontSize={40} filter="inner-light-engraved" relief="raised" />
      </div>
      {/* The column clips the word that slides in from below; room inside the clip for its focus ring. */}
      <div style={{ flex: 1, minWidth: 0, overflow: 'hidden', ...ringRoom() }}>
        <div style={{ fontFamily: theme.fonts.base, fontSize: 11, fontWeight: 800, letterSpacing: 2, color: theme.colors.inkMuted }}>
          {t('topSection.addedToday')}
        </div>
        <button
          type="button"
          ref={lineBox}
          data-testid="added-today-line"
          disabled={!hasWords}
          onClick={() => shownWord && onWordPress(shownWord.id)}
          style={{ display: 'block', width: '100%', padding: 0, border: 'none', background: 'none', textAlign: 'left', cursor: hasWords ? 'pointer' : 'default' }}
        >
          <span
            ref={line}
            style={{
              display: 'block',
              whiteSpace: 'nowrap',
              overflow: 'hidden',
              textOverflow: 'ellipsis',
              fontFamily: theme.fonts.base,
              color: theme.colors.ink,
              ...(hasWords
                ? { fontSize: 21, fontWeight: 900, letterSpacing: 3 }
                : { fontSize: emptyTextSize(entries[index] ?? '', lineSize?.width, theme.fonts.base), fontWeight: 700 }),
            }}
          >
            {entries[index]}
          </span>
        </button>
      </div>
      <QuickPracticeRing
        remaining={quickPracticeRemaining}
        label={quickStartLabel ?? t('topSection.quickStartLabel')}
        onPress={onQuickStartPress}
      />
    </div>
  );
}
