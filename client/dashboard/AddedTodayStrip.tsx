import { motion, useAnimationControls } from 'motion/react';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { TodayVocabulary } from '@/api/vocabulary';
import { AvatarBadge, useReducedMotion, useTheme } from '@/design';
import { useDecorativeLoops } from '@/hooks/usePageActivity';
import { EMPTY_TODAY_KEYS, ROTATION_PERIOD_MS } from './dashboardModel';
import { QuickPracticeRing } from './QuickPracticeRing';

const EASE = [0.22, 1, 0.36, 1] as const;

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
  const controls = useAnimationControls();
  const [state, setState] = useState({ count, index: 0 });
  const index = state.count === count ? state.index : 0;

  useEffect(() => {
    setState({ count, index: 0 });
  }, [count]);

  useEffect(() => {
    controls.set({ opacity: 1, y: 0 });
    if (count < 2 || !loops) return undefined;
    let live = true;
    const advance = () => setState((previous) => ({ count, index: ((previous.count === count ? previous.index : 0) + 1) % count }));
    const timer = setInterval(() => {
      if (reduced) {
        advance();
        return;
      }
      void controls.start({ opacity: 0, y: -8, transition: { duration: 0.55, ease: EASE } }).then(() => {
        if (!live) return;
        advance();
        controls.set({ opacity: 0, y: 8 });
        return controls.start({ opacity: 1, y: 0, transition: { duration: 0.65, ease: EASE } });
      });
    }, ROTATION_PERIOD_MS);
    return () => {
      live = false;
      clearInterval(timer);
      controls.stop();
      controls.set({ opacity: 1, y: 0 });
    };
  }, [count, reduced, controls, loops]);

  return { index, controls };
}

/** Narrow: how many words today, one of them at a time, and the quick-practice ring. */
export function AddedTodayStrip({ words, onWordPress, onQuickStartPress, quickStartLabel, quickPracticeRemaining }: AddedTodayStripProps) {
  const theme = useTheme();
  const { t } = useTranslation('dashboard');
  const hasWords = words.length > 0;
  const entries = hasWords ? words.map((word) => word.lemma) : EMPTY_TODAY_KEYS.map((key) => t(key));
  const { index, controls } = useRotation(entries.length);
  const shownWord = hasWords ? words[index] : undefined;
  return (
    <div data-testid="added-today" style={{ display: 'flex', alignItems: 'center', gap: 14 }}>
      <div aria-hidden style={{ flexShrink: 0 }}>
        <AvatarBadge letter={String(words.length)} badgeSize={60} fontSize={40} filter="inner-light-engraved" relief="raised" />
      </div>
      <div style={{ flex: 1, minWidth: 0, overflow: 'hidden' }}>
        <div style={{ fontFamily: theme.fonts.base, fontSize: 11, fontWeight: 800, letterSpacing: 2, color: theme.colors.inkMuted }}>
          {t('topSection.addedToday')}
        </div>
        <button
          type="button"
          data-testid="added-today-line"
          disabled={!hasWords}
          onClick={() => shownWord && onWordPress(shownWord.id)}
          style={{ display: 'block', width: '100%', padding: 0, border: 'none', background: 'none', textAlign: 'left', cursor: hasWords ? 'pointer' : 'default' }}
        >
          <motion.span
            animate={controls}
            style={{
              display: 'block',
              whiteSpace: 'nowrap',
              overflow: 'hidden',
              textOverflow: 'ellipsis',
              fontFamily: theme.fonts.base,
              color: theme.colors.ink,
              ...(hasWords
                ? { fontSize: 21, fontWeight: 900, letterSpacing: 3 }
                : { fontSize: 13, fontWeight: 700 }),
            }}
          >
            {entries[index]}
          </motion.span>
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
